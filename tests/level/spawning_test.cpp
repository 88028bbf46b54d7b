// Spawning: which piece a spawner emits (pools, requests, ordinary pieces), the queue's
// top-ups and interval rules per piece type, and the factory's draws.
#include <gtest/gtest.h>

#include "tests/level/level_harness.h"

namespace bonbon::test {
namespace {

struct Started : LevelHarness {
    explicit Started(LevelMeta m) : LevelHarness(std::move(m)) {
        start();
        EXPECT_TRUE(runUntil(LevelStateID::Idle));
        logic.ctx.spwanRequestQueue.clear();
    }
    std::vector<SpawnRequest>& queue() { return logic.ctx.spwanRequestQueue; }
    int queued(int type) const { return logic.ctx.spawnRequestCountInQueue(type); }
    // What the spawner at (c, r) emits now: its type, or -1 for nothing. The piece goes back.
    int emit(int c, int r) {
        Element* e = logic.M3_spawnElement(cell(c, r));
        if (e == nullptr) {
            return -1;
        }
        const int type = e->type;
        logic.creator.destroy(e);
        return type;
    }
};

LevelMeta level(std::string_view text = kQuietBoard) {
    LevelMeta m = boardFromText(text);
    m.gameMode = GameMode::ClassicMoves;
    m.moveLimit = 20;
    return m;
}

TEST(SpawningTest, ARestrictedSpawnerEmitsOnlyWhatItListsAndRequestsGoFirst) {
    namespace T = ElementType;
    constexpr int Base = ElementTypeCore::Base;
    struct Case {
        std::vector<int> outputs;
        std::vector<int> queued;
        bool canSpawn;
        int emitted;
        std::vector<int> left;
    };
    const Case cases[] = {
        {{T::Drop}, {}, false, -1, {}},
        {{T::Drop}, {T::Licorice}, false, -1, {T::Licorice}},
        {{T::Drop}, {T::Licorice, T::Drop}, true, T::Drop, {T::Licorice}},
        {{Base, T::Drop}, {}, true, Base, {}},
        {{Base, T::Drop}, {T::Pepper, T::Drop, T::Drop}, true, T::Drop, {T::Pepper, T::Drop}},
        {{}, {T::Pepper, T::Drop}, true, T::Pepper, {T::Drop}},
        {{}, {}, true, Base, {}},
    };
    for (const Case& c : cases) {
        Started h(level());
        h.cell(0, 4)->cannonOutput = c.outputs;
        for (int type : c.queued) {
            h.logic.spawns.addSpawnRequest(type);
        }
        EXPECT_EQ(h.logic.M3_cannonCanSpawn(h.cell(0, 4)), c.canSpawn) << c.outputs.size();
        EXPECT_EQ(h.emit(0, 4), c.emitted);
        std::vector<int> left;
        for (const SpawnRequest& r : h.queue()) {
            left.push_back(r.type);
        }
        EXPECT_EQ(left, c.left);
    }
}

TEST(SpawningTest, PoolsAreUsedUpInOrderBeforeRequestsAndOrdinaryPieces) {
    LevelMeta m = level();
    m.pool(1, 4) = {{0, ElementType::Licorice, 1}, {3, ElementTypeCore::Base, 1}};
    Started h(std::move(m));
    h.logic.spawns.addSpawnRequest(ElementType::Pepper);
    EXPECT_EQ(h.emit(1, 4), ElementType::Licorice);
    Element* second = h.logic.M3_spawnElement(h.cell(1, 4));
    EXPECT_EQ(second->type, ElementTypeCore::Base);
    EXPECT_EQ(second->color, 3);
    EXPECT_EQ(second->presetColor, 3);
    h.logic.creator.destroy(second);
    EXPECT_EQ(h.queued(ElementType::Pepper), 1);
    EXPECT_EQ(h.emit(1, 4), ElementType::Pepper);
    EXPECT_EQ(h.emit(1, 4), ElementTypeCore::Base);
    // Another spawner's pool is its own.
    EXPECT_TRUE(h.meta.pool(1, 4).empty());
}

TEST(SpawningTest, ARemovedLicoriceComesBackNoEarlierThanTheNextMove) {
    LevelMeta m = level(R"(
        b^       y^ o^ p^ b^
        y        o  p  b  y
        Licorice p  b  y  Licorice
        g        g  r  b  p )");
    m.licoMax = 2;
    Started h(std::move(m));
    h.logic.ctx.moveCount = 3;
    h.logic.spawns.addSpawnRequest(ElementType::Licorice);  // one queued earlier
    Element* lico = h.top(0, 1);
    h.logic.m3.removeElement(lico);
    h.logic.spawns.licoRemoved();
    // One on the board, one queued: it now waits too, and no third comes.
    ASSERT_EQ(h.queued(ElementType::Licorice), 1);
    EXPECT_EQ(h.queue()[0].moveCountExcept, 3);
    // A spawner listing only licorice has nothing to emit for the rest of this move.
    h.cell(1, 3)->cannonOutput = {ElementType::Licorice};
    EXPECT_FALSE(h.logic.M3_cannonCanSpawn(h.cell(1, 3)));
    EXPECT_EQ(h.emit(1, 3), -1);
    EXPECT_EQ(h.emit(0, 3), ElementTypeCore::Base);
    EXPECT_EQ(h.emit(2, 3), ElementTypeCore::Base);
    h.logic.ctx.moveCount = 4;
    EXPECT_TRUE(h.logic.M3_cannonCanSpawn(h.cell(1, 3)));
    EXPECT_EQ(h.emit(0, 3), ElementType::Licorice);
    EXPECT_TRUE(h.queue().empty());

    // With none queued, the removed one is replaced, held back the same way.
    h.logic.spawns.licoRemoved();
    ASSERT_EQ(h.queued(ElementType::Licorice), 1);
    EXPECT_EQ(h.queue()[0].moveCountExcept, 4);
}

TEST(SpawningTest, LicoriceAtTheStartFillsUpToItsMaximumOnce) {
    LevelMeta m = level(R"(
        b^ y^ o^ p^ b^
        y  o  p  b  y
        Licorice p  b  y  o
        g  g  r  b  p )");
    m.licoMax = 3;
    m.licoSpawnRate = 4;
    Started h(std::move(m));
    h.logic.spawns.licoLevelStart();
    EXPECT_EQ(h.queued(ElementType::Licorice), 2);
    // The interval adds one more whatever is on the board or queued.
    for (int move = 1; move <= 8; ++move) {
        h.logic.ctx.moveCount = move;
        h.logic.spawns.licoMoveCountAdd();
    }
    EXPECT_EQ(h.queued(ElementType::Licorice), 4);
}

// Peppers, gifts and chameleons: the top-up counts the board and the queue; the interval adds
// one after every `rate` moves even when the maximum is reached.
TEST(SpawningTest, TopUpsCountTheQueueAndIntervalsAddPastTheMaximum) {
    struct Case {
        int type;
        void (SpawnSources::*topUp)();
        void (SpawnSources::*interval)();
    };
    const Case cases[] = {
        {ElementType::Pepper, &SpawnSources::pepperTopUp, &SpawnSources::pepperMoveCountAdd},
        {ElementType::Gift, &SpawnSources::giftTopUp, &SpawnSources::giftMoveCountAdd},
        {ElementType::Chameleon, &SpawnSources::chameleonTopUp,
         &SpawnSources::chameleonMoveCountAdd},
    };
    for (const Case& c : cases) {
        LevelMeta m = level(R"(
            b^ y^ o^ p^ b^
            y  o  p  b  y
            o  p  b  y  o
            g  g  r  b  r:Pepper )");
        m.pepperMax = m.mysteryCandyMax = m.chameleonMax = 1;
        m.pepperSpawnRate = m.mysteryCandyRate = m.chameleonRate = 3;
        Started h(std::move(m));
        SpawnSources& s = h.logic.spawns;
        const int onBoard = c.type == ElementType::Pepper ? 1 : 0;
        (s.*c.topUp)();
        (s.*c.topUp)();
        EXPECT_EQ(h.queued(c.type), 1 - onBoard) << c.type;
        for (int move = 1; move <= 9; ++move) {
            h.logic.ctx.moveCount = move;
            (s.*c.interval)();
        }
        EXPECT_EQ(h.queued(c.type), 1 - onBoard + 3) << c.type;
    }
}

TEST(SpawningTest, APepperRequestCarriesTheCountdownItsPieceStartsAt) {
    for (int turns : {0, -2, 7}) {
        LevelMeta m = level();
        m.pepperInitTurns = turns;
        Started h(std::move(m));
        const SpawnRequest r = h.logic.spawns.addSpawnRequest(ElementType::Pepper);
        const int expected = turns > 0 ? turns : DefaultPepperTurns;
        EXPECT_EQ(r.param1, expected) << turns;
        Element* pepper = h.logic.creator.createWithRequest(r);
        EXPECT_EQ(static_cast<Pepper&>(*pepper->behaviour).countdown, expected) << turns;
        EXPECT_GE(pepper->color, 1);
        h.logic.creator.destroy(pepper);
        EXPECT_EQ(h.logic.spawns.addSpawnRequest(ElementType::Gift).param1, 0);
    }
}

TEST(SpawningTest, KeysAimAtTheThickestMulockCappedByTheLevel) {
    LevelMeta m = level(R"(
        b^ y^ o^ p^ b^
        y  o  p  b  y
        Mulock*3 p  b  y  Mulock
        g  g  r  b  p )");
    m.mulockCandyMax = 2;
    m.mulockCandyRate = 4;
    Started h(std::move(m));
    SpawnSources& s = h.logic.spawns;
    EXPECT_EQ(s.mulockSpawnMax(), 3);
    s.keySpwanToMax();
    EXPECT_EQ(h.queued(ElementType::Key), 2);  // min(3, 2)
    // Move 4: below the mulock's 3 layers, one more key beyond the level's cap.
    h.logic.ctx.moveCount = 4;
    s.keyMoveCountAdd();
    EXPECT_EQ(h.queued(ElementType::Key), 3);
    // Move 8: three keys already, so only the top-up runs, which adds nothing.
    h.logic.ctx.moveCount = 8;
    s.keyMoveCountAdd();
    EXPECT_EQ(h.queued(ElementType::Key), 3);
    // Without a mulock nothing is queued.
    h.queue().clear();
    h.logic.m3.removeElement(h.top(0, 1));
    h.logic.m3.removeElement(h.top(4, 1));
    EXPECT_EQ(s.mulockSpawnMax(), 0);
    s.keySpwanToMax();
    h.logic.ctx.moveCount = 12;
    s.keyMoveCountAdd();
    EXPECT_TRUE(h.queue().empty());
}

TEST(SpawningTest, IngredientsAreQueuedUpToTheMaximumInTheShuffledOrder) {
    Started h(level(R"(
        b^ y^ o^ p^ b^
        y  o  p  b  y
        o  p  b  Drop  o
        g  g  r  b  p )"));
    h.meta.ingredientMax = 3;
    h.logic.ctx.ingredToDrop = {2, 1, 2};
    h.logic.spawnDropToMax();
    ASSERT_EQ(h.queued(ElementType::Drop), 2);
    EXPECT_EQ(h.queue()[0].subType, 2);
    EXPECT_EQ(h.queue()[1].subType, 1);
    EXPECT_EQ(h.logic.ctx.ingredToDrop, std::vector<int>{2});
    h.logic.addDropRequest();
    h.logic.addDropRequest();  // none left: nothing
    EXPECT_EQ(h.queued(ElementType::Drop), 3);
    EXPECT_EQ(h.queue()[2].subType, 2);
}

// Ingredients placed by the level beyond the kinds it lists take the kinds from the end of
// the shuffled list in scan order; the ones left over keep kind 0.
TEST(SpawningTest, PresetIngredientsBeyondTheListKeepKindZero) {
    LevelMeta m = level(R"(
        b^   y^ o^   p^ b^
        y    o  p    b  y
        Drop p  Drop y  Drop
        g    g  r    b  p )");
    m.gameMode = GameMode::DropDown;
    m.ingredientsType = {1, 2};
    m.ingredientsCount = {1, 1};
    m.ingredientMax = 2;
    LevelHarness h(std::move(m));
    h.start();
    std::vector<int> kinds;
    for (int col : {0, 2, 4}) {
        kinds.push_back(h.logic.rule.findElement(h.cell(col, 1), ElementType::Drop)->subType);
    }
    EXPECT_EQ(kinds[2], 0);
    EXPECT_EQ(kinds[0] + kinds[1], 3);
    EXPECT_NE(kinds[0], kinds[1]);
    EXPECT_TRUE(h.logic.ctx.ingredToDrop.empty());
    EXPECT_EQ(h.logic.ctx.spawnRequestCountInQueue(ElementType::Drop), 0);
}

// The factory's draws are part of a replay: a piece that can match takes one colour from
// `randCandy`; a chameleon then takes its second colour from `randOther`; nothing else draws.
TEST(SpawningTest, TheFactoryDrawsColoursFromTheRightGenerator) {
    LevelContext ctx;
    LevelMeta meta;
    ctx.meta = &meta;
    ctx.colorNum = 4;
    ctx.colorForRandom = {4, 3, 2, 1};
    ctx.randCandy.setSeed(11);
    ctx.randOther.setSeed(12);
    MTRandom candy(11);
    MTRandom other(12);
    ElementCreator creator(&ctx);
    for (int type : {ElementTypeCore::Base, ElementType::Block, ElementType::Chameleon,
                     ElementTypeCore::Delux, ElementType::Pepper, ElementType::Chameleon}) {
        Element* e = creator.createWithType(type);
        if (type == ElementType::Block || type == ElementTypeCore::Delux) {
            EXPECT_EQ(e->color, 0) << type;
            continue;
        }
        EXPECT_EQ(e->color, ctx.colorForRandom[candy.nextUint(4)]) << type;
        if (type == ElementType::Chameleon) {
            const auto k = other.nextUint(4);
            const int drawn = ctx.colorForRandom[k];
            EXPECT_EQ(e->color2, drawn == e->color ? ctx.colorForRandom[(k + 1) % 4] : drawn);
            EXPECT_NE(e->color2, e->color);
        }
    }
    EXPECT_EQ(ctx.randCandy.genrand_int32(), candy.genrand_int32());
    EXPECT_EQ(ctx.randOther.genrand_int32(), other.genrand_int32());

    // A request's own colour draws nothing.
    SpawnRequest r(ElementTypeCore::Row);
    r.color = 2;
    Element* row = creator.createWithRequest(r);
    EXPECT_EQ(row->color, 2);
    EXPECT_EQ(row->presetColor, 0);
    SpawnRequest block(ElementType::Block);
    block.color = 3;
    EXPECT_EQ(creator.createWithRequest(block)->color, 3);
    EXPECT_EQ(ctx.randCandy.genrand_int32(), candy.genrand_int32());
}

TEST(SpawningTest, RuleObjectsAreReusedWithTheirInitialValuesAndAPieceIsTakenBackOnce) {
    LevelContext ctx;
    LevelMeta meta;
    meta.pepperInitTurns = 4;
    ctx.meta = &meta;
    ctx.colorNum = 2;
    ctx.colorForRandom = {1, 2};
    ElementCreator creator(&ctx);
    Element* pepper = creator.createWithType(ElementType::Pepper);
    auto& p = static_cast<Pepper&>(*pepper->behaviour);
    const ElementBehaviour* object = &p;
    p.countdown = 1;
    creator.destroy(pepper);
    EXPECT_EQ(pepper->behaviour, nullptr);
    creator.destroy(pepper);  // refused and logged
    EXPECT_EQ(creator.livePieces(), 0);
    Element* a = creator.createWithType(ElementType::Pepper);
    Element* b = creator.createWithType(ElementTypeCore::Base);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->behaviour.get(), object);
    EXPECT_EQ(static_cast<Pepper&>(*a->behaviour).countdown, 4);
    EXPECT_EQ(creator.livePieces(), 2);
}

}  // namespace
}  // namespace bonbon::test
