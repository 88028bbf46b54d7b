#include "ui/digit_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "base/log.h"

namespace bonbon {

namespace {

// The glyph sets of the drawn atlas, "small" and "big".
constexpr std::string_view kPrefix = "font/hud/";
// A glyph row up to this much taller than the small set's own height still uses it.
constexpr float kSmallSetStretch = 1.15f;
// Scene units to design pixels of a sprite at its own size, and to its art pixels at density
// 1 (the sprite's height in the art code).
constexpr float kDesignPerUnit = 80;
constexpr float kArtPerUnit = 60;
// Each glyph sprite keeps this many art pixels free on every side besides the room for its
// outline (for the face's hinting at other densities); neighbours overlap that too.
constexpr float kHintingSlack = 1.5f;
// Neighbouring glyphs overlap by this share of their height, so that their outlines just
// touch, and the clock's narrow colon comes this much nearer still.
constexpr float kOverlapShare = 0.24f;
constexpr float kColonTuck = 0.03f;
// Never so much that a narrow glyph would pass its predecessor.
constexpr float kMaxOverlapShare = 0.4f;

// The glyph's index in a set (0-9, 10 ':', 11 '/'), -1 for any other character.
int glyphIndex(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return c == ':' ? 10 : c == '/' ? 11 : -1;
}

std::string glyphName(int i) {
    return i < 10 ? fmt::format("{0}", i) : i == 10 ? "colon" : "slash";
}

}  // namespace

DigitText::DigitText(Visual& owner, const UiKit& kit, float height, Colour colour, TextAlign align)
    : owner_(&owner), height_(height), align_(align) {
    const char* tint = colour == Colour::Gold ? "gold" : "white";
    const Sprite* small = kit.sprite(fmt::format("{0}small/{1}/0", kPrefix, tint));
    bool big =
        small != nullptr && height > small->sizeInUnits().y * kDesignPerUnit * kSmallSetStretch;
    const char* set = big ? "big" : "small";
    for (int i = 0; i < kGlyphs; ++i) {
        glyphs_.push_back(
            kit.sprite(fmt::format("{0}{1}/{2}/{3}", kPrefix, set, tint, glyphName(i))));
    }
    // The overlap in design pixels: the share of the height, and the slack of both sprites at
    // the scale the row draws them.
    const Sprite* zero = glyphs_[0];
    float artHeight = zero != nullptr ? zero->sizeInUnits().y * kArtPerUnit : 0;
    float slack = artHeight > 0 ? 2 * kHintingSlack * height / artHeight : 0;
    overlap_ = std::min(kOverlapShare * height + slack, kMaxOverlapShare * height);
}

void DigitText::setNumber(int v) {
    set(fmt::format("{0}", v));
}

void DigitText::set(std::string_view text) {
    // 1. Each glyph's cell shows its sprite at the row's height; `pull[i]` is how far glyph i
    // moves left onto its predecessor.
    std::size_t n = 0;
    float total = 0;
    pull_.clear();
    char previous = 0;
    for (char c : text) {
        int g = glyphIndex(c);
        if (g < 0) {
            log::error("no digit glyph for '{0}' in \"{1}\"", c, text);
            continue;
        }
        if (n == cells_.size()) {
            cells_.push_back(&owner_->createChild(fmt::format("glyph{0}", n)));
        }
        Visual& cell = *cells_[n++];
        const Sprite* s = glyphs_[static_cast<std::size_t>(g)];
        cell.setSprite(s);
        cell.setActive(true);
        float k = s != nullptr && s->sizeInUnits().y > 0 ? height_ / s->sizeInUnits().y : 1;
        cell.setScale({k, k});
        float w = s != nullptr ? s->sizeInUnits().x * k : 0;
        float pull =
            n == 1 ? 0 : overlap_ + (c == ':' || previous == ':' ? kColonTuck * height_ : 0);
        pull_.push_back(pull);
        total += w - pull;
        previous = c;
    }
    // 2. Cells left from a longer text are hidden.
    for (std::size_t i = n; i < cells_.size(); ++i) {
        cells_[i]->setActive(false);
    }
    // 3. Laid out left to right, overlapping a little, aligned on the owner's origin.
    width_ = total;
    float x = align_ == TextAlign::Left ? 0 : align_ == TextAlign::Right ? -total : -total / 2;
    for (std::size_t i = 0; i < n; ++i) {
        Visual& cell = *cells_[i];
        const Sprite* s = cell.sprite();
        float w = s != nullptr ? s->sizeInUnits().x * cell.scale().x : 0;
        x -= pull_[i];
        cell.setLocalPosition({x + w / 2, 0, 0});
        x += w;
    }
}

std::string DigitText::shown(const Visual& owner) {
    // The shown glyphs as they stand on screen, left to right.
    std::vector<std::pair<float, std::string_view>> glyphs;
    for (std::size_t i = 0; i < owner.childCount(); ++i) {
        const Visual& c = owner.child(i);
        const Sprite* s = c.sprite();
        if (c.active() && s != nullptr && s->name.starts_with(kPrefix)) {
            std::string_view name = s->name;
            glyphs.emplace_back(c.localPosition().x, name.substr(name.rfind('/') + 1));
        }
    }
    std::sort(glyphs.begin(), glyphs.end());
    std::string out;
    for (const auto& [x, glyph] : glyphs) {
        out += glyph == "colon" ? ":" : glyph == "slash" ? "/" : std::string(glyph);
    }
    return out;
}

}  // namespace bonbon
