// The sound cache: a valid cache is loaded as it is; a changed key, a damaged file or a
// damaged manifest renders again; a cache that cannot be written still gives the sounds.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "base/log.h"
#include "sound/clip_catalogue.h"
#include "sound/music_catalogue.h"
#include "sound/sound_cache.h"
#include "sound/wav_file.h"
#include "tests/support/code_hash.h"
#include "tests/support/temp_dir.h"

namespace bonbon::sound {
namespace {

namespace fs = std::filesystem;

// Three cheap sounds whose renders are counted.
struct CountedSet {
    // Atomic because a concurrent load may render from several threads. It adds up over all loads
    // of the same set and is not reset.
    std::atomic<int> renders{0};
    std::vector<SoundEntry> entries() {
        std::vector<SoundEntry> list;
        for (int i = 0; i < 3; ++i) {
            // The recipe keeps a pointer to this set, so the set must outlive any load that uses
            // its entries; `i` is copied, as the loop variable is gone by then.
            list.push_back({fmt::format("s{}", i), fmt::format("s{}.wav", i), [this, i] {
                                ++renders;
                                PcmClip c;
                                // Length and value both depend on i (100 samples of 0, 101 of 100,
                                // 102 of 200), so sounds swapped between names would show up in a
                                // comparison.
                                c.samples.assign(100 + i, static_cast<std::int16_t>(i * 100));
                                return c;
                            }});
        }
        return list;
    }
    // `rep` may be null when a test does not care for the counts. The default key is the same for
    // each call, so a second load into the same folder can find its cache.
    SoundMap load(const fs::path& dir, CacheReport* rep, std::string_view key = "k1",
                  bool force = false, bool concurrent = false) {
        return loadOrRenderSet(dir, "test.manifest", entries(), rep, key, force, concurrent);
    }
};

void overwrite(const fs::path& p, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the next load reads the file.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The key is the hash of the sound code as it is now: a header the build made from older
// sources would let a changed recipe play a stale clip.
TEST(SoundCache, KeyIsTheHashOfTheSoundSourcesAsTheyAreNow) {
    test::TempDir scratch;
    // Checked apart from the comparison below, which two equal but malformed values would pass.
    EXPECT_TRUE(test::looksLikeCodeHash(soundCodeKey())) << soundCodeKey();
    EXPECT_EQ(soundCodeKey(), test::scriptCodeHash(BONBON_CODE_FOLDER, scratch.path()))
        << "the build did not hash the current sources of sound/";
}

// Sounds cached by the code as it is now are loaded; the same files under a manifest written
// by other sound code are all rendered again.
TEST(SoundCache, ACacheWrittenByOtherSoundCodeIsRenderedAgain) {
    test::TempDir dir;
    CountedSet set;
    SoundMap original = set.load(dir.path(), nullptr, "");
    fs::path manifest = soundFolder(dir.path()) / "test.manifest";
    std::string text = test::slurp(manifest);
    // The newlines on both sides make this match a whole line, not a part of another one.
    auto at = text.find(fmt::format("\nkey {}\n", soundCodeKey()));
    // Going on with npos would be harmful: npos + 5 wraps around to 4, and the replace would hit
    // the wrong text.
    ASSERT_NE(at, std::string::npos) << text;
    CacheReport same;
    EXPECT_EQ(set.load(dir.path(), &same, ""), original);
    EXPECT_EQ(same.loaded, 3);

    // "\nkey " is 5 characters, so at + 5 is the start of the hash. The replacement has the same
    // length, which leaves the rest of the manifest as it was.
    text.replace(at + 5, soundCodeKey().size(), std::string(soundCodeKey().size(), '0'));
    overwrite(manifest, text);
    CacheReport other;
    // The sounds are equal although all were rendered again, since a recipe gives the same samples
    // each time.
    EXPECT_EQ(set.load(dir.path(), &other, ""), original);
    EXPECT_EQ(other.loaded, 0);
    EXPECT_EQ(other.rendered, 3);
    ASSERT_FALSE(other.reasons.empty());
    EXPECT_EQ(other.reasons[0], "s0.wav: sound code changed");
}

TEST(SoundCache, ValidCacheIsLoadedWithoutRendering) {
    test::TempDir dir;
    CountedSet set;
    CacheReport first;
    SoundMap a = set.load(dir.path(), &first);
    EXPECT_EQ(first.rendered, 3);
    EXPECT_EQ(set.renders, 3);
    EXPECT_TRUE(fs::exists(soundFolder(dir.path()) / "s2.wav"));
    EXPECT_TRUE(fs::exists(soundFolder(dir.path()) / "test.manifest"));
    CacheReport second;
    SoundMap b = set.load(dir.path(), &second);
    EXPECT_EQ(second.loaded, 3);
    EXPECT_EQ(second.rendered, 0);
    // Still 3 from the first load: the set's own counter confirms what the report says.
    EXPECT_EQ(set.renders, 3);
    // Compares rendered samples with samples read back from disk, so storing must lose nothing.
    EXPECT_EQ(a, b);
}

TEST(SoundCache, ConcurrentRenderingGivesTheSameSoundsOnce) {
    test::TempDir one;
    test::TempDir two;
    CountedSet sequential;
    CountedSet concurrent;
    // Each set has its own folder; in a shared one the second load would find the first one's
    // files and render nothing.
    SoundMap a = sequential.load(one.path(), nullptr);
    CacheReport rep;
    SoundMap b = concurrent.load(two.path(), &rep, "k1", false, true);
    EXPECT_EQ(a, b);
    EXPECT_EQ(concurrent.renders, 3);
    EXPECT_EQ(rep.rendered, 3);
    CacheReport again;
    (void)concurrent.load(two.path(), &again, "k1", false, true);
    // Shows that the concurrent load also left a complete cache behind.
    EXPECT_EQ(again.loaded, 3);
}

TEST(SoundCache, ChangedKeyRendersEverythingAgain) {
    test::TempDir dir;
    CountedSet set;
    (void)set.load(dir.path(), nullptr, "k1");
    CacheReport changed;
    (void)set.load(dir.path(), &changed, "k2");
    EXPECT_EQ(changed.rendered, 3);
    ASSERT_FALSE(changed.reasons.empty());
    EXPECT_EQ(changed.reasons[0], "s0.wav: sound code changed");
    CacheReport again;
    (void)set.load(dir.path(), &again, "k2");
    // The reload under k2 replaced the manifest's key, so the new key is now the valid one.
    EXPECT_EQ(again.loaded, 3);
}

TEST(SoundCache, ForcedRenderIgnoresTheCache) {
    test::TempDir dir;
    CountedSet set;
    (void)set.load(dir.path(), nullptr);
    CacheReport forced;
    (void)set.load(dir.path(), &forced, "k1", true);
    EXPECT_EQ(forced.rendered, 3);
    // 3 from filling the cache and 3 from the forced load, although the cached files were valid.
    EXPECT_EQ(set.renders, 6);
}

TEST(SoundCache, DamagedFilesAreRenderedAgain) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as none of the lambdas captures anything.
        void (*damage)(const fs::path& file);
        const char* reason;
    };
    const Case cases[] = {
        {"deleted", [](const fs::path& f) { fs::remove(f); }, "s1.wav: file missing"},
        {"truncated", [](const fs::path& f) { fs::resize_file(f, 30); }, "s1.wav: file damaged"},
        {"one byte changed",
         [](const fs::path& f) {
             // Opening for both reading and writing keeps the existing content, so the file's
             // length stays the same and only a check of its content can notice the change.
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(50);
             io.put('\x7f');
         },
         "s1.wav: file damaged"},
        {"another valid WAV",
         [](const fs::path& f) {
             PcmClip other;
             // 101 samples, as many as s1 has, so the length gives nothing away; only the sample
             // values differ.
             other.samples.assign(101, 5);
             ASSERT_TRUE(writeWav(f, other).ok());
         },
         "s1.wav: file damaged"},
        {"made a folder",
         [](const fs::path& f) {
             // The file has to go first, because a folder cannot be created under a name that is
             // taken.
             fs::remove(f);
             fs::create_directory(f);
         },
         "s1.wav: file missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        CountedSet set;
        SoundMap original = set.load(dir.path(), nullptr);
        c.damage(soundFolder(dir.path()) / "s1.wav");
        CacheReport rep;
        SoundMap again = set.load(dir.path(), &rep);
        // Only s1 is damaged, so s0 and s2 must still come from the cache: one bad file does not
        // discard its neighbours.
        EXPECT_EQ(rep.loaded, 2);
        EXPECT_EQ(rep.rendered, 1);
        ASSERT_EQ(rep.reasons.size(), 1U);
        EXPECT_EQ(rep.reasons[0], c.reason);
        EXPECT_EQ(again, original);
        // Where a folder still holds the name, the new file could not be stored, so there is no
        // healed cache to check. In the other cases the third load must find all three sounds.
        if (!fs::is_directory(soundFolder(dir.path()) / "s1.wav")) {
            CacheReport healed;
            (void)set.load(dir.path(), &healed);
            EXPECT_EQ(healed.loaded, 3);
        }
    }
}

TEST(SoundCache, DamagedManifestRendersEverythingAgain) {
    for (const char* text :
         {"", "garbage\n", "bonbon-sounds 1\nkey\n", "bonbon-sounds 1\nkey k1\ns0.wav x y\n"}) {
        SCOPED_TRACE(text);
        test::TempDir dir;
        CountedSet set;
        SoundMap original = set.load(dir.path(), nullptr);
        overwrite(soundFolder(dir.path()) / "test.manifest", text);
        CacheReport rep;
        SoundMap again = set.load(dir.path(), &rep);
        // The WAV files themselves are untouched, but without a readable manifest none of them is
        // used.
        EXPECT_EQ(rep.loaded, 0);
        EXPECT_EQ(rep.rendered, 3);
        EXPECT_EQ(again, original);
    }
}

TEST(SoundCache, UnwritableCacheStillGivesTheSounds) {
    test::TempDir dir;
    // A plain file takes the name, so no folder called "sounds" can be created there.
    overwrite(dir / "sounds", "not a folder");
    // Must exist before the load, or the error it logs would be missed.
    log::Capture capture;
    CountedSet set;
    CacheReport rep;
    SoundMap sounds = set.load(dir.path(), &rep);
    EXPECT_EQ(sounds.size(), 3U);
    EXPECT_EQ(rep.rendered, 3);
    bool logged = false;
    for (const auto& line : capture.lines()) {
        // Only the beginning of the message is compared; the rest may vary.
        logged |= line.level == log::Level::Error && line.text.starts_with("sound cache ");
    }
    EXPECT_TRUE(logged);
}

TEST(SoundCache, ClipsAndMusicLoadTogetherThenComeFromTheCache) {
    test::TempDir dir;
    auto music = loadOrRenderMusicAsync(dir.path());
    SoundMap clips = loadOrRenderClips(dir.path());
    // get() waits for the worker, so the music is complete before the loads below expect to find
    // it in the cache.
    SoundMap tracks = music.get();
    EXPECT_EQ(clips.size(), allClips().size());
    ASSERT_EQ(tracks.size(), allTracks().size());
    EXPECT_EQ(tracks.count("bgmMap"), 1U);
    EXPECT_EQ(clips.count("clipTrigSpec[3]"), 1U);

    CacheReport clipRep;
    CacheReport musicRep;
    // Comparing whole maps covers names and samples, and the zero counts below show that they came
    // from the files.
    EXPECT_EQ(loadOrRenderClips(dir.path(), &clipRep), clips);
    EXPECT_EQ(loadOrRenderMusic(dir.path(), &musicRep), tracks);
    EXPECT_EQ(clipRep.rendered, 0);
    EXPECT_EQ(musicRep.rendered, 0);
    EXPECT_EQ(musicRep.loaded, static_cast<int>(allTracks().size()));
    // What the mixer would load from the folder is what was rendered.
    auto file = readWav(soundFolder(dir.path()) / trackFileName(MusicTrack::Level1));
    ASSERT_TRUE(file.ok()) << file.error();
    // Ties the two names of one track together: the file name made from MusicTrack::Level1 and the
    // map key "bgmLevel[1]".
    EXPECT_EQ(file.value(), tracks.at("bgmLevel[1]"));
}

}  // namespace
}  // namespace bonbon::sound
