// Movement and refill: spawners emit pieces, pieces fall along their cells' paths and slide
// diagonally into cells nothing above can fill, moving pieces travel as trains (a head and
// its followers one cell apart) over cells reserved through `movingNext`, and land.
// Fully determined by the ticks' elapsed seconds.
#pragma once

#include <vector>

#include "base/vector3.h"

namespace bonbon {

struct Element;
struct Grid;
class M3Context;
class M3Delegate;
class M3Performer;
class M3Rule;

class M3Move {
  public:
    void init(M3Context* ctx_, M3Rule* rule_, M3Performer* performer_, M3Delegate* del_);

    // Tick step 4a: spawners, straight falls, path extension, diagonal slides.
    void checkMove();
    // Tick step 4b: pieces that landed start their landing cool-down.
    void doBounce();
    // Tick step 4c: advances every train by `delta` seconds.
    void updateMove(float delta);
    // Some piece could fall straight now.
    bool movable() const;

    M3Context* ctx = nullptr;
    M3Rule* rule = nullptr;
    M3Performer* performer = nullptr;
    M3Delegate* del = nullptr;
    std::vector<Element*> headsToRemove;
    Vector3 t_fromPos;
    Vector3 t_toPos;
    bool hasStop = false;
    std::vector<Grid*> indirectPrevs;
    std::vector<Grid*> indirectNexts;

  private:
    void checkMoveCannon();
    void checkMoveDirect();
    void expandMovingPaths();
    void checkMoveIndirect();
    Element* createElement(Grid* cannon);
    void createMoveQueue(Grid* start, Grid* next, Element* e);
    void createMoveQueueIndirect(Grid* start, Grid* next, Element* e);
    void expandMovePath(Grid* cell);
    void expandMoveQueue(Grid* start, Element* last);
    void initMove(Element* e, Grid* start, Grid* next);
    void selectPrev(Grid* target);
    void selectNext(Grid* cell);
    void moveHead(Element* head, float delta);
    void updateCandyPositions(Element* head);
    void appendElement(Element* last, Element* head, float t);
    void updateCandyPosition(Element* e, float t);
    void stopMove(Element* head);
};

}  // namespace bonbon
