/*
 * Offers a touch down to the receivers in the order they were added until one takes it, then sends
 * the up or leave to that one and forgets it.
 */
#include "ui/touch_chain.h"

namespace bonbon {

TouchReceiver* TouchChain::dispatch(TouchStep phase, Vec2 scenePoint) {
    if (phase == TouchStep::Down) {
        holder_ = nullptr;
        down_ = true;
        for (TouchReceiver* r : receivers_) {
            if (r->takes(scenePoint)) {
                holder_ = r;
                r->touch(phase, scenePoint);
                break;
            }
        }
        return holder_;
    }
    TouchReceiver* r = down_ ? holder_ : nullptr;
    down_ = false;
    holder_ = nullptr;
    if (r != nullptr) {
        r->touch(phase, scenePoint);
    }
    return r;
}

}  // namespace bonbon
