// The HUD's numbers drawn from glyph sprites, as the board's score pop-ups are, rather than as
// font text: the digits, ':' and '/' ("1720", "01:15", "/12") as a row of glyph children of a
// visual, centred on the visual's origin or standing to either side of it. A sprite row costs
// nothing to change or to shake, where a font text is drawn afresh for every new value and
// every size it passes through. Every set clears what the previous one showed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/visual.h"
#include "ui/ui_kit.h"

namespace bonbon {

class DigitText {
  public:
    enum class Colour { White, Gold };

    // Glyphs `height` design pixels high (outline included) under `owner`, which must outlive
    // this object; the glyph set drawn nearest that height is used.
    DigitText(Visual& owner, const UiKit& kit, float height, Colour colour = Colour::White,
              TextAlign align = TextAlign::Center);

    // Shows `text`; characters other than digits, ':' and '/' are skipped and logged.
    void set(std::string_view text);
    void setNumber(int v);
    // The width of what is shown, in design pixels.
    float width() const { return width_; }
    // How far neighbouring glyphs overlap, in design pixels (the sprites keep room for the
    // outline and the shadow on every side).
    float overlap() const { return overlap_; }
    // What `owner` shows, read back from the sprites of its shown glyphs ("" when none).
    static std::string shown(const Visual& owner);

    Visual& owner() const { return *owner_; }

  private:
    static constexpr int kGlyphs = 12;  // 0-9, ':', '/'
    Visual* owner_;
    std::vector<const Sprite*> glyphs_;
    float height_;
    TextAlign align_;
    std::vector<Visual*> cells_;  // glyph children, left to right, grown on demand
    std::vector<float> pull_;     // per shown glyph: its overlap onto the one before
    float width_ = 0;
    float overlap_ = 0;
};

}  // namespace bonbon
