/*
 * Takes the sprite list and returns without adding to it.
 */
#include "view/art/sprite_catalogue.h"

namespace bonbon::art {

void addUiSprites(std::vector<SpriteSpec>&) {}

}  // namespace bonbon::art
