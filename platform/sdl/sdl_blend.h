// Blending straight-alpha ARGB pixels over the window's 32-bit picture, four at a time, with
// the arithmetic of SDL's software blitter, so that the picture is the same to the last level:
// - with no tint or fade, each channel becomes (source × a + destination × (255 − a)) / 256,
//   each product cut to whole levels on its own, a wholly opaque pixel copied and a wholly
//   transparent one leaving the picture as it was;
// - tinted or faded, the source is first multiplied by the tint and its alpha by the fade, then
//   by its alpha, and each channel becomes source + (255 − a) × destination / 255.
#pragma once

#include <cstdint>

namespace bonbon {

// Blends `w` × `h` pixels of `src` (rows `srcPitch` pixels apart) over `dst` (rows `dstPitch`
// pixels apart).
void blendOver(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int w,
               int h);
// The same, tinted by `r`, `g`, `b` and faded by `a` (255: none).
void blendOverTinted(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch,
                     int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

}  // namespace bonbon
