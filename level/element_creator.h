// The piece factory of the level rules: makes every piece that enters the board (from the
// level description, from spawn requests, by type) and takes removed pieces back. Pieces and
// rule objects are pooled: one free list of pieces and one free list per rule-object class,
// so that a level in play allocates nothing once the pools have grown.
#pragma once

#include <algorithm>
#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "engine/behaviour.h"
#include "engine/level_meta.h"
#include "engine/piece_colors.h"
#include "engine/spawn_request.h"

namespace bonbon {

struct Element;
struct Grid;
class LevelContext;

// A pepper made while the level's own countdown is 0 or less starts here, so that it cannot
// burst before the player can act.
constexpr int DefaultPepperTurns = 5;

class ElementCreator final : public PieceColors {
  public:
    explicit ElementCreator(LevelContext* ctx_ = nullptr) : ctx(ctx_), palette_(ctx_) {}
    ElementCreator(const ElementCreator&) = delete;
    ElementCreator& operator=(const ElementCreator&) = delete;

    // A fresh piece (every field at its default, no rule object), from the free list if it
    // holds one.
    Element* createElement();
    // Attaches the rule object of `e.type` with its initial values; types without a class of
    // their own (`Wrap2`, unused codes) keep the object they have.
    void initElement(Element* e);
    // A piece of `type`; a random colour when it can match (a chameleon also its second).
    Element* createWithType(int type);
    // A piece of the level description for `grid`: its type and hits; its colour when above
    // 0 (kept as the preset colour), else a random one, when it can match.
    Element* createWithMeta(const ElementMeta& meta, Grid* grid);
    // A piece for a spawn request: its type, kind and colour (random when 0 and it can match).
    Element* createWithRequest(const SpawnRequest& request);
    // Turns a piece into an ingredient (type `Drop` with a `Drop` rule object).
    void changeToDrop(Element* e);
    // The countdown a new pepper starts at: the level's `pepperInitTurns`, or
    // `DefaultPepperTurns` when that is 0 or less.
    int pepperStartTurns() const;

    // Binds the factory to a level context.
    void bind(LevelContext* ctx_) {
        ctx = ctx_;
        palette_.ctx = ctx_;
    }
    // A colour of the level's palette, drawn from `randCandy`.
    int randColor() override { return palette_.randColor(); }
    // A chameleon's second colour, drawn from `randOther`; it differs from `e.color` when the
    // palette has two colours or more.
    void randColor2(Element* e) override { palette_.randColor2(e); }
    // `randColor2` for chameleons only.
    void initColor2(Element* e);

    // Takes a removed piece back: the piece to its free list, its rule object to the free
    // list of its class (a cake part's links and a pepper's countdown cleared first; the
    // objects of `Wrap2`, coconuts and chameleons are dropped).
    void destroy(Element* e);

    // Takes back every piece handed out (a new level run begins); `release` is called first
    // for each piece still out, so that its visuals can be given back.
    template <typename F>
    void reclaimAll(F&& release) {
        std::vector<const Element*> free(freePieces_.begin(), freePieces_.end());
        std::sort(free.begin(), free.end());
        for (Element& e : pieces_) {
            if (!std::binary_search(free.begin(), free.end(), &e)) {
                release(&e);
                takeBack(&e);
            }
        }
    }
    // Gives `e` a rule object of class `kind` from the free lists, its fields at their
    // initial values (a level copy sets them after).
    void attachBehaviour(Element* e, BehaviourKind kind);
    // Pieces handed out and not taken back.
    int livePieces() const { return live_; }

    LevelContext* ctx = nullptr;

  private:
    bool isFree(const Element* e) const;
    // `destroy` without the double-free check.
    void takeBack(Element* e);
    std::unique_ptr<ElementBehaviour> takeBehaviour(BehaviourKind kind);
    void giveBackBehaviour(int type, std::unique_ptr<ElementBehaviour> b);
    // The colour of a piece that can match, by the description's or request's `color`.
    void colourNewPiece(Element* e, int color, bool preset);

    static constexpr std::size_t KindCount = static_cast<std::size_t>(BehaviourKind::Wrap2) + 1;

    PaletteColors palette_;
    std::deque<Element> pieces_;  // stable storage: pieces are referred to by pointer
    std::vector<Element*> freePieces_;
    std::array<std::vector<std::unique_ptr<ElementBehaviour>>, KindCount> freeBehaviours_;
    int live_ = 0;
};

}  // namespace bonbon
