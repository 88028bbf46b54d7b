// The interface's own sprite families, added to the catalogue by addUiSprites: the HUD's bars,
// badges, icons and mode icons (hud_sprites.cpp) and the dialog panels, ribbons, cards and
// dialog pictures (dialog_sprites.cpp).
#pragma once

#include <vector>

#include "art/draw_kit.h"
#include "art/sprite_catalogue.h"

namespace bonbon::art {

void addHudSprites(std::vector<SpriteSpec>& out);
// The pill button of colour c (ui_sprites.cpp), standing or pressed.
void drawButtonFace(cairo_t* cr, double w, double h, Rgb c, bool pressed, double radius);
void addDialogSprites(std::vector<SpriteSpec>& out);

}  // namespace bonbon::art
