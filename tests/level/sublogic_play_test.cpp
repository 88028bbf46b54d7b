// Every sub-logic at once through real moves: a board with chocolate and a fountain,
// licorice, peppers, gifts, chameleons, keys and mulocks, lucky pieces, played swap by swap
// through the touch handlers until it ends. The board's invariants hold after every frame
// (the harness checks them), nothing hangs, and a replay with the same seeds is identical.
#include <gtest/gtest.h>

#include <string>

#include "tests/level/sublogic_harness.h"

namespace bonbon::test {
namespace {

LevelMeta everyFeature() {
    LevelMeta m = boardFromText(R"(
        r^ g^ b^ y^ o^ p^ r^
        g  b  y  Choco  p  r  g
        b  r:Gift  o  p  g:Key  y  b
        y  o  Mulock*2  r  b  Chameleon  o
        o  p  g  b:Lucky  y  r  p
        ChocoCreator  g  r:Pepper  o  p  Licorice  y
        b  y  o  g  r  b  Mulock )");
    m.gameMode = GameMode::Order;
    m.orderItem = std::vector<int>{OrderItem::Color1, OrderItem::LineWrap};
    m.orderQuantity = std::vector<int>{30, 1};
    m.moveLimit = 25;
    m.pepperInitTurns = 15;
    m.pepperMax = 1;
    m.pepperSpawnRate = 5;
    m.licoMax = 2;
    m.licoSpawnRate = 4;
    m.mysteryCandyMax = 1;
    m.mysteryCandyRate = 3;
    m.chameleonMax = 1;
    m.chameleonRate = 6;
    m.mulockCandyMax = 2;
    m.mulockCandyRate = 4;
    m.randomSeeds = {11, 23};
    return m;
}

// Plays the first swap that makes a match (bottom row first) until the level ends or 25
// moves were made; returns the moves and the board after each, as text.
std::string playOut(StartedLevel& h) {
    std::string log;
    std::vector<Element*> chain;
    for (int moves = 0; moves < 25 && h.state() == LevelStateID::Idle; ++moves) {
        bool moved = false;
        for (int row = 0; row < h.logic.ctx.height && !moved; ++row) {
            for (int col = 0; col < h.logic.ctx.width && !moved; ++col) {
                for (auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    h.logic.m3.checkSwapAble(col, row, col + dc, row + dr, chain);
                    if (!chain.empty()) {
                        h.drag(col, row, col + dc, row + dr);
                        h.runUntil(LevelStateID::Idle, 20000);
                        log += std::to_string(col) + "," + std::to_string(row) + " ";
                        moved = true;
                        break;
                    }
                }
            }
        }
        if (!moved) {
            break;
        }
        for (const Grid* g : h.logic.ctx.gridSequence) {
            for (const Element* e : g->elements) {
                log += std::to_string(e->type) + ":" + std::to_string(e->color) + " ";
            }
        }
        log += "| score " + std::to_string(h.logic.ctx.score) + "\n";
    }
    return log;
}

TEST(SubLogicPlayTest, AGameWithEveryFeaturePlaysToItsEndAndReplaysIdentically) {
    StartedLevel first(everyFeature());
    ASSERT_EQ(first.state(), LevelStateID::Idle);
    const std::string game = playOut(first);
    EXPECT_GE(first.logic.ctx.moveCount, 5);
    EXPECT_EQ(first.logic.ctx.triggingSpec, 0);
    EXPECT_TRUE(first.state() == LevelStateID::Idle || first.state() == LevelStateID::None ||
                first.state() == LevelStateID::Bonus)
        << first.state();

    StartedLevel second(everyFeature());
    EXPECT_EQ(playOut(second), game);
}

}  // namespace
}  // namespace bonbon::test
