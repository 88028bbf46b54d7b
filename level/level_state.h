// The states of one level (`LevelStateID`). Each state is one object, created once by the
// level controller and reused; `begin` runs on every entry, `tick` every frame while it is
// current (only `Slashing` and `Bonus` tick the engine). `Idle` is level_state_idle.h.
#pragma once

#include <array>
#include <vector>

#include "base/routine.h"

namespace bonbon {

struct Element;
struct Grid;
class LevelContext;
class LevelLogic;
class LevelPerformer;
class M3Core;
class M3Rule;

// Seconds of the level-start announcement before the first cascade.
constexpr double ShowTargetSeconds = 0.4;
// Seconds of a gate's slide, and the wait before the carried pieces land.
constexpr float GateSlideSeconds = 0.5f;
constexpr double GateMoveWaitSeconds = 0.6;
// Seconds between the columns of the shuffle display.
constexpr double ShuffleColumnSeconds = 0.064;
// Seconds from a pepper's burst to the report of the `Bomb` end.
constexpr double BombOverSeconds = 1.0;
// The bonus phase: its announcement, the pause after each move turned into a line piece and
// after the last one, the points of each such move and the delay of their pop-up.
constexpr double BonusShowSeconds = 1.0;
constexpr double BonusSpecSeconds = 0.2;
constexpr double BonusSpecsDoneSeconds = 0.5;
constexpr int BonusMoveScore = 3000;
constexpr float BonusScoreDelay = 0.35f;

class LevelState {
  public:
    virtual ~LevelState() = default;

    // ---- operations, in slot order ----
    virtual void init() {}
    virtual void tick(float) {}
    virtual void reset() {}
    virtual void begin() {}

    LevelContext& ctx() const;
    M3Rule& rule() const;
    LevelPerformer& performer() const;
    M3Core& m3() const;

    LevelLogic* common = nullptr;
};

// Builds the board, seeds the generators, places ingredients and boosters, then hands over
// to the first cascade after the announcement.
class LevelStateInit final : public LevelState {
  public:
    void begin() override;

    std::vector<int> useSpecType;        // the boosters being placed
    std::vector<Element*> gridsForRand;  // candidate pieces

  private:
    void initRand();
    void initGridsContent();
    void joinCakes();
    void initIngredient();
    void initTarget();
    void initSpec();
    Routine showTarget();
};

// Plays the swap, then accepts it (free swap, special pair, match) or plays it back.
class LevelStateSwap final : public LevelState {
  public:
    void init() override {}
    void begin() override;

    std::vector<Element*> matchTest;

  private:
    void onSwitchDone();
    void onSwitchBackDone();
    bool hasMatch();
};

// Ticks the engine until the board is calm.
class LevelStateSlash final : public LevelState {
  public:
    void tick(float delta) override;
    void begin() override;
};

// The board is calm: end check, once-per-move rules, gate moves, then the next state.
class LevelStateSlashDone final : public LevelState {
  public:
    void reset() override { lastBeginRound = 0; }
    void begin() override;

    int lastBeginRound = 0;        // the move count at which the once-per-move rules ran
    std::vector<Element*> moving;  // pieces carried by gates

  private:
    void moveGate();
    Routine waitMoveDone(double seconds);
};

// Recolours a board without moves, or ends the level when that fails.
class LevelStateShuffle final : public LevelState {
  public:
    void begin() override;

  private:
    Routine shuffleColor(std::vector<Element*> list);
};

// Reports the end (after the pepper's burst for `Bomb`) or starts the bonus phase.
class LevelStateOver final : public LevelState {
  public:
    void begin() override;

  private:
    void toOver();
    Routine toOverAfter(double seconds);
};

// A won level's bonus phase: the moves left become line pieces, then every special on the
// board fires, one per frame in random order, until the board is calm and none is left.
class LevelStateBonus final : public LevelState {
  public:
    void reset() override;
    void begin() override;
    void tick(float delta) override;

    bool preparing = true;      // announcement and conversion running; the engine waits
    std::vector<Grid*> toTrig;  // cells of the batch being fired

  private:
    Routine showBonus();
    Routine genSpecs();
    Routine trigSpecDelay();

    std::vector<Element*> candidates_;  // the ordinary pieces on the board
    std::vector<Element*> chosen_;      // the ones that become line pieces, in turn order
};

}  // namespace bonbon
