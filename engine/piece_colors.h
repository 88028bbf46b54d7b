// The colour draws of new and recoloured pieces. The piece factory of the level rules
// provides them; the shuffle only asks for colours through this interface, so the engine
// needs no factory of its own. `PaletteColors` is the game's own pair of draws.
#pragma once

namespace bonbon {

struct Element;
class LevelContext;

class PieceColors {
  public:
    virtual ~PieceColors() = default;

    // A colour of the level's palette, drawn from `randCandy`.
    virtual int randColor() = 0;
    // Draws a chameleon's second colour (from `randOther`) into `e.color2`; it differs from
    // `e.color` whenever the palette has more than one colour.
    virtual void randColor2(Element* e) = 0;
};

// The draws over the level's palette `colorForRandom` (1..colorNum, filled at level start).
class PaletteColors : public PieceColors {
  public:
    explicit PaletteColors(LevelContext* ctx_ = nullptr) : ctx(ctx_) {}

    // `colorForRandom[randCandy.nextUint(colorNum)]`.
    int randColor() override;
    // k = `randOther.nextUint(colorNum)`; the palette's entry k, or entry k + 1 (wrapping)
    // when entry k is the piece's own colour.
    void randColor2(Element* e) override;

    LevelContext* ctx = nullptr;

  private:
    int paletteAt(int index) const;
};

}  // namespace bonbon
