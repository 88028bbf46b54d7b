/*
 * Damages small boards in one known way at a time and checks that the invariant checker rejects
 * them with words naming the cell and the rule. Each case starts from a new valid board, breaks it
 * without telling the engine, and is tidied before the board goes away. A further test, compiled
 * when the checks are built in, shows that a tick runs the check and logs the failure.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/log.h"
#include "tests/engine/test_board.h"

namespace bonbon {
namespace {

using test::TestBoard;

// Each way of breaking a board, and the words the failure must carry.
TEST(BoardInvariants, NameTheCellAndTheRuleBroken) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below must not capture; they reach the board
        // through their parameter.
        void (*breakIt)(TestBoard&);
        const char* expected;
    };
    const Case cases[] = {
        {"a piece in two stacks",
         [](TestBoard& b) { b.cell(1, 0)->elements.push_back(b.top(0, 0)); },
         "cell (1, 0): piece of type 0 has grid (0, 0)"},
        {"a piece twice in its stack",
         [](TestBoard& b) { b.cell(0, 0)->elements.push_back(b.top(0, 0)); },
         "cell (0, 0): piece of type 0 is in two places"},
        {"a stack out of order",
         [](TestBoard& b) {
             // The lock has order 2 and the ordinary piece below has order 0, so putting the lock
             // first gives 2 before 0. Its grid is set so that the wrong-cell rule does not fail
             // instead.
             Element* lock = b.del.newPiece(ElementType::Lock, 0);
             lock->grid = b.cell(2, 0);
             auto& stack = b.cell(2, 0)->elements;
             stack.insert(stack.begin(), lock);
         },
         "cell (2, 0): stack not ordered by order"},
        {"a stack emptied without the cell knowing",
         [](TestBoard& b) { b.cell(0, 0)->elements.clear(); },
         "cell (0, 0): kept as closed to falling pieces"},
        {"a piece that names another cell", [](TestBoard& b) { b.top(0, 0)->grid = b.cell(1, 0); },
         "cell (0, 0): piece of type 0 has grid (1, 0)"},
        {"a reservation without a train",
         [](TestBoard& b) { b.cell(1, 1)->movingNext = b.cell(1, 1); },
         "cell (1, 1): reservation belongs to no train"},
        {"a moving piece still in its stack",
         [](TestBoard& b) {
             Element* e = b.top(0, 1);
             e->state = ElementState::Moving;
             e->moveTarget = b.cell(0, 0);
         },
         "cell (0, 1): resting piece of type 0 is moving"},
        {"a train whose target is not reserved",
         [](TestBoard& b) {
             Element* e = b.top(2, 1);
             // Taken out of its stack first, or the check would report a resting piece that is
             // moving, as in the case above.
             b.rule.removeElement(e);
             e->state = ElementState::Moving;
             e->moveTarget = b.cell(2, 0);
             e->moveFrom = b.cell(2, 1);
             b.ctx.movingHead.push_back(e);
         },
         "cell (2, 0): target of a moving piece is not reserved"},
        {"a train that jumps",
         [](TestBoard& b) {
             Element* e = b.top(0, 1);
             b.rule.removeElement(e);
             e->state = ElementState::Moving;
             e->moveTarget = b.cell(2, 0);
             e->moveFrom = b.cell(0, 1);
             // The target is reserved properly, so what remains wrong is the path: (0, 1) leads
             // down to (0, 0), not to (2, 0).
             b.cell(2, 0)->movingNext = b.cell(2, 0);
             b.ctx.movingHead.push_back(e);
         },
         "cell (2, 0): moving piece comes from (0, 1), which does not lead there"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard b(R"(
            r g b
            g b Ice+r )");
        // Shows that the failure below comes from breakIt and not from the starting board.
        ASSERT_TRUE(b.invariants.check(b.ctx)) << b.invariants.failure();
        c.breakIt(b);
        EXPECT_FALSE(b.invariants.check(b.ctx));
        EXPECT_NE(b.invariants.failure().find(c.expected), std::string::npos)
            << b.invariants.failure();
        // Leave the pieces reachable by nothing but their pool.
        b.ctx.movingHead.clear();
        for (Grid* g : b.ctx.gridSequence) {
            g->elements.clear();
            g->movingNext = nullptr;
        }
    }
}

#ifdef BONBON_CHECKS
TEST(BoardInvariants, TheCheckBuildReportsABrokenBoardAfterATick) {
    TestBoard b("r g b");
    b.cell(1, 0)->movingNext = b.cell(1, 0);
    // The capture must exist before the tick, since that is when the check logs.
    log::Capture logs;
    b.core.tick(test::kFrame);
    EXPECT_TRUE(
        logs.hasError("board invariant broken: cell (1, 0): reservation belongs to no train"));
    b.cell(1, 0)->movingNext = nullptr;
}
#endif

}  // namespace
}  // namespace bonbon
