// Sound: the window's mixer opens on SDL's dummy driver when there is no sound card; the
// headless audio records what would play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <SDL.h>

#include <cmath>

#include "base/log.h"
#include "platform/headless/headless_audio.h"
#include "platform/sdl/sdl_audio.h"
#include "tests/platform/sdl_fixture.h"

namespace bonbon {
namespace {

// Plays a short generated tone through SDL's mixer and through the headless recorder, and checks
// what each reports. Sounds are registered first and then played by id, either as music or as
// one-shots on a source; muting belongs to a source, while pausing can cover everything. SDL tests
// choose their driver before opening the mixer and close the mixer before SDL_Quit. Since nothing
// can be heard, they ask SDL_mixer what is playing, while the headless test reads the list of
// recorded plays.
PcmSound beep() {
    PcmSound s;
    s.sampleRate = 22050;
    // 2205 samples at 22050 per second last 0.1 s. A step of 0.2 radians gives a tone of about 702
    // Hz, and the peak of 8000 stays well inside 16 bits.
    for (int i = 0; i < 2205; ++i) {
        s.samples.push_back(static_cast<std::int16_t>(8000 * std::sin(i * 0.2)));
    }
    return s;
}

TEST(SdlAudio, OpensWithTheDummyDriverAndPlays) {
    test::useOffscreenDrivers();
    ASSERT_EQ(SDL_Init(0), 0);
    {
        // The inner block destroys the mixer before SDL_Quit runs. SDL_Init(0) starts no
        // subsystem, so opening the audio is left to this call.
        auto audio = SdlAudio::open();
        ASSERT_TRUE(audio) << audio.error();
        Audio& a = *audio.value();
        EXPECT_EQ(a.driver(), "dummy");
        SoundId s = a.addSound(beep());
        EXPECT_NE(s, 0u);
        SourceId effects = a.createSource();
        a.playMusic(s);
        a.playOneShot(effects, s);
        a.setMuted(effects, true);
        EXPECT_TRUE(a.muted(effects));
        a.playOneShot(effects, s);
        a.pauseAll();
        a.resumeAll();
        a.setMuted(kMusicSource, true);
        EXPECT_TRUE(a.muted(kMusicSource));
        a.stopMusic();
        auto missing = a.loadSound("/nonexistent/sound.wav");
        ASSERT_FALSE(missing);
        EXPECT_NE(missing.error().find("/nonexistent/sound.wav"), std::string::npos);
        // A sound with sample rate 0 and no samples is refused with id 0, which no real sound
        // gets.
        EXPECT_EQ(a.addSound(PcmSound{0, 1, {}}), 0u);

        // A removed sound stops where it plays and is never played again; ids are not reused.
        a.setMuted(kMusicSource, false);
        a.playMusic(s);
        a.removeSound(s);
        EXPECT_EQ(Mix_Playing(0), 0);
        // Removing a sound twice, or an id that was never given out, has to be harmless.
        a.removeSound(s);
        a.removeSound(12345);
        a.playMusic(s);
        // The source is unmuted first, so that the silence checked below comes from the removal
        // and not from the mute. Mix_Playing(-1) counts the busy channels, which also covers the
        // one-shot started earlier.
        a.setMuted(effects, false);
        a.playOneShot(effects, s);
        EXPECT_EQ(Mix_Playing(-1), 0);
        EXPECT_GT(a.addSound(beep()), s);
    }
    SDL_Quit();
}

// A music loop streamed from its file follows the music source's switches and pauses like a
// loaded one, and stops when it is removed.
TEST(SdlAudio, StreamsAMusicLoopFromItsFile) {
    test::useOffscreenDrivers();
    ASSERT_EQ(SDL_Init(0), 0);
    {
        auto audio = SdlAudio::open();
        ASSERT_TRUE(audio) << audio.error();
        Audio& a = *audio.value();
        // The process id in the name keeps test runs at the same time out of each other's files.
        const auto dir =
            std::filesystem::temp_directory_path() / ("bonbon-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const auto file = (dir / "loop.wav").string();
        {
            // A 16-bit mono WAV of the beep.
            const PcmSound b = beep();
            const std::uint32_t bytes = static_cast<std::uint32_t>(b.samples.size() * 2);
            // The stream lives in this block so that it is flushed and closed before loadMusic
            // opens the file.
            std::ofstream out(file, std::ios::binary);
            // Both helpers write the bytes in the machine's own order, which is the order WAV
            // needs on little-endian machines.
            auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
            auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
            out.write("RIFF", 4);
            // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk
            // and 8 for the data header make 36. With 2205 × 2 = 4410 bytes of samples it is 4446.
            u32(36 + bytes);
            out.write("WAVEfmt ", 8);
            // The format chunk is 16 bytes long: PCM, one channel, sample rate, 22050 × 2 = 44100
            // bytes per second, 2 bytes per frame, 16 bits per sample.
            u32(16);
            u16(1);
            u16(1);
            u32(static_cast<std::uint32_t>(b.sampleRate));
            u32(static_cast<std::uint32_t>(b.sampleRate * 2));
            u16(2);
            u16(16);
            out.write("data", 4);
            u32(bytes);
            out.write(reinterpret_cast<const char*>(b.samples.data()), bytes);
        }
        auto music = a.loadMusic(file);
        ASSERT_TRUE(music) << music.error();
        a.playMusic(music.value());
        // A streamed loop uses SDL_mixer's separate music stream, whereas a loaded sound played as
        // music takes channel 0.
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        EXPECT_EQ(Mix_Playing(0), 0) << "the music channel is free";
        a.pauseMusic(true);
        EXPECT_EQ(Mix_PausedMusic(), 1);
        a.pauseAll();
        a.resumeAll();
        EXPECT_EQ(Mix_PausedMusic(), 1) << "a resume of all sound leaves the music paused";
        a.pauseMusic(false);
        EXPECT_EQ(Mix_PausedMusic(), 0);
        a.setMuted(kMusicSource, true);
        // Passing -1 reads the volume without changing it.
        EXPECT_EQ(Mix_VolumeMusic(-1), 0);
        a.setMuted(kMusicSource, false);
        // A loaded sound on the music source takes over from the stream.
        const SoundId s = a.addSound(beep());
        a.playMusic(s);
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        // The stream can be started again after another sound replaced it; the removal that
        // follows then has something playing to stop.
        a.playMusic(music.value());
        a.removeSound(music.value());
        EXPECT_EQ(Mix_PlayingMusic(), 0);
        a.playMusic(music.value());
        EXPECT_EQ(Mix_PlayingMusic(), 0) << "a removed stream never plays again";
        auto missing = a.loadMusic((dir / "none.wav").string());
        ASSERT_FALSE(missing);
        EXPECT_NE(missing.error().find("none.wav"), std::string::npos);
        std::filesystem::remove_all(dir);
    }
    SDL_Quit();
}

// No usable sound device: the mixer falls back to the dummy driver and the game goes on.
TEST(SdlAudio, FallsBackToTheDummyDriver) {
    test::useOffscreenDrivers();
    // Set after the helper, with overwriting on, so that this unknown driver name is the one SDL
    // finds when the mixer opens.
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    ASSERT_EQ(SDL_Init(0), 0);
    {
        // Capturing starts before open, because the warning is logged while it runs.
        log::Capture logs;
        auto audio = SdlAudio::open();
        ASSERT_TRUE(audio) << audio.error();
        EXPECT_EQ(audio.value()->driver(), "dummy");
        ASSERT_FALSE(logs.lines().empty());
        EXPECT_NE(logs.lines()[0].text.find("sound goes to the dummy driver"), std::string::npos);
    }
    SDL_Quit();
}

TEST(HeadlessAudio, RecordsWhatWouldPlayAndHonoursMutes) {
    HeadlessAudio a;
    SoundId swap = a.addSound(beep());
    SoundId music = a.addSound(beep());
    SourceId source = a.createSource();
    a.playMusic(music);
    a.playOneShot(source, swap);
    a.setMuted(source, true);
    a.playOneShot(source, swap);
    a.setMuted(source, false);
    a.pauseAll();
    a.playOneShot(source, swap);
    a.resumeAll();
    a.playOneShot(source, swap);
    // Three of the five plays count: the music, the first one-shot and the one after resumeAll.
    // The muted and the paused one-shots are dropped, not kept for later.
    ASSERT_EQ(a.played().size(), 3u);
    EXPECT_EQ(a.played()[0].source, kMusicSource);
    EXPECT_EQ(a.played()[1].sound, swap);
    EXPECT_EQ(a.music(), music);

    a.removeSound(music);
    a.removeSound(swap);
    EXPECT_EQ(a.music(), 0u) << "the removed music stopped";
    a.playOneShot(source, swap);
    // Playing the removed sound adds no entry, and the three earlier entries stay although their
    // sounds are gone.
    EXPECT_EQ(a.played().size(), 3u);
    EXPECT_EQ(a.soundsHeld(), 0u);
}

}  // namespace
}  // namespace bonbon
