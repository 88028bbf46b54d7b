// The level screen in the window: the level controller with the board view, the level's own
// scheduler, the rules' platform source and the view's cosmetic one, and the touches of the
// window's input (or of a scripted finger) fed to the idle state's touch handlers. One frame
// is: touches, the level's tick, then its routines; the scene then animates and draws. The
// HUD comes with the dialogs: until then the screen shows the board alone.
#pragma once

#include <array>
#include <cstdint>

#include "base/platform_random.h"
#include "base/result.h"
#include "base/routine.h"
#include "game/level_launch.h"
#include "level/level_logic.h"
#include "platform/input.h"
#include "platform/scene.h"
#include "platform/sprite_atlas.h"
#include "shell/window_level_input.h"
#include "view/board_templates.h"
#include "view/board_view.h"

namespace bonbon {

class SoundManager;

// What the game around the level screen gives it; all optional. Without a controller the
// screen answers the level itself (`LaunchDelegate`: everything open and paid for).
struct LevelScreenHost {
    LevelDelegate* controller = nullptr;
    LevelHud* hud = nullptr;
    TouchGate* touchGate = nullptr;
    // The level's scheduler, when the HUD's routines must share it (none: the screen's own).
    Scheduler* scheduler = nullptr;
};

class WindowLevelScreen {
  public:
    // Builds the screen in `scene` with the sprites of `atlas`. `seed` seeds the rules'
    // platform source (the level's seed choice, line directions…); the view draws its
    // cosmetic choices from `cosmetic`, which must outlive the screen.
    WindowLevelScreen(Scene& scene, const SpriteAtlas& atlas, SoundManager& sound,
                      std::uint32_t seed, PlatformRandom& cosmetic, LevelScreenHost host = {});
    WindowLevelScreen(const WindowLevelScreen&) = delete;
    WindowLevelScreen& operator=(const WindowLevelScreen&) = delete;

    // Starts a fresh copy of `level`; a restart is another start. Fails with the reason when
    // the board cannot be built.
    Status start(const LaunchedLevel& level, std::array<bool, SpecKindCount> specs = {});
    // One frame of `dt` seconds with the touches of `input` (the headless player's frame).
    // Without a controller the music pauses when the level ends (the effects play on) and
    // resumes at the next start; a controller does that itself.
    void frame(float dt, const Input& input);

    bool over() const { return logic.ctx.state == LevelStateID::None; }
    // The level waits in a state that has no object (it cannot go on).
    bool stuck() const { return !over() && logic.state(logic.ctx.state) == nullptr; }

    Scene& scene() { return *scene_; }

  private:
    Scheduler ownScheduler_;

  public:
    Scheduler& scheduler;
    StdPlatformRandom random;
    LevelLogic logic;
    BoardTemplates templates;
    BoardView view;
    WindowLevelInput input;
    LaunchDelegate dele;

  private:
    Scene* scene_;
    SoundManager* sound_;
    bool hosted_ = false;
    LevelMeta meta_;
    std::size_t overs_ = 0;  // the level's ends heard so far
};

}  // namespace bonbon
