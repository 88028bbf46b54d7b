// The platform's touches handed to the interface screen of `bonbon --ui`.
#include "platform/input.h"
#include "ui/touch_chain.h"
#include "ui/ui_showcase.h"

namespace bonbon {

static_assert(static_cast<int>(TouchPhase::Down) == static_cast<int>(TouchStep::Down) &&
              static_cast<int>(TouchPhase::Up) == static_cast<int>(TouchStep::Up) &&
              static_cast<int>(TouchPhase::Leave) == static_cast<int>(TouchStep::Leave));

void UiScene::frame(double dt, const Input& input) {
    for (const TouchEvent& e : input.events()) {
        // The interface's steps are the platform's down, up and leave, in that order.
        touch(static_cast<int>(e.phase), e.position);
    }
    advance(dt, input.wheelSteps());
}

}  // namespace bonbon
