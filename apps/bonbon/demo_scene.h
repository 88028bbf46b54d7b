// The start-up scene of `bonbon` until the game screens exist: the drawn background, a small
// board of real pieces and blockers, and the title in English and Chinese.
#pragma once

#include "platform/localization.h"
#include "platform/scene.h"
#include "platform/sprite_atlas.h"

namespace bonbon::demo {

// Builds the scene from the sprites of the start-up atlas.
void buildDemoScene(Scene& scene, const SpriteAtlas& atlas, Localization& loc);

// Lays out what depends on the camera (the background's cover) after a resize.
void fitDemoScene(Scene& scene);

}  // namespace bonbon::demo
