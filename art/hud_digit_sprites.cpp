// The HUD's number glyphs: the ten digits, ':' (the clock) and '/' (a goal's total) in the
// rounded display face, white or gold over the interface's plum outline, at two heights so that
// neither the moves badge nor a prop's count badge scales its glyphs far from their drawn size:
// "font/hud/<size>/<colour>/<glyph>", e.g. "font/hud/small/gold/slash", "font/hud/big/white/7".
// Each sprite is as wide as its glyph's ink (plus the outline), so numbers set proportionally.
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <string>

#include "art/display_text.h"
#include "art/sprite_catalogue.h"

namespace bonbon::art {

namespace {

struct GlyphSet {
    const char* name;
    int height;  // sprite height in pixels at density 1
};
// The small set serves the score, the goal counts and the prop counts; the big one the moves
// left, the clock and the score goal.
constexpr std::array<GlyphSet, 2> kSets = {{{"small", 32}, {"big", 58}}};

struct GlyphColour {
    const char* name;
    unsigned top, bottom;
};
constexpr std::array<GlyphColour, 2> kColours = {
    {{"white", 0xFFFFFF, 0xF7EEF4}, {"gold", 0xFFF08A, 0xFFB414}}};
// The outline of the interface's display texts.
constexpr unsigned kOutline = 0x6A1E4E;
// Outline width and the widening of the face's light strokes, as shares of the sprite height;
// the margin around the ink holds both and the drop shadow beneath them.
constexpr double kOutlineShare = 0.07;
constexpr double kBoldShare = 0.04;
constexpr double kMarginShare = kBoldShare + kOutlineShare * 2.1;
// Pixels (at density 1) kept free on every side for the glyphs' hinting at other densities.
constexpr double kHintingSlack = 1.5;

struct Glyph {
    const char* text;
    const char* name;
};
constexpr std::array<Glyph, 12> kGlyphs = {{{"0", "0"},
                                            {"1", "1"},
                                            {"2", "2"},
                                            {"3", "3"},
                                            {"4", "4"},
                                            {"5", "5"},
                                            {"6", "6"},
                                            {"7", "7"},
                                            {"8", "8"},
                                            {"9", "9"},
                                            {":", "colon"},
                                            {"/", "slash"}}};

// The ink box of `text` in the display face at an em of `em`.
cairo_text_extents_t inkOf(const char* text, double em) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    selectTextFace(cr, TextFace::Display, text, em);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return ext;
}

}  // namespace

void addHudDigitSprites(std::vector<SpriteSpec>& out) {
    for (const GlyphSet& set : kSets) {
        double h = set.height;
        double outline = h * kOutlineShare;
        double bold = h * kBoldShare;
        double margin = h * kMarginShare;
        // The em at which a digit's ink fills the height the margins leave; a taller glyph
        // (the slash) is drawn smaller, to the same height.
        constexpr double kProbeEm = 100;
        double inkHeight = h - 2 * (margin + kHintingSlack);
        double digitEm = kProbeEm * inkHeight / inkOf("0", kProbeEm).height;
        for (const GlyphColour& colour : kColours) {
            Rgb top = hex(colour.top), bottom = hex(colour.bottom), line = hex(kOutline);
            for (const Glyph& g : kGlyphs) {
                double tall = inkOf(g.text, digitEm).height;
                double em = tall > inkHeight ? digitEm * inkHeight / tall : digitEm;
                int w = static_cast<int>(
                    std::ceil(inkOf(g.text, em).width + 2 * (margin + kHintingSlack)));
                std::string text = g.text;
                out.push_back(
                    pixelSprite(fmt::format("font/hud/{0}/{1}/{2}", set.name, colour.name, g.name),
                                w, set.height, [=](cairo_t* cr, double sw, double sh) {
                                    outlinedText(cr, text, sw / 2, sh / 2, em, top, bottom, line,
                                                 outline, TextFace::Display, bold);
                                }));
            }
        }
    }
}

}  // namespace bonbon::art
