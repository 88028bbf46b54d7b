// The bonus phase of a won level: moves left turned into line pieces, specials fired batch by
// batch, the end reported once the board is calm, removals kept from the sub-logics.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/log.h"

#include "tests/level/level_harness.h"

namespace bonbon::test {
namespace {

// No runs, no spawners: what the bonus clears stays empty.
constexpr std::string_view kBoard = R"(
    b  y  o  p  b
    y  o  p  b  y
    o  p  b  y  o
    g  g  r  b  p )";

// Hears the removals a sub-logic would.
class RemovalCounter : public LevelSubLogic {
  public:
    void onRemoveElement(Element*) override { ++removals; }
    int removals = 0;
};

struct Bonus : LevelHarness {
    explicit Bonus(LevelMeta m) : LevelHarness(std::move(m)) {
        auto counter = std::make_unique<RemovalCounter>();
        removals = counter.get();
        logic.subLogics.push_back(std::move(counter));
        start();
        EXPECT_TRUE(runUntil(LevelStateID::Idle));
    }
    // The level is won with `movesUsed` of its moves made.
    void win(int movesUsed) {
        logic.ctx.moveCount = movesUsed;
        logic.ctx.overCode = OverCode::Win;
        logic.toState(LevelStateID::Over);
    }
    // Frames until the level has reported its end; false when it never did.
    bool runToEnd(int maxFrames = 6000) {
        for (int i = 0; i < maxFrames && dele.overs.empty(); ++i) {
            frame();
        }
        return !dele.overs.empty();
    }
    int ordinaryPieces() const {
        int n = 0;
        for (const Grid* g : logic.ctx.gridSequence) {
            for (const Element* e : g->elements) {
                n += e->type == ElementTypeCore::Base ? 1 : 0;
            }
        }
        return n;
    }
    RemovalCounter* removals = nullptr;
};

// The log lines written while it lives.
struct LogLines {
    LogLines()
        : previous(
              log::setSink([this](log::Level, std::string_view l) { lines.emplace_back(l); })) {}
    ~LogLines() { log::setSink(previous); }
    bool has(std::string_view line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> lines;
    log::Sink previous;
};

LevelMeta level(std::string_view text, int moves) {
    LevelMeta m = boardFromText(text);
    m.gameMode = GameMode::ClassicMoves;
    m.moveLimit = moves;
    return m;
}

TEST(BonusTest, MovesLeftBecomeLinePiecesAFifthOfASecondApartThenTheLevelIsWon) {
    Bonus h(level(kBoard, 10));
    ASSERT_EQ(h.ordinaryPieces(), 20);
    h.win(7);
    EXPECT_EQ(h.state(), LevelStateID::Bonus);
    EXPECT_EQ(h.presenter.bonusShown, 1);
    EXPECT_FALSE(h.gate.open);

    // The announcement lasts 1 s, counted from the frame after the one the phase began in;
    // then one conversion every 0.2 s.
    std::vector<int> at;
    std::vector<int> moveCounts;
    for (int frames = 1; frames <= 200 && at.size() < 3; ++frames) {
        const int before = h.presenter.bonusSpecs;
        h.frame();
        if (h.presenter.bonusSpecs > before) {
            at.push_back(frames);
            moveCounts.push_back(h.logic.ctx.moveCount);
        }
    }
    ASSERT_EQ(at.size(), 3u);
    EXPECT_EQ(at[0], 61);
    EXPECT_EQ(at[1] - at[0], 12);
    EXPECT_EQ(at[2] - at[1], 12);
    EXPECT_EQ(moveCounts, (std::vector<int>{8, 9, 10}));

    ASSERT_TRUE(h.runToEnd());
    EXPECT_EQ(h.dele.overs, std::vector<int>{OverCode::Win});
    EXPECT_EQ(h.presenter.bonusSpecs, 3);
    EXPECT_EQ(h.logic.ctx.moveCount, 10);
    EXPECT_GE(h.logic.ctx.score, 3 * BonusMoveScore);
    EXPECT_EQ(h.state(), LevelStateID::None);
    EXPECT_FALSE(h.logic.rule.hasSpecSlash());
    // The line pieces cleared pieces, and no sub-logic heard of it.
    EXPECT_LT(h.ordinaryPieces(), 17);
    EXPECT_EQ(h.removals->removals, 0);
}

TEST(BonusTest, MovesBeyondTheOrdinaryPiecesAreDroppedWithoutPoints) {
    Bonus h(level(R"(
        Block    Block    r
        r:Pepper r:Pepper g )",
                  10));
    h.win(5);
    auto& bonus = static_cast<LevelStateBonus&>(*h.logic.state(LevelStateID::Bonus));
    for (int i = 0; i < 400 && bonus.preparing; ++i) {
        h.frame();
    }
    ASSERT_FALSE(bonus.preparing);
    EXPECT_EQ(h.presenter.bonusSpecs, 2);
    EXPECT_EQ(h.logic.ctx.moveCount, 10);
    ASSERT_TRUE(h.runToEnd());
    EXPECT_EQ(h.dele.overs, std::vector<int>{OverCode::Win});
    // The points of the two conversions, paid with the engine's score pop-ups.
    EXPECT_GE(h.logic.ctx.score, 2 * BonusMoveScore);
}

TEST(BonusTest, WithoutMovesLeftOnlyTheSpecialsOnTheBoardFire) {
    for (int mode : {GameMode::ClassicMoves, GameMode::Classic}) {
        LevelMeta m = level(kBoard, 10);
        m.gameMode = mode;
        if (mode == GameMode::Classic) {
            m.moveLimit = 0;
            m.timeLimit = 60;
        }
        Bonus h(std::move(m));
        h.top(2, 1)->type = ElementTypeCore::Wrap;
        LogLines lines;
        h.win(mode == GameMode::Classic ? 4 : 10);
        EXPECT_EQ(h.state(), LevelStateID::Bonus) << mode;
        for (int i = 0; i < 60; ++i) {
            h.frame();
        }
        EXPECT_FALSE(h.top(2, 1)->trigging) << mode;  // still the announcement
        ASSERT_TRUE(h.runToEnd()) << mode;
        EXPECT_TRUE(lines.has("add spec 2, 1")) << mode;
        EXPECT_EQ(h.presenter.bonusSpecs, 0) << mode;
        EXPECT_EQ(h.dele.overs, std::vector<int>{OverCode::Win}) << mode;
        EXPECT_FALSE(h.logic.rule.hasSpecSlash()) << mode;
        EXPECT_EQ(h.logic.ctx.moveCount, mode == GameMode::Classic ? 4 : 10) << mode;
    }
}

TEST(BonusTest, ASpecialThatAppearsWhileTheBatchFiresIsFiredInTheNextBatch) {
    Bonus h(level(kBoard, 10));
    Element* wrap = h.top(0, 0);
    wrap->type = ElementTypeCore::Wrap;
    Element* late = h.top(4, 3);
    h.win(10);
    // Wait for the first batch to fire, then let a cascade "make" a line piece far away.
    for (int i = 0; i < 200 && !wrap->trigging; ++i) {
        h.frame();
    }
    ASSERT_TRUE(wrap->trigging);
    ASSERT_EQ(late->grid, h.cell(4, 3));
    late->type = ElementTypeCore::Row;
    ASSERT_TRUE(h.runToEnd());
    EXPECT_EQ(h.dele.overs, std::vector<int>{OverCode::Win});
    EXPECT_FALSE(h.logic.rule.hasSpecSlash());
    EXPECT_EQ(h.logic.rule.findElement(h.cell(4, 3), ElementTypeCore::Row), nullptr);
    EXPECT_EQ(h.removals->removals, 0);
}

TEST(BonusTest, ARestartDuringThePhaseStartsTheLevelAfresh) {
    Bonus h(level(kBoard, 10));
    h.top(1, 1)->type = ElementTypeCore::Wrap;
    h.win(7);
    for (int i = 0; i < 75; ++i) {  // announcement over, conversions under way
        h.frame();
    }
    ASSERT_EQ(h.state(), LevelStateID::Bonus);
    ASSERT_GT(h.presenter.bonusSpecs, 0);
    h.start();
    ASSERT_TRUE(h.runUntil(LevelStateID::Idle));
    EXPECT_EQ(h.logic.ctx.moveCount, 0);
    EXPECT_EQ(h.logic.ctx.overCode, OverCode::None);
    for (const Grid* g : h.logic.ctx.gridSequence) {
        EXPECT_FALSE(g->locking);
    }
    EXPECT_FALSE(h.logic.rule.hasSpecSlash());
    EXPECT_TRUE(h.dele.overs.empty());
    // And the next win goes through a whole phase again.
    h.win(9);
    ASSERT_TRUE(h.runToEnd());
    EXPECT_EQ(h.dele.overs, std::vector<int>{OverCode::Win});
}

TEST(BonusTest, TheQueueIsEmptiedOnceWhenThePhaseBeginsAndFillsAgainAsUsual) {
    LevelMeta m = level(kBoard, 10);
    m.gameMode = GameMode::DropDown;
    m.ingredientsType = {1};
    m.ingredientsCount = {3};
    m.ingredientMax = 3;
    Bonus h(std::move(m));
    h.logic.ctx.spwanRequestQueue.clear();
    h.logic.ctx.ingredToDrop = {1, 1};
    h.logic.spawns.addSpawnRequest(ElementType::Licorice);
    h.logic.spawns.addSpawnRequest(ElementType::Pepper);
    h.win(8);
    EXPECT_TRUE(h.logic.ctx.spwanRequestQueue.empty());
    // An ingredient removed during the phase still asks for the next one.
    Element* drop = h.logic.creator.createWithType(ElementType::Drop);
    drop->subType = 1;
    h.logic.M3_onRemoveElement(drop);
    EXPECT_EQ(h.logic.ctx.spawnRequestCountInQueue(ElementType::Drop), 1);
    EXPECT_EQ(h.removals->removals, 0);
    h.logic.creator.destroy(drop);
}

}  // namespace
}  // namespace bonbon::test
