/*
 * Plays key-framed clips on a visual and its children. play, crossFade and setTrigger only choose
 * the state and set the clocks; the pose reaches the visuals when update or finish calls apply,
 * which samples each track and writes its channel. The controller with its clips is shared and
 * read-only, while the current state, clock and fade belong to each Animator.
 */
#include "platform/animator.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "platform/visual.h"

namespace bonbon {
namespace {

// Before the first key and after the last one the end values hold; a track without keys gives 0.
float sample(const AnimTrack& track, float t) {
    const auto& keys = track.keys;
    if (keys.empty()) {
        return 0;
    }
    if (t <= keys.front().time) {
        return keys.front().value;
    }
    if (t >= keys.back().time) {
        return keys.back().value;
    }
    // Finds the first key strictly later than t. The two returns above guarantee that it exists
    // and has a predecessor. Keys (0, 0) and (2, 10) at t = 0.5 give 0 + 10 * 0.5 / 2 = 2.5. Two
    // inner keys with the same time make a jump, with the later key's value holding from that
    // moment.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    float span = b.time - a.time;
    return span <= 0 ? b.value : a.value + (b.value - a.value) * (t - a.time) / span;
}

// Gives apply a starting value for a blend when the old clip has no track for the channel. Active
// and SpriteFrame are not blended, so their results do not affect a fade.
float current(const Visual& v, AnimChannel c) {
    switch (c) {
        case AnimChannel::PosX:
            return v.localPosition().x;
        case AnimChannel::PosY:
            return v.localPosition().y;
        case AnimChannel::PosZ:
            return v.localPosition().z;
        case AnimChannel::ScaleX:
            return v.scale().x;
        case AnimChannel::ScaleY:
            return v.scale().y;
        case AnimChannel::Rotation:
            return v.rotation();
        case AnimChannel::Alpha:
            return v.alpha();
        case AnimChannel::Active:
            return v.active() ? 1.0f : 0.0f;
        case AnimChannel::SpriteFrame:
            return 0;
    }
    return 0;
}

// Position and scale are set as a whole, so the components a track does not drive are read first
// and written back unchanged.
void write(Visual& v, const AnimTrack& track, float value) {
    Vec3 p = v.localPosition();
    Vec2 s = v.scale();
    switch (track.channel) {
        case AnimChannel::PosX:
            v.setLocalPosition({value, p.y, p.z});
            break;
        case AnimChannel::PosY:
            v.setLocalPosition({p.x, value, p.z});
            break;
        case AnimChannel::PosZ:
            v.setLocalPosition({p.x, p.y, value});
            break;
        case AnimChannel::ScaleX:
            v.setScale({value, s.y});
            break;
        case AnimChannel::ScaleY:
            v.setScale({s.x, value});
            break;
        case AnimChannel::Rotation:
            v.setRotation(value);
            break;
        case AnimChannel::Alpha:
            v.setAlpha(value);
            break;
        case AnimChannel::Active:
            // Keys are interpolated linearly, so between a 0 key and a 1 key the visual switches
            // halfway.
            v.setActive(value >= 0.5f);
            break;
        case AnimChannel::SpriteFrame:
            if (!track.frames.empty()) {
                // With three frames, 1.9 picks frame 1 and 7 is held at frame 2. The clamp comes
                // before the cast because a negative value has no valid unsigned index.
                auto i = static_cast<std::size_t>(
                    std::clamp(value, 0.0f, static_cast<float>(track.frames.size() - 1)));
                v.setSprite(track.frames[i]);
            }
            break;
    }
}

}  // namespace

// The first clip with the name wins; nullptr means there is none, or that the name is unknown.
const AnimClip* AnimatorController::clip(std::string_view name) const {
    for (const auto& c : clips) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    reset();
}

// Only the player's own state changes here; the visual keeps its old pose until the next update.
void Animator::reset() {
    state_ = controller_ ? controller_->defaultState : std::string();
    time_ = 0;
    playing_ = true;
    fromState_.clear();
    fade_ = fadeElapsed_ = 0;
}

// An unknown state leaves the running clip, its clock and any fade untouched. A known one ends a
// running fade and resumes a stopped player; 0.5 of a 2 second clip starts at 1 second.
void Animator::play(std::string_view state, float normalizedTime) {
    const AnimClip* c = controller_ ? controller_->clip(state) : nullptr;
    if (c == nullptr) {
        log::error("no animation state {0}", state);
        return;
    }
    state_ = std::string(state);
    time_ = std::clamp(normalizedTime, 0.0f, 1.0f) * c->length;
    playing_ = true;
    fromState_.clear();
    fade_ = 0;
}

void Animator::crossFade(std::string_view state, float fadeSeconds) {
    // Copied before play, which overwrites both the state and the clock.
    std::string from = state_;
    float fromTime = time_;
    play(state, 0);
    // The state differs from the requested one if play refused it, and then no fade may start.
    // Fading to the current state just restarts it. A fade begun during another takes the current
    // state's clip as its source and drops the older one.
    if (state_ == state && fadeSeconds > 0 && !from.empty() && from != state) {
        fromState_ = from;
        fromTime_ = fromTime;
        fade_ = fadeSeconds;
        fadeElapsed_ = 0;
    }
}

void Animator::setTrigger(std::string_view trigger) {
    if (!controller_) {
        return;
    }
    // Order in the list decides: a transition from any state placed before a specific one hides
    // it. A trigger that matches nothing is dropped, not kept for later.
    for (const auto& t : controller_->transitions) {
        if (t.trigger == trigger && (t.from.empty() || t.from == state_)) {
            crossFade(t.to, t.fade);
            return;
        }
    }
}

// Writes the end pose at once, without waiting for update, and drops any fade. With playing_ off,
// update neither moves the clock nor enters the clip's next state.
void Animator::finish(Visual& owner) {
    const AnimClip* c = controller_ ? controller_->clip(state_) : nullptr;
    if (c == nullptr) {
        return;
    }
    time_ = c->length;
    fromState_.clear();
    fade_ = 0;
    apply(owner, *c, time_, nullptr, 0, 1);
    playing_ = false;
}

float Animator::clipLength(std::string_view name, std::string_view animatorName) const {
    const AnimClip* c = controller_ ? controller_->clip(name) : nullptr;
    if (c == nullptr) {
        log::info("no find clip {0} in animator {1}", name, animatorName);
        return 0;
    }
    return c->length;
}

// Writes the clip's pose at t; while a cross-fade runs, blends from the old clip's pose.
void Animator::apply(Visual& owner, const AnimClip& clip, float t, const AnimClip* from,
                     float fromT, float blend) {
    // A path that finds no visual is skipped. Channels that only the old clip drives are not
    // written, so they keep their last values.
    for (const auto& track : clip.tracks) {
        Visual* target = track.path.empty() ? &owner : owner.find(track.path);
        if (target == nullptr) {
            continue;
        }
        float value = sample(track, t);
        // On/off states and frame choices have no useful in-between value, so they switch to the
        // new clip at once.
        if (from != nullptr && blend < 1 && track.channel != AnimChannel::Active &&
            track.channel != AnimChannel::SpriteFrame) {
            // Used as the start only when the old clip has no track for the same path and channel.
            // From 0 to 10, a blend of 0.25 gives 2.5.
            float old = current(*target, track.channel);
            for (const auto& ft : from->tracks) {
                if (ft.path == track.path && ft.channel == track.channel) {
                    old = sample(ft, fromT);
                }
            }
            value = old + (value - old) * blend;
        }
        write(*target, track, value);
    }
}

void Animator::update(Visual& owner, float dt) {
    if (!playing_ || !controller_) {
        return;
    }
    const AnimClip* c = controller_->clip(state_);
    if (c == nullptr) {
        return;
    }
    time_ += dt;
    if (time_ >= c->length) {
        if (c->loop && c->length > 0) {
            // Keeps the overshoot so the loop does not drift: at length 2, a clock of 2.2 goes on
            // from 0.2.
            time_ = std::fmod(time_, c->length);
        } else if (!c->next.empty() && controller_->clip(c->next) != nullptr) {
            // The end pose is written before the state changes, so channels the next clip does not
            // drive are left at their final values. The next clip's first pose follows at the next
            // update, without the leftover time.
            apply(owner, *c, c->length, nullptr, 0, 1);
            play(c->next, 0);
            return;
        } else {
            time_ = c->length;
        }
    }
    const AnimClip* from = nullptr;
    float blend = 1;
    if (fade_ > 0) {
        fadeElapsed_ += dt;
        // The old clip keeps running while it fades out; past its last key it holds that key's
        // value.
        fromTime_ += dt;
        blend = std::min(1.0f, fadeElapsed_ / fade_);
        from = controller_->clip(fromState_);
        if (blend >= 1) {
            fade_ = 0;
            fromState_.clear();
        }
    }
    apply(owner, *c, time_, from, fromTime_, blend);
}

}  // namespace bonbon
