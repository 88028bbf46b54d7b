// Timed routines: everything in the game that takes time (line sweeps, colour-bomb
// emissions, fish flights, gate moves, the level-start delay, dialog fades…) is a C++20
// coroutine owned by a Scheduler.
//
//   Routine sweepRow(Context& ctx, int row) {
//       for (int col = 0; col < ctx.width; ++col) {
//           hit(ctx, col, row);
//           co_await waitSeconds(0.03);
//       }
//   }
//   scheduler.start(sweepRow(ctx, 4));
//
// Timing rules:
// - A routine's first step runs inside `start`. Later steps run in `advance`, which the frame
//   loop calls once per frame after the frame's ticks.
// - `co_await waitSeconds(t)` resumes in the first later frame at which the frame times since
//   the frame in which the wait began add up to at least t (within 1e-6 s): with 1/60 s frames
//   a wait of 0.03 s resumes two frames later, a wait of 0 the next frame.
// - `co_await nextFrame()` resumes in the next frame.
// - `co_await wait` (a Wait handle) resumes in the frame in which the wait completes, or in the
//   next frame when it had already completed before the routine began to wait.
// - `co_await otherRoutine(…)` starts the other routine on the same scheduler and waits for it.
// - `clear()` destroys every pending routine; their Waits never complete.
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

namespace bonbon {

class Scheduler;
class Routine;

// A completion handle: of a routine, or of a presentation step that gates the rules.
// Copies share one state. A default-constructed Wait is already complete.
class Wait {
  public:
    Wait() = default;
    // A wait that is already complete (what an instant presenter returns).
    static Wait completed() { return Wait(); }
    // A wait that completes when someone calls complete().
    static Wait pending();

    bool done() const { return !state_ || state_->done; }
    void complete() {
        if (state_) {
            state_->done = true;
        }
    }

    auto operator co_await() const;

    // Shared completion state (used by the scheduler and the routine promise).
    struct State {
        bool done = false;
    };

  private:
    friend class Scheduler;
    explicit Wait(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// The coroutine type of every timed routine. Inert until handed to Scheduler::start.
class [[nodiscard]] Routine {
  public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::shared_ptr<Wait::State> completion;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine from another routine starts it and waits for it to finish.
    auto operator co_await() &&;

  private:
    friend class Scheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    Handle handle_;
};

// Owns running routines and resumes them as frames pass.
class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Runs the routine's first step now; the returned Wait completes when it finishes.
    Wait start(Routine routine);
    // A Wait that completes `seconds` of frame time from now, by the waitSeconds rule.
    Wait after(double seconds);
    // One frame has passed: resumes every routine whose wait is over.
    void advance(double dt);
    // Destroys every pending routine. Not to be called from a routine of this scheduler.
    void clear();

    // Routines started and not yet finished.
    std::size_t running() const { return live_.size(); }
    // The frame in progress (its ticks, then its advance), counting from 1: the number of
    // advances so far plus one.
    std::uint64_t frame() const { return frame_; }

    // Used by the awaiters of this file.
    void suspendSeconds(Routine::Handle h, double seconds);
    void suspendFrame(Routine::Handle h);
    void suspendOn(Routine::Handle h, const Wait& wait);

  private:
    enum class Kind { Seconds, Frame, WaitFor };
    struct Entry {
        Routine::Handle handle;
        Kind kind;
        std::uint64_t startFrame;
        double target = 0;
        double elapsed = 0;
        std::shared_ptr<Wait::State> wait;
        bool doneAtStart = false;
        bool live = true;
    };

    bool ready(const Entry& e) const;
    void resume(Routine::Handle h);
    void finish(Routine::Handle h);

    std::vector<Entry> entries_;
    std::vector<Routine::Handle> live_;
    std::uint64_t frame_ = 1;
    bool advancing_ = false;
    int resuming_ = 0;
};

namespace detail {

struct SecondsAwaiter {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().scheduler->suspendSeconds(h, seconds);
    }
    void await_resume() const noexcept {}
};

struct FrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().scheduler->suspendFrame(h); }
    void await_resume() const noexcept {}
};

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { h.promise().scheduler->suspendOn(h, wait); }
    void await_resume() const noexcept {}
};

struct RoutineAwaiter {
    Routine child;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        Scheduler* s = h.promise().scheduler;
        Wait w = s->start(std::move(child));
        s->suspendOn(h, w);
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

inline auto Wait::operator co_await() const {
    return detail::WaitAwaiter{*this};
}
inline auto Routine::operator co_await() && {
    return detail::RoutineAwaiter{std::move(*this)};
}

// Resume after `seconds` of frame time (see the timing rules above).
inline detail::SecondsAwaiter waitSeconds(double seconds) {
    return {seconds};
}
// Resume in the next frame.
inline detail::FrameAwaiter nextFrame() {
    return {};
}

}  // namespace bonbon
