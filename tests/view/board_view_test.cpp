// The window's board view: the visual of each piece, the waits it gives the rules (the same as
// the headless `timed` presenter's, frame for frame), visuals going back to the pool, praise
// and the level's board mask.
#include <gtest/gtest.h>

#include "base/log.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "level/state_hash.h"
#include "tests/view/view_harness.h"
#include "view/headless/level_player.h"

namespace bonbon {
namespace {

using test::boardFromText;
using test::ViewHarness;

// Five columns, spawners on top, no run of three; (1, 1) and (2, 1) hold the specials of each
// case below.
LevelMeta specialsBoard(std::string_view a, std::string_view b) {
    return boardFromText(fmt::format(R"(
        b^ y^ o^ p^ b^
        y  o  p  b  y
        o  {0}  {1}  y  o
        g  r  y  b  p
        y  b  g  r  y )",
                                     a, b));
}

// The frames a swap of (1, 2) onto (2, 2) takes until the level is idle again, and the state
// hash then, for a level played headless with the game's waits.
struct Played {
    long frames;
    std::string hash;
};

Played playHeadless(const LevelMeta& meta) {
    LevelPlayer player(PresenterTiming::Timed, 3, kFileLevelNo);
    LaunchedLevel level{kFileLevelNo, meta};
    level.pristine.scoreTargets = {1000000, 2000000, 3000000};
    level.pristine.randomSeeds = {7};
    if (level.pristine.moveLimit == 0) {
        level.pristine.moveLimit = 20;
    }
    EXPECT_TRUE(player.start(level));
    player.settle();
    const long before = player.frames;
    PlayMove m;
    m.from = {1, 2};
    m.to = {2, 2};
    player.play(m);
    player.settle();
    return {player.frames - before, stateHash(player.ctx())};
}

TEST(BoardView, SpecialSwapsWaitAsLongAsTheTimedPresenter) {
    struct Case {
        const char* a;
        const char* b;
        const char* what;
    };
    const Case cases[] = {
        {"r:Row", "g:Col", "two line pieces"},
        {"Delux", "r", "colour bomb and a piece"},
        {"Delux", "Delux", "two colour bombs"},
        {"r:Wrap", "g:Wrap", "two wrapped pieces"},
        {"Delux", "g:Row", "colour bomb and a line piece"},
        {"r:Fish", "g", "a fish swapped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LevelMeta meta = specialsBoard(c.a, c.b);
        const Played headless = playHeadless(meta);

        ViewHarness h(meta, 3);
        h.start();
        ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
        long frames = h.drag(1, 2, 2, 2);
        while (h.logic.ctx.state != LevelStateID::Idle && frames < 6000) {
            h.frame();
            ++frames;
        }
        EXPECT_EQ(frames, headless.frames);
        EXPECT_EQ(stateHash(h.logic.ctx), headless.hash);
        EXPECT_EQ(test::poolMismatch(h.scene), "");
    }
}

TEST(BoardView, SwapRaisesTheCallbackSetAtItsStartOnceAfterAQuarterSecond) {
    ViewHarness h(specialsBoard("r", "g"));
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    int first = 0, second = 0;
    h.view.switchDone = [&] { ++first; };
    h.view.swapElement(h.top(1, 2), h.top(2, 2), false);
    h.view.switchDone = [&] { ++second; };
    // The frame the swap starts in ends; 0.25 s are the next 15 frames.
    h.scheduler.advance(test::kViewFrame);
    for (int f = 1; f <= 20; ++f) {
        h.scheduler.advance(test::kViewFrame);
        h.scene.update(test::kViewFrame);
        EXPECT_EQ(first, f >= 15 ? 1 : 0) << "frame " << f;
    }
    EXPECT_EQ(second, 0);
    // Both visuals stand in each other's cell.
    EXPECT_FLOAT_EQ(h.visualOf(h.top(1, 2))->localPosition().x, h.cell(2, 2)->pos.x);
    EXPECT_FLOAT_EQ(h.visualOf(h.top(2, 2))->localPosition().x, h.cell(1, 2)->pos.x);
}

// Which visual each kind of piece gets and what it shows.
TEST(BoardView, EachKindOfPieceGetsItsTemplate) {
    ViewHarness h(boardFromText(R"(
        r        g:Chameleon  b:TimeFill   y:Lucky      o:Gift
        Ice*2+p  MultiBlock*3 MultiBlock*1 r+Lock       Block
        r:Wrap   Delux        Drop         p:Pepper     Licorice )"));
    h.start();
    struct Case {
        int col, row;
        const char* root;
        const char* shown;   // a child that must show ("" none)
        const char* hidden;  // a child that must not ("" none)
        bool moving;
    };
    const Case cases[] = {
        {0, 2, "pfbBase1", "", "main/plus5", true},
        {1, 2, "pfbBase2", "main/wheel", "main/plus5", true},
        {2, 2, "pfbBase3", "main/plus5", "main/wheel", true},
        {3, 2, "pfbGift", "main/star", "", true},
        {4, 2, "pfbGift", "", "main/star", true},
        {1, 1, "pfbStacks0", "main/leaf", "", false},
        {2, 1, "pfbStacks0", "", "main/leaf", false},
        {4, 1, "pfbStone", "", "", false},
        {1, 0, "pfbDelux", "main/shine", "", true},
        {2, 0, "pfbDrop", "", "", true},
        {4, 0, "pfbLico", "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("cell {0},{1}", c.col, c.row));
        Visual* v = h.visualOf(h.top(c.col, c.row));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->name().rfind(c.root, 0), 0u) << v->name();
        if (*c.shown != '\0') {
            ASSERT_NE(v->find(c.shown), nullptr);
            EXPECT_TRUE(v->find(c.shown)->active());
        }
        if (*c.hidden != '\0') {
            ASSERT_NE(v->find(c.hidden), nullptr);
            EXPECT_FALSE(v->find(c.hidden)->active());
        }
        EXPECT_EQ(v->parent() == h.view.moveLayer, c.moving);
    }
    // Ice under a piece, by layers left: two layers use the second ice template.
    Element* ice = h.cell(0, 1)->elements.front();
    ASSERT_EQ(ice->type, ElementType::Ice);
    EXPECT_EQ(h.visualOf(ice)->name(), "pfbIce");
    EXPECT_EQ(h.scene.pool.prototype(h.templates.pfbIce[1])->name(), "pfbIce");
    EXPECT_EQ(h.visualOf(ice)->parent(), h.view.staticLayer);
}

TEST(BoardView, AnUnknownKindGetsNoVisualAndALogLine) {
    ViewHarness h(boardFromText("r g b"));
    h.start();
    log::Capture capture;
    Element cake(ElementType::Cakebomb);
    EXPECT_FALSE(h.view.createElement(&cake));
    EXPECT_TRUE(capture.hasError("create element failed 21"));
}

TEST(BoardView, APrimedWrappedPieceFromThePoolCarriesNoGlow) {
    ViewHarness h(boardFromText("r:Wrap g b"));
    h.start();
    Element* wrap = h.top(0, 0);
    h.view.slashWrap(wrap, 1);
    for (int i = 0; i < 40; ++i) {
        h.scheduler.advance(test::kViewFrame);
        h.scene.update(test::kViewFrame);
    }
    Visual* primed = h.visualOf(wrap);
    ASSERT_NE(primed, nullptr);
    ASSERT_NE(primed->findChild("shine"), nullptr) << "primed after 0.6 s";
    h.view.releaseVisual(wrap->visual);
    wrap->visual = h.view.createElement(wrap);
    Visual* again = h.visualOf(wrap);
    EXPECT_EQ(again, primed) << "the same pooled visual";
    EXPECT_EQ(again->findChild("shine"), nullptr);
    EXPECT_EQ(test::poolMismatch(h.scene), "");
}

TEST(BoardView, APepperAboutToBurstShowsItsMarkThroughAShuffle) {
    ViewHarness h(boardFromText("p:Pepper g b"));
    h.start();
    Element* pepper = h.top(0, 0);
    auto& rule = static_cast<Pepper&>(*pepper->behaviour);
    rule.countdown = 3;
    h.view.updatePepperCount(pepper);
    EXPECT_EQ(h.visualOf(pepper)->findChild("shine"), nullptr);
    rule.countdown = 2;
    h.view.updatePepperCount(pepper);
    ASSERT_NE(h.visualOf(pepper)->findChild("shine"), nullptr);
    pepper->color = 2;
    h.view.shuffleColor(pepper);
    EXPECT_NE(h.visualOf(pepper)->findChild("shine"), nullptr);
    // The countdown's digits: one shown.
    Visual* txt = h.visualOf(pepper)->find("main/txt");
    ASSERT_NE(txt, nullptr);
    EXPECT_TRUE(txt->findChild("digit0")->active());
    EXPECT_FALSE(txt->findChild("digit1")->active());
}

TEST(BoardView, PraiseGradesFromTheCombo) {
    ViewHarness h(boardFromText("r g b"));
    h.start();
    struct Case {
        int combo;
        const char* clip;  // "" none
    };
    const Case cases[] = {{1, ""},
                          {2, ""},
                          {3, "clipEnco[4]"},
                          {4, "clipEnco[4]"},
                          {5, "clipEnco[5]"},
                          {6, "clipEnco[0]"},
                          {7, "clipEnco[1]"},
                          {8, "clipEnco[1]"},
                          {12, "clipEnco[1]"}};
    for (const Case& c : cases) {
        h.sounds.clear();
        const std::size_t banners = h.view.scoreLayer->childCount();
        h.view.enco(c.combo);
        SCOPED_TRACE(c.combo);
        if (*c.clip == '\0') {
            EXPECT_TRUE(h.sounds.empty());
            EXPECT_EQ(h.view.scoreLayer->childCount(), banners);
        } else {
            EXPECT_EQ(h.sounds, std::vector<std::string>{c.clip});
            EXPECT_EQ(h.view.scoreLayer->childCount(), banners + 1);
        }
    }
}

TEST(BoardView, ScorePopUpsShowTheirDigitsCentredAndGoBack) {
    ViewHarness h(boardFromText("r g b"));
    h.start();
    h.view.addScore({1, 1, 0}, 0, 3, 0.35f);
    EXPECT_EQ(h.view.scoreLayer->childCount(), 0u);
    h.view.addScore({1, 1, 0}, 1234, 3, 0.35f);
    ASSERT_EQ(h.view.scoreLayer->childCount(), 1u);
    Visual& pop = h.view.scoreLayer->child(0);
    int shown = 0;
    for (std::size_t i = 0; i < pop.childCount(); ++i) {
        shown += pop.child(i).active() ? 1 : 0;
    }
    EXPECT_EQ(shown, 4);
    for (int f = 0; f < 60 * 2; ++f) {
        h.scene.update(test::kViewFrame);
    }
    EXPECT_EQ(h.view.scoreLayer->childCount(), 0u) << "gone after d + 1.2 s";
    EXPECT_EQ(test::poolMismatch(h.scene), "");
}

// The board mask is opaque but for the cells pieces slide in through: below each spawner's
// row is the board, so a spawner in the top row opens nothing, one lower opens the cell above.
TEST(BoardView, TheMaskOpensTheCellsAboveLowSpawnersOnly) {
    ViewHarness h(boardFromText(R"(
        r^ g  b
        y  o  p
        g  b^ r )"));
    h.start();
    const AlphaImage& mask = h.view.boardMask();
    const int bw = mask.width / 3;
    EXPECT_EQ(bw, 98);
    auto open = [&](int col, int row) {
        return mask.at(col * bw + bw / 2, row * bw + bw / 2) == 0;
    };
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(open(col, row), col == 1 && row == 1) << col << "," << row;
        }
    }
}

// The mask costs a pass of its own: it is applied only while pieces slide in from above.
TEST(BoardView, TheMaskAppliesWhilePiecesEnterOnly) {
    ViewHarness h(boardFromText(R"(
        r^ g^ b^ y^
        y  o  p  r
        r  r  b  r
        g  b  o  y )"));
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_FALSE(h.view.maskApplied());
    h.drag(2, 1, 3, 1);
    bool applied = false;
    for (int i = 0; i < 600 && h.logic.ctx.state != LevelStateID::Idle; ++i) {
        h.frame();
        applied = applied || h.view.maskApplied();
    }
    EXPECT_TRUE(applied);
    EXPECT_EQ(h.logic.ctx.state, LevelStateID::Idle);
    EXPECT_FALSE(h.view.maskApplied());
}

// The cake's four parts share one visual: each hit hides a slice, and when it goes off the
// visual goes back to the pool once, whatever releases the parts afterwards.
TEST(BoardView, TheCakesOneVisualGoesBackOnce) {
    ViewHarness h(boardFromText(R"(
        r^          g^          b^ y^
        Cakebomb*1  Cakebomb*1  o  p
        Cakebomb*1  Cakebomb*1  r  g
        b           o           p  y )"));
    h.dele = LaunchDelegate(kFileLevelNo);
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    Visual* cake = h.visualOf(h.top(0, 2));
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(cake, h.visualOf(h.top(1, 1))) << "one visual for the four parts";
    log::Capture capture;
    const Vector2Int parts[] = {{0, 2}, {1, 2}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        h.logic.UILevel_onSelectProp(Prop::Hammer);
        h.tap(parts[i].x, parts[i].y);
        if (i < 3) {
            ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
            int hidden = 0;
            for (int k = 0; k < 8; ++k) {
                hidden += cake->find(fmt::format("main/part_{0}", k))->active() ? 0 : 1;
            }
            EXPECT_EQ(hidden, i + 1);
        }
    }
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_EQ(h.logic.rule.elementCount(ElementType::Cakebomb), 0);
    for (std::size_t i = 0; i < h.view.staticLayer->childCount(); ++i) {
        EXPECT_NE(h.view.staticLayer->child(i).name(), "pfbCakebomb");
    }
    EXPECT_EQ(test::poolMismatch(h.scene), "");
    for (const auto& line : capture.lines()) {
        EXPECT_NE(line.level, log::Level::Error) << line.text;
    }
}

}  // namespace
}  // namespace bonbon
