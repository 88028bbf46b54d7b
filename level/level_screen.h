// The parts of the level screen that the level rules talk to besides the board view: the
// HUD, the dialog stack's global touch gate, the touch readings, the level screen's routine
// scheduler and the platform's random source. The level controller holds them for its run;
// it owns none of them.
#pragma once

#include <string>
#include <vector>

#include "level/level_input.h"

namespace bonbon {

class PlatformRandom;
class Scheduler;
class UILevelDelegate;

// The in-level heads-up display: what the level rules drive (the pure operations) and what the
// board view shows on it (the others, which a display that draws nothing may ignore).
class LevelHud {
  public:
    virtual ~LevelHud() = default;

    // Registers the receiver of the pause and prop buttons.
    virtual void setDelegate(UILevelDelegate* d) = 0;
    // The goal counters changed.
    virtual void updateTargetCollect(const std::vector<int>& now,
                                     const std::vector<int>& total) = 0;
    // Shows the tip of the armed prop `index`.
    virtual void propTipOn(int index) = 0;
    // Hides the prop tip.
    virtual void propTipOff() = 0;
    // Shows how many uses of prop `index` are left.
    virtual void setPropCount(int index, int count) = 0;
    // Shows prop `index` open or locked.
    virtual void setPropOpen(int index, bool open) = 0;

    // ---- fed by the board view ----
    // Level start: score 0, bar empty, star marks closed, tips and banner hidden.
    virtual void reset() {}
    virtual void setScore(int /*v*/) {}
    // The level's three star scores: places the star marks on the bar.
    virtual void setStarScores(const std::vector<int>& /*scores*/) {}
    // 1: the time layout; otherwise the moves layout.
    virtual void setMode(int /*time*/) {}
    virtual void setLastMove(int /*v*/) {}
    // Seconds left, shown as minutes and seconds.
    virtual void setTime(int /*countdown*/) {}
    // The score goal of the score modes.
    virtual void initTargetScore(int /*count*/) {}
    // The goal slots of the collection modes: totals, icons by sprite name, icon scale.
    virtual void initTargetCollect(const std::vector<int>& /*nums*/,
                                   const std::vector<std::string>& /*icons*/, float /*scale*/) {}
    virtual void setLevelName(const std::string& /*name*/) {}
    // The praise banner `sprite` (a sprite name) for 1.3 s.
    virtual void enco(const std::string& /*sprite*/) {}
};

// The dialog stack's switch that lets touches through or swallows them all.
class TouchGate {
  public:
    virtual ~TouchGate() = default;
    virtual void enableTouch(bool v) = 0;
};

struct LevelScreen {
    Scheduler* scheduler = nullptr;    // the level's timed steps (required)
    PlatformRandom* random = nullptr;  // the engine's unseeded source (required)
    LevelInput* input = nullptr;       // touch readings (required for play)
    LevelHud* hud = nullptr;           // optional
    TouchGate* touchGate = nullptr;    // optional
};

}  // namespace bonbon
