// Hot paths of the platform layer that run every frame, without a window: building the draw
// list of a level-sized scene, advancing tweens, and pool spawn/despawn cycles.
#include <benchmark/benchmark.h>

#include "bench/bench_main.h"
#include "platform/draw_list.h"
#include "platform/hit_test.h"
#include "platform/scene.h"

namespace {

using namespace bonbon;

constexpr int kPieces = 150;
constexpr int kTexts = 20;

// The sprite is declared before the scene because the pieces keep its address: members are
// destroyed in reverse order, so it outlives them.
struct LevelScene {
    Sprite sprite{"piece", 1, RectI{0, 0, 96, 96}, 100};
    Scene scene;
    LevelScene() {
        Visual& board = scene.root.createChild("board");
        for (int i = 0; i < kPieces; ++i) {
            Visual& v = board.createChild("piece");
            v.setSprite(&sprite);
            // Nine columns centred on x = 0, with rows upward from y = -8: piece 149 lands at (1,
            // 8) with z = -0.02.
            v.setLocalPosition({static_cast<float>(i % 9) - 4, static_cast<float>(i / 9) - 8,
                                -0.01f * static_cast<float>(i % 3)});
            // Each piece is a chain of three visuals, 450 in all, but only the outer one has a
            // sprite.
            v.createChild("main").createChild("sprite");
            v.setTouchable(true);
        }
        for (int i = 0; i < kTexts; ++i) {
            scene.root.createChild("txt").setText("Score " + std::to_string(i));
        }
    }
};

void BM_DrawListBuild(benchmark::State& state) {
    LevelScene level;
    DrawList list;
    for (auto _ : state) {
        list.build(level.scene.root, level.scene.camera);
        benchmark::DoNotOptimize(list.items().data());
    }
}
BENCHMARK(BM_DrawListBuild);

void BM_HitTest(benchmark::State& state) {
    LevelScene level;
    for (auto _ : state) {
        // The nearest piece to this point is number 76, at (0, 0).
        benchmark::DoNotOptimize(hitTest(level.scene.root, {0.2f, 0.3f}));
    }
}
BENCHMARK(BM_HitTest);

void BM_TweensUpdate(benchmark::State& state) {
    LevelScene level;
    Visual& board = *level.scene.root.findChild("board");
    // The argument must not exceed kPieces, since each tween takes its own child of the board.
    for (int i = 0; i < state.range(0); ++i) {
        // One pass lasts 60 updates of 1/60, far fewer than a run makes, hence the looping.
        level.scene.tweens.move(board.child(static_cast<std::size_t>(i)), {1, 1, 0}, 1).loops(-1);
    }
    for (auto _ : state) {
        level.scene.tweens.update(1.0 / 60);
    }
}
BENCHMARK(BM_TweensUpdate)->Arg(10)->Arg(100);

void BM_PoolSpawnDespawn(benchmark::State& state) {
    Scene scene;
    auto proto = std::make_unique<Visual>("pfbNibBomb");
    proto->createChild("main").createChild("sprite");
    PoolTemplate t = scene.pool.registerTemplate("pfbNibBomb", std::move(proto));
    scene.pool.preload(t, 4);
    for (auto _ : state) {
        // Only one instance is out at a time, fewer than the four preloaded.
        Visual* v = scene.pool.spawn(t, scene.root);
        scene.pool.despawn(v);
    }
}
BENCHMARK(BM_PoolSpawnDespawn);

}  // namespace

BONBON_BENCHMARK_MAIN()
