// The window and its frame loop: SDL's software renderer in a resizable, HiDPI-aware portrait
// window, no vsync and at most 60 frames a second, the mouse (and real touches) as touches,
// Escape and the Android back key as the back key, closing the window as a quit request.
//
// Every SDL program takes `--screenshot PATH --frames N`: it renders N frames with fixed 1/60 s
// steps, writes what is on screen as a PNG and exits. With SDL_VIDEODRIVER=offscreen it runs
// without any display.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/asset_packages.h"
#include "platform/frame_loop.h"
#include "platform/scene.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_links.h"
#include "platform/window_placement.h"

namespace bonbon {

struct SdlOptions {
    int width = 540;
    int height = 960;
    std::string title = "Bonbon Trail";
    std::string screenshot;  // empty: run until quit
    int frames = 0;          // frames before the screenshot (and the exit)
    std::optional<std::string> dataDir;
    bool audio = true;
    // Prints {"window_mapped_ns","first_frame_ns","rss_kb"} on stdout after the first frame
    // (the start-up benchmark reads it).
    bool startupReport = false;
    // Put the window back where and as big as it was at the last quit (from the profile
    // folder), and keep it there on quit. `parse` turns it on for an interactive run without
    // --size (a screenshot run or a given size stands alone).
    bool rememberPlacement = false;

    // Reads --screenshot PATH, --frames N, --size WxH, --data DIR, --no-audio,
    // --startup-report, and sets `rememberPlacement`; everything
    // else is left in `rest` for the program. An error names the bad argument.
    static Result<SdlOptions> parse(int argc, char** argv, std::vector<std::string>* rest);
};

class SdlApp : public FrameLoop {
  public:
    static Result<std::unique_ptr<SdlApp>> create(const SdlOptions& options);
    ~SdlApp() override;
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Each frame: input, the game's frame, then the scene (fitted to the screen, advanced,
    // drawn), then the wait for the next 1/60 s.
    int run(const Frame& frame) override;
    // One frame of `seconds` (input, game, scene), without waiting: for tests and benchmarks.
    void step(const Frame& frame, double seconds);
    void quit() override { quit_ = true; }
    // Whether run() waits for the next 1/60 s after a frame (on by default; the boot step's
    // frames behind the loading screen may run as fast as they can).
    void setFrameCap(bool on) { capped_ = on; }
    // F11 and Alt+Enter: full screen (on the desktop's resolution) or back to the window.
    void toggleFullscreen();
    // Where the window is now (its windowed place and size while it is full screen).
    WindowPlacement placement() const;
    FrameClock& clock() override { return clock_; }

    // The scene the loop fits, advances and draws after the game's frame (none: only frames).
    void setScene(Scene* scene) { scene_ = scene; }
    SdlDisplay& display() { return *display_; }
    Audio& audio() { return *audio_; }
    Links& links() { return links_; }
    Input& input() { return input_; }
    AssetPackages& packages() { return *packages_; }
    const SdlOptions& options() const { return options_; }
    SDL_Window* window() const { return window_; }

    // Monotonic nanoseconds (CLOCK_MONOTONIC, comparable across processes) at which the window
    // was created and the first frame presented; 0 until then.
    std::int64_t windowMappedNs() const { return windowMappedNs_; }
    std::int64_t firstFrameNs() const { return firstFrameNs_; }

  private:
    SdlApp() = default;
    void pollEvents();
    void restorePlacement();
    void notePlacement();
    void frameOnce(const Frame& frame, double realSeconds);
    // A window point in drawable pixels of the game area, origin bottom-left, y up.
    Vec2 toGame(float windowX, float windowY, bool& inside) const;

    SdlOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlDisplay> display_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<AssetPackages> packages_;
    SdlLinks links_;
    Input input_;
    FrameClock clock_;
    Scene* scene_ = nullptr;
    bool quit_ = false;
    bool capped_ = true;
    bool mouseDown_ = false;
    // The window's last place and size while not full screen.
    WindowPlacement windowed_;
    std::int64_t windowMappedNs_ = 0;
    std::int64_t firstFrameNs_ = 0;
};

// CLOCK_MONOTONIC in nanoseconds.
std::int64_t monotonicNs();
// Resident memory of this process in kilobytes (VmRSS), 0 when unknown.
long residentKb();

}  // namespace bonbon
