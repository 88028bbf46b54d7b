#include "shell/level_screen_window.h"

#include "level/level_state_idle.h"
#include "view/sound_manager.h"

namespace bonbon {

WindowLevelScreen::WindowLevelScreen(Scene& scene, const SpriteAtlas& atlas, SoundManager& sound,
                                     std::uint32_t seed, PlatformRandom& cosmetic)
    : random(seed),
      templates(buildBoardTemplates(scene.pool, atlas, logic.ctx.CellWidth)),
      view(scene, templates, scheduler, cosmetic, sound),
      input(scene.camera),
      dele(kFileLevelNo),
      scene_(&scene),
      sound_(&sound) {
    view.init(&logic.ctx);
    logic.init(&view, &dele, LevelScreen{&scheduler, &random, &input, nullptr, nullptr});
}

Status WindowLevelScreen::start(const LaunchedLevel& level, std::array<bool, SpecKindCount> specs) {
    dele.level = level.number;
    meta_ = level.fresh();
    if (sound_->bgmPaused()) {
        sound_->unPauseBgm();
    }
    return logic.startLevel(&meta_, specs);
}

void WindowLevelScreen::frame(float dt, const Input& in) {
    input.read(in);
    LevelStateIdle& idle = logic.idle();
    for (const TouchEvent& e : in.events()) {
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
    if (dele.overs.size() != overs_) {
        overs_ = dele.overs.size();
        sound_->pauseBgm();
    }
    if (scene_->resized) {
        view.layoutBoard();
    }
}

}  // namespace bonbon
