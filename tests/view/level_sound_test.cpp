// The level's sounds: which clip each cue plays on the effects source, ice hits gathered into
// one sound per engine tick, and the switches of the sound manager.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "base/platform_random.h"
#include "engine/element.h"
#include "view/level_sound.h"
#include "view/sound_manager.h"

namespace bonbon {
namespace {

// Cues go from `sound` through `sm` to the listener, which files them by kind: "sound" names land
// in `played`, all others in `music`. The listener captures `this`, so a Recorder must stay where
// it was built; a copy or a moved one would still write into the old object's lists.
struct Recorder {
    Recorder() : sm(nullptr, random), sound(sm, random) {
        sm.listener = [this](std::string_view kind, std::string_view name) {
            (kind == "sound" ? played : music).emplace_back(name);
        };
    }
    // Members are built in the order declared here, so `random` has to come before `sm`, and `sm`
    // before `sound`, because each is handed to the constructors of the later ones.
    StdPlatformRandom random{4};
    SoundManager sm;
    LevelSound sound;
    std::vector<std::string> played;
    std::vector<std::string> music;
};

// A hit on a piece of `type` with `left` hits left.
void hit(LevelSound& s, int type, int left) {
    // The element lives only until this function returns, so a sound held back for tick() has to
    // come out without it.
    Element e(type, left);
    s.slash(e);
}

TEST(LevelSound, HitsSoundByKind) {
    struct Case {
        int type;
        int left;
        // A prefix ending in an open bracket, such as "clipIce[", accepts any variant of the clip,
        // while "clipChoco[1]" pins the exact one.
        const char* clip;  // a prefix; "" nothing
    };
    // The MultiBlock rows do not follow the number of hits left: 0, 1 and 2 pick the stack clip of
    // the same index, 3 sounds like ice, and 4 goes back to stack clip 1.
    const Case cases[] = {
        {ElementTypeCore::Base, 0, "clipBaseBomb2["},
        {ElementType::Pepper, 0, "clipBaseBomb2["},
        {ElementType::TimeFill, 0, "clipBaseBomb2["},
        {ElementType::Choco, 0, "clipChoco[1]"},
        {ElementType::Marm, 0, "clipMarm"},
        {ElementType::Lock, 0, "clipIce["},
        {ElementType::Block, 0, "clipBlock"},
        {ElementType::Licorice, 0, "clipLico"},
        {ElementType::MultiBlock, 0, "clipStacks[0]"},
        {ElementType::MultiBlock, 1, "clipStacks[1]"},
        {ElementType::MultiBlock, 2, "clipStacks[2]"},
        {ElementType::MultiBlock, 3, "clipIce["},
        {ElementType::MultiBlock, 4, "clipStacks[1]"},
        {ElementTypeCore::Delux, 0, ""},
        {ElementTypeCore::Fish, 0, ""},
    };
    for (const Case& c : cases) {
        Recorder r;
        hit(r.sound, c.type, c.left);
        // Gathered hits come out only here, so one check serves both them and the kinds that play
        // at once.
        r.sound.tick();
        SCOPED_TRACE(fmt::format("type {0}, {1} left", c.type, c.left));
        if (*c.clip == '\0') {
            EXPECT_TRUE(r.played.empty());
        } else {
            // ASSERT leaves the test at once, since the next line reads `played[0]`.
            ASSERT_EQ(r.played.size(), 1u);
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means the name begins with the prefix.
            EXPECT_EQ(r.played[0].rfind(c.clip, 0), 0u) << r.played[0];
        }
    }
}

TEST(LevelSound, IceSoundsOncePerTick) {
    Recorder r;
    for (int i = 0; i < 10; ++i) {
        hit(r.sound, ElementType::Ice, 0);
    }
    EXPECT_TRUE(r.played.empty()) << "ice waits for the end of the tick";
    r.sound.tick();
    EXPECT_EQ(r.played.size(), 1u);
    hit(r.sound, ElementType::Ice, 0);
    // The first tick plays the one new ice hit and the second finds nothing gathered, so the total
    // goes from 1 to 2 and not to 3.
    r.sound.tick();
    r.sound.tick();
    EXPECT_EQ(r.played.size(), 2u);
    // Locks are not gathered.
    hit(r.sound, ElementType::Lock, 0);
    // Two locks with no tick after them add two sounds at once: 2 + 2 = 4.
    hit(r.sound, ElementType::Lock, 0);
    EXPECT_EQ(r.played.size(), 4u);
}

TEST(LevelSound, NewSpecialsAndPraise) {
    struct Case {
        std::function<void(LevelSound&)> cue;
        // The full list expected, in exact names; an empty one means the cue is silent.
        std::vector<std::string> clips;
    };
    const Case cases[] = {
        {[](LevelSound& s) { s.specCreate(ElementTypeCore::Row); }, {"clipSpec[0]"}},
        {[](LevelSound& s) { s.specCreate(ElementTypeCore::Col); }, {"clipSpec[1]"}},
        {[](LevelSound& s) { s.specCreate(ElementTypeCore::Wrap); }, {"clipSpec[2]"}},
        {[](LevelSound& s) { s.specCreate(ElementTypeCore::Delux); }, {"clipSpec[3]"}},
        {[](LevelSound& s) { s.specCreate(ElementTypeCore::Fish); }, {}},
        {[](LevelSound& s) { s.enco(0); }, {"clipEnco[4]"}},
        {[](LevelSound& s) { s.enco(2); }, {"clipEnco[0]"}},
        {[](LevelSound& s) { s.enco(4); }, {"clipEnco[1]"}},
        {[](LevelSound& s) { s.enco(5); }, {}},
        {[](LevelSound& s) { s.bonus(); }, {"clipEnco[2]"}},
        {[](LevelSound& s) { s.shuffle(); }, {"clipEnco[3]"}},
        {[](LevelSound& s) { s.swap(); }, {"clipSwitch[0]"}},
        {[](LevelSound& s) { s.swapBack(); }, {"clipSwitch[1]"}},
        {[](LevelSound& s) { s.deluxDone(); }, {"clipTrigSpec[4]"}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Recorder r;
        cases[i].cue(r.sound);
        // No tick comes first, so these cues must play immediately, and comparing whole lists also
        // catches an extra sound.
        EXPECT_EQ(r.played, cases[i].clips) << "case " << i;
    }
}

TEST(SoundManager, TheSoundSwitchSilencesTheLevelButNotTheMusic) {
    Recorder r;
    r.sm.playLevelBgm();
    ASSERT_EQ(r.music.size(), 1u);
    // The track is drawn at random, so only the prefix can be checked.
    EXPECT_EQ(r.music[0].rfind("bgmLevel[", 0), 0u);
    r.sm.enableSound(false);
    r.sound.swap();
    r.sound.fish();
    EXPECT_TRUE(r.played.empty());
    EXPECT_EQ(r.sm.bgm(), r.music[0]) << "the music plays on";
    r.sm.enableSound(true);
    r.sound.fish();
    // One entry only: the swap and fish cued while the switch was off are dropped, not kept for
    // later.
    EXPECT_EQ(r.played, std::vector<std::string>{"clipFish"});
}

TEST(SoundManager, LevelTracksAreEachPicked) {
    Recorder r;
    std::set<std::string> seen;
    // Tracks may repeat between draws and the set drops duplicates, so its size reaches the track
    // count only when each has come up; 60 draws make a miss unlikely.
    for (int i = 0; i < 60; ++i) {
        r.sm.playLevelBgm();
        seen.insert(r.sm.bgm());
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(SoundManager::LevelTrackCount));
}

TEST(SoundManager, AnAdvertPutsTheMusicPauseBack) {
    Recorder r;
    r.sm.playLevelBgm();
    r.sm.pauseBgm();
    // This second hold lies on top of pauseBgm(). It silences the effects too, and lifting it must
    // leave the first hold in place until unPauseBgm().
    r.sm.pause();
    r.sound.swap();
    EXPECT_TRUE(r.played.empty()) << "nothing sounds during the advert";
    r.sm.unPause();
    EXPECT_TRUE(r.sm.bgmPaused()) << "the level's end still holds the music";
    r.sound.swap();
    EXPECT_EQ(r.played.size(), 1u) << "effects play at the level's end";
    r.sm.unPauseBgm();
    EXPECT_FALSE(r.sm.bgmPaused());
}

}  // namespace
}  // namespace bonbon
