/*
 * Leaves the sprite list it is given unchanged, adding no entries.
 */
#include "view/art/sprite_catalogue.h"

namespace bonbon::art {

void addBoardSprites(std::vector<SpriteSpec>&) {}

}  // namespace bonbon::art
