/*
 * Owns the SDL window, renderer, audio and asset packages, and drives the game frame by frame.
 * Options are parsed first, create() builds everything in dependency order, and run() or step()
 * then repeats frameOnce. Each frame gathers input, advances the clock, calls the game's callback
 * and draws the scene if one is set. SDL events reach the game through input_, with positions
 * turned into game-area pixels by toGame. The window's bounds outside full screen are tracked in
 * windowed_ as it moves, so they can be put back on leaving full screen and saved at exit.
 */
#include "platform/sdl/sdl_app.h"

#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "base/log.h"
#include "platform/headless/headless_audio.h"
#include "platform/paths.h"

namespace bonbon {
namespace {

constexpr double kTargetFrameSeconds = 1.0 / 60.0;
constexpr const char* kRendererName = "software";
// Touches are numbered after the mouse, which is touch 0.
constexpr std::int64_t kFirstFingerId = 1;

Result<int> positiveInt(const std::string& flag, const char* value) {
    char* end = nullptr;
    long v = std::strtol(value, &end, 10);
    // Rejects text without digits, trailing characters and values out of range. strtol saturates
    // on overflow, so a huge number also fails the upper limit, and what passes fits an int.
    if (end == value || *end != '\0' || v <= 0 || v > 1000000) {
        return Error{flag + " needs a positive number, got '" + value + "'"};
    }
    return static_cast<int>(v);
}

}  // namespace

// Counts from an unspecified start, so only differences between two readings mean anything.
std::int64_t monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Scans the process status for its resident size in kB; 0 means it could not be read.
long residentKb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) {
        return 0;
    }
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f) != nullptr) {
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) {
            break;
        }
    }
    std::fclose(f);
    return kb;
}

// Arguments not known here go to `rest` for the caller to interpret; when `rest` is null they are
// an error instead.
Result<SdlOptions> SdlOptions::parse(int argc, char** argv, std::vector<std::string>* rest) {
    SdlOptions o;
    bool sizeGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and steps past it, so the loop does not read the value as a
        // flag. At the end of the list it returns null and leaves the index alone.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--screenshot") {
            const char* v = value();
            if (v == nullptr || *v == '\0') {
                return Error{"--screenshot needs a file name"};
            }
            o.screenshot = v;
        } else if (a == "--frames") {
            const char* v = value();
            if (v == nullptr) {
                return Error{"--frames needs a number"};
            }
            auto n = positiveInt(a, v);
            if (!n) {
                return Error{n.error()};
            }
            o.frames = n.value();
        } else if (a == "--size") {
            const char* v = value();
            int w = 0, h = 0;
            char tail = 0;
            // The extra character conversion catches trailing text: "800x600" converts two items
            // and passes, while "800x600a" converts three and is refused.
            if (v == nullptr || std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 ||
                w > 16384 || h > 16384) {
                return Error{std::string("--size needs WIDTHxHEIGHT (64 to 16384), got '") +
                             (v ? v : "") + "'"};
            }
            o.width = w;
            o.height = h;
            sizeGiven = true;
        } else if (a == "--data") {
            const char* v = value();
            if (v == nullptr) {
                return Error{"--data needs a folder"};
            }
            o.dataDir = v;
        } else if (a == "--no-audio") {
            o.audio = false;
        } else if (a == "--startup-report") {
            o.startupReport = true;
        } else if (rest != nullptr) {
            rest->push_back(a);
        } else {
            return Error{"unknown argument '" + a + "'"};
        }
    }
    // Runs with a screenshot or an explicit size neither restore the player's window placement nor
    // overwrite it at exit.
    o.rememberPlacement = o.screenshot.empty() && !sizeGiven;
    // Defaults to one frame before the check below, which refuses a frame count without a
    // screenshot.
    if (!o.screenshot.empty() && o.frames == 0) {
        o.frames = 1;
    }
    if (o.screenshot.empty() && o.frames > 0) {
        return Error{"--frames is only used with --screenshot"};
    }
    return o;
}

Result<std::unique_ptr<SdlApp>> SdlApp::create(const SdlOptions& options) {
    // Held by the pointer from the start, so each early return below runs the destructor, which
    // copes with a partly built app.
    std::unique_ptr<SdlApp> app(new SdlApp());
    app->options_ = options;
    // The software renderer gives the same pixels everywhere and, without a GPU, costs less
    // than OpenGL on a software rasteriser.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, kRendererName, SDL_HINT_OVERRIDE);
    // Drawing does not wait for the display, as run() does its own pacing.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Mouse and finger events are handled separately in pollEvents; with SDL also turning one into
    // the other, a single tap could arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Makes Android's back button arrive as a key, which pollEvents treats like Escape.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Error{std::string("SDL could not start: ") + SDL_GetError()};
    }
    app->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (app->window_ == nullptr) {
        return Error{std::string("cannot open the window: ") + SDL_GetError()};
    }
    app->windowMappedNs_ = monotonicNs();
    // Gives windowed_ the requested size to start from; notePlacement then replaces it with the
    // real bounds unless the window is in full screen.
    app->windowed_ = WindowPlacement{0, 0, options.width, options.height, false};
    app->notePlacement();
    // Stays -1 if no driver has the name, and SDL then picks the first one that supports the
    // flags.
    int index = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, kRendererName) == 0) {
            index = i;
        }
    }
    app->renderer_ =
        SDL_CreateRenderer(app->window_, index, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (app->renderer_ == nullptr) {
        return Error{std::string("cannot create the software renderer: ") + SDL_GetError()};
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        return Error{std::string("SDL2_image has no PNG support: ") + IMG_GetError()};
    }
    auto text = SdlText::create(app->renderer_);
    if (!text) {
        return Error{text.error()};
    }
    app->display_ =
        std::make_unique<SdlDisplay>(app->window_, app->renderer_, std::move(text.value()));
    // Has to follow the creation of the display, which restorePlacement invalidates.
    if (options.rememberPlacement) {
        app->restorePlacement();
    }
    if (options.audio) {
        auto audio = SdlAudio::open();
        if (audio) {
            app->audio_ = std::move(audio.value());
        } else {
            // Missing sound is not fatal: the error is logged and the headless audio below takes
            // its place, so audio_ is set whenever create() succeeds.
            log::error("{0}", audio.error());
        }
    }
    if (!app->audio_) {
        app->audio_ = std::make_unique<HeadlessAudio>();
    }
    app->packages_ = std::make_unique<AssetPackages>(paths::dataDir(options.dataDir));
    return app;
}

SdlApp::~SdlApp() {
    if (options_.rememberPlacement && window_ != nullptr) {
        // Done before anything is torn down, because placement() queries the live window.
        const auto file = windowPlacementFile(paths::profileDir());
        if (Status s = saveWindowPlacement(file, placement()); !s) {
            log::error("window placement not kept: {0}", s.error());
        }
    }
    // Released in reverse of creation: the display was built on the renderer and window, so it
    // goes before them, and SDL itself is shut down last.
    packages_.reset();
    audio_.reset();
    display_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    IMG_Quit();
    SDL_Quit();
}

// Tells two cases apart: a file that fails to load is logged, while having no kept placement is
// silent. Either way the window stays as created.
void SdlApp::restorePlacement() {
    const auto file = windowPlacementFile(paths::profileDir());
    auto kept = loadWindowPlacement(file);
    if (!kept) {
        log::error("{0}", kept.error());
        return;
    }
    if (!kept.value()) {
        return;
    }
    std::vector<DisplayArea> displays;
    // Displays whose bounds cannot be read are left out of the list.
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0) {
            displays.push_back({r.x, r.y, r.w, r.h});
        }
    }
    const WindowPlacement p = clampToDisplays(*kept.value(), displays);
    SDL_SetWindowSize(window_, p.width, p.height);
    SDL_SetWindowPosition(window_, p.x, p.y);
    windowed_ = p;
    // windowed_ describes the window outside full screen, so its flag stays false; placement()
    // fills the flag in from the live window.
    windowed_.fullscreen = false;
    // Switched only after windowed_ is set, so leaving full screen later returns to the restored
    // bounds.
    if (p.fullscreen) {
        toggleFullscreen();
    }
    display_->invalidate();
}

void SdlApp::toggleFullscreen() {
    // The desktop flag includes SDL's plain full-screen bit, so this test is true for either kind
    // of full screen.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log::error("full screen cannot be switched: {0}", SDL_GetError());
        return;
    }
    // Puts back the bounds last noted while windowed.
    if (full) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    if (display_) {
        display_->invalidate();
    }
}

void SdlApp::notePlacement() {
    // Full-screen bounds must not replace the windowed ones, which are needed for the way back.
    if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        return;
    }
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

WindowPlacement SdlApp::placement() const {
    WindowPlacement p = windowed_;
    p.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    return p;
}

// Maps window points to game-area pixels. With a window of 1600 by 1000 and a drawable of 3200 by
// 2000, the area is 1500 wide and starts at x 850. The point (800, 250) becomes drawable pixel
// (1600, 500) and then (750, 1500) in the game.
Vec2 SdlApp::toGame(float wx, float wy, bool& inside) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    display_->drawableSize(dw, dh);
    // Window points to drawable pixels (HiDPI), then y up from the game area's bottom.
    float px = wx * static_cast<float>(dw) / static_cast<float>(std::max(1, ww));
    float py = wy * static_cast<float>(dh) / static_cast<float>(std::max(1, wh));
    RectI area = ScreenAdapter::gameArea(dw, dh);
    Vec2 p{px - static_cast<float>(area.x),
           static_cast<float>(dh) - py - static_cast<float>(area.y)};
    // The far edges are excluded, so in an area 1500 wide the last x inside lies just below 1500.
    // The point is returned even when it is outside, for releases and leaves.
    inside = p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(area.w) &&
             p.y < static_cast<float>(area.h);
    return p;
}

void SdlApp::pollEvents() {
    SDL_Event e;
    bool inside = false;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                input_.requestQuit();
                break;
            case SDL_KEYDOWN:
                // Key repeats are ignored, so holding Escape goes back once and holding F11 does
                // not flicker between modes.
                if (!e.key.repeat &&
                    (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                    input_.pressBack();
                } else if (!e.key.repeat &&
                           (e.key.keysym.sym == SDLK_F11 || ((e.key.keysym.sym == SDLK_RETURN ||
                                                              e.key.keysym.sym == SDLK_KP_ENTER) &&
                                                             (e.key.keysym.mod & KMOD_ALT) != 0))) {
                    toggleFullscreen();
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    Vec2 p = toGame(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                    inside);
                    if (inside) {
                        // Marks a press that began inside the game area. Motion and release are
                        // passed on only while it is set, so clicks on the side bars never start
                        // or end a touch.
                        mouseDown_ = true;
                        input_.press(0, p);
                    }
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown_ &&
                    e.button.which != SDL_TOUCH_MOUSEID) {
                    mouseDown_ = false;
                    // A release is forwarded wherever it lands, since the press has to be ended.
                    input_.release(0, toGame(static_cast<float>(e.button.x),
                                             static_cast<float>(e.button.y), inside));
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID) {
                    Vec2 p = toGame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                                    inside);
                    if (inside) {
                        input_.move(0, p);
                    } else {
                        // Dragging out of the area ends the touch as a leave; the later button
                        // release is then ignored, and coming back needs a new press.
                        mouseDown_ = false;
                        input_.leave(0, p);
                    }
                }
                break;
            case SDL_MOUSEWHEEL:
                if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                    float steps = e.wheel.preciseY;
                    // With flipped scrolling SDL reports the opposite sign, so it is turned back
                    // to keep one direction for the game.
                    input_.scrollWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps
                                                                                   : steps);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Finger positions are 0..1 of the window.
                int ww = 1, wh = 1;
                // Scaled up to window points first, so that fingers go through the same conversion
                // as the mouse.
                SDL_GetWindowSize(window_, &ww, &wh);
                Vec2 p = toGame(e.tfinger.x * static_cast<float>(ww),
                                e.tfinger.y * static_cast<float>(wh), inside);
                // Shifted by one so that SDL's finger 0 does not collide with the mouse's touch 0.
                std::int64_t id = kFirstFingerId + static_cast<std::int64_t>(e.tfinger.fingerId);
                if (e.type == SDL_FINGERDOWN) {
                    input_.press(id, p);
                } else if (e.type == SDL_FINGERUP) {
                    input_.release(id, p);
                } else {
                    input_.move(id, p);
                }
                break;
            }
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_LEAVE && mouseDown_) {
                    mouseDown_ = false;
                    // The leave event carries no coordinates, so the position comes from the touch
                    // that input_ holds.
                    input_.leave(0, input_.firstTouch().position);
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                           e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                           e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    // After a resize, an exposure or a restore, what was drawn before can no
                    // longer be relied on.
                    display_->invalidate();
                }
                if (e.window.event == SDL_WINDOWEVENT_MOVED ||
                    e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    notePlacement();
                }
                break;
            default:
                break;
        }
    }
}

// The order matters: events are gathered between beginFrame and endFrame, and endFrame needs the
// new tick's dt. Packages are pumped before the callback, which runs with this frame's input and
// time.
void SdlApp::frameOnce(const Frame& frame, double realSeconds) {
    input_.beginFrame();
    pollEvents();
    const FrameTime& t = clock_.tick(realSeconds);
    input_.endFrame(t.dt);
    packages_->pump();
    if (scene_ != nullptr) {
        RectI area = display_->gameArea();
        // Fitted before the callback, so game code sees the new camera and the scene's `resized`
        // flag in the same frame.
        scene_->fitScreen(area.w, area.h);
    }
    frame(t, input_);
    if (scene_ != nullptr) {
        // Comes after the callback, so what the game changed is stepped and drawn without a
        // frame's delay.
        scene_->update(t.dt);
        display_->render(*scene_);
    }
    // Zero means no frame has been drawn yet, which limits the measurement and the report to the
    // first one.
    if (firstFrameNs_ == 0) {
        firstFrameNs_ = monotonicNs();
        if (options_.startupReport) {
            std::printf("{\"window_mapped_ns\":%lld,\"first_frame_ns\":%lld,\"rss_kb\":%ld}\n",
                        static_cast<long long>(windowMappedNs_),
                        static_cast<long long>(firstFrameNs_), residentKb());
            // Flushed at once, so a reader on a pipe gets the line while the game keeps running.
            std::fflush(stdout);
        }
    }
}

// Runs one frame with a time chosen by the caller, without the pacing in run().
void SdlApp::step(const Frame& frame, double seconds) {
    frameOnce(frame, seconds);
}

int SdlApp::run(const Frame& frame) {
    using Clock = std::chrono::steady_clock;
    bool fixed = !options_.screenshot.empty();
    auto last = Clock::now();
    auto deadline = last;
    // Cleared on entry, so an earlier quit does not end a new run at once.
    quit_ = false;
    std::uint64_t frames = 0;
    while (!quit_) {
        auto now = Clock::now();
        double real = std::chrono::duration<double>(now - last).count();
        last = now;
        // Screenshot runs advance by a constant step, so the time reached after a given number of
        // frames does not depend on the machine's speed.
        frameOnce(frame, fixed ? kFixedFrameSeconds : real);
        ++frames;
        // Checked after the frame is drawn: with `--frames 3` the picture shows the third frame. A
        // failed screenshot ends the run with 1.
        if (fixed && frames >= static_cast<std::uint64_t>(options_.frames)) {
            Status s = display_->screenshot(options_.screenshot);
            if (!s) {
                log::error("{0}", s.error());
                return 1;
            }
            log::info("screenshot {0} after {1} frames", options_.screenshot, frames);
            return 0;
        }
        if (!fixed && capped_) {
            // Frame cap: sleep until the next 1/60 s; after a long frame start afresh.
            deadline += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(kTargetFrameSeconds));
            auto after = Clock::now();
            // After a 40 ms frame the deadline already lies in the past. Moving it to now drops
            // the lost time; otherwise the following frames would run without sleeping to catch
            // up.
            if (deadline < after) {
                deadline = after;
            } else {
                std::this_thread::sleep_until(deadline);
            }
        }
    }
    return 0;
}

}  // namespace bonbon
