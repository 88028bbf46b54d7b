// One piece on the board. Pieces are pooled by the piece factory and referred to by plain
// pointers from cells, trains and the engine's lists; they are never copied or moved.
#pragma once

#include <memory>

#include "engine/behaviour.h"
#include "engine/element_type.h"
#include "engine/visual_handle.h"

namespace bonbon {

struct Grid;

struct Element {
    explicit Element(int type_ = ElementTypeCore::Base, int slashCount_ = 1)
        : type(type_), slashCount(slashCount_) {}
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // Back to the state of a new piece of `type_` with `slashCount_` hits. The rule object is
    // detached and handed back so that the factory can keep it for reuse.
    std::unique_ptr<ElementBehaviour> reset(int type_ = ElementTypeCore::Base, int slashCount_ = 1);

    // Gives the piece a new rule object (pointed back at this piece); returns the previous
    // one, detached.
    std::unique_ptr<ElementBehaviour> setBehaviour(std::unique_ptr<ElementBehaviour> b);

    // The layer of the rule object in the cell stack (0 without one), kept from
    // `setBehaviour`: the movement asks it of every cell on every frame.
    int order() const { return order_; }

    int type = ElementTypeCore::Base;
    int subType = 0;  // ingredient kind of a `Drop`
    int color = 0;    // 0 none, else 1..colorNum
    int color2 = 0;   // second colour of a `Chameleon`
    float speed = 0.0f;
    float offset = 0.0f;           // distance travelled towards `moveTarget`
    Element* queueNext = nullptr;  // the piece behind this one in a moving train
    Grid* moveTarget = nullptr;
    Grid* moveFrom = nullptr;  // none when entering at a spawner
    VisualHandle shadow;       // second visual shown while passing a portal
    int state = ElementState::Idle;
    Grid* grid = nullptr;  // the cell it rests in (kept after removal, for the callbacks)
    int slashCount = 1;    // hits left
    std::unique_ptr<ElementBehaviour> behaviour;
    bool trigging = false;  // a running effect holds it: not hit, matched or moved
    bool skipspec = false;  // hit as a plain piece, its special effect not started
    int presetColor = 0;    // colour fixed by the level file
    VisualHandle visual;

  private:
    int order_ = 0;
};

}  // namespace bonbon
