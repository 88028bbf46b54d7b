// The sound effects: every clip the game plays exists under its name, renders within its
// length bounds, is clean (peak, DC, quiet ends), and the random sets really vary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "sound/clip_catalogue.h"
#include "sound/clip_stats.h"

namespace bonbon::sound {
namespace {

// Rendered once per test process: every test below looks at the same clips.
const std::vector<std::pair<ClipId, PcmClip>>& rendered() {
    static const auto clips = [] {
        std::vector<std::pair<ClipId, PcmClip>> list;
        for (ClipId id : allClips()) {
            list.emplace_back(id, renderClip(id));
        }
        return list;
    }();
    return clips;
}

// Root-mean-square difference of two clips over the longer one, relative to their loudness.
double relativeDifference(const PcmClip& a, const PcmClip& b) {
    std::size_t n = std::max(a.samples.size(), b.samples.size());
    double diff = 0.0;
    double level = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        double x = i < a.samples.size() ? a.samples[i] : 0.0;
        double y = i < b.samples.size() ? b.samples[i] : 0.0;
        diff += (x - y) * (x - y);
        level += x * x + y * y;
    }
    return level > 0.0 ? std::sqrt(2.0 * diff / level) : 0.0;
}

TEST(SoundClips, TheTableNamesEverySoundTheGamePlays) {
    std::set<std::string> names;
    for (ClipId id : allClips()) {
        EXPECT_TRUE(names.insert(clipName(id)).second) << clipName(id) << " twice";
    }
    // The slots the level sound and the interface address directly.
    for (const char* name : {"clipBaseBomb2[0]",
                             "clipBaseFall[0]",
                             "clipSwitch[0]",
                             "clipSwitch[1]",
                             "clipSpec[0]",
                             "clipSpec[1]",
                             "clipSpec[2]",
                             "clipSpec[3]",
                             "clipTrigSpec[0]",
                             "clipTrigSpec[1]",
                             "clipTrigSpec[2]",
                             "clipTrigSpec[3]",
                             "clipTrigSpec[4]",
                             "clipEnco[0]",
                             "clipEnco[1]",
                             "clipEnco[2]",
                             "clipEnco[3]",
                             "clipEnco[4]",
                             "clipEnco[5]",
                             "clipIce[0]",
                             "clipStacks[0]",
                             "clipStacks[1]",
                             "clipStacks[2]",
                             "clipDrop",
                             "clipMarm",
                             "clipBlock",
                             "clipChoco[0]",
                             "clipChoco[1]",
                             "clipLico",
                             "clipGift",
                             "clipFish",
                             "clipCoconut",
                             "defaultButtonClickSound",
                             "clipFadeIn",
                             "clipFadeOut",
                             "clipStar",
                             "UIGetCoin.clipSound",
                             "openSound"}) {
        EXPECT_TRUE(names.count(name) == 1) << name << " missing";
    }
    // Random sets hold several variants so that repeats do not tire.
    for (const ClipRoleInfo& info : clipRoles()) {
        if (info.randomSet) {
            EXPECT_GE(info.count, 3) << info.field;
        }
    }
}

TEST(SoundClips, FileNamesAreSafeAndDistinct) {
    std::set<std::string> files;
    for (ClipId id : allClips()) {
        std::string f = clipFileName(id);
        EXPECT_TRUE(files.insert(f).second) << f;
        EXPECT_EQ(f.find_first_of("[]/\\ "), std::string::npos) << f;
        EXPECT_TRUE(f.ends_with(".wav")) << f;
    }
    EXPECT_EQ(clipFileName({ClipRole::TrigSpec, 3}), "clipTrigSpec_3.wav");
    EXPECT_EQ(clipFileName({ClipRole::Block, 0}), "clipBlock.wav");
}

TEST(SoundClips, EveryClipIsCleanAndWithinItsLength) {
    // Quieter than this at the very first and last sample: the clip starts and stops
    // without a click.
    constexpr int kQuietEnd = 330;  // about -40 dBFS
    for (const auto& [id, clip] : rendered()) {
        SCOPED_TRACE(clipName(id));
        const ClipRoleInfo& info = roleInfo(id.role);
        ASSERT_FALSE(clip.samples.empty());
        EXPECT_EQ(clip.sampleRate, 44100);
        EXPECT_EQ(clip.channels, 1);
        ClipStats st = measure(clip);
        EXPECT_GE(st.seconds, info.minSeconds);
        EXPECT_LE(st.seconds, info.maxSeconds);
        EXPECT_LE(st.peakDbfs, -1.0);
        EXPECT_GT(st.peakDbfs, -20.0) << "too quiet to hear";
        EXPECT_LT(st.dcOffset, 0.001);
        EXPECT_LE(std::abs(clip.samples.front()), kQuietEnd);
        EXPECT_LE(std::abs(clip.samples.back()), kQuietEnd);
    }
}

// The swap and the swap back are heard on every move: they are tones, not hiss (a filtered
// noise whoosh measures above 0.1).
TEST(SoundClips, SwapSoundsAreTonal) {
    for (int index : {0, 1}) {
        PcmClip clip = renderClip({ClipRole::Switch, index});
        EXPECT_LT(spectralFlatness(clip), 0.02) << "clipSwitch[" << index << "]";
    }
}

TEST(SoundClips, ButtonClickIsShort) {
    PcmClip click = renderClip({ClipRole::ButtonClick, 0});
    EXPECT_GE(click.seconds(), 0.05);
    EXPECT_LE(click.seconds(), 0.15);
}

TEST(SoundClips, EntriesOfOneRoleDiffer) {
    // Variants of a random set, and the slots of one field (swap and swap back, the
    // praise grades), must not be copies of one another.
    constexpr double kDistinct = 0.2;
    const auto& clips = rendered();
    for (std::size_t i = 0; i < clips.size(); ++i) {
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            if (clips[i].first.role != clips[j].first.role) {
                continue;
            }
            EXPECT_GT(relativeDifference(clips[i].second, clips[j].second), kDistinct)
                << clipName(clips[i].first) << " and " << clipName(clips[j].first);
        }
    }
}

TEST(SoundClips, RenderingIsDeterministic) {
    for (const auto& [id, clip] : rendered()) {
        EXPECT_EQ(renderClip(id), clip) << clipName(id);
    }
}

}  // namespace
}  // namespace bonbon::sound
