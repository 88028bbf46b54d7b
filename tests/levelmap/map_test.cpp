// The map in a headless scene with the shipped part packages: building and positioning,
// streaming as the camera moves, the finger (taps, drags, flicks), the node looks, avatars,
// the marker above the last level, focusing and the opening animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/levelmap/map_fixture.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

using test::MapFixture;

int countLines(const log::Capture& log, std::string_view text) {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                          [&](const auto& l) { return l.text == text; }));
}

TEST(Map, InitBuildsTheNearbyPartsAndCentresTheLevel) {
    MapFixture f;
    f.del.openMax = 5;
    log::Capture log;
    f.map->init(5);
    EXPECT_FALSE(f.map->initDone);
    ASSERT_TRUE(f.settle());
    EXPECT_TRUE(log.has("map start"));
    // Parts 0 to 2 lie within 40 units of level 5; part 3 (44.6 units up) does not.
    for (int j = 0; j <= 2; ++j) {
        EXPECT_TRUE(f.map->partBuilt(j)) << j;
        EXPECT_TRUE(log.has(fmt::format("load part start {0}", j)));
        EXPECT_TRUE(log.has(fmt::format("load part done {0}", j)));
    }
    EXPECT_FALSE(f.map->partsObj[3]);
    // Level 5's node is at the screen centre, the player's avatar by it.
    Vec2 at = f.screenOf(5);
    EXPECT_NEAR(at.y, 480, 0.5);
    Vec2 node = f.map->nodePosition(*f.map->findTeleport(5));
    Vec3 me = f.map->avatarMe->localPosition();
    EXPECT_TRUE(f.map->avatarMe->active());
    EXPECT_NEAR(std::fabs(me.x - node.x), 0.2f, 1e-4);
    EXPECT_NEAR(me.y - node.y, 0.2f, 1e-4);
}

// A node's part and place, and where it stands in the scrolling layer: the part's centre plus
// the place its template gives.
TEST(Map, NodesStandAtTheirPartsPlaces) {
    MapFixture f;
    f.del.openMax = 1010;
    f.map->init(1);
    ASSERT_TRUE(f.settle());
    struct Case {
        int level, part, place;
    };
    for (Case c : {Case{1, 0, 1}, {10, 0, 10}, {11, 1, 1}, {22, 2, 1}, {1010, 100, 3}}) {
        SCOPED_TRACE(c.level);
        f.map->focusToLevel(c.level);
        ASSERT_TRUE(f.runUntil([&] { return f.map->partBuilt(c.part); }));
        f.map->focusToLevel(c.level);
        Teleport* t = f.map->findTeleport(c.level);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->id, c.level);
        EXPECT_EQ(t->node->name(), fmt::format("Map.level[{0}]", c.level));
        Vec2 want = f.map->partsObj[c.part]->loaded.tmpl.points[c.place - 1];
        Vec2 got = f.map->nodePosition(*t);
        EXPECT_NEAR(got.x, want.x, 1e-4);
        EXPECT_NEAR(got.y, f.map->layout.partsPositions[c.part] + want.y, 1e-3);
        if (f.map->contentOffset() < f.map->yMax) {  // level 1 stays at the bottom end
            EXPECT_NEAR(f.screenOf(c.level).y, 480, 0.5);
        }
    }
    // Part 100's nodes above the last level are hidden, so they cannot be tapped.
    for (int level = 1011; level <= 1017; ++level) {
        EXPECT_EQ(f.map->findTeleport(level), nullptr);
        Visual& hidden = f.map->partsObj[100]->visual->find("points")->child(level - 1008);
        EXPECT_FALSE(hidden.child(0).active());
    }
}

TEST(Map, NodesShowPassedNextAndClosedWithStarsAndSizedNumbers) {
    MapFixture f;
    f.del.openMax = 6;
    f.map->init(6);
    ASSERT_TRUE(f.settle());
    struct Case {
        int level;
        Map::NodeLook look;
        int stars;
    };
    // levelStar of the fixture is level % 4: level 3 shows 3 stars, level 4 none.
    for (Case c : {Case{3, Map::Passed, 3},
                   {4, Map::Passed, 0},
                   {5, Map::Passed, 1},
                   {6, Map::Next, 0},
                   {7, Map::Closed, 0}}) {
        SCOPED_TRACE(c.level);
        Teleport* t = f.map->findTeleport(c.level);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->point->sprite(), f.map->spritesTeleport[c.look]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(t->stars[i]->active(), i < c.stars);
        }
    }
    auto numberScale = [&](int level) {
        return f.map->findTeleport(level)->txtIndex->subRenders[0]->parent()->scale().x;
    };
    float one = numberScale(1);
    f.map->focusToLevel(1010);
    ASSERT_TRUE(f.runUntil([&] { return f.map->partBuilt(100) && f.map->partBuilt(99); }));
    // One digit at full size, four at 0.6 of it.
    EXPECT_NEAR(numberScale(1010) / one, 0.6f, 1e-5);
    EXPECT_NEAR(numberScale(1000) / one, 0.6f, 1e-5);
    EXPECT_NEAR(numberScale(999) / one, 0.7f, 1e-5);
    f.del.openMax = 1010;
    f.map->refreshLevel(1010);
    EXPECT_EQ(f.map->findTeleport(1010)->point->sprite(), f.map->spritesTeleport[Map::Next]);
}

// Streaming: parts come in within 40 units of the screen centre and go beyond 50, each with
// its log line; a part is never released while it loads.
TEST(Map, PartsStreamInAndOutAsTheCameraMoves) {
    MapFixture f;
    f.map->init(1);
    ASSERT_TRUE(f.settle());
    log::Capture log;
    // Part 6's centre is about 90 units up: part 0 is then far beyond 50.
    float up = f.map->layout.partsPositions[6];
    f.map->setContentOffset(-up * f.map->contentScale);
    EXPECT_TRUE(log.has("unload part 0"));
    EXPECT_FALSE(f.map->partsObj[0]);
    EXPECT_TRUE(log.has("load part start 6"));
    ASSERT_TRUE(f.settle());
    EXPECT_TRUE(log.has("load part done 6"));
    for (int j = 0; j < MapLayout::PartCount; ++j) {
        float d = std::fabs(f.map->layout.partsPositions[j] - f.map->localCameraPosition.y);
        EXPECT_EQ(f.map->partBuilt(j), d < 40) << j << " at " << d;
    }
    log.clear();
    f.map->setContentOffset(0);
    EXPECT_TRUE(log.has("load part start 0"));
    EXPECT_TRUE(log.has("unload part 6"));
}

TEST(Map, APartIsNeverReleasedWhileItLoads) {
    MapFixture f;
    f.map->init(1);
    ASSERT_TRUE(f.settle());
    float far = f.map->layout.partsPositions[8] * f.map->contentScale;
    log::Capture log;
    f.map->setContentOffset(-far);
    ASSERT_TRUE(f.map->partsLoading[8]);
    // Straight back: part 8 is now far, but still loading.
    f.map->setContentOffset(0);
    EXPECT_TRUE(f.map->partsLoading[8]);
    EXPECT_FALSE(log.has("unload part 8"));
    ASSERT_TRUE(f.runUntil([&] { return !f.map->partsLoading[8]; }));
    EXPECT_TRUE(f.map->partBuilt(8));
    EXPECT_TRUE(log.has("load part done 8"));
    // The next scroll releases it.
    f.map->setContentOffset(f.map->contentOffset() - 0.01f);
    EXPECT_EQ(countLines(log, "unload part 8"), 1);
    EXPECT_FALSE(f.map->partsObj[8]);
}

// A part's nodes are built over several frames: one, then three a frame.
TEST(Map, APartsNodesAppearAFewAFrame) {
    MapFixture f;
    f.map->init(1);
    std::vector<std::size_t> perFrame;
    ASSERT_TRUE(f.runUntil([&] {
        if (f.map->partsObj[0]) {
            perFrame.push_back(f.map->partsObj[0]->teleports.size());
        }
        return f.map->partBuilt(0);
    }));
    perFrame.erase(std::unique(perFrame.begin(), perFrame.end()), perFrame.end());
    EXPECT_EQ(perFrame, (std::vector<std::size_t>{1, 4, 7, 10}));
}

// Press, move by `pixels` upwards in a frame, release.
void tapWithMove(MapFixture& f, Vec2 at, float pixels) {
    f.input.press(0, at);
    f.step();
    f.input.move(0, {at.x, at.y + pixels});
    f.step();
    f.input.release(0, {at.x, at.y + pixels});
    f.step();
}

// √0.001 scene units is 1.9 pixels at 60 pixels a unit.
TEST(Map, ATapThatBarelyMovesOpensTheLevelMoreScrolls) {
    struct Case {
        float pixels;
        bool opens;
    };
    for (Case c : {Case{0, true}, {1.5f, true}, {2.5f, false}, {30, false}}) {
        SCOPED_TRACE(c.pixels);
        MapFixture f;
        f.del.openMax = 40;
        f.map->init(40);
        ASSERT_TRUE(f.settle());
        float before = f.map->contentOffset();
        log::Capture log;
        tapWithMove(f, f.screenOf(39), c.pixels);
        EXPECT_EQ(f.del.taps, c.opens ? std::vector<int>{39} : std::vector<int>{});
        EXPECT_EQ(log.has("select teleport 39"), c.opens);
        // The map follows the finger either way, and a drag glides on.
        if (c.opens) {
            EXPECT_NEAR(f.map->contentOffset() - before, c.pixels / 60, 1e-3);
        } else {
            EXPECT_GT(f.map->contentOffset() - before, c.pixels / 60);
        }
        EXPECT_EQ(f.map->touchingTeleport, 0);
    }
}

TEST(Map, ATapBesideTheNodesOpensNothing) {
    MapFixture f;
    f.map->init(1);
    ASSERT_TRUE(f.settle());
    Vec2 node = f.screenOf(1);
    tapWithMove(f, {node.x < 270 ? 520.0f : 20.0f, node.y}, 0);
    EXPECT_TRUE(f.del.taps.empty());
}

// A flick: the finger moves `unitsPerSecond` for one frame and lets go.
int framesOfGlide(MapFixture& f, float unitsPerSecond, float* startSpeed = nullptr) {
    Vec2 at{270, 480};
    f.input.press(0, at);
    f.step();
    float px = unitsPerSecond / 60 * 60;  // units in a frame, at 60 pixels a unit
    f.input.move(0, {at.x, at.y + px});
    f.step();
    f.input.release(0, {at.x, at.y + px});
    int frames = 0;
    f.step();
    if (startSpeed) {
        *startSpeed = f.map->autoSpeed / 0.95f;
    }
    for (frames = 1; f.map->autoSpeed != 0 && frames < 10000; ++frames) {
        f.step();
    }
    return frames;
}

TEST(Map, AFlickGlidesOnAndSlowsToAStop) {
    MapFixture f;
    f.map->init(500);
    ASSERT_TRUE(f.settle());
    float start = 0;
    EXPECT_EQ(framesOfGlide(f, 10, &start), 90);
    EXPECT_NEAR(start, 10, 1e-3);
    // A fast flick starts at the cap of 50 units a second.
    framesOfGlide(f, 80, &start);
    EXPECT_NEAR(start, 50, 1e-3);
    float before = f.map->contentOffset();
    framesOfGlide(f, -10);
    EXPECT_LT(f.map->contentOffset(), before);
}

TEST(Map, RunningIntoAnEndStopsTheGlideAtOnce) {
    MapFixture f;
    f.map->init(1);
    ASSERT_TRUE(f.settle());
    // Level 1 is near the bottom: a downward flick (content moving up) hits yMax.
    f.map->setContentOffset(f.map->yMax - 0.5f);
    f.map->autoSpeed = 40;
    f.step();
    EXPECT_FLOAT_EQ(f.map->contentOffset(), f.map->yMax);
    EXPECT_EQ(f.map->autoSpeed, 0);
    f.map->setContentOffset(f.map->yMin - 100);
    EXPECT_FLOAT_EQ(f.map->contentOffset(), f.map->yMin);
}

// The marker above the last level is part of the scrolling layer and sets the upper limit.
TEST(Map, TheLastLevelsMarkerLimitsTheScroll) {
    MapFixture f;
    f.del.openMax = 1010;
    f.map->init(1010);
    ASSERT_TRUE(f.settle());
    ASSERT_TRUE(f.map->comming->active());
    EXPECT_EQ(f.map->comming->parent(), f.map->content);
    float limit = -(f.map->comming->localPosition().y * f.map->contentScale);
    EXPECT_FLOAT_EQ(f.map->yMin, limit);
    f.map->setContentOffset(limit - 50);
    EXPECT_FLOAT_EQ(f.map->contentOffset(), limit);
    // At the limit the marker is at the screen centre and level 1010 is still in view.
    Vec2 node = f.screenOf(1010);
    EXPECT_GT(node.y, 60);
    EXPECT_LT(node.y, 480);
}

TEST(Map, AMissingPartPackageStillReachesAReadyMap) {
    test::TempDir dir;
    std::filesystem::copy(test::kDataDir / "packages", dir / "packages",
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(dir / "packages" / "map" / "1");
    std::filesystem::remove_all(dir / "packages" / "map" / "share");
    MapFixture f(dir.path());
    log::Capture log;
    f.map->init(12);
    ASSERT_TRUE(f.settle());
    EXPECT_TRUE(f.map->initDone);
    EXPECT_FALSE(f.map->partsObj[1]);
    EXPECT_TRUE(f.map->partBuilt(0));
    EXPECT_TRUE(f.map->partBuilt(2));
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const auto& l) {
        return l.level == log::Level::Error && l.text.rfind("load part failed 1: ", 0) == 0;
    }));
    // The opening animation on a level whose node is not built ends at once.
    Wait opened = f.scheduler.start(f.map->openLevel(12));
    EXPECT_TRUE(opened.done());
    // The part is tried again on a later scroll, once a second has passed.
    log.clear();
    f.runUntil([&] { return false; }, 70);
    f.map->setContentOffset(f.map->contentOffset() + 0.01f);
    EXPECT_TRUE(log.has("load part start 1"));
}

TEST(Map, FocusOnAPartNotYetBuiltMovesToTheNodeOnceBuilt) {
    MapFixture f;
    f.map->init(1);
    ASSERT_TRUE(f.settle());
    f.map->focusToLevel(300);
    int part = mapIndexOfLevel(f.map->layout, 300).part;
    EXPECT_FALSE(f.map->partBuilt(part));
    ASSERT_TRUE(f.settle());
    EXPECT_NEAR(f.screenOf(300).y, 480, 0.5);
}

TEST(Map, OpeningAnimationShowsTheEffectAndRedrawsTheNode) {
    MapFixture f;
    f.del.openMax = 7;
    f.map->init(7);
    ASSERT_TRUE(f.settle());
    f.del.openMax = 6;
    f.map->refreshLevel(7);
    f.del.openMax = 7;
    Teleport* t = f.map->findTeleport(7);
    EXPECT_EQ(t->point->sprite(), f.map->spritesTeleport[Map::Closed]);
    Wait opened = f.scheduler.start(f.map->openLevel(7));
    EXPECT_TRUE(f.map->openFx->active());
    EXPECT_EQ(f.openSounds, 1);
    Vec2 fx = f.map->openFx->localPosition().xy();
    Vec2 node = f.map->nodePosition(*t);
    EXPECT_NEAR(fx.x, node.x, 1e-4);
    EXPECT_NEAR(fx.y, node.y, 1e-4);
    f.runUntil([&] { return false; }, 31);  // past 0.5 s
    EXPECT_EQ(t->point->sprite(), f.map->spritesTeleport[Map::Next]);
    EXPECT_FALSE(opened.done());
    ASSERT_TRUE(f.runUntil([&] { return opened.done(); }, 61));
    EXPECT_FALSE(f.map->openFx->active());
    // Beyond the last level nothing plays.
    EXPECT_TRUE(f.scheduler.start(f.map->openLevel(1011)).done());
}

TEST(Map, RivalsShowOnlyOnceAllowedAndStandAtTheirLevels) {
    MapFixture f;
    f.del.rivalLevels = {3, 8, 0, 5000, 12};
    f.del.rivalIcons = {0, 4, 10, 2, 99};
    log::Capture log;
    f.map->init(1);
    ASSERT_TRUE(f.settle());
    ASSERT_EQ(f.map->avatars.size(), 5u);
    for (Visual* a : f.map->avatars) {
        EXPECT_FALSE(a->active());
    }
    // Icon 99 does not exist: the last picture, with one error line.
    EXPECT_TRUE(log.hasError("avatar picture 99 does not exist, showing 10"));
    f.map->showAI = true;
    f.map->updateAI();
    auto standsBy = [&](int rival, int level) {
        Vec2 node = f.map->nodePosition(*f.map->findTeleport(level));
        Vec3 a = f.map->avatars[rival]->localPosition();
        return f.map->avatars[rival]->active() &&
               std::fabs(std::fabs(a.x - node.x) - 0.2f) < 1e-4 &&
               std::fabs(a.y - node.y - 0.2f) < 1e-4;
    };
    EXPECT_TRUE(standsBy(0, 3));
    EXPECT_TRUE(standsBy(1, 8));
    EXPECT_TRUE(standsBy(2, 1));                // a level below 1 counts as 1
    EXPECT_FALSE(f.map->avatars[3]->active());  // above the last level: no node
    EXPECT_TRUE(standsBy(4, 12));
    // Facing: up-left as drawn, up-right mirrored.
    for (Visual* a : {f.map->avatars[0], f.map->avatars[1]}) {
        bool mirrored = a->findChild("main")->flipX();
        Vec2 node = f.map->nodePosition(*f.map->findTeleport(a == f.map->avatars[0] ? 3 : 8));
        EXPECT_EQ(mirrored, a->localPosition().x > node.x);
    }
    // The player's avatar is in front of a rival at the same node.
    EXPECT_LT(f.map->avatarMe->localPosition().z, f.map->avatars[0]->localPosition().z);
}

TEST(Map, AnIdleMapDrawsNoNewFrame) {
    MapFixture f;
    f.map->init(30);
    ASSERT_TRUE(f.settle());
    f.runUntil([&] { return false; }, 5);
    std::uint64_t drawn = f.display.framesDrawn();
    f.runUntil([&] { return false; }, 120);
    EXPECT_EQ(f.display.framesDrawn(), drawn);
    // A drag draws again.
    tapWithMove(f, {270, 300}, 40);
    EXPECT_GT(f.display.framesDrawn(), drawn);
}

// In the window each part brings its picture (drawn here at a small density into a fresh
// cache): 9 design units wide and as high as its template, gone again with the part.
TEST(Map, PartPicturesComeAndGoWithTheirParts) {
    test::TempDir cache;
    HeadlessDisplay store;
    MapFixture f(test::kDataDir, PartPictures{&store, cache.path(), 0.1});
    f.map->init(1);
    ASSERT_TRUE(f.settle());
    std::size_t textures = store.liveTextures();
    EXPECT_GE(textures, 3u * 5);  // parts 0, 1 and 2 in strips of 2.5 units
    // Part 1's strips, bottom first, tile its 9 × 14.25 units without a gap, each reaching a
    // row (a sixth of a unit at this density) into its neighbours.
    constexpr float kRow = 1.0f / 6;
    Visual* picture = f.map->partsObj[1]->visual->findChild("picture");
    ASSERT_NE(picture, nullptr);
    ASSERT_GE(picture->childCount(), 5u);
    float bottom = -f.map->layout.partHeight(1) / 2;
    for (std::size_t i = 0; i < picture->childCount(); ++i) {
        const Visual& strip = picture->child(i);
        ASSERT_NE(strip.sprite(), nullptr);
        Vec2 size = strip.sprite()->sizeInUnits();
        EXPECT_NEAR(size.x, 9, 0.1);
        // Within half a pixel of the density (the picture's height is rounded to pixels).
        EXPECT_NEAR(strip.localPosition().y - size.y / 2 + kRow, bottom, kRow / 2) << i;
        bottom += size.y - 2 * kRow;
    }
    EXPECT_NEAR(bottom, f.map->layout.partHeight(1) / 2, 0.1);
    EXPECT_TRUE(std::filesystem::exists(cache / "map-part-p001-d10.png"));
    f.map->setContentOffset(-f.map->layout.partsPositions[9] * f.map->contentScale);
    EXPECT_FALSE(f.map->partsObj[0]);
    EXPECT_LT(store.liveTextures(), textures);
}

TEST(Map, AResizeKeepsTheCentreAndRefitsTheScale) {
    MapFixture f;
    f.map->init(40);
    ASSERT_TRUE(f.settle());
    float centre = f.map->localCameraPosition.y;
    f.width = 720;
    f.step();
    EXPECT_TRUE(f.scene.resized);
    EXPECT_NEAR(f.map->localCameraPosition.y, centre, 1e-3);
    EXPECT_FLOAT_EQ(f.map->contentScale, f.scene.camera.visibleWidth() / 9);
}

}  // namespace
}  // namespace bonbon
