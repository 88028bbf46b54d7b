// `bonbon --level N` / `--file PATH`: one level in the window straight away, played with the
// mouse; with `--moves` the moves are played as `bonbon-lab play` plays them, the same lines
// are printed and the program exits.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/level_launch.h"
#include "level/play_move.h"
#include "platform/scene.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sprite_atlas.h"
#include "sound/sound_bank.h"

namespace bonbon {

struct LevelRun {
    LaunchedLevel level;
    std::uint32_t seed = 1;
    std::optional<std::vector<PlayMove>> moves;
};

// Runs the level screen until the window closes, or until the moves are played; the exit code.
int runLevel(SdlApp& app, Scene& scene, const SpriteAtlas& atlas, SoundBank* sounds,
             const LevelRun& run);

}  // namespace bonbon
