/*
 * Checks the board rules by calling them directly, without running a tick. Each test draws a
 * board, sets flags on cells or pieces by hand, and reads the returned value, the chain or the
 * changed stacks. Matching runs in steps: checkMatch fills the caller's vector from one checked
 * cell, findCombineCenter picks the piece to become a special, and combineChain changes that piece
 * in place. The order of the chain matters, because its first piece is the checked one and the
 * choice of centre depends on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/log.h"
#include "tests/engine/test_board.h"

namespace bonbon {
namespace {

using test::TestBoard;

// Column/row of every piece of a chain, in chain order.
std::vector<Vector2Int> cellsOf(const std::vector<Element*>& chain) {
    // Reads the position through each piece's grid pointer, which must therefore be set.
    std::vector<Vector2Int> out;
    for (const Element* e : chain) {
        out.push_back({e->grid->col, e->grid->row});
    }
    return out;
}

TEST(M3RuleMatch, ChainOrderIsCheckedPieceThenLeftRightDownUp) {
    TestBoard b(R"(
        y g r g y
        g y r y g
        r r r r r
        g y r y g )");
    std::vector<Element*> chain;
    b.rule.checkMatch(b.cell(2, 1), chain);
    // Each arm is listed from the checked cell outwards, so (1, 1) comes before (0, 1). The
    // checked piece belongs to the row and to the column but is listed once: 1 + 2 + 2 + 1 + 2 =
    // 8.
    const std::vector<Vector2Int> expected{{2, 1}, {1, 1}, {0, 1}, {3, 1},
                                           {4, 1}, {2, 0}, {2, 2}, {2, 3}};
    EXPECT_EQ(cellsOf(chain), expected);
}

// The special depends on the cell the check starts from as well as on the shape. The same L gives
// five pieces from its corner but three from the end of an arm, because runs are followed only
// through the checked cell. A row of four makes a Col and a column of four makes a Row. A time
// piece cannot be the centre, so the special moves to another piece of the chain, or is not made
// if there is none.
TEST(M3RuleMatch, ShapesMakeTheirSpecialInTheRightCell) {
    struct Case {
        const char* name;
        const char* board;
        Vector2Int checked;
        std::size_t length;
        Vector2Int center;  // {-1, -1}: no special
        int type;
        int color;
    };
    const Case cases[] = {
        {"five in a row, checked in the middle",
         R"(
            g y g y g
            r r r r r )",
         {2, 0},
         5,
         {2, 0},
         ElementTypeCore::Delux,
         0},
        {"four in a row, checked at the left end",
         R"(
            g y g y g
            r r r r g )",
         {0, 0},
         4,
         {0, 0},
         ElementTypeCore::Col,
         1},
        {"four in a column",
         R"(
            b g
            b y
            b g
            b y )",
         {0, 1},
         4,
         {0, 1},
         ElementTypeCore::Row,
         3},
        {"an L checked at its corner",
         R"(
            r g y
            r y g
            r r r )",
         {0, 0},
         5,
         {0, 0},
         ElementTypeCore::Wrap,
         1},
        {"an L checked at the far end of an arm",
         R"(
            r g y
            r y g
            r r r )",
         {2, 0},
         3,
         {-1, -1},
         0,
         0},
        {"four led by a time piece: the special goes nearest the end",
         R"(
            g y g y
            r:TimeFill r r r )",
         {0, 0},
         4,
         {3, 0},
         ElementTypeCore::Col,
         1},
        {"a chain of time pieces makes nothing",
         R"(
            g y g y
            r:TimeFill r:TimeFill r:TimeFill r:TimeFill )",
         {0, 0},
         4,
         {-1, -1},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoard b(c.board);
        std::vector<Element*> chain;
        b.rule.checkMatch(b.cell(c.checked.x, c.checked.y), chain);
        ASSERT_EQ(chain.size(), c.length);
        EXPECT_EQ(chain.front()->grid, b.cell(c.checked.x, c.checked.y));
        Element* center = b.rule.findCombineCenter(chain);
        // Cases without a special end here, because there is no centre to hand to combineChain;
        // their type and colour entries are not read.
        if (c.center.x < 0) {
            EXPECT_EQ(center, nullptr);
            continue;
        }
        ASSERT_NE(center, nullptr);
        EXPECT_EQ(center->grid, b.cell(c.center.x, c.center.y));
        b.rule.combineChain(center, chain);
        EXPECT_EQ(center->type, c.type);
        EXPECT_EQ(center->color, c.color);
    }
}

TEST(M3RuleMatch, APepperCenterBecomesAPlainColouredSpecial) {
    TestBoard b(R"(
        g y g y
        r:Pepper r r r )");
    std::vector<Element*> chain;
    b.rule.checkMatch(b.cell(0, 0), chain);
    Element* center = b.rule.findCombineCenter(chain);
    ASSERT_EQ(center, b.top(0, 0));
    b.rule.combineChain(center, chain);
    EXPECT_EQ(center->type, ElementTypeCore::Col);
    EXPECT_EQ(center->behaviour->kind(), BehaviourKind::Colour);
    // The pepper's behaviour has been replaced by a colour one, which must point back to the piece
    // that now owns it.
    EXPECT_EQ(center->behaviour->e, center);
}

TEST(M3RuleMatch, RunsBreakAtLandedPiecesCoolingCellsAndShieldingTops) {
    {
        TestBoard b("r r r g");
        // The landed piece breaks the row next to the checked cell, so the first red stands alone
        // and the third cannot be reached.
        b.top(1, 0)->state = ElementState::Arrive;
        std::vector<Element*> chain;
        b.rule.checkMatch(b.cell(0, 0), chain);
        EXPECT_TRUE(chain.empty());
    }
    {
        TestBoard b("r r r g");
        // The cooling cell cuts the run to two, one short of a match.
        b.cell(2, 0)->stopCD = 0.1f;
        std::vector<Element*> chain;
        b.rule.checkMatch(b.cell(0, 0), chain);
        EXPECT_TRUE(chain.empty());
    }
    {
        // A lock and marmalade let the piece under them match; a chocolate source hides it.
        TestBoard b("r+Lock r+Marm r r+ChocoCreator");
        std::vector<Element*> chain;
        b.rule.checkMatch(b.cell(0, 0), chain);
        ASSERT_EQ(chain.size(), 3u);
        // The chain holds the red itself and not the lock above it, so a caller that wants the
        // cover has to look it up in the cell.
        EXPECT_EQ(chain[0]->type, ElementTypeCore::Base);
        EXPECT_EQ(b.rule.findElementCanMatch(b.cell(3, 0)), nullptr);
    }
    {
        TestBoard b("r g r");
        std::vector<Element*> chain;
        b.rule.checkMatch(b.cell(0, 0), chain);
        EXPECT_TRUE(chain.empty());
    }
}

// A square has four equal pieces, but each row and column through a cell is only two long, so none
// of the four starting cells gives a chain.
TEST(M3RuleMatch, TwoByTwoSquaresDoNotMatch) {
    TestBoard b(R"(
        r r g
        r r y )");
    std::vector<Element*> chain;
    for (int col = 0; col < 2; ++col) {
        for (int row = 0; row < 2; ++row) {
            b.rule.checkMatch(b.cell(col, row), chain);
            EXPECT_TRUE(chain.empty());
        }
    }
}

TEST(M3RuleScore, ChainScoreGrowsWithLengthAndCombo) {
    TestBoard b("r r r r r r");
    b.ctx.combo = 2;
    std::vector<Element*> chain;
    for (int i = 0; i < 6; ++i) {
        chain.push_back(b.top(i, 0));
    }
    // Without the combo of 2 these are 60, 120, 200 and 200: the points per piece rise from 20 to
    // 30 to 40, and a sixth piece adds nothing to the score of five.
    const int expected[] = {120, 240, 400, 400};
    for (int n = 3; n <= 6; ++n) {
        std::vector<Element*> part(chain.begin(), chain.begin() + n);
        EXPECT_EQ(b.rule.chainScore(part), expected[n - 3]) << n;
    }
}

TEST(M3RuleScore, HitsScoreWithTheComboOnlyInChainedCells) {
    TestBoard b("Ice+r Ice+g");
    b.ctx.combo = 3;
    b.cell(0, 0)->chain = true;
    // The ice is worth 1000 in both cells. Only the first has its chain flag set, so only there is
    // it multiplied by the combo of 3.
    EXPECT_EQ(b.rule.slashScore(b.cell(0, 0)->elements[0]), 3000);
    EXPECT_EQ(b.rule.slashScore(b.cell(1, 0)->elements[0]), 1000);
}

TEST(M3RuleLayers, AHitPassesToCoversAboveAndIceBelow) {
    TestBoard b("Ice+r+Lock Ice+r r+Marm Ice+Block");
    std::vector<Element*> layers;
    b.rule.cascadeSlash(b.cell(0, 0)->elements[1], layers);
    // The struck piece is not in the list itself; the layers come from the bottom of the stack to
    // the top.
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0]->type, ElementType::Ice);
    EXPECT_EQ(layers[1]->type, ElementType::Lock);
    // The vector still holds two layers from the call before. It ends with one, so each call
    // replaces the old contents instead of adding to them.
    b.rule.cascadeSlash(b.cell(2, 0)->elements[0], layers);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0]->type, ElementType::Marm);
    // A stone passes nothing to the ice under it.
    b.rule.cascadeSlash(b.cell(3, 0)->elements[1], layers);
    EXPECT_TRUE(layers.empty());
}

TEST(M3RuleEdits, InconsistentStackEditsAreRefusedAndLogged) {
    TestBoard b("r g -");
    log::Capture logs;
    Element* red = b.top(0, 0);
    EXPECT_FALSE(b.rule.addElement(b.cell(0, 0), red));
    EXPECT_TRUE(logs.hasError("contains element 0, 0"));
    EXPECT_EQ(b.cell(0, 0)->elements.size(), 1u);

    ASSERT_TRUE(b.rule.removeElement(red));
    EXPECT_EQ(red->grid, b.cell(0, 0));  // kept for the callbacks
    // The piece still points to its cell, yet the second removal is refused: what counts is
    // whether the cell's stack contains the piece, not the pointer.
    EXPECT_FALSE(b.rule.removeElement(red));
    EXPECT_TRUE(logs.hasError("no element in grid 0, 0"));
    // A removed piece may be put into a different cell, and only this step moves its grid pointer
    // there.
    b.rule.addElement(b.cell(2, 0), red);
    EXPECT_EQ(red->grid, b.cell(2, 0));
}

TEST(M3RuleEdits, AddingKeepsTheStackOrdered) {
    TestBoard b("Ice r+Lock");
    Element* piece = b.del.newPiece(ElementTypeCore::Base, 2);
    // The cell already holds ice, and the new green piece must end up above it.
    b.rule.addElement(b.cell(0, 0), piece);
    Element* lock = b.cell(1, 0)->elements[1];
    Element* red = b.cell(1, 0)->elements[0];
    b.rule.switchCandy(piece, red);
    // Only the two pieces change places. The ice stays beneath and the lock stays on top, each in
    // its own cell.
    EXPECT_EQ(b.picture(), "Ice+r g+Lock\n");
    EXPECT_EQ(b.cell(1, 0)->top(), lock);
}

TEST(M3RuleSwap, TheLongerChainWinsAndTheSecondPieceOnATie) {
    {
        // Moving the red left makes three reds; the yellow moving right makes nothing.
        TestBoard b(R"(
            g r b
            r y r )");
        // After the swap the red stands at (1, 0) between two reds. The chain belongs to the first
        // piece, which wins because the second piece has none.
        std::vector<Element*> chain;
        b.rule.checkSwapAblle(b.top(1, 1), b.top(1, 0), chain);
        ASSERT_EQ(chain.size(), 3u);
        EXPECT_EQ(chain[0]->color, 1);
        // The board is as it was.
        EXPECT_EQ(b.picture(), "g r b\nr y r\n");
    }
    {
        // Both pieces make a chain of three: the second piece's wins.
        TestBoard b(R"(
            g r g y
            r g r y )");
        std::vector<Element*> chain;
        Element* second = b.top(1, 0);
        // The swap would make three greens in the top row and three reds in the bottom row. At
        // equal length the second piece's chain is returned, here led by the green from (1, 0).
        b.rule.checkSwapAblle(b.top(1, 1), second, chain);
        ASSERT_EQ(chain.size(), 3u);
        EXPECT_EQ(chain[0], second);
    }
}

// The swap test reads the two chains without moving the pieces: on a board of layers, covers,
// landed and cooling pieces it must find what swapping them on the board finds, for every
// pair of neighbours in both orders, and leave every stack as it was.
TEST(M3RuleSwap, ReadingTheSwapFindsWhatSwappingOnTheBoardFinds) {
    TestBoard b(R"(
        r      Ice+g  r+Lock b      r+ChocoCreator+Lock
        g      r      g      Ice+r  b+Marm
        Ice+r  b      r      r      b
        g      g+Lock Ice+b  g      r
        b      r      r      Drop   g )");
    // Adds states the text cannot express: a landed piece, a cooling cell and a cover with
    // trigging set.
    b.top(3, 2)->state = ElementState::Arrive;
    b.cell(0, 1)->stopCD = 0.1f;
    b.top(2, 4)->trigging = true;
    const std::string before = b.picture();
    // The reference answer really swaps the pieces, matches at both new cells and swaps again,
    // which restores the board. The first chain is returned only if it is strictly longer, so a
    // tie goes to the second piece, the same rule checkSwapAblle must follow.
    const auto onTheBoard = [&b](Element* first, Element* second) {
        std::vector<Element*> one;
        std::vector<Element*> two;
        b.rule.switchCandy(first, second);
        b.rule.checkMatch(first->grid, one);
        b.rule.checkMatch(second->grid, two);
        b.rule.switchCandy(first, second);
        return two.size() < one.size() ? one : two;
    };
    int chains = 0;
    for (const Grid* g : b.ctx.gridSequence) {
        // Looking only right and up meets each neighbouring pair once; the reversed loop then
        // covers the other order, which matters because of the tie rule.
        for (const Vector2Int step : {Vector2Int{1, 0}, Vector2Int{0, 1}}) {
            const Grid* n = b.ctx.dataAtGrid(g->col + step.x, g->row + step.y);
            if (n == nullptr) {
                continue;
            }
            for (const bool reversed : {false, true}) {
                // Every cell of this board holds something, so top() gives a piece for both sides.
                Element* first = reversed ? n->top() : g->top();
                Element* second = reversed ? g->top() : n->top();
                SCOPED_TRACE(testing::Message() << "(" << g->col << ", " << g->row << ") and ("
                                                << n->col << ", " << n->row << ")");
                const std::vector<Element*> expected = onTheBoard(first, second);
                std::vector<Element*> read;
                b.rule.checkSwapAblle(first, second, read);
                EXPECT_EQ(read, expected);
                EXPECT_EQ(b.picture(), before);
                chains += read.empty() ? 0 : 1;
            }
        }
    }
    // If no swap made a chain, the comparisons above would pass on empty lists alone. This makes
    // sure that real chains were compared.
    EXPECT_GE(chains, 6);
}

TEST(M3RuleCells, WhereAFallingPieceMayEnter) {
    TestBoard b("- - - - - Ice r");
    b.cell(0, 0)->locking = true;
    b.cell(1, 0)->movingNext = b.cell(1, 0);
    b.ctx.slashingCol[2] = true;
    b.cell(3, 0)->slashCD = 0.1f;
    // The first four cells are empty, and each is closed by one flag: locked, already the goal of
    // a move, in a swept column, or cooling. An empty cell and one with only ice are open, while
    // an ordinary piece fills its cell.
    const bool expected[] = {false, false, false, false, true, true, false};
    for (int col = 0; col < 7; ++col) {
        EXPECT_EQ(b.rule.canMoveTo(b.cell(col, 0)), expected[col]) << col;
    }
    b.cell(1, 0)->movingNext = nullptr;
    EXPECT_FALSE(b.rule.canMoveTo(nullptr));
}

// Moving and being hit are separate questions. The ingredient can fall but offers nothing to hit,
// while a locked piece cannot fall and its lock takes the hit. Licorice stops a line effect,
// whereas an empty cell, passed as null, lets it go on.
TEST(M3RuleCells, MovableBlockedAndSlashablePieces) {
    TestBoard b("r Block r+Lock Drop Licorice r");
    b.ctx.slashingRow[0] = false;
    EXPECT_EQ(b.rule.findMovableElement(b.cell(0, 0)), b.top(0, 0));
    EXPECT_EQ(b.rule.findMovableElement(b.cell(1, 0)), nullptr);
    EXPECT_TRUE(b.rule.hasBlock(b.cell(1, 0)));
    EXPECT_TRUE(b.rule.hasBlock(b.cell(2, 0)));
    EXPECT_FALSE(b.rule.hasBlock(b.cell(3, 0)));
    EXPECT_EQ(b.rule.findMovableElement(b.cell(3, 0)), b.top(3, 0));
    EXPECT_EQ(b.rule.findSlashElement(b.cell(3, 0)), nullptr);
    EXPECT_EQ(b.rule.findSlashElement(b.cell(2, 0))->type, ElementType::Lock);
    EXPECT_FALSE(M3Rule::slashLineGoon(b.top(4, 0)));
    EXPECT_TRUE(M3Rule::slashLineGoon(nullptr));
    // The last red is free in itself, but a sweep of its row holds it in place.
    b.ctx.slashingRow[0] = true;
    EXPECT_EQ(b.rule.findMovableElement(b.cell(5, 0)), nullptr);
}

// The answer is true when nothing can arrive from straight above, so that a cell may be filled
// from the side. A spawner counts as a source only while it has something to emit, which is why
// clearing the script turns the answer for the cell below it.
TEST(M3RuleCells, WhatCannotBeFilledFromAbove) {
    TestBoard b(R"(
        -^ Block -
        -  -     - )");
    b.del.script = "r";                                    // the spawner would emit
    EXPECT_FALSE(b.rule.canMoveToIndirect(b.cell(0, 1)));  // the spawner itself
    EXPECT_FALSE(b.rule.canMoveToIndirect(b.cell(0, 0)));  // below the spawner
    EXPECT_TRUE(b.rule.canMoveToIndirect(b.cell(1, 0)));   // under a stone
    EXPECT_TRUE(b.rule.canMoveToIndirect(b.cell(2, 0)));   // an empty column without spawner
    b.del.script.clear();
    EXPECT_TRUE(b.rule.canMoveToIndirect(b.cell(0, 0)));  // the spawner would not emit
}

TEST(M3RuleBoard, ElementCountCountsCellsOnceAndMovingTrains) {
    TestBoard b("Ice+r Ice - r");
    EXPECT_EQ(b.rule.elementCount(ElementType::Ice), 2);
    EXPECT_EQ(b.rule.elementCount(ElementTypeCore::Base), 2);
    Element* moving = b.del.newPiece(ElementTypeCore::Base, 2);
    Element* follower = b.del.newPiece(ElementTypeCore::Base, 3);
    // These two pieces are in no cell's stack; they can be found only through the head in
    // movingHead and its queueNext link. The count rises from 2 to 4 only if followers are counted
    // along with the head.
    moving->queueNext = follower;
    b.ctx.movingHead.push_back(moving);
    EXPECT_EQ(b.rule.elementCount(ElementTypeCore::Base), 4);
    b.ctx.movingHead.clear();
    moving->queueNext = nullptr;
}

}  // namespace
}  // namespace bonbon
