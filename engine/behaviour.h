// The rule object every piece owns: it answers every question the rules ask about what a
// piece may do (be hit, match, move, where it sits in the stack, whether it takes side hits).
// The class is chosen from the piece type when the piece is created; the engine may replace it
// later (a fired wrapped piece gets a `Wrap2`). Objects are handed out and taken back by the
// piece factory, which keeps one free list per `BehaviourKind`.
#pragma once

#include <array>
#include <memory>
#include <optional>

namespace bonbon {

struct Element;

// Which rule class an object is: lets the factory pool objects per class and lets the engine
// tell a plain `Colour` from its subclasses without a cast.
enum class BehaviourKind {
    Colour,
    Ice,
    Choco,
    Marm,
    Lock,
    Block,
    Lico,
    Drop,
    Pepper,
    TimeFill,
    MultiBlock,
    ChocoCreator,
    Cakebomb,
    FlowerBlock,
    Carbin,
    Wrap2,
};

// Kinds of side hit, as passed to `triggerBySide`.
namespace SideHit {
constexpr int Match = 0;     // a match beside the piece
constexpr int RowSweep = 1;  // a sweep along a row beside it
constexpr int ColSweep = 2;  // a sweep along a column beside it
constexpr int Wrap = 3;      // a wrapped explosion
constexpr int Delux = 4;     // a colour-bomb hit
}  // namespace SideHit

// The defaults every class starts from. Operations that read the piece need `e` set; the
// piece sets it when it takes the object (`Element::setBehaviour`).
class ElementBehaviour {
  public:
    virtual ~ElementBehaviour() = default;

    virtual BehaviourKind kind() const = 0;

    // ---- operations, in slot order ----
    // The piece can be hit; a top piece that cannot shields the pieces below it.
    virtual bool canSlash() const { return true; }
    // May be turned into an ingredient at level start.
    virtual bool canChangeToDrop() const { return false; }
    // May be turned into a special by the level rules.
    virtual bool canChangeToSpec() const { return false; }
    // Recoloured by a shuffle.
    virtual bool canShuffle() const { return false; }
    // Takes part in matches.
    virtual bool canMatch() const { return false; }
    // Falls, and can be swapped.
    virtual bool canMove() const { return false; }
    // Points for one hit; `combo` is the combo count or 1.
    virtual int slashScore(int combo) const;
    // A hit on this piece passes up to the layer above it.
    virtual bool triggerAbove() const { return false; }
    // A hit on this piece passes down to the layer below it.
    virtual bool triggerBehind() const { return false; }
    // This layer is hit when the piece above it is hit.
    virtual bool triggerByAbove() const { return false; }
    // This layer is hit when the piece below it is hit.
    virtual bool triggerByBehind() const { return false; }
    // Layer in the cell stack: -1 ice under a piece, 0 pieces, 1 fillers and covers, 2 locks.
    virtual int order() const { return 0; }
    // When hit by a match or a sweep, the piece's neighbours get a side hit.
    virtual bool triggerSide() const { return false; }
    // Takes a side hit of the given kind (`SideHit`).
    virtual bool triggerBySide(int type) const;
    // A line sweep stops at this piece.
    virtual bool blockLineSlash() const { return false; }
    // Chocolate may spread onto it.
    virtual bool canBeEatenByChoco() const { return false; }
    // A rolling coconut turns it into a line piece.
    virtual bool canBeChangeByCoconunt() const { return false; }
    // May be swapped with a coconut.
    virtual bool canSwapWithCoconunt() const { return false; }
    // Taken off the board after a hit: by default once no hits are left.
    virtual bool canRemove() const;
    // May become the special that a chain of 4 or more makes.
    virtual bool canCombineToSpec() const { return false; }

    Element* e = nullptr;  // the piece this object belongs to
};

// Ordinary and special pieces, gifts, coconuts, chameleons, lucky pieces and keys.
class Colour : public ElementBehaviour {
  public:
    BehaviourKind kind() const override { return BehaviourKind::Colour; }
    bool canChangeToDrop() const override;
    bool canChangeToSpec() const override;
    bool canShuffle() const override;
    bool canMatch() const override;
    bool canMove() const override;
    bool triggerAbove() const override { return true; }
    bool triggerBehind() const override { return true; }
    bool triggerSide() const override { return true; }
    bool canBeEatenByChoco() const override;
    bool canBeChangeByCoconunt() const override;
    bool canSwapWithCoconunt() const override { return true; }
    bool canCombineToSpec() const override;
};

// A pepper bomb: a coloured piece with a move countdown.
class Pepper final : public Colour {
  public:
    BehaviourKind kind() const override { return BehaviourKind::Pepper; }
    bool canChangeToDrop() const override { return false; }
    bool canChangeToSpec() const override { return false; }
    bool canShuffle() const override { return true; }
    int slashScore(int combo) const override;
    bool canBeChangeByCoconunt() const override { return true; }
    bool canCombineToSpec() const override { return true; }

    int countdown = 0;  // moves left before it bursts
};

// A coloured piece that gives time back when removed.
class TimeFill final : public Colour {
  public:
    // Seconds given back when the piece is removed.
    static constexpr int DefaultTimefill = 5;

    BehaviourKind kind() const override { return BehaviourKind::TimeFill; }

    int timefill = DefaultTimefill;
};

class Ice final : public ElementBehaviour {
  public:
    BehaviourKind kind() const override { return BehaviourKind::Ice; }
    int slashScore(int combo) const override;
    bool triggerByAbove() const override { return true; }
    int order() const override { return -1; }
};

class Choco final : public ElementBehaviour {
  public:
    BehaviourKind kind() const override { return BehaviourKind::Choco; }
    int slashScore(int combo) const override;
    int order() const override { return 1; }
    bool triggerBySide(int type) const override;
};

class Marm final : public ElementBehaviour {
  public:
    BehaviourKind kind() const override { return BehaviourKind::Marm; }
    int slashScore(int combo) const override;
    int order() const override { return 1; }
    bool triggerByBehind() const override { return true; }
    bool triggerBySide(int type) const override;
};

class Lock final : public ElementBehaviour {
  public:
    BehaviourKind kind() const override { return BehaviourKind::Lock; }
    int order() const override { return 2; }
    bool triggerByBehind() const override { return true; }
};

class Block final : public ElementBehaviour {
  public:
    BehaviourKind kind() const override { return BehaviourKind::Block; }
    int slashScore(int combo) const override;
    int order() const override { return 1; }
    bool triggerBySide(int type) const override;
};

// Licorice.
class Lico final : public ElementBehaviour {
  public:
    BehaviourKind kind() const override { return BehaviourKind::Lico; }
    bool canMove() const override { return true; }
    int slashScore(int combo) const override;
    bool triggerBySide(int type) const override;
    bool blockLineSlash() const override { return true; }
};

// An ingredient.
class Drop final : public ElementBehaviour {
  public:
    BehaviourKind kind() const override { return BehaviourKind::Drop; }
    bool canSlash() const override { return false; }
    bool canMove() const override { return true; }
    int slashScore(int combo) const override;
};

class MultiBlock final : public ElementBehaviour {
  public:
    BehaviourKind kind() const override { return BehaviourKind::MultiBlock; }
    int slashScore(int combo) const override;
    int order() const override { return 1; }
    bool triggerBySide(int type) const override;
};

class ChocoCreator final : public ElementBehaviour {
  public:
    BehaviourKind kind() const override { return BehaviourKind::ChocoCreator; }
    bool canSlash() const override { return false; }
    int order() const override { return 1; }
};

// One quarter of a 2 x 2 cake bomb. The four parts share the same `parts` list.
class Cakebomb final : public ElementBehaviour {
  public:
    static constexpr int PartCount = 4;

    BehaviourKind kind() const override { return BehaviourKind::Cakebomb; }
    bool canSlash() const override;
    int order() const override { return 1; }
    bool triggerBySide(int type) const override;
    bool canRemove() const override { return false; }

    int part = 0;  // 1..4 once joined into a cake (1 top left, 2 top right, 3 bottom right, 4
                   // bottom left); 0 before
    // The cake's pieces: [0] top left, [1] top right, [2] bottom right, [3] bottom left.
    std::array<Element*, PartCount> parts{};
};

class FlowerBlock final : public ElementBehaviour {
  public:
    BehaviourKind kind() const override { return BehaviourKind::FlowerBlock; }
    int slashScore(int combo) const override;
    int order() const override { return 1; }
};

// The lock opened by keys (`Mulock` pieces).
class Carbin final : public ElementBehaviour {
  public:
    BehaviourKind kind() const override { return BehaviourKind::Carbin; }
    bool canSlash() const override { return false; }
    int order() const override { return 1; }
};

// A wrapped piece between its two explosions.
class Wrap2 final : public ElementBehaviour {
  public:
    BehaviourKind kind() const override { return BehaviourKind::Wrap2; }
    bool canSlash() const override { return false; }
    bool canMove() const override { return true; }
    bool triggerAbove() const override { return true; }
    bool triggerBehind() const override { return true; }

    int r = 0;  // blast radius of the second explosion
};

// The rule class a new piece of `type` gets; none for `Wrap2` (17) and unused codes, whose
// pieces keep the object they already have.
std::optional<BehaviourKind> behaviourKindForType(int type);

// A new object of the given class, with its fields at their initial values.
std::unique_ptr<ElementBehaviour> createBehaviour(BehaviourKind kind);

}  // namespace bonbon
