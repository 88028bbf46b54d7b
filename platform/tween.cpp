/*
 * Runs timed changes of visuals, floats and plain waits from one pool of slots. `make` fills a
 * slot and lists it in `live_`; handles find the tween again by slot and id, and a sequence merely
 * adds start times to delays. `update` adds the frame time, has `valueAt` turn it into a value and
 * writes that to the visual or setter. Ending a tween only clears `alive`; `compact` returns the
 * slot to `free_` later, once `update` has finished its walk.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>

namespace bonbon {
namespace {

// Frame times add up with rounding errors; a tween this close to its end has ended.
constexpr double kTimeEpsilon = 1e-6;
constexpr float kPi = 3.14159265358979f;

enum class TweenKind {
    Move,
    Scale,
    Fade,
    Rotate,
    ShakePosition,
    ShakeRotation,
    ShakeScale,
    Value,
    Wait
};

bool isShake(TweenKind k) {
    return k == TweenKind::ShakePosition || k == TweenKind::ShakeRotation ||
           k == TweenKind::ShakeScale;
}

// Scrambles the bits so that neighbouring inputs give unrelated results. Zero maps to zero, so the
// shake seeds add one before mixing.
std::uint32_t mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

}  // namespace

// One record for all kinds: `from` and `to` hold a scale in x and y, but an alpha, an angle or a
// plain float in x alone, so one interpolation serves them all.
struct Tween {
    std::uint64_t id = 0;
    bool alive = false;
    TweenKind kind = TweenKind::Wait;
    bool hasTarget = false;
    VisualRef target;
    Vec3 from;
    Vec3 to;
    double duration = 0;
    double delay = 0;
    double elapsed = 0;
    Ease ease = Ease::Linear;
    int loops = 1;
    int loopsDone = 0;
    bool started = false;
    std::function<void()> onComplete;
    std::function<void(float)> setter;
    Vec3 strength;
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
    std::uint32_t seed = 0;
};

// At t = 0.5 InSine gives about 0.29, OutSine 0.71 and InOutSine 0.5.
float applyEase(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
    }
    return t;
}

namespace {

Vec3 readValue(const Tween& t, const Visual& v) {
    switch (t.kind) {
        case TweenKind::Move:
        case TweenKind::ShakePosition:
            return v.localPosition();
        case TweenKind::Scale:
        case TweenKind::ShakeScale:
            return {v.scale().x, v.scale().y, 0};
        case TweenKind::Fade:
            return {v.alpha(), 0, 0};
        case TweenKind::Rotate:
        case TweenKind::ShakeRotation:
            return {v.rotation(), 0, 0};
        default:
            return {};
    }
}

void writeValue(const Tween& t, Visual& v, Vec3 value) {
    switch (t.kind) {
        case TweenKind::Move:
        case TweenKind::ShakePosition:
            v.setLocalPosition(value);
            break;
        case TweenKind::Scale:
        case TweenKind::ShakeScale:
            v.setScale({value.x, value.y});
            break;
        case TweenKind::Fade:
            v.setAlpha(value.x);
            break;
        case TweenKind::Rotate:
        case TweenKind::ShakeRotation:
            v.setRotation(value.x);
            break;
        default:
            break;
    }
}

// Offset of shake point k of n: a direction turned about half a circle from the last one,
// spread by the randomness, its strength fading towards the end when asked. The last is 0.
Vec3 shakeOffset(const Tween& t, int k, int n) {
    if (k < 0 || k >= n - 1) {
        return {};
    }
    // The hash, scaled to 0..1, becomes -randomness..randomness degrees: with 90, point 1 lies
    // between 90 and 270 degrees. The same seed and k give the same angle, so `valueAt` can
    // recompute a point instead of storing it.
    float spread =
        (static_cast<float>(mix(t.seed + static_cast<std::uint32_t>(k))) / 4294967295.0f - 0.5f) *
        2 * t.randomness;
    float angle = (static_cast<float>(k) * 180.0f + spread) * kPi / 180.0f;
    float decay = t.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(n) : 1.0f;
    float c = std::cos(angle);
    float s = std::sin(angle);
    // A rotation is a single angle, so only the z strength counts and the result goes in x.
    if (t.kind == TweenKind::ShakeRotation) {
        return {t.strength.z * c * decay, 0, 0};
    }
    return {t.strength.x * c * decay, t.strength.y * s * decay, 0};
}

Vec3 valueAt(const Tween& t, float linear) {
    if (isShake(t.kind)) {
        // At 10 changes a second, 0.5 s gives n = 5. With n = 1 the only point would be the end,
        // which has no offset, and nothing would move.
        int n = std::max(2, static_cast<int>(std::lround(t.vibrato * t.duration)));
        float pos = linear * static_cast<float>(n);
        // With n = 5, linear 0.5 gives pos 2.5, halfway from point 1 to point 2. At linear 1 the
        // limit keeps k at 4 with f = 1, which is the zero end point.
        int k = std::min(n - 1, static_cast<int>(pos));
        float f = pos - static_cast<float>(k);
        Vec3 a = shakeOffset(t, k - 1, n);
        Vec3 b = shakeOffset(t, k, n);
        return t.from + a + (b - a) * f;
    }
    float e = applyEase(t.ease, linear);
    return t.from + (t.to - t.from) * e;
}

}  // namespace

// ---- TweenHandle

Tween* TweenHandle::get() const {
    // Slots are reused but ids are not, so a handle kept past its tween's end gets null and its
    // setters do nothing. `owner_` is a raw pointer: a handle must not be used after its Tweens is
    // gone.
    if (owner_ == nullptr || slot_ >= owner_->slots_.size()) {
        return nullptr;
    }
    Tween* t = owner_->slots_[slot_].get();
    return t->id == id_ && t->alive ? t : nullptr;
}

TweenHandle& TweenHandle::delay(float seconds) {
    if (Tween* t = get()) {
        t->delay = std::max(0.0f, seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::ease(Ease e) {
    if (Tween* t = get()) {
        t->ease = e;
    }
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    if (Tween* t = get()) {
        t->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::loops(int count) {
    if (Tween* t = get()) {
        t->loops = count == 0 ? 1 : count;
    }
    return *this;
}

Wait TweenHandle::completion() {
    Tween* t = get();
    if (t == nullptr) {
        return Wait::completed();
    }
    Wait wait = Wait::pending();
    // Wraps the callback set so far. There is room for one callback only, so call `onComplete`
    // before this; a later call would replace the wrapper and the Wait would not complete.
    t->onComplete = [previous = std::move(t->onComplete), wait]() mutable {
        if (previous) {
            previous();
        }
        wait.complete();
    };
    return wait;
}

void TweenHandle::kill(bool complete) {
    if (Tween* t = get()) {
        owner_->finish(*t, complete);
        owner_->compact();
    }
}

bool TweenHandle::active() const {
    return get() != nullptr;
}

// ---- Sequence

float Sequence::length(TweenHandle& t) const {
    Tween* tw = t.get();
    if (tw == nullptr) {
        return 0;
    }
    // An endless tween counts as one play. Loops do not repeat the delay: delay 0.1, duration 0.25
    // and 3 loops give 0.85 s.
    return static_cast<float>(tw->delay + tw->duration * std::max(1, tw->loops));
}

Sequence& Sequence::append(TweenHandle tween) {
    if (Tween* t = tween.get()) {
        // Measured before the delay grows, or the start time would count twice. With the cursor at
        // 0.5, delay 0.1 and duration 0.25, the length is 0.35, the delay becomes 0.6 and the
        // cursor 0.85. Set delay and loops before appending, since a later `delay` overwrites the
        // start time.
        float len = length(tween);
        t->delay += cursor_;
        lastStart_ = cursor_;
        cursor_ += len;
    }
    return *this;
}

Sequence& Sequence::join(TweenHandle tween) {
    if (Tween* t = tween.get()) {
        float len = length(tween);
        t->delay += lastStart_;
        cursor_ = std::max(cursor_, lastStart_ + len);
    }
    return *this;
}

// Leaves `lastStart_` alone, so a `join` after a pause still starts with the last appended tween.
Sequence& Sequence::interval(float seconds) {
    cursor_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::callback(std::function<void()> fn) {
    // A wait of no length ends in the first update that reaches its delay. `update` goes in
    // creation order, so a step made earlier that ends in the same update does so before this call
    // runs.
    owner_->wait(0).delay(cursor_).onComplete(std::move(fn));
    return *this;
}

// ---- Tweens

Tweens::Tweens() = default;
// Defined here because destroying `slots_` needs the full Tween, which the header only declares.
Tweens::~Tweens() = default;

TweenHandle Tweens::make(Tween t) {
    std::size_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        *slots_[slot] = std::move(t);
    } else {
        slot = slots_.size();
        slots_.push_back(std::make_unique<Tween>(std::move(t)));
    }
    // Set after the move, which overwrites the whole slot. The new id cuts off handles to the
    // slot's former tween.
    Tween& stored = *slots_[slot];
    stored.id = nextId_++;
    stored.alive = true;
    live_.push_back(slot);
    return TweenHandle(this, slot, stored.id);
}

TweenHandle Tweens::move(Visual& v, Vec3 to, float duration) {
    Tween t;
    t.kind = TweenKind::Move;
    t.hasTarget = true;
    t.target = v.ref();
    t.to = to;
    t.duration = duration;
    return make(std::move(t));
}

TweenHandle Tweens::scale(Visual& v, Vec2 to, float duration) {
    Tween t;
    t.kind = TweenKind::Scale;
    t.hasTarget = true;
    t.target = v.ref();
    t.to = {to.x, to.y, 0};
    t.duration = duration;
    return make(std::move(t));
}

TweenHandle Tweens::fade(Visual& v, float alpha, float duration) {
    Tween t;
    t.kind = TweenKind::Fade;
    t.hasTarget = true;
    t.target = v.ref();
    t.to = {alpha, 0, 0};
    t.duration = duration;
    return make(std::move(t));
}

TweenHandle Tweens::rotate(Visual& v, float degrees, float duration) {
    Tween t;
    t.kind = TweenKind::Rotate;
    t.hasTarget = true;
    t.target = v.ref();
    t.to = {degrees, 0, 0};
    t.duration = duration;
    return make(std::move(t));
}

namespace {
Tween shake(Visual& v, TweenKind kind, float duration, Vec3 strength, int vibrato, float randomness,
            bool fadeOut, std::uint32_t seed) {
    Tween t;
    t.kind = kind;
    t.hasTarget = true;
    t.target = v.ref();
    t.duration = duration;
    t.strength = strength;
    t.vibrato = std::max(1, vibrato);
    t.randomness = std::clamp(randomness, 0.0f, 180.0f);
    t.fadeOut = fadeOut;
    t.seed = seed;
    return t;
}
}  // namespace

TweenHandle Tweens::shakePosition(Visual& v, float duration, Vec3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    shakeSeed_ = mix(shakeSeed_ + 1);
    return make(shake(v, TweenKind::ShakePosition, duration, strength, vibrato, randomness, fadeOut,
                      shakeSeed_));
}

TweenHandle Tweens::shakeRotation(Visual& v, float duration, Vec3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    shakeSeed_ = mix(shakeSeed_ + 1);
    return make(shake(v, TweenKind::ShakeRotation, duration, strength, vibrato, randomness, fadeOut,
                      shakeSeed_));
}

TweenHandle Tweens::shakeScale(Visual& v, float duration, Vec3 strength, int vibrato,
                               float randomness, bool fadeOut) {
    shakeSeed_ = mix(shakeSeed_ + 1);
    return make(shake(v, TweenKind::ShakeScale, duration, strength, vibrato, randomness, fadeOut,
                      shakeSeed_));
}

TweenHandle Tweens::value(float from, float to, float duration, std::function<void(float)> setter) {
    Tween t;
    t.kind = TweenKind::Value;
    t.from = {from, 0, 0};
    t.to = {to, 0, 0};
    t.duration = duration;
    t.setter = std::move(setter);
    return make(std::move(t));
}

TweenHandle Tweens::wait(float duration) {
    Tween t;
    t.kind = TweenKind::Wait;
    t.duration = duration;
    return make(std::move(t));
}

// The callback runs whatever `writeEnd` says. The slot is not freed here; that is left to
// `compact`.
void Tweens::finish(Tween& t, bool writeEnd) {
    if (!t.alive) {
        return;
    }
    if (writeEnd) {
        // A tween ended during its delay has no `from` yet; without this read a shake would set
        // the visual to zero.
        if (!t.started && t.hasTarget) {
            if (Visual* v = t.target.get()) {
                t.from = readValue(t, *v);
            }
        }
        Vec3 end = isShake(t.kind) ? t.from : t.to;
        if (t.hasTarget) {
            if (Visual* v = t.target.get()) {
                writeValue(t, *v, end);
            }
        } else if (t.setter) {
            t.setter(end.x);
        }
    }
    // Marked dead, with the callback moved out, before the call: a callback that kills the same
    // tween again finds it ended and cannot run twice.
    t.alive = false;
    t.setter = nullptr;
    auto callback = std::move(t.onComplete);
    t.onComplete = nullptr;
    if (callback) {
        callback();
    }
}

void Tweens::update(double dt) {
    updating_ = true;
    // Callbacks and setters may add to `live_`, so the walk uses a copy. No slot is freed while
    // `updating_` is set, so a new tween cannot take over a slot still to be visited.
    scratch_.assign(live_.begin(), live_.end());
    for (std::size_t slot : scratch_) {
        Tween& t = *slots_[slot];
        if (!t.alive) {
            continue;
        }
        t.elapsed += dt;
        Visual* v = t.hasTarget ? t.target.get() : nullptr;
        if (t.hasTarget && v == nullptr) {
            finish(t, false);
            continue;
        }
        double local = t.elapsed - t.delay;
        if (local < -kTimeEpsilon) {
            continue;
        }
        // Read once, so later loops start from the same value and not from where the last one
        // ended.
        if (!t.started) {
            t.started = true;
            if (v != nullptr) {
                t.from = readValue(t, *v);
            }
        }
        if (t.duration <= 0 || local >= t.duration - kTimeEpsilon) {
            bool more = t.loops < 0 || t.loopsDone + 1 < t.loops;
            if (more && t.duration > 0) {
                ++t.loopsDone;
                // Carries the overshoot on: with duration 0.25 and local 0.26 the next loop starts
                // at 0.01. Adding the delay back keeps it from being waited out again. One update
                // moves on by one loop at most.
                t.elapsed = t.delay + std::max(0.0, local - t.duration);
                local = t.elapsed - t.delay;
            } else {
                finish(t, true);
                continue;
            }
        }
        Vec3 value = valueAt(t, static_cast<float>(std::clamp(local / t.duration, 0.0, 1.0)));
        if (v != nullptr) {
            writeValue(t, *v, value);
        } else if (t.setter) {
            t.setter(value.x);
        }
    }
    updating_ = false;
    compact();
}

void Tweens::compact() {
    if (updating_) {
        return;
    }
    // The predicate also frees the slot, which works because it runs once per element; freeing
    // twice would let two tweens share a slot. The others keep their creation order.
    std::erase_if(live_, [this](std::size_t slot) {
        if (slots_[slot]->alive) {
            return false;
        }
        free_.push_back(slot);
        return true;
    });
}

void Tweens::kill(const Visual& v, bool complete) {
    // Callbacks may make new tweens, so walk a copy (a kept one, unless a callback kills too).
    std::vector<std::size_t> local;
    std::vector<std::size_t>& slots = killing_ ? local : killScratch_;
    bool outer = !killing_;
    killing_ = true;
    slots.assign(live_.begin(), live_.end());
    for (std::size_t slot : slots) {
        Tween& t = *slots_[slot];
        // `alive` is checked at each step, since an earlier callback may have ended this tween.
        if (t.alive && t.hasTarget && t.target.get() == &v) {
            finish(t, complete);
        }
    }
    if (outer) {
        killing_ = false;
    }
    compact();
}

// Writes no end values and runs no callbacks, so `live_` can be walked without a copy.
void Tweens::killAll() {
    for (std::size_t slot : live_) {
        Tween& t = *slots_[slot];
        t.alive = false;
        t.onComplete = nullptr;
        t.setter = nullptr;
    }
    compact();
}

}  // namespace bonbon
