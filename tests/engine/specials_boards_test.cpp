// Every special swap on full boards with spawners and random refill: each comes to rest,
// full and without a run of three, with the board's invariants checked after every tick, and
// the same seed plays the same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "tests/engine/test_board.h"

namespace bonbon {
namespace {

using test::TestBoard;

// Plays one swap of two chosen pieces on a seeded 9 by 9 board and hands back the final picture
// and score for comparison. The helper settles the random fill, overwrites two neighbouring
// pieces, swaps them, settles again and checks the resting board. One test runs it over ordered
// pairs of types with one seed; the other runs it twice per pair and compares the results. The
// score counts from the opening settle on, as nothing here resets it.
struct Played {
    std::string picture;
    int score = 0;
};

// Settles a random board, makes the pieces at (4, 5) and (4, 4) the given types and swaps
// them (the first in the upper cell), then settles again.
Played playSwap(std::uint32_t seed, int firstType, int secondType) {
    log::Capture logs;
    TestBoard b(test::randomFullBoard(9, 9), PresenterTiming::Instant, seed);
    b.del.randomRefill = true;
    b.del.fishTargets = {{0, 0}, {8, 8}, {2, 6}};
    b.del.fishSpecTargets = {{1, 1}, {7, 3}, {5, 8}};
    // Queues every cell for a match check, so runs already present in the random fill are looked
    // for before the swap.
    for (Grid* g : b.ctx.gridSequence) {
        b.core.addGridToCheck(g);
    }
    Played out;
    if (b.settle() > 2000) {
        ADD_FAILURE() << "the start board did not come to rest";
        return out;
    }
    Element* first = b.top(4, 5);
    Element* second = b.top(4, 4);
    // The types are written only once the board is at rest, so no fall can move the two pieces
    // before the swap. Delux and Coconut get colour 0; the others keep the colour they were dealt.
    for (auto [e, type] : {std::pair{first, firstType}, std::pair{second, secondType}}) {
        e->type = type;
        if (type == ElementTypeCore::Delux || type == ElementTypeCore::Coconut) {
            e->color = 0;
        }
    }
    EXPECT_TRUE(b.core.canSwitchSpec(first, second));
    b.core.switchSpec(first, second);
    const int ticks = b.settle(3000);
    // An ASSERT inside tick() leaves only tick() itself, so the failure has to be asked for here
    // before the board is read further.
    if (testing::Test::HasFatalFailure()) {
        return out;
    }
    EXPECT_LE(ticks, 3000) << b.picture();
    EXPECT_EQ(b.picture().find('-'), std::string::npos) << b.picture();
    std::vector<Element*> chain;
    for (Grid* g : b.ctx.gridSequence) {
        b.rule.checkMatch(g, chain);
        EXPECT_TRUE(chain.empty()) << "run at " << g->col << ", " << g->row;
        EXPECT_FALSE(g->locking);
    }
    EXPECT_EQ(b.ctx.triggingSpec, 0);
    EXPECT_GT(b.ctx.score, 0);
    out.picture = b.picture();
    out.score = b.ctx.score;
    return out;
}

TEST(SpecialsOnBoards, EverySpecialSwapComesToAFullCalmBoard) {
    const std::vector<int> types = {ElementTypeCore::Base,   ElementTypeCore::Row,
                                    ElementTypeCore::Col,    ElementTypeCore::Wrap,
                                    ElementTypeCore::Delux,  ElementTypeCore::Fish,
                                    ElementTypeCore::Coconut};
    for (int first : types) {
        for (int second : types) {
            // Of the 49 ordered pairs, the 24 with a Delux or Coconut always run. The other 25
            // lose the 9 with a Base, then Fish with Fish, leaving at most 15; the comparison with
            // Fish relies on the numeric order of the type constants.
            const bool table = first <= ElementTypeCore::Fish && second <= ElementTypeCore::Fish;
            const bool special =
                (first == ElementTypeCore::Delux) || (second == ElementTypeCore::Delux) ||
                first == ElementTypeCore::Coconut || second == ElementTypeCore::Coconut;
            const bool pair = first != ElementTypeCore::Base && second != ElementTypeCore::Base &&
                              !(first == ElementTypeCore::Fish && second == ElementTypeCore::Fish);
            if (!(special || (table && pair))) {
                continue;
            }
            SCOPED_TRACE(testing::Message()
                         << elementTypeName(first) << " with " << elementTypeName(second));
            playSwap(3, first, second);
            if (testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }
}

TEST(SpecialsOnBoards, TheSameSeedPlaysTheSameWay) {
    for (auto [first, second] : {std::pair{ElementTypeCore::Row, ElementTypeCore::Wrap},
                                 std::pair{ElementTypeCore::Delux, ElementTypeCore::Col},
                                 std::pair{ElementTypeCore::Fish, ElementTypeCore::Wrap}}) {
        const Played a = playSwap(5, first, second);
        const Played b = playSwap(5, first, second);
        EXPECT_EQ(a.picture, b.picture);
        EXPECT_EQ(a.score, b.score);
    }
}

}  // namespace
}  // namespace bonbon
