/*
 * Adds nothing to the list of sprite specs passed in.
 */
#include "view/art/sprite_catalogue.h"

namespace bonbon::art {

void addEffectSprites(std::vector<SpriteSpec>&) {}

}  // namespace bonbon::art
