// The sprite list: every sprite the views look up exists under its stable name, and every
// sprite draws something inside its box and nothing outside it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/map_parts.h"
#include "art/sprite_catalogue.h"
#include "tests/art/art_render.h"

namespace bonbon::art {
namespace {

// Every name the board view, the piece views, the effects, the HUD, the dialogs and the map
// expect.
std::vector<std::string> expectedNames() {
    // The names are gathered in no meaningful order, since the test only looks each one up in a
    // set. A numbered family is spelled out by a loop whose bounds must match the numbers used in
    // the sprite names: some families start at 0, others at 1 or 2.
    std::vector<std::string> names;
    // Colours count from 1 here, so with six colours and ten kinds this gives 60 names, from
    // piece/base/1 to piece/wheel/6.
    for (int c = 1; c <= kColourCount; ++c) {
        for (const char* kind :
             {"base", "row", "col", "wrap", "wrap2", "fish", "key", "gift", "pepper", "wheel"}) {
            names.push_back(fmt::format("piece/{0}/{1}", kind, c));
        }
    }
    // Sprites without a regular numbered family are listed by their full names. A new one has to
    // be added here by hand, or its absence from the catalogue would go unnoticed.
    for (const char* n : {"piece/delux",
                          "piece/coconut",
                          "piece/plus5",
                          "piece/lucky_star",
                          "piece/pepper_warning",
                          "piece/drop/0",
                          "piece/drop/1",
                          "blocker/ice/1",
                          "blocker/ice/2",
                          "blocker/choco",
                          "blocker/marm",
                          "blocker/lock",
                          "blocker/stone",
                          "blocker/licorice",
                          "blocker/multi",
                          "blocker/choco_fountain",
                          "blocker/cake",
                          "board/tile",
                          "board/basket",
                          "board/arrow",
                          "board/select",
                          "board/hint_glow",
                          "fx/break/dust",
                          "fx/streak",
                          "fx/streak_wide",
                          "fx/blast/normal",
                          "fx/blast/large",
                          "fx/blast2/normal",
                          "fx/blast2/large",
                          "fx/wrap_glow",
                          "fx/delux_emit",
                          "fx/delux_delux",
                          "fx/delux_beam",
                          "fx/fish_flight",
                          "fx/coconut_flight",
                          "fx/cake_slice",
                          "fx/pepper_burst",
                          "fx/gift_burst",
                          "fx/sparkle",
                          "banner/bonus",
                          "banner/shuffle",
                          "ui/panel",
                          "ui/button/normal",
                          "ui/button/pressed",
                          "ui/button/disabled",
                          "ui/button/locked",
                          "ui/star/open",
                          "ui/star/closed",
                          "ui/star/earned",
                          "ui/progress/frame",
                          "ui/progress/fill",
                          "ui/progress/mark",
                          "ui/prop/hammer",
                          "ui/prop/free_swap",
                          "ui/prop/cross",
                          "ui/booster/line",
                          "ui/booster/wrapped",
                          "ui/booster/colour_bomb",
                          "ui/coin",
                          "ui/money_bar",
                          "ui/music/on",
                          "ui/music/off",
                          "ui/sound/on",
                          "ui/sound/off",
                          "map/node/passed",
                          "map/node/next",
                          "map/node/closed",
                          "map/avatar/pin",
                          "map/avatar/me",
                          "map/coming",
                          "map/open_fx"}) {
        names.push_back(n);
    }
    // The leaf pictures start at 2, so blocker/multi_leaf/1 is not expected.
    for (int layers = 2; layers <= 5; ++layers) {
        names.push_back(fmt::format("blocker/multi_leaf/{0}", layers));
    }
    // Eight slices numbered from 0, so the last is blocker/cake_slice/7.
    for (int k = 0; k < 8; ++k) {
        names.push_back(fmt::format("blocker/cake_slice/{0}", k));
    }
    // Both families have the same three stages, 1 to 3, and so share a loop.
    for (int layers = 1; layers <= 3; ++layers) {
        names.push_back(fmt::format("blocker/flower/{0}", layers));
        names.push_back(fmt::format("blocker/mulock/{0}", layers));
    }
    for (const char* side : {"top", "right", "bottom", "left"}) {
        names.push_back(fmt::format("board/edge/{0}", side));
    }
    // Two kinds by four corners give eight names, such as board/corner/inner/tl.
    for (const char* kind : {"outer", "inner"}) {
        for (const char* corner : {"tl", "tr", "br", "bl"}) {
            names.push_back(fmt::format("board/corner/{0}/{1}", kind, corner));
        }
    }
    for (int n = 0; n <= 3; ++n) {
        names.push_back(fmt::format("board/cloud/{0}", n));
    }
    for (int k = 0; k < 6; ++k) {
        names.push_back(fmt::format("board/portal/{0}", k));
    }
    // Unlike the pieces, these families also have an entry for colour 0. With six colours that
    // makes seven bursts and 70 score digits, from font/score/0/0 to font/score/6/9.
    for (int c = 0; c <= kColourCount; ++c) {
        names.push_back(fmt::format("fx/burst/{0}", c));
        for (int d = 0; d <= 9; ++d) {
            names.push_back(fmt::format("font/score/{0}/{1}", c, d));
        }
    }
    for (int d = 0; d <= 9; ++d) {
        names.push_back(fmt::format("font/pepper/{0}", d));
        names.push_back(fmt::format("font/level/{0}", d));
    }
    // The number runs from 1 to 4, one below the 2 to 5 of the leaf pictures.
    for (int left = 1; left <= 4; ++left) {
        names.push_back(fmt::format("fx/multi_hit/{0}", left));
    }
    for (int g = 0; g <= 4; ++g) {
        names.push_back(fmt::format("banner/combo/{0}", g));
    }
    // Goal codes run from 1 to 19 with both ends included; there is no ui/goal/0.
    for (int code = 1; code <= 19; ++code) {
        names.push_back(fmt::format("ui/goal/{0}", code));
    }
    for (int a = 0; a < 11; ++a) {
        names.push_back(fmt::format("ui/avatar/{0}", a));
    }
    return names;
}

// The first loop checks each catalogue entry and collects its name; the second looks up the
// expected names in that collection. The comparison goes one way: a catalogue sprite missing from
// the expected list does not fail. The checks do not stop the test, so one run reports every
// missing or doubled name.
TEST(ArtCatalogue, EveryExpectedSpriteHasItsNameOnceAndNamesAreWellFormed) {
    std::set<std::string> seen;
    for (const auto& s : spriteCatalogue()) {
        // The insertion does two jobs: its second value is false when the name was already there,
        // and it fills the set that the lookup below depends on.
        EXPECT_TRUE(seen.insert(s.name).second) << "twice: " << s.name;
        EXPECT_EQ(s.name.find_first_of(" \t\n"), std::string::npos) << s.name;
        EXPECT_GT(s.width, 0) << s.name;
        EXPECT_GT(s.height, 0) << s.name;
        // An empty draw function converts to false, so an entry with nothing to call is reported
        // here by name.
        EXPECT_TRUE(static_cast<bool>(s.draw)) << s.name;
    }
    for (const auto& name : expectedNames()) {
        EXPECT_TRUE(seen.count(name)) << "missing sprite " << name;
    }
}

// Every sprite, drawn alone without a clip at the smallest and a large density: some clearly
// opaque pixels inside its box, and nothing at all in the margin around it.
TEST(ArtCatalogue, EverySpriteDrawsInsideItsBoxAndNothingOutside) {
    // A local copy, so that two map parts can be appended and go through the same checks as the
    // catalogue.
    std::vector<SpriteSpec> all = spriteCatalogue();
    all.push_back(mapPartSprite(0));
    all.push_back(mapPartSprite(17));
    // The first density makes a cell 40 px wide. With the 60 px cell implied by 114 px at density
    // 1.9, that is about 0.67, and density 2.0 gives 120 px.
    for (double density : {40.0 / kCellPixels, 2.0}) {
        for (const auto& spec : all) {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test. Map parts are rendered at the small density only.
            bool big = spec.name.rfind("map/part/", 0) == 0;
            if (big && density > 1) {
                continue;
            }
            // The spill check needs pixels outside the box to look at; without a margin it would
            // have nothing to count.
            constexpr int kMargin = 12;
            // Alpha out of 255, so about 63 % cover: a faint glow or a thin soft edge does not
            // count as having drawn something.
            constexpr int kOpaque = 160;
            auto r = test::renderAlone(spec, density, kMargin);
            // A sprite translucent all over by design must cover its whole box instead.
            bool veil = translucentByDesign(spec.name);
            int opaque = 0, spilled = 0, bare = 0;
            for (int y = 0; y < r.height; ++y) {
                for (int x = 0; x < r.width; ++x) {
                    int a = r.alpha(x, y);
                    if (r.inBox(x, y)) {
                        // Each comparison adds 0 or 1. A pixel with alpha 1 to 159 counts as
                        // neither opaque nor bare.
                        opaque += a >= kOpaque;
                        bare += a == 0;
                    } else {
                        // There is no tolerance here: even an antialiased edge pixel with alpha 1
                        // outside the box counts as spilled.
                        spilled += a > 0;
                    }
                }
            }
            // A veil may never reach the opaque threshold, so it is judged by its holes instead: a
            // single fully transparent pixel in the box fails it.
            if (veil) {
                EXPECT_EQ(bare, 0) << spec.name << " at density " << density << " has holes";
            } else {
                EXPECT_GT(opaque, 0) << spec.name << " at density " << density << " draws nothing";
            }
            // This holds for veils and ordinary sprites alike.
            EXPECT_EQ(spilled, 0) << spec.name << " at density " << density
                                  << " draws outside its box";
        }
    }
}

}  // namespace
}  // namespace bonbon::art
