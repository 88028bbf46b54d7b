/*
 * Runs clock, input and game in step: endFrame settles the touch movement before the callback
 * reads it, and beginFrame clears the events only afterwards.
 */
#include "platform/headless/headless_loop.h"

namespace bonbon {

int HeadlessLoop::run(const Frame& frame) {
    // A quit() made before run is forgotten here.
    quit_ = false;
    for (std::uint64_t n = 0; !quit_ && (maxFrames_ == 0 || n < maxFrames_); ++n) {
        const FrameTime& t = clock_.tick(kFixedFrameSeconds);
        input_.endFrame(t.dt);
        frame(t, input_);
        input_.beginFrame();
    }
    return 0;
}

}  // namespace bonbon
