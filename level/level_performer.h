// The board view as the level rules see it: the engine's presentation interface plus what the
// level controller and its states ask of the view (the swap animation, hints and selection,
// shuffle and gate displays, the cake and pepper explosions) and the conversion of a world
// point into a cell. Implemented by the game's board view and by the headless presenters.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "base/routine.h"
#include "base/vector2int.h"
#include "base/vector3.h"
#include "engine/m3_performer.h"

namespace bonbon {

struct Element;
struct Grid;

class LevelPerformer : public M3Performer {
  public:
    // Animates the exchange of two pieces (and, with `back`, their return); when the animation
    // ends the view raises `switchDone`, exactly once.
    virtual void swapElement(Element* e1, Element* e2, bool back) = 0;
    // The callback of the running swap animation (stored by the swap state).
    std::function<void()> switchDone;

    // Builds the board's visuals from the current board.
    virtual void initLevel() = 0;
    // A visual for a piece the level rules put into a cell; stored in `e.visual`.
    virtual void createAndLayoutElement(Element* e) = 0;
    // Gives a piece's visual back (the piece is being destroyed).
    virtual void releaseVisual(VisualHandle visual) = 0;
    // Takes a piece's visual off the board now.
    virtual void removeElement(Element* e) = 0;
    // A special piece of `type` was created by the level rules.
    virtual void specCreated(int type) = 0;
    // Redraws the gate marks.
    virtual void updateMaskGate() = 0;

    // ---- sub-logic displays ----
    // The grow-in of a chocolate piece that has just spread into its cell.
    virtual void appear(Element* e) = 0;
    // Shows a pepper's countdown.
    virtual void updatePepperCount(Element* pepper) = 0;
    // A chameleon has taken its other colour.
    virtual void chameleonChangeColor(Element* e) = 0;

    // ---- hints and selection ----
    virtual void tipSelect(Grid* grid) = 0;
    virtual void untipSelect() = 0;
    // Plays the hint on the pieces of the possible move.
    virtual void tipSwap(const std::vector<Element*>& possibleMove) = 0;
    virtual void stopTipSwitch(const std::vector<Element*>& possibleMove) = 0;
    // Tap feedback on a piece.
    virtual void pointerUp(Element* e) = 0;

    // ---- praise, shuffle, explosions ----
    virtual void enco(int combo) = 0;
    virtual void encoShuffle() = 0;
    // The bonus phase's announcement.
    virtual void encoBonus() = 0;
    // An ordinary piece turning into a line piece in the bonus phase.
    virtual void bonusSpec(Element* e) = 0;
    virtual void shuffleColor(Element* e) = 0;
    // The cake bomb's sequence; the level goes on when the wait completes.
    virtual Wait cakeBomb(const std::array<Element*, 4>& cakes) = 0;
    virtual void pepperBomb(Element* pepper) = 0;

    // ---- gates ----
    virtual void startMoveGate(Element* e) = 0;
    virtual void stopMoveGate(Element* e) = 0;
    // Slides a visual from `from` to `to` over `seconds`, eased in and out.
    virtual void slideVisual(VisualHandle visual, Vector3 from, Vector3 to, float seconds) = 0;

    // The cell (column, row) under a world point; coordinates of no cell outside the board.
    virtual Vector2Int worldPointToGrid(Vector3 world) const = 0;
};

}  // namespace bonbon
