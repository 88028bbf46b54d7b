// A copy of a level waiting for the player goes on exactly as a level re-played from its
// start with the same moves: same boards, pepper countdowns, goals, queue and end, move after
// move, on levels with every kind of piece and blocker.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/level_launch.h"
#include "level/state_hash.h"
#include "platform/headless/file_asset_loader.h"
#include "tests/engine/board_text.h"
#include "tools/bot/board_view.h"
#include "tools/bot/level_fork.h"

namespace bonbon::bot {
namespace {

// The catalogue level as the game hands it out.
LevelMeta catalogueLevel(int number) {
    FileAssetLoader assets(BONBON_SOURCE_DATA_DIR);
    LevelLaunch launch(assets);
    auto level = launch.level(number);
    EXPECT_TRUE(level) << (level ? "" : level.error());
    return level ? std::move(level.value().pristine) : LevelMeta{};
}

// Everything a following move can depend on, as text: the counters and goals, the queue, and
// every piece with its rule object's own field.
std::string fullState(const LevelContext& ctx) {
    std::string s = stateHash(ctx);
    s += " t" + std::to_string(ctx.timePass) + " q";
    for (const SpawnRequest& r : ctx.spwanRequestQueue) {
        s += std::to_string(r.type) + "/" + std::to_string(r.moveCountExcept) + ",";
    }
    s += " g";
    for (const int n : ctx.targetsNow) {
        s += std::to_string(n) + ",";
    }
    for (const Grid* g : ctx.gridSequence) {
        for (const Element* e : g->elements) {
            if (const auto* pepper = dynamic_cast<const Pepper*>(e->behaviour.get())) {
                s += " p" + std::to_string(pepper->countdown);
            }
            s += e->color2 != 0 ? " c" + std::to_string(e->color2) : "";
        }
    }
    return s;
}

// The level after `moves`, re-played from its start on a description of its own (the spawn
// pools change in play), its generators then reseeded.
struct Replayed {
    std::unique_ptr<LevelMeta> meta;
    std::unique_ptr<LevelPlayer> player;
};
Replayed replayed(const LevelMeta& meta, std::uint32_t seed, const std::vector<PlayMove>& moves,
                  const ForkSeeds& reseed) {
    Replayed r{std::make_unique<LevelMeta>(meta),
               std::make_unique<LevelPlayer>(PresenterTiming::Instant, seed, kFileLevelNo)};
    LevelPlayer& p = *r.player;
    if (!p.start(r.meta.get(), {})) {
        ADD_FAILURE() << "the board cannot be built";
        return r;
    }
    p.settle();
    for (const PlayMove& m : moves) {
        p.play(m);
        p.settle();
    }
    p.ctx().randCandy.setSeed(reseed.candy);
    p.ctx().randOther.setSeed(reseed.other);
    p.random.seed(reseed.platform);
    return r;
}

// Plays a random game; at every move the copy and the re-played level play the same next
// moves and must agree after each.
void checkCopies(int number, int moves, int ahead) {
    SCOPED_TRACE("level " + std::to_string(number));
    LevelMeta meta = catalogueLevel(number);
    const LevelMeta original = meta;
    const std::uint32_t seed = 40 + static_cast<std::uint32_t>(number);
    LevelFork fork(meta, RunSeeds{seed}, kFileLevelNo, {}, PresenterTiming::Instant);
    auto real = fork.start();
    ASSERT_NE(real, nullptr);
    std::mt19937 pick(seed);
    for (int k = 0; k < moves && real->ctx().state == LevelStateID::Idle; ++k) {
        const ForkSeeds reseed{static_cast<std::uint32_t>(pick()),
                               static_cast<std::uint32_t>(pick()),
                               static_cast<std::uint32_t>(pick())};
        LevelPlayer* copy = fork.fork(reseed);
        ASSERT_NE(copy, nullptr) << "move " << k;
        Replayed replay = replayed(original, seed, fork.history(), reseed);
        LevelPlayer* again = replay.player.get();
        ASSERT_EQ(fullState(copy->ctx()), fullState(real->ctx())) << "move " << k;
        ASSERT_EQ(fullState(again->ctx()), fullState(real->ctx())) << "re-played, move " << k;
        for (int a = 0; a < ahead && copy->ctx().state == LevelStateID::Idle; ++a) {
            const auto legal = legalSwaps(copy->logic);
            ASSERT_FALSE(legal.empty());
            const PlayMove& m = legal[pick() % legal.size()];
            copy->play(m);
            copy->settle();
            again->play(m);
            again->settle();
            ASSERT_EQ(fullState(copy->ctx()), fullState(again->ctx()))
                << "move " << k << " + " << a + 1 << " (" << m.text << ")";
            ASSERT_EQ(copy->ctx().state, again->ctx().state);
        }
        const auto legal = legalSwaps(real->logic);
        ASSERT_FALSE(legal.empty());
        const PlayMove m = legal[pick() % legal.size()];
        real->play(m);
        real->settle();
        fork.record(m);
    }
}

// Catalogue levels from the hand-made ones to the last, between them every feature of the
// game (ice, chocolate and fountains, licorice, locks, marmalade, blocks, ingredients,
// orders, portals, peppers, gifts, chameleons, gates, keys, coconuts, fish, cakes, flowers,
// lucky pieces, a timed level).
TEST(LevelCopy, GoesOnAsTheLevelWould) {
    for (const int level : {8, 14, 123, 160, 186, 226, 268, 333, 512, 777, 1010}) {
        checkCopies(level, 10, 2);
    }
}

// A level that is not waiting for the player cannot be copied, and says so.
TEST(LevelCopy, RefusedWhileTheBoardIsBusy) {
    LevelMeta meta = catalogueLevel(8);
    LevelPlayer p(PresenterTiming::Instant, 3, kFileLevelNo);
    ASSERT_TRUE(p.start(&meta, {}));
    auto early = LevelSnapshot::take(p.logic);
    ASSERT_FALSE(early);
    EXPECT_NE(early.error().find("not Idle"), std::string::npos) << early.error();
    p.settle();
    auto calm = LevelSnapshot::take(p.logic);
    ASSERT_TRUE(calm) << calm.error();

    // Another board refuses the copy and keeps its own pieces.
    LevelMeta other = test::boardFromText(R"(
        r^ g^ b^ y^
        g  b  y  r
        b  y  r  g
        y  r  g  b )");
    other.colorNum = 4;
    other.moveLimit = 10;
    other.scoreTargets = {100, 200, 300};
    LevelPlayer q(PresenterTiming::Instant, 3, kFileLevelNo);
    ASSERT_TRUE(q.start(&other, {}));
    q.settle();
    const std::string before = stateHash(q.ctx());
    const Status refused = calm.value().restoreInto(q.logic);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("other cells"), std::string::npos) << refused.error();
    EXPECT_EQ(stateHash(q.ctx()), before);
}

}  // namespace
}  // namespace bonbon::bot
