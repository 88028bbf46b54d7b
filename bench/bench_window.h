// The window every window benchmark measures: offscreen, 540 × 960, no sound.
#pragma once

#include <cstdio>
#include <memory>

#include "bench/bench_common.h"
#include "platform/sdl/sdl_app.h"

namespace bench {

// The window, or nullptr after a line on stderr naming `who` and the fault.
inline std::unique_ptr<bonbon::SdlApp> openWindow(const char* who) {
    bonbon::SdlOptions options;
    options.width = kWindowWidth;
    options.height = kWindowHeight;
    options.audio = false;
    auto created = bonbon::SdlApp::create(options);
    if (!created) {
        std::fprintf(stderr, "%s: %s\n", who, created.error().c_str());
        return nullptr;
    }
    return std::move(created.value());
}

}  // namespace bench
