// Every sprite the game draws, by stable name: its size at pixel density 1 and the function
// that draws it. The atlas builder draws them all at the window's density; the gallery lays
// them out for people to look at.
//
// Names are "<family>/<kind>[/<variant>]", e.g. "piece/base/3" (ordinary piece of colour 3),
// "piece/row/3", "blocker/ice/2" (two layers left), "fx/burst/1", "ui/button/normal",
// "font/score/4/7" (digit 7 of the score digits for colour 4). Colours are 1..6 as on the board.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bonbon::art {

// Pixels of one board cell at density 1: a 540 px wide window shows the 9-unit-wide board.
constexpr int kCellPixels = 60;
// Colours a piece can have on the board.
constexpr int kColourCount = 6;

// Draws a sprite into the box (0, 0)–(w, h) of the current user space, whose unit is one
// pixel at density 1. The box is clipped; drawing must stay inside it.
using DrawFn = std::function<void(cairo_t* cr, double w, double h)>;

struct SpriteSpec {
    std::string name;
    int width = 0;   // pixels at density 1
    int height = 0;  // pixels at density 1
    DrawFn draw;
    double pivotX = 0.5;  // pivot as a fraction of the size, from the top left
    double pivotY = 0.5;
};

// Every sprite of the start-up atlas, in a fixed order (built once, then shared).
const std::vector<SpriteSpec>& spriteCatalogue();

// The families, each in its own file; they append to the list.
void addPieceSprites(std::vector<SpriteSpec>& out);
void addBlockerSprites(std::vector<SpriteSpec>& out);
void addBoardSprites(std::vector<SpriteSpec>& out);
void addEffectSprites(std::vector<SpriteSpec>& out);
void addTextSprites(std::vector<SpriteSpec>& out);
void addHudDigitSprites(std::vector<SpriteSpec>& out);
void addBackdropSprites(std::vector<SpriteSpec>& out);
void addUiSprites(std::vector<SpriteSpec>& out);
void addMapSprites(std::vector<SpriteSpec>& out);

// Where output icon `index` (0-based) of a spawner cloud showing `icons` icons sits on the
// "board/cloud/<icons>" sprite, as fractions of its size from the top left. The icons are the
// piece sprites ("blocker/licorice", "piece/pepper/1", "piece/drop/0", "piece/fish/1") drawn
// at a third of a cell.
struct CloudSlot {
    double x, y;
};
CloudSlot cloudIconSlot(int icons, int index);

// The sprite for a board cell: w × h cells, drawn in the unit square (0, 0)–(1, 1) per cell,
// so family code can think in fractions of a cell.
SpriteSpec cellSprite(std::string name, int cellsWide, int cellsHigh,
                      std::function<void(cairo_t*)> drawUnit);

// Draws the catalogue sprite `name` into the box (x, y, w, h) of the current user space: icons
// made of other sprites (goal icons, booster icons) use it. Only call it while drawing, once
// the catalogue is complete; an unknown name draws nothing.
void drawNamed(cairo_t* cr, const std::string& name, double x, double y, double w, double h);

// Whether the sprite is translucent all over by design (the dialog backdrop's fade steps,
// "ui/backdrop/<k>"): it covers its whole box faintly instead of showing some clearly opaque
// pixels as every other sprite does.
inline bool translucentByDesign(std::string_view name) {
    return name.starts_with("ui/backdrop/");
}

// A sprite w × h pixels at density 1, drawn in pixel units.
SpriteSpec pixelSprite(std::string name, int w, int h, DrawFn draw);

}  // namespace bonbon::art
