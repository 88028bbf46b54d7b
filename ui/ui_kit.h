// How the interface screens are built: every screen is laid out in design pixels of a 720 ×
// 1280 portrait reference (origin at the centre, y up) under a root that the screen scales to
// the camera, from the sprites of the drawn atlas and texts bound to localisation terms. The
// kit's helpers make the named widgets (images, labels, buttons) from named layout constants.
#pragma once

#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/localization.h"
#include "platform/sprite_atlas.h"
#include "platform/visual.h"
#include "ui/click_able.h"

namespace bonbon {

struct Camera;

namespace ui {
inline constexpr float kDesignWidth = 720;
inline constexpr float kDesignHeight = 1280;

// The house colours of the interface texts.
inline constexpr Color kInk = Color::rgba8(0x5A, 0x2A, 0x4A);      // dark plum on cream panels
inline constexpr Color kCream = Color::rgba8(0xFF, 0xF6, 0xE8);    // light text on colour
inline constexpr Color kOutline = Color::rgba8(0x6A, 0x1E, 0x4E);  // outline of display texts
inline constexpr Color kGold = Color::rgba8(0xFF, 0xD8, 0x40);

// The scale that makes one design pixel of a screen root fit the camera's width (or its
// height on screens wider than 9:16).
float designScale(const Camera& camera);
// The design height the camera shows at that scale (1280 on a 9:16 screen).
float visibleDesignHeight(const Camera& camera);

// Text looks: a display title (rounded face, outlined), a plain body text, a number.
TextStyle titleStyle(float size, Vec2 box = {});
TextStyle bodyStyle(float size, Vec2 box = {}, Color color = kInk);
TextStyle numberStyle(float size, Color color = Color::white());
}  // namespace ui

// The widget named `name` ("UIPause.btnQuit") anywhere under `root`, shown or not; nullptr
// when there is none (the scenario driver and the tests find widgets so).
Visual* findWidget(Visual& root, std::string_view name);
// The topmost widget named `name` that is on screen (it and every ancestor active under
// `root`), or nullptr: where two dialogs of one class are shown, the upper one's.
Visual* findShownWidget(Visual& root, std::string_view name);

// Button faces: the colour of the main action (green), secondary actions (blue), warnings
// and leaving (pink); each has a pressed picture.
enum class ButtonLook { Green, Blue, Pink, Round };

struct UiKit {
    const SpriteAtlas* atlas = nullptr;  // none in tests: widgets without pictures
    Localization* loc = nullptr;

    const Sprite* sprite(std::string_view name) const;
    // A child `name` of `parent` at `pos` showing sprite `spriteName` `width` design pixels
    // wide (0: its own size).
    Visual& image(Visual& parent, std::string name, std::string_view spriteName, Vec2 pos,
                  float width = 0) const;
    // Gives `v` the sprite `spriteName` at `width` design pixels.
    void setImage(Visual& v, std::string_view spriteName, float width = 0) const;
    // A child `name` at `pos` made of the nine slices "<prefix>/0" … "<prefix>/8" (corners
    // `corner` design pixels square, edges and middle stretched) covering `size`.
    Visual& sliced(Visual& parent, std::string name, std::string_view prefix, Vec2 pos, Vec2 size,
                   float corner) const;
    // A text child showing `text` as it stands.
    Visual& label(Visual& parent, std::string name, std::string text, Vec2 pos,
                  const TextStyle& style) const;
    // A text child showing the term's text in the selected table (and following table changes).
    Visual& termLabel(Visual& parent, std::string name, std::string term, Vec2 pos,
                      const TextStyle& style) const;
    // Shows `text` on `v` as it stands (unbinding a term).
    static void setPlain(Visual& v, std::string text);
    // Binds `v` to `term`.
    void setTerm(Visual& v, std::string term) const;
    // A button `name` of `size` design pixels at `pos`, with a face of `look` and an optional
    // label term, registered with `surface`.
    ClickAble& button(TouchSurface& surface, Visual& parent, std::string name, ButtonLook look,
                      Vec2 pos, Vec2 size, std::string term = {}) const;
    // A button that is only a picture (an icon), touchable over `size`.
    ClickAble& iconButton(TouchSurface& surface, Visual& parent, std::string name,
                          std::string_view spriteName, Vec2 pos, Vec2 size) const;
};

}  // namespace bonbon
