// The dialogs' pieces: the panel in three sizes (a cream card in a thick candy-pink frame with
// sugar dots), the title ribbon, an inset card and a list row, the buttons in blue, pink and a
// round one (green is ui_sprites.cpp's), and the pictures of the lost dialog (a sad sweet),
// the continue offer (an extra badge) and the advert offer (a video screen).
#include <fmt/format.h>

#include <array>
#include <cmath>

#include "art/display_text.h"
#include "art/sweet_shapes.h"
#include "art/ui_sprite_families.h"

namespace bonbon::art {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The nine slices of the panel: a 192-pixel panel cut in three by three.
constexpr int kPanelSlices = 3;
constexpr int kPanelSlice = 64;

}  // namespace

void drawDialogPanel(cairo_t* cr, double w, double h) {
    double r = 40, frame = 22;
    auto outer = [=](cairo_t* k) { roundedRect(k, 6, 4, w - 12, h - 16, r); };
    Gloss g;
    g.outline = 4;
    g.shadowDy = 6;
    g.highlight = 0.35;
    glossyFill(cr, outer, hex(0xFF78B4), w / 2, h * 0.3, std::max(w, h) * 0.6, g);
    // The cream card inside, with a soft top light and a thin plum rim.
    auto inner = [=](cairo_t* k) {
        roundedRect(k, frame, frame, w - 2 * frame, h - 2 * frame - 10, r - frame / 2);
    };
    inner(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, frame, 0, h - frame);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.985, 0.95);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.9, 0.93);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    setColour(cr, hex(0xC4487E));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

namespace {

void drawTitleRibbon(cairo_t* cr, double w, double h) {
    double fold = h * 0.28;
    // The tails behind the band.
    for (int side : {-1, 1}) {
        double x0 = side < 0 ? 2 : w - 2, x1 = side < 0 ? fold * 1.6 : w - fold * 1.6;
        cairo_move_to(cr, x0, h * 0.3);
        cairo_line_to(cr, x1, h * 0.3);
        cairo_line_to(cr, x1, h * 0.92);
        cairo_line_to(cr, x0, h * 0.92);
        cairo_line_to(cr, x0 - side * fold * 0.7, h * 0.61);
        cairo_close_path(cr);
        setColour(cr, hex(0x8A4ADA));
        cairo_fill_preserve(cr);
        setColour(cr, hex(0x3E1648));
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    auto band = [=](cairo_t* k) { roundedRect(k, fold, 4, w - 2 * fold, h * 0.78, h * 0.2); };
    Gloss g;
    g.outline = 3;
    g.shadowDy = 3;
    g.highlight = 0.6;
    glossyFill(cr, band, hex(0xB07CFF), w / 2, h * 0.35, w / 2, g);
}

void drawCard(cairo_t* cr, double w, double h, double alpha) {
    roundedRect(cr, 2, 2, w - 4, h - 4, std::min(h / 2 - 2, 22.0));
    setColour(cr, hex(0xF6C8DC), alpha);
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xE08AB0), alpha);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void drawSad(cairo_t* cr, double s) {
    drawSweet(cr, 5, s / 2, s * 0.52, s * 0.82);
    setColour(cr, hex(0x1E1030));
    for (int side : {-1, 1}) {
        ellipsePath(cr, s / 2 + side * s * 0.12, s * 0.56, s * 0.03, s * 0.045);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, s * 0.03);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_new_sub_path(cr);
    cairo_arc(cr, s / 2, s * 0.76, s * 0.08, kPi * 1.2, kPi * 1.8);
    cairo_stroke(cr);
    dropPath(cr, s / 2 + s * 0.16, s * 0.66, s * 0.09);
    setColour(cr, hex(0xBFEFFF));
    cairo_fill(cr);
}

void drawExtra(cairo_t* cr, double s) {
    rays(cr, s / 2, s / 2, s * 0.2, s / 2, 14, s * 0.08, hex(0xFFE890), 0.8);
    auto disc = [s](cairo_t* k) { circlePath(k, s / 2, s / 2, s * 0.36); };
    Gloss g;
    g.outline = s * 0.035;
    g.shadowDy = s * 0.03;
    glossyFill(cr, disc, hex(0xFFB020), s / 2, s / 2, s * 0.36, g);
    displayText(cr, "+", s / 2, s * 0.5, s * 0.5, {1, 1, 1}, hex(0xFFF0C0), hex(0x8A4A10),
                s * 0.03);
}

void drawVideo(cairo_t* cr, double s) {
    auto screen = [s](cairo_t* k) {
        roundedRect(k, s * 0.1, s * 0.22, s * 0.8, s * 0.56, s * 0.1);
    };
    Gloss g;
    g.outline = s * 0.035;
    g.shadowDy = s * 0.03;
    g.highlight = 0.4;
    glossyFill(cr, screen, hex(0x34C6F4), s / 2, s / 2, s * 0.4, g);
    cairo_move_to(cr, s * 0.42, s * 0.36);
    cairo_line_to(cr, s * 0.64, s * 0.5);
    cairo_line_to(cr, s * 0.42, s * 0.64);
    cairo_close_path(cr);
    setColour(cr, {1, 1, 1});
    cairo_fill(cr);
}

}  // namespace

void addDialogSprites(std::vector<SpriteSpec>& out) {
    // The panel in nine slices ("ui/dialog/frame/0" top left … "8" bottom right, row by row):
    // the corners are shown as they are, the edges and the middle stretched, so one small
    // picture makes a panel of any size.
    for (int i = 0; i < kPanelSlices * kPanelSlices; ++i) {
        int col = i % kPanelSlices, row = i / kPanelSlices;
        out.push_back(pixelSprite(fmt::format("ui/dialog/frame/{0}", i), kPanelSlice, kPanelSlice,
                                  [col, row](cairo_t* cr, double w, double h) {
                                      // The slice's own part of the whole panel.
                                      cairo_rectangle(cr, 0, 0, w, h);
                                      cairo_clip(cr);
                                      cairo_translate(cr, -col * kPanelSlice, -row * kPanelSlice);
                                      drawDialogPanel(cr, kPanelSlice * kPanelSlices,
                                                      kPanelSlice * kPanelSlices);
                                  }));
    }
    out.push_back(pixelSprite("ui/dialog/title", 300, 78, drawTitleRibbon));
    out.push_back(pixelSprite("ui/dialog/card", 420, 120,
                              [](cairo_t* cr, double w, double h) { drawCard(cr, w, h, 0.7); }));
    out.push_back(pixelSprite("ui/dialog/row", 420, 56,
                              [](cairo_t* cr, double w, double h) { drawCard(cr, w, h, 0.5); }));
    out.push_back(pixelSprite("ui/dialog/sad", 112, 112,
                              [](cairo_t* cr, double w, double) { drawSad(cr, w); }));
    out.push_back(pixelSprite("ui/dialog/extra", 112, 112,
                              [](cairo_t* cr, double w, double) { drawExtra(cr, w); }));
    out.push_back(pixelSprite("ui/dialog/video", 112, 112,
                              [](cairo_t* cr, double w, double) { drawVideo(cr, w); }));
    const std::array<std::pair<const char*, unsigned>, 2> colours = {
        {{"blue", 0x34A8F4}, {"pink", 0xFF5A9A}}};
    for (const auto& [name, rgb] : colours) {
        for (bool pressed : {false, true}) {
            Rgb c = hex(rgb);
            out.push_back(
                pixelSprite(fmt::format("ui/button/{0}{1}", name, pressed ? "_pressed" : ""), 240,
                            84, [c, pressed](cairo_t* cr, double w, double h) {
                                drawButtonFace(cr, w, h, c, pressed, (h - h * 0.11 - 13) / 2);
                            }));
        }
    }
    for (bool pressed : {false, true}) {
        out.push_back(pixelSprite(fmt::format("ui/button/round{0}", pressed ? "_pressed" : ""), 72,
                                  72, [pressed](cairo_t* cr, double w, double h) {
                                      drawButtonFace(cr, w, h, hex(0x9A5AF0), pressed,
                                                     (h - h * 0.11 - 13) / 2);
                                  }));
    }
}

}  // namespace bonbon::art
