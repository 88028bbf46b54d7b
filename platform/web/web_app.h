// The browser's frame loop and input: frames on the page's animation frames
// (emscripten_set_main_loop), at most 60 a second; the mouse and the first finger on the
// canvas as the first touch (id 0), other fingers as further touches; Escape as the back key;
// positions in drawable pixels of the game area, origin at its bottom left, y up, as on the
// desktop. Each frame: the game's frame with the input gathered since the last one, then the
// scene (fitted to the canvas, advanced, drawn).
//
// run() returns at once: the browser calls the frames after main() has returned, so the game
// and everything it uses must live on the heap, not on main()'s stack.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/frame_loop.h"
#include "platform/scene.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_display.h"
#include "platform/web/web_http.h"
#include "platform/web/web_links.h"

namespace bonbon {

// Touch ids of fingers other than the first.
inline constexpr std::int64_t kWebFingerIds = 1000;

class WebApp : public FrameLoop {
  public:
    // Registers the page's input handlers on the canvas (#canvas) and opens the sound.
    WebApp();
    ~WebApp() override;
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    int run(const Frame& frame) override;
    // Stops the frames (the page stays as it was).
    void quit() override;
    FrameClock& clock() override { return clock_; }

    void setScene(Scene* scene) { scene_ = scene; }
    // Called when the page is hidden (another tab, the phone's home screen): the last moment
    // the page is sure to run, so the record is saved then.
    void setOnHidden(std::function<void()> onHidden) { onHidden_ = std::move(onHidden); }

    WebDisplay& display() { return display_; }
    Audio& audio() { return *audio_; }
    Links& links() { return links_; }
    Http& http() { return http_; }
    Input& input() { return input_; }

    // ---- measured by the page's tests and benchmarks
    // Milliseconds since the page began loading (performance.now()) at the first frame.
    double firstFrameMs() const { return firstFrameMs_; }
    // Milliseconds the last frame's work took (game, scene, drawing).
    double lastFrameWorkMs() const { return lastWorkMs_; }
    std::uint64_t frames() const { return clock_.now().frame; }
    // The work of every frame since the last call, in milliseconds (at most the last 36000).
    std::vector<float> takeFrameTimes() { return std::exchange(workTimes_, {}); }

    // ---- fed by the page's event handlers
    void pointerDown(std::int64_t id, float cssX, float cssY);
    void pointerMove(std::int64_t id, float cssX, float cssY);
    void pointerUp(std::int64_t id, float cssX, float cssY);
    void pointerLeave(std::int64_t id);
    void hidden();
    // The first finger's browser identifier while it is down.
    long firstFinger = -1;
    bool mouseDown = false;

  private:
    static void frameThunk(void* self);
    void frameOnce();
    // A point of the canvas in CSS pixels to drawable pixels of the game area (y up).
    Vec2 toGame(float cssX, float cssY, bool& inside) const;

    WebDisplay display_;
    std::unique_ptr<Audio> audio_;
    WebLinks links_;
    WebHttp http_;
    Input input_;
    FrameClock clock_;
    Frame frame_;
    Scene* scene_ = nullptr;
    std::function<void()> onHidden_;
    double lastMs_ = 0;
    double firstFrameMs_ = 0;
    double lastWorkMs_ = 0;
    std::vector<float> workTimes_;
};

}  // namespace bonbon
