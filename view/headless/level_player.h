// Plays a level headless the way the game does: a frame loop of 1/60 s (touch events, the
// level's tick, then its routines), moves fed through the idle state's touch handlers by a
// scripted finger, props armed through the HUD's prop button, and the launch's stand-in for
// the game controller (props and boosters by level number). Used by `bonbon-lab` (play, text,
// autoplay, validate, bench), the bot, the benchmarks and the tests.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "base/platform_random.h"
#include "base/routine.h"
#include "game/level_launch.h"
#include "level/level_logic.h"
#include "level/level_state_idle.h"
#include "level/play_move.h"
#include "view/headless/headless_input.h"
#include "view/headless/headless_presenter.h"

namespace bonbon {

// Seconds of one headless frame.
inline constexpr float kPlayFrame = 1.0f / 60.0f;
// Frames a drag takes from the start cell's centre to the neighbour's.
inline constexpr int kDragFrames = 4;
// Frames the level may take to become idle again before the run gives up (ten minutes).
inline constexpr int kSettleFrameCap = 60 * 600;
// The longest thinking time `play --think` takes, in seconds (a minute per move).
inline constexpr double kMaxThinkSeconds = 60.0;

// Whole headless frames in `seconds` of thinking (rounded to the nearest frame).
int thinkFrames(double seconds);

// A thinking time as `--think` takes it: a decimal number of seconds from 0 to
// kMaxThinkSeconds, or nothing.
std::optional<double> parseThinkSeconds(std::string_view s);

class LevelPlayer {
  public:
    // A player for levels played as level `asLevel`, the rules' platform source seeded with
    // `seed`.
    LevelPlayer(PresenterTiming timing, std::uint32_t seed, int asLevel);

    // Starts a fresh copy of the launched level (a restart is another start); false (with the
    // message logged) when its board cannot be built.
    bool start(const LaunchedLevel& level, std::array<bool, SpecKindCount> specs = {});
    // Starts the description `meta`, which the caller keeps for the run.
    bool start(LevelMeta* meta, std::array<bool, SpecKindCount> specs = {});

    // One frame: the level, then its routines.
    void frame();

    bool over() const { return logic.ctx.state == LevelStateID::None; }
    // The level waits in a state that has no object (it cannot go on).
    bool stuck() const { return !over() && logic.state(logic.ctx.state) == nullptr; }

    // Frames until the level is idle or over (or cannot go on); false at the frame cap.
    // With `stopAtOutcome`, also as soon as the level is won or lost.
    bool settle();

    // The player thinks before a move: `frames` idle frames in which the clock runs and
    // nothing is touched. Stops early once the level leaves the idle state (a timed level
    // runs out of time).
    void think(int frames);

    // Plays one move from `Idle`; true when the level took it (the board changed).
    bool play(const PlayMove& m);

    // The first swap the engine would take, rows from the bottom, each cell with its right
    // then its upper neighbour: the move of the benchmarks' scripted player. False when none.
    bool firstSwap(PlayMove& move);

    LevelContext& ctx() { return logic.ctx; }

    Scheduler scheduler;
    StdPlatformRandom random;
    HeadlessInput input;
    LaunchDelegate dele;
    LevelLogic logic;
    HeadlessPresenter presenter;
    long frames = 0;
    // Settling stops at the outcome: a look-ahead that only needs to know how a level ends
    // skips the bonus phase of a win and the end's animation.
    bool stopAtOutcome = false;

  private:
    ScreenPoint centre(Vector2Int cell) const;
    // A tap: down on the cell's centre, a frame, up.
    void touch(LevelStateIdle& idle, Vector2Int cell);
    // A drag: down on the start cell's centre, the finger over to the neighbour's centre in
    // a few frames, up.
    void drag(LevelStateIdle& idle, Vector2Int from, Vector2Int to);

    LevelMeta meta_;
    std::vector<Element*> swapScratch_;
    bool sawSlashing_ = false;
};

}  // namespace bonbon
