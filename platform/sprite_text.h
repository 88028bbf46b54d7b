// SpriteText: a number drawn from ten digit sprites (score pop-ups, pepper countdowns, the map's
// level numbers), centred on its visual's origin, least significant digit rightmost.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "platform/sprite_atlas.h"
#include "platform/visual.h"

namespace bonbon {

class SpriteText {
  public:
    // The digits are children of `owner`, which must outlive this object.
    explicit SpriteText(Visual& owner) : owner_(&owner) {}

    std::array<const Sprite*, 10> fonts{};  // index = digit
    std::vector<float> fontsWidth;          // widths in scene units, computed on first use
    float xpadding = 0;                     // gap between digits, scene units
    Color color = Color::white();
    std::vector<Visual*> subRenders;  // one digit visual each, grown on demand
    std::vector<int> digs;            // the digits last shown, least significant first

    // Shows `num`: (1) digit widths on first use, (2) count its digits, (3) enough digit
    // visuals (surplus ones hidden from the end), (4) each shows its digit, (5) laid out
    // centred, right to left.
    void setUInt(std::uint32_t num);
    // Forgets the widths (after the fonts changed).
    void setFonts(const std::array<const Sprite*, 10>& digits);

  private:
    Visual* owner_;
};

}  // namespace bonbon
