// The dark plum backdrop beneath a dialog at each step of its fade, "ui/backdrop/1" (faintest)
// to "ui/backdrop/12" (the resting 70 %): the colour and the opacity are drawn into the picture,
// so the window stretches it over the screen without tinting or fading it, which costs the
// software renderer about half as much.
#include <fmt/format.h>

#include "art/draw_kit.h"
#include "art/sprite_catalogue.h"

namespace bonbon::art {

namespace {
constexpr unsigned kPlumNight = 0x1F0A24;
constexpr double kRestingOpacity = 0.7;
constexpr int kSteps = 12;
constexpr int kSize = 4;
}  // namespace

void addBackdropSprites(std::vector<SpriteSpec>& out) {
    for (int k = 1; k <= kSteps; ++k) {
        double opacity = kRestingOpacity * k / kSteps;
        out.push_back(pixelSprite(fmt::format("ui/backdrop/{0}", k), kSize, kSize,
                                  [opacity](cairo_t* cr, double w, double h) {
                                      setColour(cr, hex(kPlumNight), opacity);
                                      cairo_rectangle(cr, 0, 0, w, h);
                                      cairo_fill(cr);
                                  }));
    }
}

}  // namespace bonbon::art
