// Tweens: move, scale, fade, rotate and shake visuals over a duration, after a delay, with an
// easing; sequences; completion callbacks. They advance only when the frame loop calls
// update(dt) with the frame clock's time, so a paused game pauses them.
//
// Timing: a tween made during a frame starts counting in the next update. It takes its start
// value when its delay is over and lands exactly on its end value in the update at which its
// delay + duration have passed (within 1e-6 s): at 60 frames a second a 0.25 s move ends on the
// 15th frame. A tween whose visual was destroyed or despawned ends at once (its callback still
// runs; nothing is written).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/routine.h"
#include "platform/geometry.h"
#include "platform/visual.h"

namespace bonbon {

enum class Ease { Linear, InSine, OutSine, InOutSine };

// The eased fraction for a linear fraction t in 0..1.
float applyEase(Ease ease, float t);

class Tweens;
struct Tween;

// Settings of one tween, chained after it is made: tweens.move(v, p, 0.25f).ease(...).
class TweenHandle {
  public:
    TweenHandle& delay(float seconds);
    TweenHandle& ease(Ease e);
    TweenHandle& onComplete(std::function<void()> callback);
    // Plays `count` times in all (-1: for ever); each loop starts again from the start value.
    TweenHandle& loops(int count);
    // A Wait that completes when the tween ends (after its callback), for timed routines to
    // await; an ended tween gives a completed Wait.
    Wait completion();
    // Ends the tween now, at its end value when `complete`, running the callback then.
    void kill(bool complete = false);
    bool active() const;

  private:
    friend class Tweens;
    friend class Sequence;
    TweenHandle(Tweens* owner, std::size_t slot, std::uint64_t id)
        : owner_(owner), slot_(slot), id_(id) {}
    Tween* get() const;
    Tweens* owner_;
    std::size_t slot_;
    std::uint64_t id_;
};

// Tweens that play one after another (append), alongside the last appended one (join), with
// pauses (interval) and calls (callback). A sequence is only a schedule: each step is an
// ordinary tween whose delay is its start time in the sequence.
class Sequence {
  public:
    explicit Sequence(Tweens& owner, float startDelay = 0) : owner_(&owner), cursor_(startDelay) {}
    Sequence& append(TweenHandle tween);
    Sequence& join(TweenHandle tween);
    Sequence& interval(float seconds);
    Sequence& callback(std::function<void()> fn);
    // Seconds from the sequence's start to its end.
    float duration() const { return cursor_; }

  private:
    float length(TweenHandle& t) const;
    Tweens* owner_;
    float cursor_ = 0;
    float lastStart_ = 0;
};

class Tweens {
  public:
    Tweens();
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Local position to `to`.
    TweenHandle move(Visual& v, Vec3 to, float duration);
    TweenHandle scale(Visual& v, Vec2 to, float duration);
    // Alpha of the visual's colour (its subtree fades with it).
    TweenHandle fade(Visual& v, float alpha, float duration);
    // Rotation to `degrees`.
    TweenHandle rotate(Visual& v, float degrees, float duration);
    // Shakes around the values at the start: `vibrato` changes of direction per second,
    // `randomness` degrees of spread for each change; fades the strength out when asked.
    // Ends on the start values.
    TweenHandle shakePosition(Visual& v, float duration, Vec3 strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
    TweenHandle shakeRotation(Visual& v, float duration, Vec3 strength, int vibrato = 10,
                              float randomness = 90, bool fadeOut = true);
    TweenHandle shakeScale(Visual& v, float duration, Vec3 strength, int vibrato = 10,
                           float randomness = 90, bool fadeOut = true);
    // Any float from `from` to `to`, handed to `setter` each frame.
    TweenHandle value(float from, float to, float duration, std::function<void(float)> setter);
    // Only waits (a call after a delay in frame time).
    TweenHandle wait(float duration);
    Sequence sequence(float startDelay = 0) { return Sequence(*this, startDelay); }

    // Advances every tween by dt seconds of game time.
    void update(double dt);
    // Ends the tweens of `v` (not of its children): at their end values when `complete`.
    void kill(const Visual& v, bool complete = false);
    void killAll();
    std::size_t active() const { return live_.size(); }

  private:
    friend class TweenHandle;
    friend class Sequence;
    TweenHandle make(Tween t);
    Tween* at(std::size_t slot) { return slots_[slot].get(); }
    void finish(Tween& t, bool writeEnd);
    // Drops ended tweens from the live list (not while update runs).
    void compact();

    std::vector<std::unique_ptr<Tween>> slots_;
    std::vector<std::size_t> free_;
    std::vector<std::size_t> live_;  // in creation order
    std::vector<std::size_t> scratch_;
    std::uint64_t nextId_ = 1;
    std::uint32_t shakeSeed_ = 0x9e3779b9u;
    bool updating_ = false;
    bool killing_ = false;
    std::vector<std::size_t> killScratch_;
};

}  // namespace bonbon
