/*
 * Checks the rules that a finished LevelMeta must meet, apart from how it was read. Boards are
 * drawn as text and turned into a LevelMeta by one helper; tables of cases then spoil one thing on
 * a sound board, or draw a cake layout, and pass the result to checkLevelMeta. It answers with
 * success or a one-line message that names the place and the value. The checks of board size,
 * colour count and game mode are also called on their own.
 */
#include "leveldata/meta_checks.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace bonbon {
namespace {

// Piece type of one quarter of a cake; a whole cake takes a 2 x 2 block of them.
constexpr int kCake = 21;

// A level drawn as text, top row first: 'o' an ordinary piece, 'K' a cake piece, '.' a hole.
LevelMeta levelFromText(const std::vector<std::string>& rows) {
    // Needs at least one row, and rows as long as the first one, because the width is taken from
    // rows[0] and used to index the others.
    LevelMeta meta;
    meta.height = static_cast<int>(rows.size());
    meta.width = static_cast<int>(rows[0].size());
    meta.scoreTargets = {100, 200, 300};
    meta.colorNum = 5;
    // Takes no arguments, so the width and height have to be set before it; the loop below then
    // fills the slots.
    meta.createGrids();
    for (int r = 0; r < meta.height; ++r) {
        // The text starts at the top but row 0 is the bottom, so the order is turned round: with
        // three lines, r = 0 reads rows[2].
        const std::string& line = rows[static_cast<std::size_t>(meta.height - 1 - r)];
        for (int c = 0; c < meta.width; ++c) {
            const char ch = line[static_cast<std::size_t>(c)];
            // The slot stays unset, which is how a hole is stored.
            if (ch == '.') {
                continue;
            }
            GridMeta g;
            // The cell repeats its own position, and checkLevelMeta compares it with the slot, so
            // both must be filled from the same c and r.
            g.col = c;
            g.row = r;
            g.elements.push_back(ElementMeta{0, ch == 'K' ? kCake : 0, 1});
            meta.slot(c, r) = g;
        }
    }
    return meta;
}

TEST(MetaChecks, SoundLevelPasses) {
    // The hole in the middle, at (1, 1), is allowed. The cases below use it as a place on the
    // board that is not a cell.
    const Status s = checkLevelMeta(levelFromText({"ooo", "o.o", "ooo"}));
    EXPECT_TRUE(s.ok()) << s.error();
}

// Each case breaks one thing of a sound 3 x 3 level; the message names the fault.
TEST(MetaChecks, RefusesWhatWouldBreakPlay) {
    struct Case {
        const char* what;
        // Changes a new copy of the sound level in place. Colours and types go straight into the
        // level, so values that a reader might have refused earlier can be tried here.
        std::function<void(LevelMeta&)> spoil;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"type above 25", [](LevelMeta& m) { m.grid(1, 2)->elements[0].type = 26; },
         "cell (1, 2) piece 0: piece type 26 is outside 0-25"},
        {"negative type", [](LevelMeta& m) { m.grid(0, 0)->elements[0].type = -1; },
         "cell (0, 0) piece 0: piece type -1 is outside 0-25"},
        {"Wrap2", [](LevelMeta& m) { m.grid(2, 1)->elements[0].type = 17; },
         "cell (2, 1) piece 0: piece type 17 (Wrap2) only arises in play"},
        {"colour 7",
         [](LevelMeta& m) {
             // Added behind the ordinary piece, so the message must say piece 1. Type 6 is valid,
             // which leaves the colour as the one thing wrong.
             m.grid(0, 1)->elements.push_back({7, 6, 1});
         },
         "cell (0, 1) piece 1: colour 7 is outside 0-6"},
        {"negative colour", [](LevelMeta& m) { m.grid(0, 1)->elements[0].color = -2; },
         "cell (0, 1) piece 0: colour -2 is outside 0-6"},
        {"colorNum 0", [](LevelMeta& m) { m.colorNum = 0; }, "\"colorNum\" 0 is outside 2-6"},
        {"colorNum 1", [](LevelMeta& m) { m.colorNum = 1; }, "\"colorNum\" 1 is outside 2-6"},
        {"colorNum 7", [](LevelMeta& m) { m.colorNum = 7; }, "\"colorNum\" 7 is outside 2-6"},
        {"gameMode 5", [](LevelMeta& m) { m.gameMode = 5; },
         "\"gameMode\" 5 is not a game mode: 0 classic moves"},
        {"gameMode -1", [](LevelMeta& m) { m.gameMode = -1; },
         "\"gameMode\" -1 is not a game mode"},
        {"two targets",
         [](LevelMeta& m) {
             m.scoreTargets = {10, 20};
         },
         "scoreTargets holds 2 of the 3 targets"},
        {"portal entrance hole",
         [](LevelMeta& m) {
             // The first position is the entrance and the second the exit; here the entrance is
             // the hole in the middle.
             m.portals.push_back({{1, 1}, {0, 0}});
         },
         "portal 0: entrance (1, 1) is not a cell"},
        {"portal exit off board",
         [](LevelMeta& m) {
             // The first portal is sound, so the message has to carry index 1. The exit (3, 0)
             // lies just past the right edge.
             m.portals.push_back({{0, 0}, {2, 2}});
             m.portals.push_back({{0, 2}, {3, 0}});
         },
         "portal 1: exit (3, 0) is not a cell"},
        {"portal to itself",
         [](LevelMeta& m) {
             m.portals.push_back({{2, 2}, {2, 2}});
         },
         "portal 0: entrance and exit are the same cell (2, 2)"},
        {"two portals, one entrance",
         [](LevelMeta& m) {
             // The sound portal in between shows that the check compares with earlier portals, not
             // only with the one before, and that the message names both: 2 and 0.
             m.portals.push_back({{0, 2}, {0, 0}});
             m.portals.push_back({{2, 2}, {2, 0}});
             m.portals.push_back({{0, 2}, {1, 0}});
         },
         "portal 2: entrance (0, 2) is already the entrance of portal 0"},
        {"two portals, one exit",
         [](LevelMeta& m) {
             // The entrances differ, so only the shared exit can be refused.
             m.portals.push_back({{0, 2}, {1, 0}});
             m.portals.push_back({{2, 2}, {1, 0}});
         },
         "portal 1: exit (1, 0) is already the exit of portal 0"},
        {"gate into hole",
         [](LevelMeta& m) {
             // The direction points down and is valid, so the hole as target is the one thing
             // wrong.
             m.grid(1, 2)->pathNext_2 = Vector2Int{1, 1};
             m.grid(1, 2)->pathDirection_2 = Vector2Int{0, -1};
         },
         "cell (1, 2): gate target (1, 1) is not a cell"},
        {"gate off board",
         [](LevelMeta& m) {
             m.grid(2, 0)->pathNext_2 = Vector2Int{3, 0};
             m.grid(2, 0)->pathDirection_2 = Vector2Int{1, 0};
         },
         "cell (2, 0): gate target (3, 0) is not a cell"},
        {"gate without direction",
         [](LevelMeta& m) {
             // The target (0, 1) is a real cell, but a gate is accepted only when both fields are
             // set.
             m.grid(0, 0)->pathNext_2 = Vector2Int{0, 1};
         },
         "cell (0, 0): a gate needs both a target and a direction"},
        {"gate diagonal",
         [](LevelMeta& m) {
             // The target is a cell, so the refusal comes from the direction: one step along a
             // single axis is required, and (1, 1) moves along both.
             m.grid(0, 0)->pathNext_2 = Vector2Int{1, 0};
             m.grid(0, 0)->pathDirection_2 = Vector2Int{1, 1};
         },
         "cell (0, 0): gate direction (1, 1) is not one of up, right, down, left"},
        {"pool piece type",
         [](LevelMeta& m) {
             // The type limits of the cells hold for pools as well, and the message says "pool" in
             // place of "cell".
             m.pool(0, 2).push_back({0, 40, 1});
         },
         "pool (0, 2) piece 0: piece type 40 is outside 0-25"},
        {"pool cake",
         [](LevelMeta& m) {
             // The first piece is sound, so the message must point at piece 1. Type 21 is within
             // 0-25 and allowed on the board; only a pool refuses it.
             m.pool(2, 2) = {{1, 0, 1}, {0, kCake, 1}};
         },
         "pool (2, 2) piece 1: a cake piece cannot be spawned"},
        {"misplaced cell", [](LevelMeta& m) { m.grid(2, 2)->col = 1; },
         "cell (2, 2): the cell says it is at (1, 2)"},
        {"short grid", [](LevelMeta& m) { m.grids.pop_back(); }, "the cells hold 8 slots"},
        {"zero width", [](LevelMeta& m) { m.width = 0; }, "the board is 0 x 3"},
        {"too wide", [](LevelMeta& m) { m.width = 10; }, "larger than 9 x 12"},
        {"too high", [](LevelMeta& m) { m.height = 13; }, "the board is 3 x 13: larger"},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so one spoiled level cannot affect the next.
        LevelMeta meta = levelFromText({"ooo", "o.o", "ooo"});
        c.spoil(meta);
        const Status s = checkLevelMeta(meta);
        ASSERT_FALSE(s.ok()) << c.what;
        EXPECT_NE(s.error().find(c.message), std::string::npos)
            << c.what << ": got \"" << s.error() << "\"";
        EXPECT_EQ(s.error().find('\n'), std::string::npos) << c.what;
    }
}

// Every mode the level end knows and every colour count from two to six pass; the values just
// outside are refused with the key that holds them.
TEST(MetaChecks, GameModesAndColourCountsAtTheirLimits) {
    struct Case {
        int gameMode;
        int colorNum;
        const char* error;  // null: the level passes
    };
    // Mode 4 passes although levelFromText sets no orders, so this check does not ask for them;
    // the manual reader reports missing "orders" itself.
    const Case cases[] = {
        {0, 2, nullptr},
        {1, 6, nullptr},
        {2, 3, nullptr},
        {3, 4, nullptr},
        {4, 5, nullptr},
        {-1, 5,
         "\"gameMode\" -1 is not a game mode: 0 classic moves, 1 light up, 2 drop down, "
         "3 timed, 4 order"},
        {5, 5,
         "\"gameMode\" 5 is not a game mode: 0 classic moves, 1 light up, 2 drop down, "
         "3 timed, 4 order"},
        {0, 1, "\"colorNum\" 1 is outside 2-6 colours"},
        {0, 7, "\"colorNum\" 7 is outside 2-6 colours"},
    };
    for (const auto& c : cases) {
        LevelMeta meta = levelFromText({"ooo", "o.o", "ooo"});
        meta.gameMode = c.gameMode;
        meta.colorNum = c.colorNum;
        const Status s = checkLevelMeta(meta);
        if (c.error == nullptr) {
            EXPECT_TRUE(s.ok()) << c.gameMode << "/" << c.colorNum << ": " << s.error();
        } else {
            ASSERT_FALSE(s.ok()) << c.gameMode << "/" << c.colorNum;
            // Compares the whole text, including the list of modes, so a new mode or other wording
            // must be changed here too.
            EXPECT_EQ(s.error(), c.error);
        }
    }
    // A reader names its own key.
    EXPECT_EQ(checkColorNum(1, "numberOfColours").error(),
              "\"numberOfColours\" 1 is outside 2-6 colours");
    EXPECT_TRUE(checkColorNum(2, "numberOfColours").ok());
    EXPECT_TRUE(checkGameMode(4, "gameMode").ok());
}

TEST(MetaChecks, PortalsAndGatesBetweenCellsPass) {
    LevelMeta meta = levelFromText({"ooo", "o.o", "ooo"});
    meta.portals.push_back({{0, 0}, {2, 2}});
    // The gate leads from (0, 1) across the hole to (2, 1): its target need not be the next cell,
    // as long as it is one.
    meta.grid(0, 1)->pathNext_2 = Vector2Int{2, 1};
    meta.grid(0, 1)->pathDirection_2 = Vector2Int{1, 0};
    meta.pool(1, 2) = {{2, 0, 1}, {0, 12, 1}};
    const Status s = checkLevelMeta(meta);
    EXPECT_TRUE(s.ok()) << s.error();
}

// Cakes join as the level start joins them: rows top-down, columns left to right, each
// unjoined cake piece taking the pieces right of it, below it and below-right.
TEST(MetaChecks, CakesMustJoinIntoWholeBlocks) {
    struct Case {
        std::vector<std::string> rows;
        const char* error;  // null: the level passes
    };
    // In "KKoo/KKKK/ooKK" the scan starts at (0, 2), whose cake takes (1, 2), (0, 1) and (1, 1).
    // The next free piece is (2, 1), which takes (3, 1), (2, 0) and (3, 0), so nothing is left
    // over. When several pieces are missing, the one on the right is named first: the lone cake at
    // (0, 1) in "Kooo/oooo" reports (1, 1), not (0, 0).
    const std::vector<Case> cases = {
        {{"KKo", "KKo", "ooo"}, nullptr},
        {{"KKKK", "KKKK", "oooo"}, nullptr},
        {{"KKoo", "KKKK", "ooKK"}, nullptr},
        {{"KKKK", "KKKK", "KKKK", "KKKK"}, nullptr},
        {{"Kooo", "oooo"}, "cell (0, 1): the cake starting here needs a cake piece at (1, 1)"},
        {{"KKo", "Koo"}, "cell (0, 1): the cake starting here needs a cake piece at (1, 0)"},
        {{"oKK", "oKK", "oKo"}, "cell (1, 0): the cake starting here needs a cake piece at (2, 0)"},
        // A cake at the right edge has no column beside it.
        {{"ooK", "ooK"}, "cell (2, 1): the cake starting here needs a cake piece at (3, 1)"},
        // On the bottom row there is no row below.
        {{"ooo", "oKK"}, "cell (1, 0): the cake starting here needs a cake piece at (1, -1)"},
        // A hole in the block.
        {{"KK", "K."}, "cell (0, 1): the cake starting here needs a cake piece at (1, 0)"},
        // Three rows of cake: the first two join, the last pair is left over.
        {{"KK", "KK", "KK"}, "cell (0, 0): the cake starting here needs a cake piece at (0, -1)"},
        // Offset blocks overlap: (1, 1) was taken by the first cake.
        {{"KKo", "KKK", "oKK"}, "cell (2, 1): the cake starting here needs a cake piece at (3, 1)"},
        // (1, 1) belongs to the cake above; the cake at (0, 1) cannot have it too.
        {{"oKK", "KKK", "KKo"},
         "cell (0, 1): the cake starting here needs the cake piece at (1, 1), which another cake "
         "has taken"},
    };
    for (const auto& c : cases) {
        const Status s = checkLevelMeta(levelFromText(c.rows));
        // Joins the rows with slashes, as in "KKo/Koo/", so that a failure shows which board it
        // came from.
        std::ostringstream picture;
        for (const auto& row : c.rows) {
            picture << row << '/';
        }
        if (c.error == nullptr) {
            EXPECT_TRUE(s.ok()) << picture.str() << ": " << s.error();
        } else {
            ASSERT_FALSE(s.ok()) << picture.str();
            EXPECT_EQ(s.error(), c.error) << picture.str();
        }
    }
}

TEST(MetaChecks, RefusesTwoCakePiecesInOneCell) {
    LevelMeta meta = levelFromText({"KKo", "KKo", "ooo"});
    // The block at the upper left is whole before this line, so the second piece in its corner
    // cell is the only reason to refuse.
    meta.grid(0, 2)->elements.push_back({0, kCake, 1});
    const Status s = checkLevelMeta(meta);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error(), "cell (0, 2): holds 2 cake pieces, a cell takes one");
}

TEST(MetaChecks, BoardSizeLimits) {
    EXPECT_TRUE(checkBoardSize(1, 1).ok());
    // Both limits are inclusive. The next two lines go over by one on a single side each, so
    // neither side can hide behind the other.
    EXPECT_TRUE(checkBoardSize(9, 12).ok());
    EXPECT_FALSE(checkBoardSize(9, 13).ok());
    EXPECT_FALSE(checkBoardSize(10, 12).ok());
    EXPECT_FALSE(checkBoardSize(-3, 5).ok());
    EXPECT_FALSE(checkBoardSize(5, 0).ok());
    // An int product of these sides would overflow, so the answer has to come from comparing each
    // side with its own limit.
    EXPECT_FALSE(checkBoardSize(2147483647, 2147483647).ok());
}

}  // namespace
}  // namespace bonbon
