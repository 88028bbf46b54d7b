// Where a spawner cloud's output icons sit: shared by the cloud's drawing and the board view
// that lays the icons on it (in the browser build too, which draws nothing).
#include "art/sprite_catalogue.h"

namespace bonbon::art {

namespace {
constexpr double kCloudSlotY = 0.55;
}  // namespace

CloudSlot cloudIconSlot(int icons, int index) {
    return {0.5 + (index - (icons - 1) / 2.0) * 0.26, kCloudSlotY};
}

}  // namespace bonbon::art
