// The board view wired for tests: a level drawn as text (tests/engine/board_text.h), the
// level controller, the window's board view on a scene of its own (with an empty atlas: every
// visual is built, no picture is drawn), the sound manager without audio recording every cue,
// and a frame loop of 1/60 s that ticks the level, advances its scheduler and animates.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/platform_random.h"
#include "base/routine.h"
#include "game/level_launch.h"
#include "level/level_logic.h"
#include "level/level_state_idle.h"
#include "platform/scene.h"
#include "platform/sprite_atlas.h"
#include "tests/engine/board_text.h"
#include "view/board_templates.h"
#include "view/board_view.h"
#include "view/headless/headless_input.h"
#include "view/sound_manager.h"

namespace bonbon::test {

inline constexpr float kViewFrame = 1.0f / 60.0f;

// Every visual of the pool's templates is either waiting in the pool or in the scene's tree,
// once: an empty string, or what does not add up.
inline std::string poolMismatch(const Scene& scene) {
    std::vector<std::size_t> live;
    std::function<void(const Visual&)> walk = [&](const Visual& v) {
        if (v.pool() == &scene.pool && !v.fromTemplate() && v.templateIndex() >= 0) {
            const auto i = static_cast<std::size_t>(v.templateIndex());
            if (live.size() <= i) {
                live.resize(i + 1, 0);
            }
            ++live[i];
        }
        for (std::size_t i = 0; i < v.childCount(); ++i) {
            walk(v.child(i));
        }
    };
    walk(scene.root);
    std::string why;
    for (int i = 0; scene.pool.prototype(PoolTemplate{i}) != nullptr; ++i) {
        const PoolTemplate t{i};
        const std::size_t shown = static_cast<std::size_t>(i) < live.size() ? live[i] : 0;
        if (scene.pool.created(t) != scene.pool.waiting(t) + shown) {
            why += fmt::format("{0}: created {1}, waiting {2}, shown {3}; ",
                               scene.pool.prototype(t)->name(), scene.pool.created(t),
                               scene.pool.waiting(t), shown);
        }
    }
    return why;
}

class ViewHarness {
  public:
    explicit ViewHarness(LevelMeta m, std::uint32_t seed = 1)
        : meta(std::move(m)),
          random(seed),
          cosmetic(seed + 100),
          sound(nullptr, cosmetic),
          templates(buildBoardTemplates(scene.pool, atlas, logic.ctx.CellWidth)),
          view(scene, templates, scheduler, cosmetic, sound),
          dele(kFileLevelNo) {
        if (meta.scoreTargets.empty()) {
            meta.scoreTargets = {1000000, 2000000, 3000000};
        }
        if (meta.moveLimit == 0) {
            meta.moveLimit = 20;
        }
        if (meta.randomSeeds.empty()) {
            meta.randomSeeds = {7};
        }
        scene.fitScreen(540, 960);
        sound.listener = [this](std::string_view kind, std::string_view name) {
            (kind == "sound" ? sounds : music).emplace_back(name);
        };
        view.init(&logic.ctx);
        logic.init(&view, &dele, LevelScreen{&scheduler, &random, &input, nullptr, nullptr});
    }

    void start() { ASSERT_TRUE(logic.startLevel(&meta, {})); }
    void frame() {
        logic.tick(kViewFrame);
        scheduler.advance(kViewFrame);
        scene.update(kViewFrame);
    }
    bool runUntil(int state, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && logic.ctx.state != state; ++i) {
            frame();
        }
        return logic.ctx.state == state;
    }
    // A finger dragged from one cell's centre to the neighbour's, as the headless player
    // drags it: down and a frame, four frames of movement, up. The board is put at the scene's
    // origin, where the headless finger's screen lies. The frames it took.
    int drag(int c1, int r1, int c2, int r2) {
        view.contentLayer->setLocalPosition({0, 0, 0});
        auto centre = [&](int c, int r) {
            const float w = logic.ctx.CellWidth;
            return input.worldToScreen({(c + 0.5f) * w, (r + 0.5f) * w, 0});
        };
        const ScreenPoint a = centre(c1, r1);
        const ScreenPoint b = centre(c2, r2);
        LevelStateIdle& idle = logic.idle();
        input.press(a);
        idle.onTouchDown(a);
        frame();
        for (int i = 1; i <= 4; ++i) {
            const float t = static_cast<float>(i) / 4;
            input.moveTo({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, kViewFrame);
            frame();
        }
        input.release();
        idle.onTouchUp(b);
        return 5;
    }
    // A tap on a cell's centre (the board put at the scene's origin, as for `drag`).
    void tap(int c, int r) {
        view.contentLayer->setLocalPosition({0, 0, 0});
        const float w = logic.ctx.CellWidth;
        const ScreenPoint p = input.worldToScreen({(c + 0.5f) * w, (r + 0.5f) * w, 0});
        input.press(p);
        logic.idle().onTouchDown(p);
        frame();
        input.release();
        logic.idle().onTouchUp(p);
    }
    Grid* cell(int c, int r) const { return logic.ctx.dataAtGrid(c, r); }
    Element* top(int c, int r) const { return cell(c, r) != nullptr ? cell(c, r)->top() : nullptr; }
    Visual* visualOf(const Element* e) const { return e ? view.visualOf(e->visual) : nullptr; }
    int count(std::string_view clip) const {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
    }

    LevelMeta meta;
    Scene scene;
    SpriteAtlas atlas;
    Scheduler scheduler;
    StdPlatformRandom random;
    StdPlatformRandom cosmetic;
    SoundManager sound;
    LevelLogic logic;
    BoardTemplates templates;
    BoardView view;
    HeadlessInput input;
    LaunchDelegate dele;
    std::vector<std::string> sounds;
    std::vector<std::string> music;
};

}  // namespace bonbon::test
