// Pictures of the demo scene, drawn with Cairo: a background, candies by colour, a board tile.
#pragma once

#include "platform/geometry.h"
#include "platform/sprite_atlas.h"

namespace bonbon::demo {

// Adds "bg", "tile", "candy0".."candy5" and "spark" to the atlas (not yet built).
void drawDemoArt(SpriteAtlas& atlas);

// The six candy colours.
Color candyColor(int index);

}  // namespace bonbon::demo
