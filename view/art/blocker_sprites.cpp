/*
 * Contributes no sprites: the call leaves the caller's list unchanged.
 */
#include "view/art/sprite_catalogue.h"

namespace bonbon::art {

void addBlockerSprites(std::vector<SpriteSpec>&) {}

}  // namespace bonbon::art
