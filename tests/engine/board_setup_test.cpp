/*
 * Checks how a level description becomes a board: cells, the links pieces fall along, portals,
 * gates, scan orders, spawners and exits, and the state of a new run. Boards are written as text
 * with the top row first, passed to the context, and compared by position. Rows count upwards from
 * 0 at the bottom, so a piece falls from row 1 to row 0. Some tests feed in descriptions that must
 * be refused and compare the exact message; others start twice on one context to see what a
 * restart clears and keeps.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/level_context.h"
#include "tests/engine/board_text.h"

namespace bonbon {
namespace {

using test::boardFromText;

// A full board of `width` x `height` ordinary pieces.
LevelMeta fullBoard(int width, int height) {
    // One mark per cell and a line break per row, the form boardFromText reads. A 3 x 2 board
    // gives two lines of three marks.
    std::string text;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            text += "? ";
        }
        text += "\n";
    }
    return boardFromText(text);
}

// Column becomes x and row becomes y, the same order as in the descriptions of portals and gates.
Vector2Int at(const Grid* g) {
    return {g->col, g->row};
}

// Keeps the order of the list, so comparing the result checks the scan order as well as the cells
// in it.
std::vector<Vector2Int> positions(const std::vector<Grid*>& cells) {
    std::vector<Vector2Int> out;
    for (const Grid* g : cells) {
        out.push_back(at(g));
    }
    return out;
}

// The context is given a pointer to the description, so the fixture holds both, with meta declared
// first and therefore destroyed last. Calling start again reuses the same context, as a restart
// does.
class BoardSetup : public testing::Test {
  protected:
    // Builds the board of `m` (kept alive by the fixture) and expects it to be accepted.
    void start(LevelMeta m) {
        meta = std::move(m);
        ctx.meta = &meta;
        Status s = ctx.init();
        // A fatal assertion leaves start alone, not the test that called it, so the test still
        // runs on after a refused board.
        ASSERT_TRUE(s.ok()) << s.error();
    }
    // Gives null for a hole, so a test that reads through the result must name a real cell.
    Grid* cell(int col, int row) { return ctx.dataAtGrid(col, row); }

    LevelMeta meta;
    LevelContext ctx;
};

TEST_F(BoardSetup, CellsSitAtTheirCentresAndFallStraightDown) {
    start(boardFromText(R"(
        r g b
        r g b )"));
    EXPECT_EQ(ctx.width, 3);
    EXPECT_EQ(ctx.height, 2);
    const float w = ctx.CellWidth;
    Grid* g = cell(2, 1);
    ASSERT_NE(g, nullptr);
    // The centre lies half a cell beyond the near edge: column 2 gives 2.5 cell widths and row 1
    // gives 1.5. The comparison is exact, without a tolerance.
    EXPECT_EQ(g->pos.x, 2 * w + w / 2);
    EXPECT_EQ(g->pos.y, 1 * w + w / 2);
    EXPECT_EQ(g->pos.z, 0.0f);
    EXPECT_EQ(ctx.gridToPoint(2), 2 * w + w / 2);
    // The links run both ways and end in null at the ends of a column: (2, 1) leads to (2, 0),
    // nothing leads into (2, 1), and (2, 0) leads nowhere.
    EXPECT_EQ(g->pathNext, cell(2, 0));
    EXPECT_EQ(cell(2, 0)->pathPrev, g);
    EXPECT_EQ(g->pathPrev, nullptr);
    EXPECT_EQ(cell(2, 0)->pathNext, nullptr);
    EXPECT_FALSE(g->portalOut);
    EXPECT_FALSE(ctx.hasGate);
    // The board starts empty: the level controller fills it.
    EXPECT_TRUE(g->elements.empty());
}

TEST_F(BoardSetup, AHoleEndsTheFallPath) {
    start(boardFromText(R"(
        r g b
        r . b
        r g b )"));
    EXPECT_EQ(cell(1, 1), nullptr);
    // The cell above the hole leads nowhere and the one below is fed by nothing, so links do not
    // skip a hole. Column 0 is the unbroken comparison.
    EXPECT_EQ(cell(1, 2)->pathNext, nullptr);
    EXPECT_EQ(cell(1, 0)->pathPrev, nullptr);
    EXPECT_EQ(cell(0, 2)->pathNext, cell(0, 1));
    EXPECT_EQ(cell(0, 1)->pathNext, cell(0, 0));
}

TEST_F(BoardSetup, PortalReplacesTheStraightLinksOnBothSides) {
    // Tall enough for both exits to have a cell above them, (5, 9) and (1, 8), whose straight
    // links the portals must cut.
    LevelMeta m = fullBoard(6, 10);
    // The entrance comes first, the exit second.
    m.portals.push_back({{2, 0}, {5, 8}});
    m.portals.push_back({{0, 5}, {1, 7}});
    start(std::move(m));

    // Pieces leaving (2, 0) downwards enter (5, 8).
    EXPECT_EQ(cell(2, 0)->pathNext, cell(5, 8));
    EXPECT_TRUE(cell(2, 0)->portalOut);
    EXPECT_EQ(cell(5, 8)->pathPrev, cell(2, 0));
    EXPECT_TRUE(cell(5, 8)->portalIn);
    // (5, 8) no longer takes pieces from (5, 9).
    EXPECT_EQ(cell(5, 9)->pathNext, nullptr);
    // The straight links around stay.
    EXPECT_EQ(cell(2, 1)->pathNext, cell(2, 0));
    EXPECT_EQ(cell(5, 8)->pathNext, cell(5, 7));
    EXPECT_EQ(cell(5, 7)->pathPrev, cell(5, 8));

    // An entrance in the middle of a column: the cell below it no longer pulls from it.
    EXPECT_EQ(cell(0, 5)->pathNext, cell(1, 7));
    EXPECT_EQ(cell(0, 4)->pathPrev, nullptr);
    EXPECT_EQ(cell(1, 7)->pathPrev, cell(0, 5));
    EXPECT_EQ(cell(1, 8)->pathNext, nullptr);
    // The flags mark the two ends of a portal, not the neighbours that lost a link to it.
    EXPECT_FALSE(cell(0, 4)->portalIn);
    EXPECT_FALSE(cell(1, 8)->portalOut);
}

TEST_F(BoardSetup, GateJumpsWhenItsTargetIsNotTheNeighbour) {
    struct Case {
        Vector2Int target;
        Vector2Int dir;
        bool jumps;
    };
    // The gate stands at (3, 4). With direction (1, 0) its neighbour is (4, 4), so a target there
    // is an ordinary step, while (7, 4) is a jump. Target and direction must agree for the flags
    // to stay off.
    const Case cases[] = {
        {{4, 4}, {1, 0}, false},
        {{7, 4}, {1, 0}, true},
        {{3, 5}, {0, 1}, false},
        {{2, 4}, {-1, 0}, false},
        {{3, 3}, {0, -1}, false},
        {{4, 4}, {0, 1}, true},  // a neighbour, but not the one in the gate's direction
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "to (" << c.target.x << ", " << c.target.y << ")");
        LevelMeta m = fullBoard(8, 6);
        m.grid(3, 4)->pathNext_2 = c.target;
        // Set together with the target, because a gate without a direction is refused.
        m.grid(3, 4)->pathDirection_2 = c.dir;
        start(std::move(m));
        // Looked up again after each start, since the board is rebuilt and pointers from the
        // previous round no longer count.
        Grid* from = cell(3, 4);
        Grid* to = cell(c.target.x, c.target.y);
        EXPECT_TRUE(ctx.hasGate);
        EXPECT_EQ(from->pathNext_2, to);
        EXPECT_EQ(from->pathDirection_2, c.dir);
        EXPECT_EQ(from->portalOut_2, c.jumps);
        EXPECT_EQ(to->portalIn_2, c.jumps);
        // A gate is a second path: the fall path stays.
        EXPECT_EQ(from->pathNext, cell(3, 3));
    }
    // A restart with a level without gates clears the flag.
    start(fullBoard(3, 3));
    EXPECT_FALSE(ctx.hasGate);
}

TEST_F(BoardSetup, RefusesPortalsAndGatesThatNameNoCell) {
    struct Case {
        const char* what;
        void (*edit)(LevelMeta&);
        const char* error;
    };
    // The messages number portals from 1 and name gates by position. The centre (1, 1) of the 3 x
    // 3 board below is a hole and serves as a bad end.
    const Case cases[] = {
        {"portal exit in a hole",
         [](LevelMeta& m) {
             m.portals.push_back({{2, 0}, {1, 1}});
         },
         "portal 1 exit (1, 1) is not a cell"},
        {"second portal entrance outside",
         [](LevelMeta& m) {
             // This portal joins two real cells, so the check gets past it and the message has to
             // name portal 2.
             m.portals.push_back({{2, 0}, {0, 2}});
             m.portals.push_back({{5, 8}, {0, 2}});
         },
         "portal 2 entrance (5, 8) is not a cell"},
        {"portal onto itself",
         [](LevelMeta& m) {
             // (2, 2) is a real cell, so the refusal comes from the two ends being equal.
             m.portals.push_back({{2, 2}, {2, 2}});
         },
         "portal 1 leads from (2, 2) to itself"},
        {"gate to a hole",
         [](LevelMeta& m) {
             m.grid(0, 1)->pathNext_2 = Vector2Int{1, 1};
             m.grid(0, 1)->pathDirection_2 = Vector2Int{1, 0};
         },
         "gate at (0, 1) target (1, 1) is not a cell"},
        {"gate off the board",
         [](LevelMeta& m) {
             // Column 3 is one past the last column of a board three wide.
             m.grid(2, 1)->pathNext_2 = Vector2Int{3, 1};
             m.grid(2, 1)->pathDirection_2 = Vector2Int{1, 0};
         },
         "gate at (2, 1) target (3, 1) is not a cell"},
        {"gate without direction",
         [](LevelMeta& m) {
             // The target is a real cell; the direction is left at its default, and that alone
             // gets the gate refused.
             m.grid(2, 1)->pathNext_2 = Vector2Int{2, 2};
         },
         "gate at (2, 1) has no direction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(fullBoard(2, 2));  // a board from an earlier level
        // Assigned straight into the fixture's description, since start would report a refusal as
        // a failure. The context still points at this object from the start above.
        meta = boardFromText(R"(
            r g b
            r . b
            r g b )");
        c.edit(meta);
        Status s = ctx.init();
        ASSERT_FALSE(s.ok());
        EXPECT_EQ(s.error(), c.error);
        // Nothing half-built is left behind.
        EXPECT_TRUE(ctx.cells.empty());
        // The lists of the earlier 2 x 2 board must be gone too, or they would still name cells of
        // a level that has been replaced.
        EXPECT_TRUE(ctx.gridSequence.empty());
        EXPECT_TRUE(ctx.checkMoveSequence.empty());
        EXPECT_EQ(ctx.dataAtGrid(0, 0), nullptr);
        EXPECT_FALSE(ctx.hasGate);
    }
}

TEST_F(BoardSetup, RefusesBoardsItCannotHold) {
    LevelContext fresh;
    // A new context has no description yet, and init reports that as an error instead of reading
    // one.
    EXPECT_EQ(fresh.init().error(), "no level description to start");

    // One column too many, then one row too many, then the exact limit, which shows that 9 and 12
    // are themselves allowed.
    LevelMeta wide = fullBoard(10, 2);
    fresh.meta = &wide;
    EXPECT_EQ(fresh.init().error(), "board 10 x 2 does not fit in 9 x 12");
    LevelMeta tall = fullBoard(1, 13);
    fresh.meta = &tall;
    EXPECT_EQ(fresh.init().error(), "board 1 x 13 does not fit in 9 x 12");
    LevelMeta largest = fullBoard(9, 12);
    fresh.meta = &largest;
    EXPECT_TRUE(fresh.init().ok());

    // The board is built with the context's size; a description of another size is refused.
    LevelMeta other = fullBoard(3, 3);
    fresh.meta = &other;
    // Called without init, so width and height still hold the 9 x 12 of the last accepted board.
    EXPECT_EQ(fresh.initBoardData().error(), "level description is 3 x 3 but the board is 9 x 12");
    LevelMeta torn = fullBoard(3, 3);
    // A 3 x 3 board needs 9 slots; removing one leaves the 8 that the message names.
    torn.grids.pop_back();
    fresh.meta = &torn;
    EXPECT_EQ(fresh.init().error(), "level description holds 8 cell slots for a 3 x 3 board");
}

TEST_F(BoardSetup, ScanOrdersGoTopRowFirstLeftToRight) {
    start(boardFromText(R"(
        r g
        b y )"));
    const std::vector<Vector2Int> expected = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    EXPECT_EQ(positions(ctx.gridSequence), expected);
    // There is one inner list per row, and index 0 is the top row, the reverse of the row numbers.
    ASSERT_EQ(ctx.checkMoveSequence.size(), 2u);
    EXPECT_EQ(positions(ctx.checkMoveSequence[0]), (std::vector<Vector2Int>{{0, 1}, {1, 1}}));
    EXPECT_EQ(positions(ctx.checkMoveSequence[1]), (std::vector<Vector2Int>{{0, 0}, {1, 0}}));

    start(boardFromText(R"(
        r . g
        . . .
        b y . )"));
    EXPECT_EQ(positions(ctx.gridSequence),
              (std::vector<Vector2Int>{{0, 2}, {2, 2}, {0, 0}, {1, 0}}));
    ASSERT_EQ(ctx.checkMoveSequence.size(), 3u);
    // A row made of holes keeps an empty list, so the indexes of the rows below it do not shift.
    EXPECT_TRUE(ctx.checkMoveSequence[1].empty());
}

TEST_F(BoardSetup, SpawnersAndExitsInColumnMajorOrder) {
    start(boardFromText(R"(
        -^ -^ -
        -  -^ -!
        -! -  -! )"));
    // Columns run left to right and rows upwards within a column, unlike the top-first scan order:
    // (1, 1) comes before (1, 2) although it is written below it.
    EXPECT_EQ(positions(ctx.cannons), (std::vector<Vector2Int>{{0, 2}, {1, 1}, {1, 2}}));
    EXPECT_EQ(positions(ctx.exits), (std::vector<Vector2Int>{{0, 0}, {2, 0}, {2, 1}}));
    EXPECT_TRUE(cell(1, 1)->isCannon);
    EXPECT_FALSE(cell(1, 1)->isExit);
    EXPECT_TRUE(cell(2, 1)->isExit);
    // Spawner outputs are given when the cells are filled.
    EXPECT_TRUE(cell(1, 1)->cannonOutput.empty());
}

TEST_F(BoardSetup, InitResetsTheLastRun) {
    LevelMeta first = fullBoard(3, 3);
    // Differs from the 6 expected after the second start, so a colour count carried over would
    // show.
    first.colorNum = 4;
    start(std::move(first));
    EXPECT_EQ(ctx.colorNum, 4);
    // Used just to fill the lists below; the second start replaces the cells, so it must not be
    // read through after that.
    Grid* oldCell = cell(0, 0);
    Element piece;

    // From here the fields get values unlike those of a new run, so that one left over by init is
    // noticed. The lists borrow a local piece and an old cell, which init just has to forget.
    ctx.state = LevelStateID::Slashing;
    ctx.score = 1200;
    ctx.combo = 3;
    ctx.moveCount = 7;
    ctx.timePass = 12.5f;
    ctx.timeLast = 40;
    ctx.overCode = OverCode::Moveout;
    ctx.pause = true;
    ctx.triggingCoconut = true;
    ctx.propSelect = {true, true, true};
    ctx.targetsTotal = {3};
    ctx.targetsNow = {1};
    ctx.ingredToDrop = {1, 2};
    ctx.spwanRequestQueue.emplace_back(ElementType::Drop);
    ctx.specsToTrig = {&piece};
    ctx.gridsToCheck = {oldCell};
    ctx.chainsToSlash = {{&piece}};
    ctx.queueCoconut.push_back({});
    ctx.slashingCol.fill(true);
    ctx.slashingRow.fill(true);
    ctx.triggingSpec = 2;
    ctx.possibleMove = {&piece};
    ctx.movingHead = {&piece};
    ctx.waitingBomb9 = {&piece};
    ctx.tmpGrids = {oldCell};
    ctx.colorForRandom = {1, 2, 3, 4};
    // Kept across a restart.
    ctx.useSpec = {true, false, true};
    ctx.propCount = {1, 2, 3};
    ctx.randCandy.setSeed(42);
    // Draws one number so that the generator is past its start before it is copied. Had init
    // reseeded it with 42, getSeed would still give 42, but the next number would be the first of
    // the sequence instead of the second.
    ctx.randCandy.genrand_int32();
    MTRandom candyCopy = ctx.randCandy;

    LevelMeta second = fullBoard(2, 4);
    start(std::move(second));

    EXPECT_EQ(ctx.width, 2);
    EXPECT_EQ(ctx.height, 4);
    EXPECT_EQ(ctx.colorNum, 6);
    EXPECT_EQ(ctx.state, LevelStateID::Init);
    EXPECT_EQ(ctx.score, 0);
    EXPECT_EQ(ctx.combo, 0);
    EXPECT_EQ(ctx.moveCount, 0);
    EXPECT_EQ(ctx.timePass, 0.0f);
    EXPECT_EQ(ctx.timeLast, 0);
    EXPECT_EQ(ctx.overCode, OverCode::None);
    EXPECT_FALSE(ctx.pause);
    EXPECT_FALSE(ctx.triggingCoconut);
    EXPECT_EQ(ctx.propSelect, (std::array<bool, 3>{}));
    EXPECT_TRUE(ctx.targetsTotal.empty());
    EXPECT_TRUE(ctx.targetsNow.empty());
    EXPECT_TRUE(ctx.ingredToDrop.empty());
    EXPECT_TRUE(ctx.spwanRequestQueue.empty());
    EXPECT_TRUE(ctx.specsToTrig.empty());
    EXPECT_TRUE(ctx.gridsToCheck.empty());
    EXPECT_TRUE(ctx.chainsToSlash.empty());
    EXPECT_TRUE(ctx.queueCoconut.empty());
    // The array sizes match the largest board, 9 columns by 12 rows.
    EXPECT_EQ(ctx.slashingCol, (std::array<bool, 9>{}));
    EXPECT_EQ(ctx.slashingRow, (std::array<bool, 12>{}));
    // A restart during a sweep starts like a first start.
    EXPECT_EQ(ctx.triggingSpec, 0);
    EXPECT_TRUE(ctx.possibleMove.empty());
    EXPECT_TRUE(ctx.movingHead.empty());
    EXPECT_TRUE(ctx.waitingBomb9.empty());
    // Lists that pointed at the old cells and the palette are emptied with the board.
    EXPECT_TRUE(ctx.tmpGrids.empty());
    EXPECT_TRUE(ctx.colorForRandom.empty());
    // Boosters, prop counts and generators are the level controller's to set.
    EXPECT_EQ(ctx.useSpec, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(ctx.propCount, (std::array<int, 3>{1, 2, 3}));
    EXPECT_EQ(ctx.randCandy.getSeed(), 42u);
    EXPECT_EQ(ctx.randCandy.genrand_int32(), candyCopy.genrand_int32());
}

// Resetting the run does not rebuild the board, so a cell pointer taken before the call stays
// valid after it.
TEST_F(BoardSetup, InitStateDataLeavesTheCells) {
    start(fullBoard(2, 2));
    Grid* g = cell(1, 1);
    ctx.initStateData();
    EXPECT_EQ(cell(1, 1), g);
    EXPECT_EQ(ctx.gridSequence.size(), 4u);
}

TEST(LevelContext, CountsQueuedSpawnRequestsByType) {
    LevelContext ctx;
    EXPECT_EQ(ctx.timefillRate, 0.08f);
    EXPECT_EQ(ctx.spawnRequestCountInQueue(ElementType::Drop), 0);
    // A request can be built from a type alone; the other fields take the defaults checked below.
    ctx.spwanRequestQueue.emplace_back(ElementType::Drop);
    ctx.spwanRequestQueue.emplace_back(ElementType::Pepper);
    ctx.spwanRequestQueue.emplace_back(ElementType::Drop);
    // The two ingredient requests have another type between them, so the count has to cover the
    // whole queue and not stop at the first change.
    EXPECT_EQ(ctx.spawnRequestCountInQueue(ElementType::Drop), 2);
    EXPECT_EQ(ctx.spawnRequestCountInQueue(ElementType::Pepper), 1);
    EXPECT_EQ(ctx.spawnRequestCountInQueue(ElementType::Licorice), 0);

    const SpawnRequest r(ElementType::Pepper);
    // This default is -1 while the other numbers start at 0, so an unset value can be told from a
    // count of 0.
    EXPECT_EQ(r.moveCountExcept, -1);
    EXPECT_EQ(r.type, ElementType::Pepper);
    EXPECT_EQ(r.subType, 0);
    EXPECT_EQ(r.color, 0);
    EXPECT_EQ(r.delay, 0);
    EXPECT_EQ(r.param1, 0);
}

}  // namespace
}  // namespace bonbon
