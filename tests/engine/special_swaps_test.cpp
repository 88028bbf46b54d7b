// Special swaps: which pairs set off a combined effect, the argument order (the piece that
// was in the target cell first, the dragged one second, the effect centred on the second),
// the cross sweep, the line-and-wrap cross, two colour bombs ring by ring, the fish swap,
// coconut swaps, and specials already going off.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "base/log.h"
#include "tests/engine/test_board.h"

namespace bonbon {
namespace {

using test::kColourLetters;
using test::normalisePicture;
using test::TestBoard;

// A calm width x height board (no run of three), with some cells drawn otherwise.
std::string calmWith(int width, int height, const std::map<std::pair<int, int>, std::string>& at) {
    std::string text;
    // Row 0 is the bottom line of a drawing, so the text starts with the highest row.
    for (int row = height - 1; row >= 0; --row) {
        for (int col = 0; col < width; ++col) {
            // Letters step by 1 along a row and by 2 up a column, modulo 4, so neighbouring cells
            // differ unless `at` replaces them. Row 0 uses indices 0 1 2 3 0, row 1 uses 2 3 0 1
            // 2.
            auto it = at.find({col, row});
            text +=
                it != at.end()
                    ? it->second
                    : std::string(1, kColourLetters[static_cast<std::size_t>((col + 2 * row) % 4)]);
            text += " ";
        }
        text += "\n";
    }
    return text;
}

// The larger of the column and row distances, which is the number of the square ring around b that
// holds a: (2, 5) around (4, 4) gives 2.
int chebyshev(Vector2Int a, Vector2Int b) {
    return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y));
}

TEST(SpecialSwaps, TheTableOfPairs) {
    // Types 0..6 (6 is ice, which cannot move); rows first, columns second.
    TestBoard b("r r:Row r:Col r:Wrap Delux r:Fish Ice");
    // The table is symmetric: an ordinary piece pairs only with the colour bomb, fish with fish is
    // refused, and ice pairs with nothing. On the diagonal the same piece is passed as both
    // arguments, so those entries test its type and not two separate cells.
    constexpr std::array<std::array<bool, 7>, 7> expected{{
        {{false, false, false, false, true, false, false}},
        {{false, true, true, true, true, true, false}},
        {{false, true, true, true, true, true, false}},
        {{false, true, true, true, true, true, false}},
        {{true, true, true, true, true, true, false}},
        {{false, true, true, true, true, false, false}},
        {{false, false, false, false, false, false, false}},
    }};
    for (int first = 0; first < 7; ++first) {
        for (int second = 0; second < 7; ++second) {
            EXPECT_EQ(b.core.canSwitchSpec(b.top(first, 0), b.top(second, 0)),
                      expected[static_cast<std::size_t>(first)][static_cast<std::size_t>(second)])
                << first << " with " << second;
        }
    }
}

// The cells of ordinary pieces hit until the running sweeps end.
std::set<std::pair<int, int>> hitBySweeps(TestBoard& b) {
    // The tick comes before the test of triggingSpec, so at least one frame runs. The limit of 200
    // ends the loop if the sweeps do not.
    for (int t = 0; t < 200; ++t) {
        b.tick();
        if (b.ctx.triggingSpec == 0) {
            break;
        }
    }
    std::set<std::pair<int, int>> hit;
    // slashedCells and slashedTypes are parallel, one entry per hit. The set merges repeated hits
    // on one cell, such as where row and column cross.
    for (std::size_t i = 0; i < b.presenter.slashedCells.size(); ++i) {
        if (b.presenter.slashedTypes[i] == ElementTypeCore::Base ||
            b.presenter.slashedTypes[i] == ElementTypeCore::Row ||
            b.presenter.slashedTypes[i] == ElementTypeCore::Col) {
            hit.insert({b.presenter.slashedCells[i].x, b.presenter.slashedCells[i].y});
        }
    }
    return hit;
}

TEST(SpecialSwaps, TheCrossSweepIsCentredOnTheSecondPieceWithTheFirstsColourDownItsColumn) {
    struct Case {
        Vector2Int first;
        Vector2Int second;
        int colColour;
        int rowColour;
    };
    // Both cases use the same board, red row piece at (1, 1) and blue column piece at (2, 1). With
    // red first the column sweep has colour 1 and the row sweep 3; with blue first they swap. The
    // argument order decides, not which way each piece points.
    const Case cases[] = {
        {{1, 1}, {2, 1}, 1, 3},
        {{2, 1}, {1, 1}, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second.x);
        TestBoard b(R"(
            g y     g     y g
            y r:Row b:Col r y
            g y     g     y g )");
        b.core.switchSpec(b.top(c.first.x, c.first.y), b.top(c.second.x, c.second.y));
        EXPECT_EQ(b.presenter.colSweeps, std::vector<int>{c.colColour});
        EXPECT_EQ(b.presenter.rowSweeps, std::vector<int>{c.rowColour});
        // The first piece is swept as a plain piece: nothing is queued.
        std::set<std::pair<int, int>> cross;
        // Five cells of row 1 and three of the column share the centre, so the set holds seven.
        for (int col = 0; col < 5; ++col) {
            cross.insert({col, 1});
        }
        for (int row = 0; row < 3; ++row) {
            cross.insert({c.second.x, row});
        }
        EXPECT_EQ(hitBySweeps(b), cross);
        EXPECT_TRUE(b.ctx.specsToTrig.empty());
        EXPECT_LE(b.settle(), 2000);
    }
}

TEST(SpecialSwaps, LineAndWrapClearACrossThreeWideAfterTheEnginesOwnPause) {
    // Chocolate takes any side hit: beside the vertical band it is hit, beside the horizontal
    // band (whose side hits fall on the middle row) it is not.
    TestBoard b(test::boardFromText(calmWith(9, 9,
                                             {{{4, 5}, "r:Row"},
                                              {{4, 4}, "g:Wrap"},
                                              {{2, 0}, "Choco"},
                                              {{6, 8}, "Choco"},
                                              {{0, 2}, "Choco"},
                                              {{8, 6}, "Choco"}})));
    const Vector2Int c{4, 4};
    // The wrapped piece is second, so the bands cover columns 3 to 5 and rows 3 to 5. The
    // chocolates at (2, 0) and (6, 8) touch the vertical band, those at (0, 2) and (8, 6) the
    // horizontal one.
    b.core.switchSpec(b.top(4, 5), b.top(4, 4));
    int sweepsAt = 0;
    for (int t = 1; t <= 200; ++t) {
        b.tick();
        // sweepsAt keeps the first tick on which row 4 is being swept; 0 means it has not started.
        if (sweepsAt == 0 && b.ctx.slashingRow[4]) {
            sweepsAt = t;
        }
        // A zero triggingSpec counts as the end only after the sweeps have begun, so the pause
        // before them cannot stop the loop early.
        if (sweepsAt != 0 && b.ctx.triggingSpec == 0) {
            break;
        }
    }
    // 0.6 s, then one frame.
    EXPECT_GE(sweepsAt, 36);
    // At 60 ticks a second the pause is 36 ticks and the extra frame makes 37; the bounds allow
    // one tick either way.
    EXPECT_LE(sweepsAt, 38);
    std::set<std::pair<int, int>> hit;
    for (std::size_t i = 0; i < b.presenter.slashedCells.size(); ++i) {
        // Chocolate is hit from outside the bands, so it is kept out of the comparison with the
        // cross and checked separately below.
        if (b.presenter.slashedTypes[i] != ElementType::Choco) {
            hit.insert({b.presenter.slashedCells[i].x, b.presenter.slashedCells[i].y});
        }
    }
    std::set<std::pair<int, int>> cross;
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row) {
            const bool inBand = std::abs(col - c.x) <= 1 || std::abs(row - c.y) <= 1;
            if (inBand) {
                cross.insert({col, row});
            }
        }
    }
    EXPECT_EQ(hit, cross);
    EXPECT_LE(b.settle(), 2000);
    // Collected again after settling, so that side hits arriving after the loop ended are counted
    // too.
    std::set<std::pair<int, int>> chocoHit;
    for (std::size_t i = 0; i < b.presenter.slashedCells.size(); ++i) {
        if (b.presenter.slashedTypes[i] == ElementType::Choco) {
            chocoHit.insert({b.presenter.slashedCells[i].x, b.presenter.slashedCells[i].y});
        }
    }
    EXPECT_EQ(chocoHit, (std::set<std::pair<int, int>>{{2, 0}, {6, 8}}));
    ASSERT_NE(b.top(0, 2), nullptr);
    EXPECT_EQ(b.top(0, 2)->type, ElementType::Choco);
    ASSERT_NE(b.top(8, 6), nullptr);
    EXPECT_EQ(b.top(8, 6)->type, ElementType::Choco);
}

TEST(SpecialSwaps, TwoColourBombsClearTheBoardRingByRingWithNothingFallingMeanwhile) {
    TestBoard b(test::boardFromText(calmWith(9, 9, {{{4, 5}, "Delux"}, {{4, 4}, "Delux"}})));
    const Vector2Int c{4, 4};
    b.core.switchSpec(b.top(4, 5), b.top(4, 4));
    std::map<std::pair<int, int>, int> goneAt;
    for (int t = 1; t <= 200 && goneAt.size() < 81; ++t) {
        b.tick();
        for (const Grid* g : b.ctx.gridSequence) {
            if (g->top() == nullptr) {
                // emplace leaves an existing entry alone, so each cell keeps the tick on which it
                // was first seen empty.
                goneAt.emplace(std::make_pair(g->col, g->row), t);
            }
        }
        // Falling is ruled out only while some cell has yet to be cleared; the tick that empties
        // the last one is exempt.
        if (goneAt.size() < 81) {
            EXPECT_TRUE(b.ctx.movingHead.empty()) << "tick " << t;
        }
    }
    ASSERT_EQ(goneAt.size(), 81u);
    std::array<std::set<int>, 5> ringTicks;
    for (const auto& [cell, t] : goneAt) {
        const int d = chebyshev({cell.first, cell.second}, c);
        // The centre, at distance 0, is counted with ring 1, so it must empty on the same tick as
        // its eight neighbours. Slot 0 stays unused.
        ringTicks[static_cast<std::size_t>(std::max(d, 1))].insert(t);
    }
    for (int d = 1; d <= 4; ++d) {
        SCOPED_TRACE(d);
        // A single tick in the set means the whole ring vanished at once.
        ASSERT_EQ(ringTicks[static_cast<std::size_t>(d)].size(), 1u);
        if (d > 1) {
            // 0.1 s apart.
            EXPECT_EQ(*ringTicks[static_cast<std::size_t>(d)].begin() -
                          *ringTicks[static_cast<std::size_t>(d - 1)].begin(),
                      6);
        }
    }
    EXPECT_LE(b.settle(), 2000);
    // 81 cells less the two bombs leave 79 ordinary pieces at 60 points each, 4740 in all; the
    // bombs themselves add nothing.
    EXPECT_EQ(b.ctx.score, 79 * 60);
    for (const Grid* g : b.ctx.gridSequence) {
        EXPECT_FALSE(g->locking);
    }
}

TEST(SpecialSwaps, AFishSwapTurnsItsTargetsIntoThePartnersTypeEitherWayRound) {
    struct Case {
        const char* name;
        bool fishFirst;
        const char* partner;
        int becomes;
    };
    // A wrapped partner passes its own type to the targets, but with a colour bomb they become
    // fish, so `becomes` is not always the partner's type.
    const Case cases[] = {
        {"fish, wrapped", true, "b:Wrap", ElementTypeCore::Wrap},
        {"wrapped, fish", false, "b:Wrap", ElementTypeCore::Wrap},
        {"fish, colour bomb", true, "Delux", ElementTypeCore::Fish},
        {"colour bomb, fish", false, "Delux", ElementTypeCore::Fish},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard b(test::boardFromText(
            calmWith(6, 3, {{{0, 0}, "r:Fish"}, {{1, 0}, c.partner}, {{3, 2}, "Choco"}})));
        // Fixed targets make the outcome predictable. The chocolate at (3, 2) is included to show
        // a target that is hit without being changed.
        b.del.fishSpecTargets = {{5, 2}, {0, 2}, {3, 2}};
        Element* t1 = b.top(5, 2);
        Element* t2 = b.top(0, 2);
        Element* fish = b.top(0, 0);
        Element* partner = b.top(1, 0);
        if (c.fishFirst) {
            b.core.switchSpec(fish, partner);
        } else {
            b.core.switchSpec(partner, fish);
        }
        // Both swapped pieces are hit in place and set nothing off of their own.
        EXPECT_EQ(b.top(0, 0), nullptr);
        EXPECT_EQ(b.top(1, 0), nullptr);
        EXPECT_TRUE(b.ctx.specsToTrig.empty());
        EXPECT_EQ(b.presenter.headlessSound().fishes, 1);
        for (int t = 0; t < 10; ++t) {
            b.tick();
        }
        EXPECT_EQ(b.presenter.changed, (std::vector<Element*>{t1, t2}));
        EXPECT_EQ(t1->type, c.becomes);
        EXPECT_EQ(t2->type, c.becomes);
        EXPECT_EQ(b.top(3, 2), nullptr);  // not an ordinary piece: simply hit
        EXPECT_LE(b.settle(), 2000);
        // The two blasts come from the two changed targets. The swapped wrapped piece was hit in
        // place and adds none.
        if (c.becomes == ElementTypeCore::Wrap) {
            EXPECT_EQ(b.presenter.wrapBlasts.size(), 2u);
        }
    }
}

TEST(SpecialSwaps, AColourBombWithACoconutRollsItNineCellsAndGoesOffInPlace) {
    TestBoard b("Coconut Delux r g b y r g b");
    // Colour 3 is the blue of columns 4 and 8, which the bomb strikes. The coconut goes from
    // column 0 round to 8 and down, so it sweeps only 7, 6, 5, 3 and 2: green, red, yellow, green,
    // red, or 2, 1, 4, 2, 1.
    b.del.randColor = 3;
    Element* delux = b.top(1, 0);
    ASSERT_TRUE(b.core.canSwitchSpec(delux, b.top(0, 0)));
    b.core.switchSpec(delux, b.top(0, 0));
    // The swap feeds two queues: the coconut waits in queueCoconut with its roll length, while the
    // bomb goes off through specsToTrig.
    ASSERT_EQ(b.ctx.queueCoconut.size(), 1u);
    EXPECT_EQ(b.ctx.queueCoconut.front().count, 9);
    EXPECT_EQ(b.ctx.specsToTrig, std::vector<Element*>{delux});
    EXPECT_LE(b.settle(), 2000);
    EXPECT_EQ(b.picture(), "- - - - - - - - -\n");
    EXPECT_EQ(b.presenter.struck.size(), 2u);  // the blues
    // The rest, rolled over on the way from column 0 round to column 2 (column 1 ends it).
    EXPECT_EQ(b.presenter.colSweeps, (std::vector<int>{2, 1, 4, 2, 1}));
}

TEST(SpecialSwaps, ASpecialGoingOffCannotBeSwappedAndIsQueuedOnlyOnce) {
    TestBoard b("r:Row b:Col g");
    Element* row = b.top(0, 0);
    Element* col = b.top(1, 0);
    // The pair is allowed at first, so the refusals below can only come from queuing the row
    // piece. They hold in both argument orders, though the column piece is idle.
    ASSERT_TRUE(b.core.canSwitchSpec(row, col));
    b.core.addSpecToTrig(row);
    EXPECT_FALSE(b.core.canSwitchSpec(row, col));
    EXPECT_FALSE(b.core.canSwitchSpec(col, row));
    // Capturing starts after the first add, so the logged error belongs to the second one, which
    // leaves the queue at one entry.
    log::Capture logs;
    b.core.addSpecToTrig(row);
    EXPECT_TRUE(logs.hasError("duplicate add spec 0-0"));
    EXPECT_EQ(b.ctx.specsToTrig.size(), 1u);
    EXPECT_LE(b.settle(), 2000);
}

}  // namespace
}  // namespace bonbon
