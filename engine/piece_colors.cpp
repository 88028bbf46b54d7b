#include "engine/piece_colors.h"

#include <cstddef>

#include "base/log.h"
#include "engine/element.h"
#include "engine/level_context.h"

namespace bonbon {

// The palette entry at `index`. A palette shorter than the colour count (the level start did
// not fill it) is a fault of the caller: it is logged and the entry the palette would hold,
// index + 1, is used, so the draws stay the same.
int PaletteColors::paletteAt(int index) const {
    const auto& palette = ctx->colorForRandom;
    if (static_cast<std::size_t>(index) < palette.size()) {
        return palette[static_cast<std::size_t>(index)];
    }
    log::error("colour palette has {0} entries, no entry {1}", palette.size(), index);
    return index + 1;
}

int PaletteColors::randColor() {
    return paletteAt(ctx->randCandy.nextInt(ctx->colorNum));
}

void PaletteColors::randColor2(Element* e) {
    const int k = ctx->randOther.nextInt(ctx->colorNum);
    int color = paletteAt(k);
    if (color == e->color && ctx->colorNum > 0) {
        color = paletteAt((k + 1) % ctx->colorNum);
    }
    e->color2 = color;
}

}  // namespace bonbon
