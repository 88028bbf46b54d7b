// Blending straight-alpha ARGB pixels over the window's 32-bit picture, four at a time, the way
// SDL's software blitter blends a sprite with no tint or fade: each channel becomes
// (source × a + destination × (255 − a)) / 256, each product cut to whole levels on its own, a
// wholly opaque pixel is copied and a wholly transparent one leaves the picture as it was.
#pragma once

#include <cstdint>

namespace bonbon {

// Blends `w` × `h` pixels of `src` (rows `srcPitch` pixels apart) over `dst` (rows `dstPitch`
// pixels apart).
void blendOver(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int w,
               int h);

}  // namespace bonbon
