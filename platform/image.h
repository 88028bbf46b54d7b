// Pixel images handed to the display: RGBA pictures (sprites, atlas pages) and one-channel
// alpha images (layer masks).
#pragma once

#include <cstdint>
#include <vector>

namespace bonbon {

// An RGBA8 picture with straight alpha, rows from the top, 4 bytes per texel (R, G, B, A).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

    std::uint8_t* texel(int x, int y) {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    const std::uint8_t* texel(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    // Copies `src` into this image with its top-left corner at (x, y); clipped at the edges.
    void blit(const Image& src, int x, int y);

    // Converts premultiplied 32-bit pixels stored as B, G, R, A bytes (a Cairo ARGB32 surface on
    // a little-endian machine) into straight alpha. `stride` is the byte length of a row.
    static Image fromPremultipliedBgra(const std::uint8_t* data, int width, int height, int stride);
};

// A one-channel alpha image addressed from its bottom-left corner: texel (0, 0) is the
// bottom-left one, y grows upwards, as the board's rows do. 255 shows, 0 hides.
struct AlphaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;

    AlphaImage() = default;
    AlphaImage(int w, int h, std::uint8_t value = 255)
        : width(w), height(h), alpha(static_cast<std::size_t>(w) * h, value) {}

    std::uint8_t at(int x, int y) const { return alpha[static_cast<std::size_t>(y) * width + x]; }
    std::uint8_t& at(int x, int y) { return alpha[static_cast<std::size_t>(y) * width + x]; }
    // Sets the block of w × h texels whose bottom-left texel is (x, y); clipped at the edges.
    void fill(int x, int y, int w, int h, std::uint8_t value);
    // Copies `block` with its bottom-left texel at (x, y); clipped at the edges.
    void copyBlock(const AlphaImage& block, int x, int y);
};

}  // namespace bonbon
