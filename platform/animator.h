// Animation players: a visual's clips addressed by state name ("idle", "appear", "breath",
// "click", "bomb", "Close"…), triggers that move to a state ("out", "shake", "open",
// "Pressed"), cross-fades between states. Clips animate the player's own visual and its
// children (by path) through key-framed channels.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sprite_atlas.h"

namespace bonbon {

class Visual;

enum class AnimChannel { PosX, PosY, PosZ, ScaleX, ScaleY, Rotation, Alpha, Active, SpriteFrame };

struct Keyframe {
    float time = 0;
    float value = 0;
};

// One animated value of one visual of the tree ("" is the player's own visual).
struct AnimTrack {
    std::string path;
    AnimChannel channel = AnimChannel::PosX;
    std::vector<Keyframe> keys;         // sorted by time; linear between keys
    std::vector<const Sprite*> frames;  // SpriteFrame: the value picks one (rounded down)
};

struct AnimClip {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::string next;  // state entered when a non-looping clip ends ("" stays on the last pose)
    std::vector<AnimTrack> tracks;
};

// A trigger moves to `to` from `from` ("" = from any state).
struct AnimTransition {
    std::string trigger;
    std::string from;
    std::string to;
    float fade = 0;
};

// The states and transitions of a kind of visual, shared by every instance.
struct AnimatorController {
    std::vector<AnimClip> clips;
    std::vector<AnimTransition> transitions;
    std::string defaultState;

    const AnimClip* clip(std::string_view name) const;
};

class Animator {
  public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Enters `state` at `normalizedTime` (0..1 of its clip) at once. Unknown states are logged.
    void play(std::string_view state, float normalizedTime = 0);
    // Enters `state`, blending from the current pose over `fadeSeconds` (0: at once).
    void crossFade(std::string_view state, float fadeSeconds);
    // Fires a trigger: takes the first transition it names whose source is the current state.
    void setTrigger(std::string_view trigger);
    // Jumps the running clip to its end pose (a looping clip to its last frame) and holds it.
    void finish(Visual& owner);
    // Freezes the player where it is until the next play or cross-fade.
    void stop() { playing_ = false; }
    // Back to the default state at time 0.
    void reset();

    // Length of the named clip in seconds, or 0 with "no find clip {0} in animator {1}" logged.
    float clipLength(std::string_view name, std::string_view animatorName) const;
    const std::string& state() const { return state_; }
    float time() const { return time_; }
    bool playing() const { return playing_; }

    // Advances the clock by dt and writes the pose into `owner` and its children.
    void update(Visual& owner, float dt);

  private:
    void apply(Visual& owner, const AnimClip& clip, float t, const AnimClip* from, float fromT,
               float blend);

    std::shared_ptr<const AnimatorController> controller_;
    std::string state_;
    float time_ = 0;
    bool playing_ = true;
    std::string fromState_;
    float fromTime_ = 0;
    float fade_ = 0;
    float fadeElapsed_ = 0;
};

}  // namespace bonbon
