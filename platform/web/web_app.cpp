/*
 * Turns browser callbacks into the game's input and frames. Mouse and touch events on the canvas
 * are given a touch id, converted from CSS pixels to the game area and passed to input_ as press,
 * move, release or leave. They arrive between animation frames; frameOnce() closes the gathered
 * input, runs the game, advances and draws the scene, then opens the next gathering. mouseDown and
 * firstFinger track who holds touch 0, and both the event handlers and the pointer methods change
 * them.
 */
#include "platform/web/web_app.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "base/log.h"
#include "platform/headless/headless_audio.h"
#include "platform/screen_adapter.h"

namespace bonbon {

namespace {

constexpr const char* kCanvas = "#canvas";
// Animation frames come at the display's rate; a frame sooner than this after the last one is
// skipped, so a 120 Hz screen runs the game at 60 frames a second.
constexpr double kMinFrameMs = 1000.0 / 60.0 - 2.0;
// Frame times kept for the benchmarks between two reads (ten minutes of frames).
constexpr std::size_t kKeptFrameTimes = 36000;

WebApp* app(void* user) {
    return static_cast<WebApp*>(user);
}

EM_BOOL onMouseDown(int, const EmscriptenMouseEvent* e, void* user) {
    if (e->button == 0) {
        // Set before pointerDown(), which clears it again when the press lies outside the game
        // area.
        app(user)->mouseDown = true;
        app(user)->pointerDown(0, static_cast<float>(e->targetX), static_cast<float>(e->targetY));
    }
    return EM_TRUE;
}

EM_BOOL onMouseMove(int, const EmscriptenMouseEvent* e, void* user) {
    // Moves without a held press are dropped, also after the pointer has left the game area with
    // the button down.
    if (app(user)->mouseDown) {
        app(user)->pointerMove(0, static_cast<float>(e->targetX), static_cast<float>(e->targetY));
    }
    return EM_TRUE;
}

EM_BOOL onMouseUp(int, const EmscriptenMouseEvent* e, void* user) {
    if (e->button == 0 && app(user)->mouseDown) {
        app(user)->mouseDown = false;
        app(user)->pointerUp(0, static_cast<float>(e->targetX), static_cast<float>(e->targetY));
    }
    return EM_TRUE;
}

EM_BOOL onMouseLeave(int, const EmscriptenMouseEvent*, void* user) {
    if (app(user)->mouseDown) {
        app(user)->mouseDown = false;
        app(user)->pointerLeave(0);
    }
    return EM_TRUE;
}

// The first finger down while none is becomes touch 0; the others keep ids of their own.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    WebApp& a = *app(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not change in this event.
        if (!t.isChanged) {
            continue;
        }
        const auto x = static_cast<float>(t.targetX), y = static_cast<float>(t.targetY);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && a.firstFinger < 0 && !a.mouseDown) {
            a.firstFinger = t.identifier;
        }
        // Browser identifiers may be 0, so the other fingers are offset to stay clear of touch 0:
        // identifier 2 becomes 1002.
        const std::int64_t id = t.identifier == a.firstFinger ? 0 : kWebFingerIds + t.identifier;
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                a.pointerDown(id, x, y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                a.pointerMove(id, x, y);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                a.pointerUp(id, x, y);
                break;
            default:
                a.pointerLeave(id);
                break;
        }
        if (id == 0 &&
            (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)) {
            a.firstFinger = -1;
        }
    }
    return EM_TRUE;  // no emulated mouse events, no page scrolling
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void* user) {
    if (!e->repeat && std::string_view(e->key) == "Escape") {
        app(user)->input().pressBack();
        return EM_TRUE;
    }
    return EM_FALSE;
}

EM_BOOL onWheel(int, const EmscriptenWheelEvent* e, void* user) {
    // A notch is about 100 CSS pixels (or 3 lines); away from the user scrolls the content down.
    const double steps = e->deltaMode == DOM_DELTA_PIXEL  ? e->deltaY / 100.0
                         : e->deltaMode == DOM_DELTA_LINE ? e->deltaY / 3.0
                                                          : e->deltaY;
    // A pixel delta of 200 makes 2 steps and is passed on as -2.
    app(user)->input().scrollWheel(static_cast<float>(-steps));
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    if (e->hidden) {
        app(user)->hidden();
    }
    return EM_FALSE;
}

}  // namespace

WebApp::WebApp() {
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, onMouseDown);
    emscripten_set_mousemove_callback(kCanvas, this, EM_TRUE, onMouseMove);
    emscripten_set_mouseup_callback(kCanvas, this, EM_TRUE, onMouseUp);
    emscripten_set_mouseleave_callback(kCanvas, this, EM_TRUE, onMouseLeave);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, onTouch);
    // Keys are taken from the window, since the canvas gets them only while it has focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, onWheel);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
    auto audio = WebAudio::open();
    if (audio) {
        audio_ = std::move(audio.value());
    } else {
        log::error("{0}", audio.error());
        // audio() dereferences audio_, so a silent implementation stands in when Web Audio cannot
        // be opened.
        audio_ = std::make_unique<HeadlessAudio>();
    }
}

WebApp::~WebApp() {
    emscripten_cancel_main_loop();
}

Vec2 WebApp::toGame(float cssX, float cssY, bool& inside) const {
    double cssW = 1, cssH = 1;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    int dw = 1, dh = 1;
    display_.drawableSize(dw, dh);
    // With a 400 by 800 CSS canvas backed by 800 by 1600 pixels, (100, 200) scales to (200, 400);
    // flipping y gives (200, 1200), and the game area's origin is then subtracted. The lower limit
    // of 1 prevents a division by zero for a collapsed canvas.
    const float px = cssX * static_cast<float>(dw) / static_cast<float>(std::max(1.0, cssW));
    const float py = cssY * static_cast<float>(dh) / static_cast<float>(std::max(1.0, cssH));
    const RectI area = ScreenAdapter::gameArea(dw, dh);
    const Vec2 p{px - static_cast<float>(area.x),
                 static_cast<float>(dh) - py - static_cast<float>(area.y)};
    inside = p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(area.w) &&
             p.y < static_cast<float>(area.h);
    return p;
}

void WebApp::pointerDown(std::int64_t id, float x, float y) {
    bool inside = false;
    const Vec2 p = toGame(x, y, inside);
    if (inside) {
        input_.press(id, p);
    } else if (id == 0) {
        // A press in the margin starts no touch; giving up touch 0 lets a later press claim it.
        mouseDown = false;
        firstFinger = -1;
    }
}

void WebApp::pointerMove(std::int64_t id, float x, float y) {
    bool inside = false;
    const Vec2 p = toGame(x, y, inside);
    if (inside) {
        input_.move(id, p);
    } else {
        // Leaving the area ends the touch. For the mouse, coming back with the button still held
        // does not resume it: a new press is needed.
        input_.leave(id, p);
        if (id == 0) {
            mouseDown = false;
            firstFinger = -1;
        }
    }
}

void WebApp::pointerUp(std::int64_t id, float x, float y) {
    bool inside = false;
    input_.release(id, toGame(x, y, inside));
}

void WebApp::pointerLeave(std::int64_t id) {
    input_.leave(id, input_.firstTouch().position);
}

void WebApp::hidden() {
    if (onHidden_) {
        onHidden_();
    }
}

void WebApp::frameThunk(void* self) {
    static_cast<WebApp*>(self)->frameOnce();
}

void WebApp::frameOnce() {
    const double now = emscripten_get_now();
    // At 120 Hz callbacks come 8.3 ms apart: the first is below the limit of about 14.7 ms, the
    // second, at 16.7 ms, runs. A skip leaves lastMs_ alone, so the time adds up, and the input
    // stays gathered.
    if (lastMs_ > 0 && now - lastMs_ < kMinFrameMs) {
        return;
    }
    // The first frame has no predecessor and is given one fixed step.
    const double real = lastMs_ > 0 ? (now - lastMs_) / 1000.0 : kFixedFrameSeconds;
    lastMs_ = now;
    const FrameTime& t = clock_.tick(real);
    input_.endFrame(t.dt);
    // Fitted before the game's frame, so game code sees the scene at the current canvas size.
    if (scene_ != nullptr) {
        const RectI area = display_.gameArea();
        scene_->fitScreen(area.w, area.h);
    }
    frame_(t, input_);
    if (scene_ != nullptr) {
        scene_->update(t.dt);
        display_.render(*scene_);
    }
    // What arrives before the next frame belongs to it.
    input_.beginFrame();
    lastWorkMs_ = emscripten_get_now() - now;
    if (workTimes_.size() < kKeptFrameTimes) {
        workTimes_.push_back(static_cast<float>(lastWorkMs_));
    }
    if (firstFrameMs_ == 0) {
        firstFrameMs_ = emscripten_get_now();
    }
}

int WebApp::run(const Frame& frame) {
    // Copied because run() returns before the first frame, when the caller's object may be gone.
    frame_ = frame;
    // A rate of 0 asks for the browser's animation frames; EM_FALSE lets the call return instead
    // of unwinding main().
    emscripten_set_main_loop_arg(frameThunk, this, 0, EM_FALSE);
    return 0;
}

void WebApp::quit() {
    // Called from within a frame, this lets that frame finish; only later callbacks stop.
    emscripten_cancel_main_loop();
}

}  // namespace bonbon
