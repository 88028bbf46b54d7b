// WAV files: what is written reads back the same, and a damaged or foreign file is refused
// with a message instead of a crash.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"
#include "sound/wav_file.h"

namespace bonbon::sound {
namespace {

// Builds a repeatable clip whose values step by 7919 and wrap within the 16-bit range: i = 0 gives
// -32768, i = 1 gives -24849. Both extremes are then appended, so a sign or clamping error in the
// codec shows up. Mono ends with 303 samples, stereo with 602, which is 301 whole frames.
PcmClip sampleClip(int channels) {
    PcmClip clip;
    clip.channels = channels;
    for (int i = 0; i < 300 * channels; ++i) {
        clip.samples.push_back(static_cast<std::int16_t>((i * 7919) % 65536 - 32768));
    }
    clip.samples.push_back(32767);
    clip.samples.push_back(-32768);
    if (channels == 1) {
        clip.samples.push_back(0);
    }
    return clip;
}

TEST(SoundWav, EncodeDecodeRoundTripMonoAndStereo) {
    for (int channels : {1, 2}) {
        PcmClip clip = sampleClip(channels);
        Bytes wav = encodeWav(clip);
        // 12 bytes of RIFF header, 24 of fmt chunk and 8 of data chunk header come before the
        // samples, at two bytes each.
        EXPECT_EQ(wav.size(), 44 + clip.samples.size() * 2);
        auto back = decodeWav(wav);
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(back.value(), clip);
    }
}

TEST(SoundWav, HeaderIsStandardPcm) {
    PcmClip clip = sampleClip(2);
    Bytes wav = encodeWav(clip);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(wav[20], 1);  // PCM
    EXPECT_EQ(wav[22], 2);  // channels
    // The rate is stored low byte first: 44100 is 0xAC44, so byte 24 holds 0x44 and byte 25 holds
    // 0xAC.
    EXPECT_EQ(wav[24] | (wav[25] << 8) | (wav[26] << 16), 44100);
    EXPECT_EQ(wav[32], 4);   // block align
    EXPECT_EQ(wav[34], 16);  // bits
    EXPECT_EQ(std::string(wav.begin() + 36, wav.begin() + 40), "data");
}

TEST(SoundWav, SkipsChunksItDoesNotKnow) {
    PcmClip clip = sampleClip(1);
    Bytes wav = encodeWav(clip);
    // A LIST chunk of odd length (padded to even) between fmt and data.
    Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the data chunk began. The list declares 3 bytes but takes up 4, so the
    // decoder must step over the pad byte to find the data chunk at 48. The size in the RIFF
    // header is not raised by these 12 bytes, so decoding must not depend on it.
    wav.insert(wav.begin() + 36, list.begin(), list.end());
    auto back = decodeWav(wav);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value(), clip);
}

TEST(SoundWav, RefusesWhatItCannotRead) {
    // Each bad file is derived from this one of 650 bytes: fmt chunk at 12, data chunk at 36,
    // samples from 44.
    Bytes good = encodeWav(sampleClip(1));
    auto with = [&](std::size_t at, std::uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    // The data chunk still declares 606 bytes, but only 603 follow its header.
    Bytes truncated(good.begin(), good.end() - 3);
    Bytes dataFirst = good;
    // Swaps the two chunks, reading from the untouched original so that neither copy overwrites
    // what the other needs: 614 bytes of data chunk go to 12, the 24 of fmt to the end.
    std::copy(good.begin() + 36, good.end(), dataFirst.begin() + 12);
    std::copy(good.begin() + 12, good.begin() + 36, dataFirst.end() - 24);
    Bytes noData(good.begin(), good.begin() + 36);
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    const Case cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"not RIFF", with(0, 'X'), "not a RIFF/WAVE file"},
        {"8-bit", with(34, 8), "format 1 with 8 bits: only 16-bit PCM is read"},
        {"float", with(20, 3), "format 3 with 16 bits: only 16-bit PCM is read"},
        {"three channels", with(22, 3), "3 channels: only mono or stereo is read"},
        {"rate 0",
         [&] {
             // The rate spans four bytes, more than the single-byte helper can change.
             Bytes b = good;
             b[24] = b[25] = b[26] = b[27] = 0;
             return b;
         }(),
         "sample rate 0 is not usable"},
        {"cut short", truncated, "chunk at byte 36 runs past the end of the file"},
        {"data first", dataFirst, "data chunk before the fmt chunk"},
        {"no data", noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        auto r = decodeWav(c.bytes);
        ASSERT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.error(), c.message) << c.what;
    }
}

TEST(SoundWav, OddDataSizeInStereoIsRefused) {
    PcmClip clip = sampleClip(2);
    // 603 samples make 1206 bytes, not a multiple of the 4-byte stereo frame. Encoding accepts
    // them; decoding refuses.
    clip.samples.push_back(5);  // half a frame
    auto r = decodeWav(encodeWav(clip));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "data chunk does not hold whole frames");
}

TEST(SoundWav, FilesRoundTripAndLeaveNoTemporaries) {
    test::TempDir dir;
    PcmClip clip = sampleClip(2);
    ASSERT_TRUE(writeWav(dir / "a.wav", clip).ok());
    // The mono file is shorter than the stereo one it replaces, so leftover bytes of the old file
    // would be noticed.
    ASSERT_TRUE(writeWav(dir / "a.wav", sampleClip(1)).ok());  // replaces
    auto back = readWav(dir / "a.wav");
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value(), sampleClip(1));
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        EXPECT_EQ(e.path().filename(), "a.wav");
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(SoundWav, FileErrorsNameTheFile) {
    test::TempDir dir;
    auto missing = readWav(dir / "none.wav");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("none.wav"), std::string::npos);
    // The parent folder is never created, so the write has to fail.
    Status s = writeWav(dir / "no-folder" / "a.wav", sampleClip(1));
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().find("a.wav"), std::string::npos);
    std::filesystem::path junk = dir / "junk.wav";
    // Four bytes pass as RIFF but end before the WAVE tag, so the reader must put the path before
    // the decoder's own message.
    ASSERT_TRUE(writeFileAtomically(junk, Bytes{'R', 'I', 'F', 'F'}).ok());
    auto bad = readWav(junk);
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error(), junk.string() + ": not a RIFF/WAVE file");
}

}  // namespace
}  // namespace bonbon::sound
