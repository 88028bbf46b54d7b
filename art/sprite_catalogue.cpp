/*
 * Collects the specs of the sprite families into one shared list on first use and finds them there
 * by name. A spec carries a callback, not a picture: cellSprite and pixelSprite record a size and
 * a function. Drawing happens when a caller such as drawNamed runs that function.
 */
#include "art/sprite_catalogue.h"

#include <utility>

namespace bonbon::art {

const std::vector<SpriteSpec>& spriteCatalogue() {
    // The initialiser runs once, at the first call; an add function that called spriteCatalogue
    // would re-enter it, which is undefined behaviour.
    static const std::vector<SpriteSpec> all = [] {
        std::vector<SpriteSpec> list;
        addPieceSprites(list);
        addBlockerSprites(list);
        addBoardSprites(list);
        addEffectSprites(list);
        addTextSprites(list);
        addHudDigitSprites(list);
        addBackdropSprites(list);
        addUiSprites(list);
        addMapSprites(list);
        return list;
    }();
    return all;
}

SpriteSpec cellSprite(std::string name, int cellsWide, int cellsHigh,
                      std::function<void(cairo_t*)> drawUnit) {
    SpriteSpec spec;
    spec.name = std::move(name);
    spec.width = cellsWide * kCellPixels;
    spec.height = cellsHigh * kCellPixels;
    spec.draw = [drawUnit = std::move(drawUnit), cellsWide, cellsHigh](cairo_t* cr, double w,
                                                                       double h) {
        // A 2 by 1 cell sprite drawn at 120 by 60 is scaled by 60 both ways, so unit point (1.5,
        // 0.5) lands on (90, 30).
        cairo_scale(cr, w / cellsWide, h / cellsHigh);
        drawUnit(cr);
    };
    return spec;
}

void drawNamed(cairo_t* cr, const std::string& name, double x, double y, double w, double h) {
    for (const auto& spec : spriteCatalogue()) {
        if (spec.name == name) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // The callback still gets the spec's own size; a sprite 60 wide in a box 20 wide is
            // shrunk to a third here.
            cairo_scale(cr, w / spec.width, h / spec.height);
            spec.draw(cr, spec.width, spec.height);
            cairo_restore(cr);
            return;
        }
    }
}

SpriteSpec pixelSprite(std::string name, int w, int h, DrawFn draw) {
    SpriteSpec s;
    s.name = std::move(name);
    s.width = w;
    s.height = h;
    s.draw = std::move(draw);
    return s;
}

}  // namespace bonbon::art
