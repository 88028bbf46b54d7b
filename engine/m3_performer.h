// What the board engine tells the presentation (implemented by the board view and by the
// headless presenters). Every operation returns at once; the engine waits only on the `Wait`s
// that `fishEmit`, `deluxEmit` and `deluxDelux` return. Operations in slot order, then the
// placement of visuals, which the engine calls every tick for every moving piece.
#pragma once

#include <vector>

#include "base/routine.h"
#include "base/vector2int.h"
#include "base/vector3.h"
#include "engine/visual_handle.h"

namespace bonbon {

struct Element;
struct Grid;
class M3Sound;

class M3Performer {
  public:
    virtual ~M3Performer() = default;

    // 0. A fish flies from `start` to `end`; its hit happens when the wait completes.
    virtual Wait fishEmit(Grid* start, Grid* end) = 0;
    // 1. `e` starts to move.
    virtual void startMove(Element* e) = 0;
    // 2. The visual of a new piece from a spawner; the engine stores it in `e.visual`.
    virtual VisualHandle createElement(Element* e) = 0;
    // 3. Drops the portal shadow of `e` (clears `e.shadow`).
    virtual void removeShadow(Element* e) = 0;
    // 4. Creates the portal shadow of `e` and stores it in `e.shadow`.
    virtual void createShadow(Element* e) = 0;
    // 5. Redraws the board mask (called by the level controller).
    virtual void updateMask() = 0;
    // 6. An ingredient leaves at an exit.
    virtual void removeDrop(Element* e) = 0;
    // 7. A new special and the pieces that merge into it.
    virtual void combineChain(Element* center, const std::vector<Element*>& others) = 0;
    // 8. `e` just landed.
    virtual void stop(Element* e) = 0;
    // 9. A score pop-up of `score` points at `pos`, after `d` seconds.
    virtual void addScore(Vector3 pos, int score, int color, float d) = 0;
    // 10. The score changed.
    virtual void updateScore() = 0;
    // 11. `e` was hit.
    virtual void slash(Element* e) = 0;
    // 12. A row sweep centred on `pos`.
    virtual void slashRow(Vector3 pos, int color) = 0;
    // 13. A column sweep centred on `pos`.
    virtual void slashCol(Vector3 pos, int color) = 0;
    // 14. The first blast of a wrapped piece, `scale` its radius.
    virtual void slashWrap(Element* data, int scale) = 0;
    // 15. Its second blast.
    virtual void slashWrap2(Element* data, int scale) = 0;
    // 16. First stage of the line-and-wrapped swap.
    virtual void slashLineWrap_1(Element* center) = 0;
    // 17. Its second stage.
    virtual void slashLineWrap_2(Element* center) = 0;
    // 18. Refreshes the remaining seconds of a timed level (`timeLast`, read by the rules).
    virtual void updateTime() = 0;
    // 19. The move count changed.
    virtual void updateMoveCount() = 0;
    // 20. A colour bomb strikes `es`, turning them into `protoType` (0: no change); the
    // strikes happen when the wait completes.
    virtual Wait deluxEmit(Element* center, const std::vector<Element*>& es, int color,
                           int protoType) = 0;
    // 21. Two colour bombs swapped together; the board clear starts when the wait completes.
    virtual Wait deluxDelux(Element* d1, Element* d2) = 0;
    // 22. `e` was struck by a colour bomb.
    virtual void deluxEmitDone(Element* e) = 0;
    // 23. `cannon` emitted a piece.
    virtual void triggerCannon(Grid* cannon) = 0;
    // 24. `e` was just turned into a special.
    virtual void changeToSpec(Element* e) = 0;
    // 25. The level's sound.
    virtual M3Sound& sound() = 0;
    // 26. End of every engine tick.
    virtual void tick() = 0;
    // 27. A coconut in `grid` starts rolling: the visual of the rolling coconut.
    virtual VisualHandle trigCoconut(Grid* grid) = 0;
    // 28. The rolling coconut `obj` moves one step in `direction` (cells).
    virtual void coconutMove(VisualHandle obj, Vector2Int direction) = 0;

    // Places a piece's visual or shadow at `pos` (board units); used for moving pieces.
    virtual void placeVisual(VisualHandle visual, Vector3 pos) = 0;
};

}  // namespace bonbon
