/*
 * The list passed in comes back with no sprites added.
 */
#include "view/art/sprite_catalogue.h"

namespace bonbon::art {

void addMapSprites(std::vector<SpriteSpec>&) {}

}  // namespace bonbon::art
