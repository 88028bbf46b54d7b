// The calm board waiting for the player: touches become a swap of two neighbours (a drag
// out of the cell, or a flick released inside it), an armed hammer or cross acts on the
// touched cell, a hint appears after a second without input, and the timed mode's clock is
// watched. The touch handlers are called for every board touch, in every state; each one
// acts only while the level is `Idle`.
#pragma once

#include "base/vector2int.h"
#include "base/vector3.h"
#include "level/level_input.h"
#include "level/level_state.h"

namespace bonbon {

// World units per second: a flick's least speed, about two cells per second.
constexpr float FlickSpeedThreshold = 2.0f;

class LevelStateIdle final : public LevelState {
  public:
    void tick(float delta) override;
    void reset() override;
    void begin() override;

    // ---- board touches ----
    void onTouchDown(ScreenPoint screen);
    void onTouchUp(ScreenPoint screen);
    void onTouchLeave();

    Vector2Int touchStartGrid;
    Vector2Int touchEndGrid;
    Vector2Int touchMoveGrid;
    Vector3 touchStartPosition;
    Vector3 touchMovePosition;
    bool checkSwitchGrid = false;
    static constexpr float TipDelay = 1.0f;
    float tipCountdown = 0.0f;
    Vector3 touchMoveSpeed;  // world units per second (x, y)
    float speedThold = FlickSpeedThreshold;

  private:
    void touchDownGrid(Grid* cell);
    void propLineLine(Grid* cell);
    void updateSwiping();
    void handleTouchMove();
    void adjustMoveGrid();
    bool checkSpeed();
    void touchUpGrid(Vector2Int pos);
    // Starts the swap of the start cell's piece with the movable piece at `target`; false when
    // there is none.
    bool startSwap(Vector2Int target);
};

}  // namespace bonbon
