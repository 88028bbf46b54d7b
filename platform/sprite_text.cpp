/*
 * Shows an unsigned number as a row of digit sprites, reusing the child visuals between calls.
 * setFonts() only swaps the sprites and drops the cached widths; the picture changes at the next
 * setUInt().
 */
#include "platform/sprite_text.h"

namespace bonbon {

void SpriteText::setFonts(const std::array<const Sprite*, 10>& digits) {
    fonts = digits;
    fontsWidth.clear();
}

void SpriteText::setUInt(std::uint32_t num) {
    if (fontsWidth.size() < 10) {
        fontsWidth.assign(10, 0);
        for (int d = 0; d < 10; ++d) {
            fontsWidth[d] = fonts[d] ? fonts[d]->region.w / fonts[d]->pixelsPerUnit : 0;
        }
    }
    // Starts at one so that 0 still shows a digit.
    int n = 1;
    for (std::uint32_t rest = num / 10; rest > 0; rest /= 10) {
        ++n;
    }
    while (static_cast<int>(subRenders.size()) < n) {
        subRenders.push_back(&owner_->createChild("digit" + std::to_string(subRenders.size())));
    }
    for (std::size_t i = subRenders.size(); i-- > static_cast<std::size_t>(n);) {
        subRenders[i]->setActive(false);
    }
    digs.clear();
    float total = 0;
    std::uint32_t rest = num;
    for (int i = 0; i < n; ++i, rest /= 10) {
        int digit = static_cast<int>(rest % 10);
        Visual* r = subRenders[i];
        r->setSprite(fonts[digit]);
        r->setActive(true);
        digs.push_back(digit);
        total += fontsWidth[digit];
    }
    // For 12 with widths 0.5 and padding 0.1, total is 1.1 and x starts at 0.55: the 2 is centred
    // at 0.3, the 1 at -0.3.
    total += static_cast<float>(n - 1) * xpadding;
    float x = total / 2;
    for (int i = 0; i < n; ++i) {
        float w = fontsWidth[digs[i]];
        Visual* r = subRenders[i];
        Vec3 p = r->localPosition();
        r->setLocalPosition({x - w / 2, 0, p.z});
        r->setColor(color);
        x -= w + xpadding;
    }
}

}  // namespace bonbon
