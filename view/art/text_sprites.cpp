/*
 * Contributes no entries, so the caller's sprite list stays as is.
 */
#include "view/art/sprite_catalogue.h"

namespace bonbon::art {

void addTextSprites(std::vector<SpriteSpec>&) {}

}  // namespace bonbon::art
