/*
 * Checks which complaints findPlayabilityProblems raises about a level description, and in which
 * order. Each test starts from playable(), a minimal level without any complaint, changes a few
 * fields and compares the whole returned list with the expected one. Because the lists must be
 * equal, an extra, missing or reordered message fails as surely as a wrong text. The mode test
 * builds its cases step by step on one level, while the test of targets and colours starts afresh
 * for each case.
 */
#include "leveldata/playability.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/element_type.h"

namespace bonbon {
namespace {

using Problems = std::vector<std::string>;

// A 2 x 1 score level: a spawner above an exit, both holding an ordinary piece.
LevelMeta playable() {
    // Callers get a fresh level by value, so a test may change it freely. cannonOutput, orderItem
    // and timeLimit keep their defaults, and the mode tests below depend on that.
    LevelMeta m;
    m.width = 1;
    m.height = 2;
    m.colorNum = 5;
    m.moveLimit = 20;
    m.scoreTargets = {100, 200, 300};
    // Needs width and height set first, and must come before the slots are filled: a second call
    // leaves a board without cells, as the last test shows.
    m.createGrids();
    GridMeta top;
    top.row = 1;
    top.isCannon = true;
    top.elements = {ElementMeta{}};
    GridMeta bottom;
    bottom.isExit = true;
    bottom.elements = {ElementMeta{}};
    m.slot(0, 1) = top;
    m.slot(0, 0) = bottom;
    return m;
}

TEST(Playability, APlayableLevelHasNoProblem) {
    EXPECT_EQ(findPlayabilityProblems(playable()), Problems{});
}

TEST(Playability, ModesWithoutTheirMeans) {
    struct Case {
        const char* what;
        LevelMeta meta;
        Problems problems;
    };
    // Each entry holds its own copy of the level, so the edits that follow a push_back do not
    // reach the cases already stored.
    std::vector<Case> cases;
    {
        LevelMeta m = playable();
        m.gameMode = GameMode::DropDown;
        // The spawner has no output list here, and an unset list counts as one that may emit
        // ingredients.
        cases.push_back({"drop down with both", m, {}});
        m.grid(0, 0)->isExit = false;
        // A list naming only the base piece rules ingredients out. With the exit gone too, both
        // messages are due, the exit's first.
        m.grid(0, 1)->cannonOutput = std::vector<int>{ElementTypeCore::Base};
        cases.push_back({"drop down with neither",
                         m,
                         {"ingredient level without an exit cell",
                          "ingredient level without a spawner that may emit ingredients"}});
        m.grid(0, 1)->cannonOutput = std::vector<int>{ElementType::Drop};
        m.grid(0, 0)->isExit = true;
        cases.push_back({"ingredient spawner", m, {}});
        // The output list still names the ingredient, but a cell that is no spawner does not count
        // whatever it lists.
        m.grid(0, 1)->isCannon = false;
        cases.push_back({"outputs without a spawner",
                         m,
                         {"ingredient level without a spawner that may emit ingredients"}});
    }
    {
        LevelMeta m = playable();
        m.gameMode = GameMode::LightUp;
        cases.push_back({"ice level", m, {"ice level without ice"}});
        m.grid(0, 0)->elements.insert(m.grid(0, 0)->elements.begin(),
                                      ElementMeta{0, ElementType::Ice, 2});
        cases.push_back({"ice level with ice", m, {}});
    }
    {
        LevelMeta m = playable();
        m.gameMode = GameMode::Order;
        cases.push_back({"order unset", m, {"order level without orders"}});
        // Lists that are set but empty must give the same message as lists never set.
        m.orderItem = std::vector<int>{};
        m.orderQuantity = std::vector<int>{};
        cases.push_back({"order empty", m, {"order level without orders"}});
        m.orderItem = std::vector<int>{7};
        m.orderQuantity = std::vector<int>{3};
        cases.push_back({"order", m, {}});
        // 15 is the highest accepted code, and 0 and 16 lie just outside. Each bad code gets its
        // own message, in list order.
        m.orderItem = std::vector<int>{0, 15, 16};
        m.orderQuantity = std::vector<int>{1, 1, 1};
        cases.push_back({"order codes",
                         m,
                         {"order item 0 is not an order goal code (1 to 15)",
                          "order item 16 is not an order goal code (1 to 15)"}});
    }
    {
        LevelMeta m = playable();
        m.gameMode = GameMode::Classic;
        // The move limit of 20 from playable() is still set and does not stand in for the missing
        // time limit.
        cases.push_back({"timed", m, {"timed level without a time limit (timeLimit 0)"}});
        m.timeLimit = 60;
        cases.push_back({"timed with limit", m, {}});
    }
    for (const auto& c : cases) {
        EXPECT_EQ(findPlayabilityProblems(c.meta), c.problems) << c.what;
    }
}

TEST(Playability, TargetsColoursAndCells) {
    struct Case {
        std::vector<int> targets;
        int colours;
        Problems problems;
    };
    // Colour counts are tried on both sides of each bound: 2 and 3, 6 and 7. The targets fail by
    // number (two or four), by order, and by a tie, since 100, 100, 300 does not strictly ascend.
    const Case cases[] = {
        {{100, 200, 300}, 3, {}},
        {{100, 200, 300}, 6, {}},
        {{100, 200, 300}, 2, {"colour count 2 is outside 3 to 6"}},
        {{100, 200, 300}, 7, {"colour count 7 is outside 3 to 6"}},
        {{100, 200}, 5, {"score targets [100, 200] are not three ascending numbers"}},
        {{100, 200, 300, 400},
         5,
         {"score targets [100, 200, 300, 400] are not three ascending numbers"}},
        {{300, 200, 100}, 5, {"score targets [300, 200, 100] are not three ascending numbers"}},
        {{100, 100, 300}, 5, {"score targets [100, 100, 300] are not three ascending numbers"}},
    };
    for (const auto& c : cases) {
        LevelMeta m = playable();
        m.scoreTargets = c.targets;
        m.colorNum = c.colours;
        EXPECT_EQ(findPlayabilityProblems(m), c.problems) << c.colours;
    }
    LevelMeta empty = playable();
    // Drops the two cells again. The empty board is then the only complaint.
    empty.createGrids();
    EXPECT_EQ(findPlayabilityProblems(empty), Problems{"the board has no cell"});
    LevelMeta wide = playable();
    // Only the stated width changes, the cells stay those of the 1 x 2 board. 10 exceeds 9 while
    // the height of 2 is fine, and one bad dimension is enough.
    wide.width = 10;
    EXPECT_EQ(findPlayabilityProblems(wide), Problems{"the board is 10 x 2: larger than 9 x 12"});
}

}  // namespace
}  // namespace bonbon
