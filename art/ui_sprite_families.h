// The interface's own sprite families, added to the catalogue by addUiSprites: the HUD's bars,
// badges, icons and mode icons (hud_sprites.cpp) and the dialog panels, ribbons, cards and
// dialog pictures (dialog_sprites.cpp).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "art/draw_kit.h"
#include "art/sprite_catalogue.h"

namespace bonbon::art {

void addHudSprites(std::vector<SpriteSpec>& out);
// A square sprite `s` pixels across drawn by `draw(cr, s)` (ui_sprites.cpp).
SpriteSpec squareSprite(std::string name, int s, std::function<void(cairo_t*, double)> draw);
// The dialog panel: a cream card in a thick candy-pink frame (dialog_sprites.cpp).
void drawDialogPanel(cairo_t* cr, double w, double h);
// The pill button of colour c (ui_sprites.cpp), standing or pressed.
void drawButtonFace(cairo_t* cr, double w, double h, Rgb c, bool pressed, double radius);
void addDialogSprites(std::vector<SpriteSpec>& out);

}  // namespace bonbon::art
