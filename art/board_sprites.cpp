// Board furniture: cell tiles, the frame along the board's outline, spawner clouds with their
// icon slots, exit baskets, portal markers, gate path arrows, the selection marker and the
// hint glow.
#include <fmt/format.h>

#include <cmath>

#include "art/sprite_catalogue.h"
#include "art/sweet_shapes.h"

namespace bonbon::art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Thickness of the board frame, pixels at density 1.
constexpr int kFramePixels = 12;
// Portal marker colours (the board view cycles through them).
constexpr unsigned kPortalHex[] = {0x34C6F4, 0xFF6FB5, 0x7BE05A, 0xFFB030, 0xB07CFF, 0xFF5A5A};
constexpr int kPortalColours = 6;
// A spawner cloud shows at most this many output icons.
constexpr int kMaxCloudIcons = 3;

// The board sits on the bright screen background as a darker, cool glass panel (tiles) in a
// deep plum frame with a light rim towards the board, so that its outline reads at a glance.
Rgb frameColour() {
    return hex(0x5B2F82);
}
Rgb frameRim() {
    return hex(0xF3E6FF);
}
Rgb tileColour(bool alternate) {
    return alternate ? hex(0x9484C2) : hex(0x9E8FCB);
}
constexpr double kTileAlpha = 0.86;

void drawTile(cairo_t* cr, bool alternate) {
    Rgb c = tileColour(alternate);
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 1);
    Rgb top = shade(c, 0.06), bottom = shade(c, -0.1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, kTileAlpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, kTileAlpha + 0.06);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A soft inner bevel: light along the top left, shade along the bottom right.
    roundedRect(cr, 0.04, 0.04, 0.92, 0.92, 0.12);
    cairo_set_line_width(cr, 0.02);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.10);
    cairo_stroke(cr);
}

// One straight frame strip: the board side faces +y (down in the sprite) for "top"; the
// other sides are the same strip turned. Outside in: a dark edge, the plum band with a gloss,
// and the light rim along the board.
void drawEdge(cairo_t* cr, double w, double h, int quarterTurns) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, quarterTurns * kPi / 2);
    double len = (quarterTurns % 2 == 0) ? w : h, th = (quarterTurns % 2 == 0) ? h : w;
    double y0 = -th / 2, rim = th * 0.22;
    cairo_rectangle(cr, -len / 2, y0, len, th - rim);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, th / 2 - rim);
    Rgb a = shade(frameColour(), 0.18), b = shade(frameColour(), -0.2);
    cairo_pattern_add_color_stop_rgb(p, 0, b.r, b.g, b.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(p, 1, frameColour().r, frameColour().g, frameColour().b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, -len / 2, th / 2 - rim, len, rim);
    setColour(cr, frameRim());
    cairo_fill(cr);
    cairo_restore(cr);
}

// A corner of the frame. Outer corners round the board's convex corners (the board lies to
// the lower right for "tl"); inner corners fill its concave ones. Both keep the strip's rings:
// the band outside, the rim on the board's side.
void drawCorner(cairo_t* cr, double s, int quarterTurns, bool outer) {
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, quarterTurns * kPi / 2);
    cairo_translate(cr, -s / 2, -s / 2);
    double rim = s * 0.22;
    if (outer) {
        // Quarter rings around (s, s): band from radius s down to the rim.
        cairo_move_to(cr, s, s);
        cairo_arc(cr, s, s, s, kPi, 1.5 * kPi);
        cairo_close_path(cr);
        setColour(cr, frameColour());
        cairo_fill(cr);
        cairo_move_to(cr, s, s);
        cairo_arc(cr, s, s, rim, kPi, 1.5 * kPi);
        cairo_close_path(cr);
        setColour(cr, frameRim());
        cairo_fill(cr);
    } else {
        // The board wraps round the square on its right and lower sides: the two strips'
        // rims meet there in an L, the band fills the rest.
        cairo_rectangle(cr, 0, 0, s, s);
        setColour(cr, frameColour());
        cairo_fill(cr);
        cairo_rectangle(cr, s - rim, 0, rim, s);
        cairo_rectangle(cr, 0, s - rim, s, rim);
        setColour(cr, frameRim());
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void cloudPath(cairo_t* cr) {
    circlePath(cr, 0.3, 0.55, 0.2);
    circlePath(cr, 0.5, 0.42, 0.26);
    circlePath(cr, 0.72, 0.55, 0.2);
    roundedRect(cr, 0.14, 0.5, 0.72, 0.28, 0.14);
}

void drawCloud(cairo_t* cr, int icons) {
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_scale(cr, 1.0, 0.75);
    // Union of the puffs: shadow and body filled as one path (winding rule), outline on top.
    softShadow(cr, cloudPath, 0.04, 0.03, 0.2);
    cloudPath(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0.16, 0, 0.8);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.84, 0.86, 0.98);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    for (int i = 0; i < icons; ++i) {
        const CloudSlot slot = cloudIconSlot(icons, i);
        circlePath(cr, slot.x, slot.y, 0.11);
        setColour(cr, hex(0xB9B2E0), 0.6);
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x8C82C0));
        cairo_set_line_width(cr, 0.015);
        cairo_stroke(cr);
    }
    if (icons == 0) {
        // A plain spawner: a small down arrow.
        cairo_move_to(cr, 0.42, 0.48);
        cairo_line_to(cr, 0.58, 0.48);
        cairo_line_to(cr, 0.5, 0.62);
        cairo_close_path(cr);
        setColour(cr, hex(0x9A8AD8));
        cairo_fill(cr);
    }
}

void drawBasket(cairo_t* cr) {
    auto basket = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 0.12, 0.38);
        cairo_line_to(k, 0.88, 0.38);
        cairo_line_to(k, 0.78, 0.86);
        cairo_line_to(k, 0.22, 0.86);
        cairo_close_path(k);
    };
    Gloss g;
    g.outline = 0.035;
    g.highlight = 0.3;
    glossyFill(cr, basket, hex(0xD8A05A), 0.5, 0.62, 0.38, g);
    cairo_save(cr);
    basket(cr);
    cairo_clip(cr);
    setColour(cr, hex(0x9A6430), 0.8);
    cairo_set_line_width(cr, 0.025);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, 0, 0.5 + i * 0.1);
        cairo_line_to(cr, 1, 0.5 + i * 0.1);
    }
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, 0.2 + i * 0.12, 0.38);
        cairo_line_to(cr, 0.26 + i * 0.096, 0.86);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    roundedRect(cr, 0.08, 0.32, 0.84, 0.1, 0.05);
    setColour(cr, hex(0xB27A3E));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x6A3E18));
    cairo_set_line_width(cr, 0.025);
    cairo_stroke(cr);
    // The down arrow of the exit.
    polyline(cr,
             {{0.4, 0.06},
              {0.6, 0.06},
              {0.6, 0.16},
              {0.68, 0.16},
              {0.5, 0.3},
              {0.32, 0.16},
              {0.4, 0.16}},
             true);
    setColour(cr, hex(0x58D060));
    cairo_fill_preserve(cr);
    setColour(cr, hex(0x1E6A24));
    cairo_set_line_width(cr, 0.02);
    cairo_stroke(cr);
}

// Portal marker: a glowing ring seen from the side, below (entrance) or above (exit) a cell.
void drawPortal(cairo_t* cr, int k) {
    Rgb c = hex(kPortalHex[k]);
    radialGlow(cr, 0.5, 0.5, 0.5, shade(c, 0.3), 0.6);
    ellipsePath(cr, 0.5, 0.5, 0.44, 0.16);
    setColour(cr, shade(c, -0.5));
    cairo_set_line_width(cr, 0.12);
    cairo_stroke_preserve(cr);
    setColour(cr, c);
    cairo_set_line_width(cr, 0.08);
    cairo_stroke_preserve(cr);
    setColour(cr, shade(c, 0.7));
    cairo_set_line_width(cr, 0.025);
    cairo_stroke(cr);
}

void drawArrow(cairo_t* cr) {
    auto arrow = [](cairo_t* k) {
        cairo_new_sub_path(k);
        cairo_move_to(k, 0.2, 0.42);
        cairo_line_to(k, 0.55, 0.42);
        cairo_line_to(k, 0.55, 0.28);
        cairo_line_to(k, 0.84, 0.5);
        cairo_line_to(k, 0.55, 0.72);
        cairo_line_to(k, 0.55, 0.58);
        cairo_line_to(k, 0.2, 0.58);
        cairo_close_path(k);
    };
    Gloss g;
    g.outline = 0.03;
    g.highlight = 0.4;
    glossyFill(cr, arrow, hex(0xFFFFFF), 0.52, 0.5, 0.3, g);
}

void drawSelect(cairo_t* cr) {
    roundedRect(cr, 0.05, 0.05, 0.9, 0.9, 0.2);
    setColour(cr, hex(0xFFF3A8), 0.35);
    cairo_set_line_width(cr, 0.08);
    cairo_stroke_preserve(cr);
    setColour(cr, hex(0xFFFFFF));
    cairo_set_line_width(cr, 0.035);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        double x = (i % 2) ? 0.86 : 0.14, y = (i / 2) ? 0.86 : 0.14;
        starPath(cr, x, y, 0.09, 0.03, 4);
        setColour(cr, hex(0xFFF6C0));
        cairo_fill(cr);
    }
}

void drawHintGlow(cairo_t* cr) {
    radialGlow(cr, 0.5, 0.5, 0.5, hex(0xFFF6C8), 0.9);
    rays(cr, 0.5, 0.5, 0.1, 0.5, 8, 0.1, {1, 1, 1}, 0.6);
}

}  // namespace

void addBoardSprites(std::vector<SpriteSpec>& out) {
    out.push_back(cellSprite("board/tile", 1, 1, [](cairo_t* cr) { drawTile(cr, false); }));
    out.push_back(cellSprite("board/tile_alt", 1, 1, [](cairo_t* cr) { drawTile(cr, true); }));
    const char* sides[] = {"top", "right", "bottom", "left"};
    for (int q = 0; q < 4; ++q) {
        bool across = q % 2 == 0;
        out.push_back(pixelSprite(fmt::format("board/edge/{0}", sides[q]),
                                  across ? kCellPixels : kFramePixels,
                                  across ? kFramePixels : kCellPixels,
                                  [q](cairo_t* cr, double w, double h) { drawEdge(cr, w, h, q); }));
    }
    const char* corners[] = {"tl", "tr", "br", "bl"};
    for (int q = 0; q < 4; ++q) {
        for (bool outer : {true, false}) {
            out.push_back(pixelSprite(
                fmt::format("board/corner/{0}/{1}", outer ? "outer" : "inner", corners[q]),
                kFramePixels, kFramePixels,
                [q, outer](cairo_t* cr, double w, double) { drawCorner(cr, w, q, outer); }));
        }
    }
    for (int n = 0; n <= kMaxCloudIcons; ++n) {
        out.push_back(cellSprite(fmt::format("board/cloud/{0}", n), 1, 1,
                                 [n](cairo_t* cr) { drawCloud(cr, n); }));
    }
    out.push_back(cellSprite("board/basket", 1, 1, drawBasket));
    for (int k = 0; k < kPortalColours; ++k) {
        out.push_back(cellSprite(fmt::format("board/portal/{0}", k), 1, 1,
                                 [k](cairo_t* cr) { drawPortal(cr, k); }));
    }
    out.push_back(cellSprite("board/arrow", 1, 1, drawArrow));
    out.push_back(cellSprite("board/select", 1, 1, drawSelect));
    out.push_back(cellSprite("board/hint_glow", 1, 1, drawHintGlow));
}

}  // namespace bonbon::art
