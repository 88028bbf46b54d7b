/*
 * Turns layout given in design pixels into widgets: small helpers create a named child, place it,
 * and give it a picture, a text or a touch area. The composite helpers stand on the simple ones,
 * so a button is an image, an optional term label and an area registered with the touch surface.
 * Pictures go through one atlas lookup that may yield nullptr, and the widgets are built all the
 * same. The two searches walk the finished tree by name, one over everything and one over the
 * active branches only.
 */
#include "ui/ui_kit.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "platform/camera.h"

namespace bonbon {

namespace ui {

float designScale(const Camera& camera) {
    float byWidth = camera.visibleWidth() / kDesignWidth;
    float byHeight = camera.visibleHeight() / kDesignHeight;
    return std::min(byWidth, byHeight);
}

float visibleDesignHeight(const Camera& camera) {
    return camera.visibleHeight() / designScale(camera);
}

TextStyle titleStyle(float size, Vec2 box) {
    TextStyle s;
    s.size = size;
    s.color = kCream;
    s.face = FontFace::Display;
    s.box = box;
    s.outline = 0.09f;
    s.outlineColor = kOutline;
    return s;
}

TextStyle bodyStyle(float size, Vec2 box, Color color) {
    TextStyle s;
    s.size = size;
    s.color = color;
    s.face = FontFace::Display;
    s.box = box;
    return s;
}

TextStyle numberStyle(float size, Color color) {
    TextStyle s = titleStyle(size);
    s.color = color;
    return s;
}

}  // namespace ui

namespace {

// How far a pressed button's face sinks, as a share of its height (the art's underside).
constexpr float kPressedDrop = 0.1f;

struct Faces {
    const char* normal;
    const char* pressed;
};

Faces faces(ButtonLook look) {
    switch (look) {
        case ButtonLook::Green:
            return {"ui/button/normal", "ui/button/pressed"};
        case ButtonLook::Blue:
            return {"ui/button/blue", "ui/button/blue_pressed"};
        case ButtonLook::Pink:
            return {"ui/button/pink", "ui/button/pink_pressed"};
        case ButtonLook::Round:
            return {"ui/button/round", "ui/button/round_pressed"};
    }
    // Reached only by a value outside the enumerators; it falls back to the green pair.
    return {"ui/button/normal", "ui/button/pressed"};
}

}  // namespace

// Depth first, a parent before its children and earlier children first, so with duplicate names
// the first one in that order is returned.
Visual* findWidget(Visual& root, std::string_view name) {
    if (root.name() == name) {
        return &root;
    }
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        if (Visual* v = findWidget(root.child(i), name)) {
            return v;
        }
    }
    return nullptr;
}

Visual* findShownWidget(Visual& root, std::string_view name) {
    // An inactive node cuts off its whole branch. Ancestors above the given root are not looked
    // at.
    if (!root.active()) {
        return nullptr;
    }
    // Later children draw above earlier ones: the last match is the topmost.
    for (std::size_t i = root.childCount(); i-- > 0;) {
        if (Visual* v = findShownWidget(root.child(i), name)) {
            return v;
        }
    }
    // The node itself is tested last, so a matching descendant wins over it.
    return root.name() == name ? &root : nullptr;
}

const Sprite* UiKit::sprite(std::string_view name) const {
    return atlas != nullptr ? atlas->find(name) : nullptr;
}

// One factor serves both axes, so the art keeps its proportions: a sprite 2 units wide asked for
// at 150 pixels gets scale 75. When no sprite is found the picture is cleared and the previous
// scale stays.
void UiKit::setImage(Visual& v, std::string_view spriteName, float width) const {
    const Sprite* s = sprite(spriteName);
    v.setSprite(s);
    if (s != nullptr && width > 0) {
        float k = width / s->sizeInUnits().x;
        v.setScale({k, k});
    } else if (s != nullptr) {
        // Its own size: art pixels at density 1 are 4/3 design pixels.
        float k = s->sizeInUnits().x > 0 ? 80.0f : 1.0f;
        v.setScale({k, k});
    }
}

Visual& UiKit::image(Visual& parent, std::string name, std::string_view spriteName, Vec2 pos,
                     float width) const {
    Visual& v = parent.createChild(std::move(name));
    v.setLocalPosition({pos.x, pos.y, 0});
    setImage(v, spriteName, width);
    return v;
}

// The size should be at least twice the corner on both axes, or the middle widths turn negative. A
// 400 by 200 panel with corner 40 has columns of 40, 320 and 40 and rows of 40, 120 and 40. Slices
// are numbered row by row from the top left.
Visual& UiKit::sliced(Visual& parent, std::string name, std::string_view prefix, Vec2 pos,
                      Vec2 size, float corner) const {
    Visual& v = parent.createChild(std::move(name));
    v.setLocalPosition({pos.x, pos.y, 0});
    const std::array<float, 3> widths{corner, size.x - 2 * corner, corner};
    const std::array<float, 3> heights{corner, size.y - 2 * corner, corner};
    // Slices overlap by a hair so that no seam shows between them.
    constexpr float kOverlap = 4;
    float top = size.y / 2;
    for (int row = 0; row < 3; ++row) {
        float left = -size.x / 2;
        for (int col = 0; col < 3; ++col) {
            auto c = static_cast<std::size_t>(col), r = static_cast<std::size_t>(row);
            Visual& slice = v.createChild(fmt::format("slice{0}", row * 3 + col));
            slice.setLocalPosition({left + widths[c] / 2, top - heights[r] / 2, 0});
            if (const Sprite* s = sprite(fmt::format("{0}/{1}", prefix, row * 3 + col))) {
                Vec2 natural = s->sizeInUnits();
                slice.setSprite(s);
                // Each slice grows around its own centre, so it reaches 2 pixels past its cell on
                // every side, the panel's outer edge included.
                slice.setScale(
                    {(widths[c] + kOverlap) / natural.x, (heights[r] + kOverlap) / natural.y});
            }
            left += widths[c];
        }
        top -= heights[static_cast<std::size_t>(row)];
    }
    return v;
}

Visual& UiKit::label(Visual& parent, std::string name, std::string text, Vec2 pos,
                     const TextStyle& style) const {
    Visual& v = parent.createChild(std::move(name));
    v.setLocalPosition({pos.x, pos.y, 0});
    v.setText(std::move(text), style);
    return v;
}

Visual& UiKit::termLabel(Visual& parent, std::string name, std::string term, Vec2 pos,
                         const TextStyle& style) const {
    // The term is copied here as a first text and moved only on the next line; moving it here
    // would leave setTerm an empty string.
    Visual& v = label(parent, std::move(name), term, pos, style);
    setTerm(v, std::move(term));
    return v;
}

void UiKit::setPlain(Visual& v, std::string text) {
    TextContent& t = v.setText(std::move(text));
    t.term.clear();
}

void UiKit::setTerm(Visual& v, std::string term) const {
    if (loc != nullptr) {
        loc->setTerm(v, std::move(term));
    } else {
        // Without a localisation object the term itself is shown, yet it is still recorded as the
        // binding.
        v.setText(term).term = term;
    }
}

// The parent visual takes the touches, while the face and label are its children. The face is
// created first so that the label draws above it. Only size.x scales the face; size.y sets the
// touch area, the text size and the press depth.
ClickAble& UiKit::button(TouchSurface& surface, Visual& parent, std::string name, ButtonLook look,
                         Vec2 pos, Vec2 size, std::string term) const {
    Visual& b = parent.createChild(std::move(name));
    b.setLocalPosition({pos.x, pos.y, 0});
    Faces f = faces(look);
    Visual& face = image(b, "face", f.normal, {0, 0}, size.x);
    Visual* label = nullptr;
    if (!term.empty()) {
        // Text follows the height up to a cap: a button 100 high gets 42, one 120 high would get
        // 50.4 and is held at 44.
        float textSize = std::min(size.y * 0.42f, 44.0f);
        label = &termLabel(b, "label", std::move(term), {0, size.y * 0.06f},
                           ui::titleStyle(textSize, {size.x * 0.8f, size.y * 0.7f}));
    }
    // The touch rectangle is centred on the button's origin, as the face is.
    ClickAble& c = surface.add(b, {-size.x / 2, -size.y / 2, size.x, size.y});
    // The pressed face sinks onto its underside (a ninth of the button's height).
    c.label = label;
    c.pressedDrop = size.y * kPressedDrop;
    c.face = &face;
    c.normalSprite = face.sprite();
    c.pressedSprite = sprite(f.pressed);
    return c;
}

ClickAble& UiKit::iconButton(TouchSurface& surface, Visual& parent, std::string name,
                             std::string_view spriteName, Vec2 pos, Vec2 size) const {
    Visual& b = parent.createChild(std::move(name));
    b.setLocalPosition({pos.x, pos.y, 0});
    image(b, "icon", spriteName, {0, 0}, size.x);
    return surface.add(b, {-size.x / 2, -size.y / 2, size.x, size.y});
}

}  // namespace bonbon
