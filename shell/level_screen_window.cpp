/*
 * Joins one level's rules, board view and input, and moves them on frame by frame. The constructor
 * wires the parts, start hands the rules a fresh copy of the level, and frame passes touches to
 * the idle state before time advances. A host may supply the controller, scheduler and HUD;
 * hosted_ records the controller alone.
 */
#include "shell/level_screen_window.h"

#include "level/level_state_idle.h"
#include "view/sound_manager.h"

namespace bonbon {

// Members initialise in the header's order, not this list's: logic has to stay ahead of templates,
// which read its cell width, and templates ahead of view.
WindowLevelScreen::WindowLevelScreen(Scene& scene, const SpriteAtlas& atlas, SoundManager& sound,
                                     std::uint32_t seed, PlatformRandom& cosmetic,
                                     LevelScreenHost host)
    : scheduler(host.scheduler != nullptr ? *host.scheduler : ownScheduler_),
      random(seed),
      templates(buildBoardTemplates(scene.pool, atlas, logic.ctx.CellWidth)),
      view(scene, templates, scheduler, cosmetic, sound),
      input(scene.camera),
      dele(kFileLevelNo),
      scene_(&scene),
      sound_(&sound),
      hosted_(host.controller != nullptr) {
    view.init(&logic.ctx);
    view.ui = host.hud;
    logic.init(&view, hosted_ ? host.controller : &dele,
               LevelScreen{&scheduler, &random, &input, host.hud, host.touchGate});
}

Status WindowLevelScreen::start(const LaunchedLevel& level, std::array<bool, SpecKindCount> specs) {
    dele.level = level.number;
    meta_ = level.fresh();
    if (!hosted_ && sound_->bgmPaused()) {
        sound_->unPauseBgm();
    }
    return logic.startLevel(&meta_, specs);
}

void WindowLevelScreen::frame(float dt, const Input& in) {
    input.read(in);
    LevelStateIdle& idle = logic.idle();
    for (const TouchEvent& e : in.events()) {
        // Only finger 0 plays; a second finger is ignored.
        if (e.id != 0) {
            continue;
        }
        const ScreenPoint p{e.position.x, e.position.y};
        switch (e.phase) {
            case TouchPhase::Down:
                idle.onTouchDown(p);
                break;
            case TouchPhase::Up:
                idle.onTouchUp(p);
                break;
            case TouchPhase::Leave:
                idle.onTouchLeave();
                break;
        }
    }
    logic.tick(dt);
    scheduler.advance(dt);
    // Comparing counts pauses the music once per ending, not on each frame after it.
    if (!hosted_ && dele.overs.size() != overs_) {
        overs_ = dele.overs.size();
        sound_->pauseBgm();
    }
    if (scene_->resized) {
        view.layoutBoard();
    }
}

}  // namespace bonbon
