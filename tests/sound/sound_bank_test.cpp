// The sounds in the window: every clip registered under its catalogue name, the music arriving
// from its worker while frames already run, unknown names logged once, the mutes holding, and
// the same with SDL's mixer on its dummy driver.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "base/log.h"
#include "platform/headless/headless_audio.h"
#include "platform/sdl/sdl_audio.h"
#include "tests/support/temp_dir.h"
#include "sound/clip_catalogue.h"
#include "sound/music_catalogue.h"
#include "sound/sound_bank.h"

namespace bonbon {
namespace {

constexpr auto kFrame = std::chrono::milliseconds(16);
// Rendering the music from nothing takes seconds; this is only a bound against hanging.
constexpr int kMaxFrames = 60 * 600;

// Runs "frames" (a poll each) until the music has arrived; the frames it took.
int framesUntilMusic(SoundBank& bank) {
    int frames = 0;
    while (!bank.musicReady() && frames < kMaxFrames) {
        bank.poll();
        ++frames;
        if (!bank.musicReady()) {
            std::this_thread::sleep_for(kFrame);
        }
    }
    return frames;
}

std::size_t count(const std::vector<HeadlessAudio::Played>& played, SourceId source) {
    return static_cast<std::size_t>(std::count_if(
        played.begin(), played.end(), [&](const auto& p) { return p.source == source; }));
}

// One cache for the suite, filled once: the music renders only in its first test.
class SoundBankTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { shared_ = new test::TempDir(); }
    static void TearDownTestSuite() {
        delete shared_;
        shared_ = nullptr;
    }
    static std::filesystem::path cache() { return shared_->path(); }

    static test::TempDir* shared_;
};
test::TempDir* SoundBankTest::shared_ = nullptr;

TEST_F(SoundBankTest, MusicArrivesWhileFramesRunAndStartsWhenReady) {
    test::TempDir empty;
    HeadlessAudio audio;
    SoundBank bank(audio, empty.path(), SoundBank::ClipLoading::Background);
    // The constructor handed all the work to workers: the first frame runs without sounds.
    bank.poll();
    EXPECT_FALSE(bank.musicReady());
    bank.playMusic("bgmMap");
    EXPECT_EQ(audio.music(), 0u) << "nothing to play yet";
    EXPECT_EQ(bank.musicWanted(), "bgmMap");

    int frames = framesUntilMusic(bank);
    ASSERT_TRUE(bank.musicReady());
    EXPECT_GT(frames, 1) << "frames ran while the music rendered";
    EXPECT_TRUE(bank.clipsReady());
    ASSERT_NE(bank.find("bgmMap"), 0u);
    EXPECT_EQ(audio.music(), bank.find("bgmMap"));
    for (const std::string& t : SoundBank::trackNames()) {
        EXPECT_TRUE(bank.hasTrack(t)) << t;
    }
}

// Of the music only the playing track is decoded; a switch frees the one it replaces.
TEST_F(SoundBankTest, OnlyThePlayingTrackIsDecoded) {
    HeadlessAudio audio;
    SoundBank bank(audio, cache());
    framesUntilMusic(bank);
    const std::size_t clips = SoundBank::clipNames().size();
    EXPECT_EQ(audio.soundsHeld(), clips) << "no track decoded before one plays";
    bank.playMusic("bgmMap");
    SoundId map = bank.find("bgmMap");
    ASSERT_NE(map, 0u);
    EXPECT_EQ(audio.music(), map);
    EXPECT_EQ(audio.soundsHeld(), clips + 1);
    bank.playMusic("bgmMap");
    EXPECT_EQ(bank.find("bgmMap"), map) << "asking again keeps the decoded track";

    bank.playMusic("bgmLevel[2]");
    SoundId level = bank.find("bgmLevel[2]");
    ASSERT_NE(level, 0u);
    EXPECT_EQ(audio.music(), level);
    EXPECT_FALSE(audio.holds(map));
    EXPECT_EQ(bank.find("bgmMap"), 0u);
    EXPECT_EQ(audio.soundsHeld(), clips + 1);
    EXPECT_TRUE(bank.hasTrack("bgmMap"));
}

TEST_F(SoundBankTest, EveryClipIsRegisteredUnderItsNameAndPlays) {
    HeadlessAudio audio;
    SoundBank bank(audio, cache());
    ASSERT_TRUE(bank.clipsReady()) << "loaded in the constructor";
    std::vector<std::string> names = SoundBank::clipNames();
    ASSERT_EQ(names.size(), sound::allClips().size());
    std::set<SoundId> ids;
    for (const std::string& name : names) {
        SoundId id = bank.find(name);
        EXPECT_NE(id, 0u) << name;
        ids.insert(id);
        bank.play(name);
    }
    EXPECT_EQ(ids.size(), names.size()) << "one sound per name";
    ASSERT_EQ(audio.played().size(), names.size());
    SourceId effects = audio.played().front().source;
    EXPECT_NE(effects, kMusicSource);
    EXPECT_EQ(count(audio.played(), effects), names.size());
    EXPECT_NE(std::find(names.begin(), names.end(), "clipTrigSpec[3]"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "defaultButtonClickSound"), names.end());
    framesUntilMusic(bank);
}

TEST_F(SoundBankTest, UnknownNamesAreLoggedOnceAndPlayGoesOn) {
    HeadlessAudio audio;
    SoundBank bank(audio, cache());
    log::Capture capture;
    for (int i = 0; i < 3; ++i) {
        bank.play("clipNoSuch");
        bank.playMusic("bgmNoSuch");
        // A track is no effect, nor a clip music.
        bank.play("bgmMap");
        bank.playMusic("clipBlock");
    }
    auto errors = [&](std::string_view text) {
        return std::count_if(capture.lines().begin(), capture.lines().end(), [&](const auto& l) {
            return l.level == log::Level::Error && l.text == text;
        });
    };
    EXPECT_EQ(errors("no sound named clipNoSuch"), 1);
    EXPECT_EQ(errors("no music named bgmNoSuch"), 1);
    EXPECT_EQ(errors("no sound named bgmMap"), 1);
    EXPECT_EQ(errors("no music named clipBlock"), 1);
    EXPECT_TRUE(audio.played().empty());
    EXPECT_TRUE(bank.musicWanted().empty());
    bank.play("clipBlock");
    EXPECT_EQ(audio.played().size(), 1u) << "known names still play";
    framesUntilMusic(bank);
}

TEST_F(SoundBankTest, MutesHoldPerSource) {
    HeadlessAudio audio;
    SoundBank bank(audio, cache(), SoundBank::ClipLoading::Background);
    // Both switched off before anything has arrived.
    bank.setMusicMuted(true);
    bank.setEffectsMuted(true);
    bank.playMusic("bgmLevel[1]");
    framesUntilMusic(bank);
    ASSERT_TRUE(bank.clipsReady());
    EXPECT_EQ(audio.music(), bank.find("bgmLevel[1]")) << "muted music still runs, silently";
    bank.play("defaultButtonClickSound");
    EXPECT_TRUE(audio.played().empty());
    EXPECT_TRUE(bank.musicMuted());
    EXPECT_TRUE(bank.effectsMuted());

    // Effects back on: music stays muted.
    bank.setEffectsMuted(false);
    bank.play("defaultButtonClickSound");
    bank.playMusic("bgmMap");
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_NE(audio.played()[0].source, kMusicSource);
    EXPECT_EQ(audio.played()[0].sound, bank.find("defaultButtonClickSound"));

    bank.setMusicMuted(false);
    bank.setEffectsMuted(true);
    bank.playMusic("bgmMap");
    bank.play("clipBlock");
    ASSERT_EQ(audio.played().size(), 2u);
    EXPECT_EQ(audio.played()[1].source, kMusicSource);
    EXPECT_EQ(audio.played()[1].sound, bank.find("bgmMap"));
}

// SDL's mixer on the dummy driver: every clip converts and loads, a one-shot and the music play.
TEST_F(SoundBankTest, TheMixerTakesEverySound) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto opened = SdlAudio::open();
    ASSERT_TRUE(opened) << opened.error();
    SdlAudio& audio = *opened.value();
    log::Capture capture;
    {
        SoundBank bank(audio, cache());
        for (const std::string& name : SoundBank::clipNames()) {
            EXPECT_NE(bank.find(name), 0u) << name;
        }
        bank.play("defaultButtonClickSound");
        bank.playMusic("bgmMap");
        framesUntilMusic(bank);
        ASSERT_TRUE(bank.musicReady());
        bank.play("clipTrigSpec[3]");
    }
    for (const auto& line : capture.lines()) {
        EXPECT_NE(line.level, log::Level::Error) << line.text;
    }
}

}  // namespace
}  // namespace bonbon
