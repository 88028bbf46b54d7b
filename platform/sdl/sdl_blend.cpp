/*
 * Lays rectangles of 32-bit pixels over others, with alpha in the top byte and blue in the lowest.
 * One row walker serves both public functions: it hands four pixels at a time to an SSE2 routine
 * and the rest of the row to a scalar one. The two must therefore round colours alike, or the last
 * columns of a rectangle would differ from the others. Nothing is clipped here, so the caller's
 * sizes must fit both buffers.
 */
#include "platform/sdl/sdl_blend.h"

#include <emmintrin.h>

namespace bonbon {
namespace {

std::uint32_t blendOne(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) {
        return d;
    }
    // The shift below divides by 256, not 255, and would darken an opaque pixel: 255 * 255 >> 8 is
    // 254. The early return for alpha 0 protects the destination in the same way.
    if (a == 255) {
        return s;
    }
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sc = (s >> shift) & 0xff;
        const std::uint32_t dc = (d >> shift) & 0xff;
        out |= (((sc * a) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

// Four pixels: the products in 16-bit lanes, then the opaque and transparent ones chosen.
__m128i blendFour(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i a32 = _mm_srli_epi32(s, 24);
    // Copies each alpha into both halves of its 32-bit lane (0x00000080 becomes 0x00800080); the
    // unpacks then double that, giving one alpha for each of a pixel's four channels.
    const __m128i a2 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
    const __m128i aLo = _mm_unpacklo_epi32(a2, a2);
    const __m128i aHi = _mm_unpackhi_epi32(a2, a2);
    const __m128i full = _mm_set1_epi16(255);
    // The low 16 bits hold the whole product, as 255 * 255 is 65025.
    const __m128i lo = _mm_add_epi16(
        _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), aLo), 8),
        _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, aLo)), 8));
    const __m128i hi = _mm_add_epi16(
        _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), aHi), 8),
        _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, aHi)), 8));
    const __m128i mixed = _mm_packus_epi16(lo, hi);
    const __m128i opaque = _mm_cmpeq_epi32(a32, _mm_set1_epi32(255));
    const __m128i clear = _mm_cmpeq_epi32(a32, zero);
    // Picks `d` where alpha is 0, `s` where it is 255 and the mix elsewhere, matching the early
    // returns of blendOne.
    const __m128i kept = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
    return _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, kept));
}

// x / 255 for 0 ≤ x ≤ 255 × 255, in 16-bit lanes.
__m128i div255(__m128i x) {
    // Exact, rounding down: 254 gives 255 >> 8 = 0, 255 gives 256 >> 8 = 1, and 65025 gives 65280
    // >> 8 = 255 without overflowing the lane.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                          8);
}

// Two pixels in 16-bit lanes (B, G, R, A each): tinted and faded by `mods`, multiplied by their
// alpha, laid over `d`.
__m128i tintedTwo(__m128i s, __m128i d, __m128i mods) {
    const __m128i full = _mm_set1_epi16(255);
    const __m128i m = div255(_mm_mullo_epi16(s, mods));
    // Spreads lane 3, the faded alpha, over its pixel; each shuffle reaches only one half of the
    // register, hence two.
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(m, _MM_SHUFFLE(3, 3, 3, 3)),
                                              _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i pre = div255(_mm_mullo_epi16(m, alpha));
    return _mm_add_epi16(pre, div255(_mm_mullo_epi16(_mm_sub_epi16(full, alpha), d)));
}

// Colours are cut to whole numbers at the same steps as in tintedTwo. An opaque source channel of
// 200, untinted and faded by 128, over 50: 200 * 128 / 255 = 100, plus 127 * 50 / 255 = 24, makes
// 124.
std::uint32_t tintedOne(std::uint32_t s, std::uint32_t d, const std::uint32_t (&mods)[4]) {
    const std::uint32_t a = ((s >> 24) * mods[3]) / 255;
    std::uint32_t out = 0;
    for (int k = 0; k < 3; ++k) {
        const int shift = 8 * k;
        const std::uint32_t c = ((((s >> shift) & 0xff) * mods[k]) / 255 * a) / 255;
        out |= (c + ((255 - a) * ((d >> shift) & 0xff)) / 255) << shift;
    }
    return out | (d & 0xff000000);
}

// Every row: four pixels at a time by `four`, the rest one by one by `one`.
template <typename Four, typename One>
void eachPixel(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int w,
               int h, Four four, One one) {
    for (int y = 0; y < h; ++y) {
        // Pitches count pixels, not bytes.
        const std::uint32_t* s = src + static_cast<std::ptrdiff_t>(y) * srcPitch;
        std::uint32_t* d = dst + static_cast<std::ptrdiff_t>(y) * dstPitch;
        int x = 0;
        // A width of 10 takes two steps of four and leaves columns 8 and 9 to `one`. The loads and
        // stores are unaligned, since a row may start at any pixel.
        for (; x + 4 <= w; x += 4) {
            const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), four(sv, dv));
        }
        for (; x < w; ++x) {
            d[x] = one(s[x], d[x]);
        }
    }
}

}  // namespace

void blendOverTinted(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch,
                     int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    const __m128i zero = _mm_setzero_si128();
    // Blue first, to match the byte order of the unpacked pixels.
    const __m128i mods = _mm_setr_epi16(b, g, r, a, b, g, r, a);
    const std::uint32_t one[4] = {b, g, r, a};
    eachPixel(
        src, srcPitch, dst, dstPitch, w, h,
        [&](__m128i sv, __m128i dv) {
            const __m128i lo =
                tintedTwo(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero), mods);
            const __m128i hi =
                tintedTwo(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero), mods);
            return _mm_packus_epi16(lo, hi);
        },
        [&](std::uint32_t s, std::uint32_t d) { return tintedOne(s, d, one); });
}

void blendOver(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int w,
               int h) {
    eachPixel(src, srcPitch, dst, dstPitch, w, h, blendFour, blendOne);
}

}  // namespace bonbon
