/*
 * Copies, fills and converts pixel rows. The block operations first cut the target rectangle to
 * the image, then work row by row; copies shift the source start by the part cut off and replace
 * the old texels without blending.
 */
#include "platform/image.h"

#include <algorithm>

namespace bonbon {

void Image::blit(const Image& src, int x, int y) {
    int x0 = std::max(0, x);
    int y0 = std::max(0, y);
    int x1 = std::min(width, x + src.width);
    int y1 = std::min(height, y + src.height);
    for (int row = y0; row < y1; ++row) {
        // With x = -2, a source 5 wide and a target 10 wide, x0 is 0 and x1 is 3: 3 texels, 12
        // bytes, are read from source column 2.
        std::copy_n(src.texel(x0 - x, row - y), static_cast<std::size_t>(x1 - x0) * 4,
                    texel(x0, row));
    }
}

Image Image::fromPremultipliedBgra(const std::uint8_t* data, int w, int h, int stride) {
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = data + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < w; ++x, in += 4) {
            std::uint8_t* o = out.texel(x, y);
            // With alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128. The cap at 255 is
            // for a colour byte larger than its alpha.
            int a = in[3];
            // Also keeps the divisions below from dividing by zero.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            // Undo the premultiplication, rounding to the nearest value.
            o[0] = static_cast<std::uint8_t>(std::min(255, (in[2] * 255 + a / 2) / a));
            o[1] = static_cast<std::uint8_t>(std::min(255, (in[1] * 255 + a / 2) / a));
            o[2] = static_cast<std::uint8_t>(std::min(255, (in[0] * 255 + a / 2) / a));
            o[3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

void AlphaImage::fill(int x, int y, int w, int h, std::uint8_t value) {
    int x0 = std::max(0, x);
    int y0 = std::max(0, y);
    int x1 = std::min(width, x + w);
    int y1 = std::min(height, y + h);
    for (int row = y0; row < y1; ++row) {
        std::fill_n(&at(x0, row), std::max(0, x1 - x0), value);
    }
}

void AlphaImage::copyBlock(const AlphaImage& block, int x, int y) {
    int x0 = std::max(0, x);
    int y0 = std::max(0, y);
    int x1 = std::min(width, x + block.width);
    int y1 = std::min(height, y + block.height);
    for (int row = y0; row < y1; ++row) {
        std::copy_n(&block.alpha[static_cast<std::size_t>(row - y) * block.width + (x0 - x)],
                    std::max(0, x1 - x0), &at(x0, row));
    }
}

}  // namespace bonbon
