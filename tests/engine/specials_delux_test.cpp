// Colour bombs: the colour chosen by the level rules when another special sets one off,
// locked cells left alone, conversion into line pieces through the platform's random source,
// and the presentation's wait setting the pace (timed) or taking no time (instant).
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/test_board.h"

namespace bonbon {
namespace {

using test::TestBoard;

bool contains(const std::vector<Element*>& list, const Element* e) {
    return std::find(list.begin(), list.end(), e) != list.end();
}

// The platform's source, counting its draws.
class CountingRandom final : public PlatformRandom {
  public:
    int range(int lo, int hi) override {
        ++draws;
        return inner.range(lo, hi);
    }
    double value() override {
        ++draws;
        return inner.value();
    }
    StdPlatformRandom inner{7};
    int draws = 0;
};

TEST(ColourBomb, SetOffByASweepItStrikesTheLevelsColourSparingLockedCells) {
    TestBoard b(R"(
        b     g     b y b
        r:Row Delux g y r )");
    b.del.randColor = 3;  // blue
    Element* blue0 = b.top(0, 1);
    Element* blue2 = b.top(2, 1);
    Element* lockedBlue = b.top(4, 1);
    b.cell(4, 1)->locking = true;
    b.core.addSpecToTrig(b.top(0, 0));
    for (int t = 0; t < 60 && b.presenter.struck.empty(); ++t) {
        b.tick();
    }
    EXPECT_EQ(b.presenter.struck, (std::vector<Element*>{blue0, blue2}));
    EXPECT_FALSE(contains(b.presenter.struck, lockedBlue));
    EXPECT_EQ(b.top(4, 1), lockedBlue);
    b.cell(4, 1)->locking = false;
    EXPECT_LE(b.settle(), 2000);
}

TEST(ColourBomb, TheTimedPresenterTakesTheGamesTimeTheInstantOneNone) {
    auto ticksToStrike = [](PresenterTiming timing) {
        TestBoard b("Delux r g r g r", timing);
        b.core.switchSpec(b.top(0, 0), b.top(1, 0));
        int t = 0;
        while (b.presenter.struck.empty() && t < 600) {
            b.tick();
            ++t;
        }
        EXPECT_LE(b.settle(), 2000);
        EXPECT_EQ(b.picture(), "- - g - g -\n");
        return t;
    };
    // An instant wait is complete at once; the emission resumes in the next frame.
    EXPECT_EQ(ticksToStrike(PresenterTiming::Instant), 2);
    // The view's wait: 0.5 s plus 0.125 s per board unit to the farthest target.
    EXPECT_GE(ticksToStrike(PresenterTiming::Timed), 30);
}

TEST(ColourBomb, WithALinePieceEveryPieceOfItsColourBecomesALinePieceAndGoesOff) {
    TestBoard b(R"(
        r g r g r g
        g r g r g r
        g:Row Delux b y b y )");
    CountingRandom random;
    b.core.init(&b.ctx, &b.rule, &b.presenter, &b.del, &b.scheduler, &random);
    std::vector<Element*> greens;
    for (const Grid* g : b.ctx.gridSequence) {
        if (g->top()->color == 2 && g->top()->type == ElementTypeCore::Base) {
            greens.push_back(g->top());
        }
    }
    ASSERT_EQ(greens.size(), 6u);
    b.core.switchSpec(b.top(0, 0), b.top(1, 0));
    for (Element* e : greens) {
        EXPECT_TRUE(e->type == ElementTypeCore::Row || e->type == ElementTypeCore::Col);
        EXPECT_TRUE(e->trigging);
    }
    EXPECT_EQ(random.draws, 6);  // one direction per converted piece
    b.tick();                    // the emission's (instant) wait ends in the next frame
    b.tick();
    EXPECT_EQ(b.presenter.struck.size(), 6u);
    EXPECT_EQ(b.ctx.specsToTrig.size(), 6u);
    EXPECT_LE(b.settle(), 2000);
    EXPECT_EQ(b.presenter.rowSweeps.size() + b.presenter.colSweeps.size(), 6u);
}

TEST(ColourBomb, WithAPepperItStrikesThePeppersColourThePepperIncluded) {
    TestBoard b("Delux r:Pepper g r g r");
    ASSERT_TRUE(b.core.canSwitchSpec(b.top(0, 0), b.top(1, 0)));
    b.core.switchSpec(b.top(0, 0), b.top(1, 0));
    EXPECT_LE(b.settle(), 2000);
    EXPECT_EQ(b.picture(), "- - g - g -\n");
}

}  // namespace
}  // namespace bonbon
