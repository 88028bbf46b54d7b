// A seeded level replays identically move for move: the same level, seeds and moves give the
// same board after every move, through the spawn queue and the bonus phase to the same end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/state_hash.h"
#include "tests/engine/board_text.h"
#include "view/headless/level_player.h"

namespace bonbon::test {
namespace {

// Blockers and special spawns on a board with spawners on top; red pieces to collect.
LevelMeta blockerLevel() {
    LevelMeta m = boardFromText(R"(
        ?^      ?^ ?^       ?^ ?^       ?^ ?^
        ?       ?  Licorice ?  ?        ?  ?
        ?       ?  ?        ?  r:Pepper ?  ?
        ?       ?  ?        ?  ?        ?  ?
        y:Gift  ?  ?        ?  ?        ?  Chameleon
        ?       ?  ?        ?  ?        ?  ?
        Choco   ?  ?        ?  ?        ?  Choco )");
    m.colorNum = 5;
    m.gameMode = GameMode::Order;
    m.moveLimit = 30;
    m.orderItem = std::vector<int>{OrderItem::Color1};
    m.orderQuantity = std::vector<int>{25};
    m.scoreTargets = {100, 1000, 10000};
    m.randomSeeds = {5, 9, 13};
    m.pepperInitTurns = 25;
    return m;
}

struct Game {
    std::vector<std::string> hashes;  // after every move
    std::vector<int> overs;
    int converted = 0;
    long frames = 0;
};

Game play(PresenterTiming timing) {
    LevelPlayer p(timing, 3, 1010);
    LevelMeta meta = blockerLevel();
    Game run;
    if (!p.start(&meta, {true, false, false})) {
        ADD_FAILURE() << "the board cannot be built";
        return run;
    }
    p.settle();
    PlayMove move;
    for (int k = 0; k < 30 && p.ctx().state == LevelStateID::Idle && p.firstSwap(move); ++k) {
        p.play(move);
        run.hashes.push_back(stateHash(p.ctx()));
    }
    run.overs = p.dele.overs;
    run.converted = p.presenter.bonusSpecs;
    run.frames = p.frames;
    return run;
}

TEST(ReplayTest, TheSameSeedsAndMovesGiveTheSameGameThroughTheBonusPhase) {
    for (PresenterTiming timing : {PresenterTiming::Instant, PresenterTiming::Timed}) {
        const Game a = play(timing);
        const Game b = play(timing);
        ASSERT_EQ(a.overs, std::vector<int>{OverCode::Win});
        EXPECT_GT(a.converted, 0);  // the game went through the conversion of moves
        EXPECT_EQ(a.hashes, b.hashes);
        EXPECT_EQ(a.overs, b.overs);
        EXPECT_EQ(a.converted, b.converted);
        EXPECT_EQ(a.frames, b.frames);
    }
}

}  // namespace
}  // namespace bonbon::test
