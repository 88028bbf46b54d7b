/*
 * Turns texts into SDL textures and keeps them for reuse. create finds the font files through
 * fontconfig and opens them; the Sans and Chinese faces are required, while the display face may
 * be missing. get looks in cache_ first and on a miss runs layout, which shrinks and wraps the
 * text to its box, then renderSurface, which draws it at the size found. The fonts are shared by
 * all texts, so size, style and outline are set again before each measure or drawing. trim frees
 * textures that have gone unused.
 */
#include "platform/sdl/sdl_text.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/log.h"

namespace bonbon {
namespace {

constexpr const char* kSansFamily = "DejaVu Sans";
constexpr const char* kChineseFamily = "WenQuanYi Micro Hei";
// The rounded display face (fonts-comfortaa); without it the display texts use DejaVu Sans.
constexpr const char* kDisplayFamily = "Comfortaa:bold";
constexpr const char* kDisplayFamilyName = "Comfortaa";
// A text that does not fit its box shrinks in steps of this factor, to at most half its size.
constexpr double kFitStep = 0.94;
constexpr double kFitFloor = 0.5;
// A text texture unused for this many drawn frames is freed.
constexpr std::uint64_t kUnusedFrames = 120;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;

// Ignores the case of ASCII letters; the arguments are copies, so the caller's strings stay as
// they are.
bool sameFamily(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    };
    lower(a);
    lower(b);
    return a == b;
}

// Only narrows the search in cache_: different texts may share a key, so get compares the fields
// themselves before reusing an entry.
std::uint64_t key(const TextContent& text, int size) {
    std::uint64_t h = std::hash<std::string>{}(text.text);
    auto face = static_cast<std::uint64_t>(text.style.face);
    std::uint64_t look =
        std::hash<float>{}(text.style.box.x) * 31 + std::hash<float>{}(text.style.box.y);
    look = look * 31 + std::hash<float>{}(text.style.outline);
    return h ^ (face << 56) ^ (static_cast<std::uint64_t>(size) << 40) ^ (look << 1);
}

Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// The pixels of a text at `size`: wrapped at `wrap` pixels (0: only at line breaks), with an
// outline of `outline` pixels around the glyphs when asked.
SDL_Surface* renderSurface(TTF_Font* font, const TextContent& text, int size, std::uint32_t wrap,
                           int outline) {
    TTF_SetFontSize(font, size);
    // Wrapped lines line up as the text does.
    TTF_SetFontWrappedAlign(font, text.style.align == TextAlign::Left ? TTF_WRAPPED_ALIGN_LEFT
                                  : text.style.align == TextAlign::Right
                                      ? TTF_WRAPPED_ALIGN_RIGHT
                                      : TTF_WRAPPED_ALIGN_CENTER);
    // The Chinese face has no bold: display texts in it are emboldened.
    bool embolden = text.style.face == FontFace::Display && hasCjk(text.text);
    // Set to normal explicitly as well, since the font keeps the style of the last text drawn with
    // it.
    TTF_SetFontStyle(font, embolden ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    // A text without an outline is drawn white, so its colour can be applied by tinting the
    // texture. An outlined text holds two colours and must carry them in its pixels.
    if (outline <= 0) {
        return TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(),
                                              SDL_Color{255, 255, 255, 255}, wrap);
    }
    const Color& oc = text.style.outlineColor;
    const Color& fc = text.style.color;
    TTF_SetFontOutline(font, outline);
    // The outline adds its width on both sides, so its layer gets that much more room to wrap: 200
    // pixels with an outline of 3 become 206.
    std::uint32_t outerWrap = wrap > 0 ? wrap + 2 * static_cast<std::uint32_t>(outline) : 0;
    SDL_Surface* outer = TTF_RenderUTF8_Blended_Wrapped(
        font, text.text.c_str(), SDL_Color{channel(oc.r), channel(oc.g), channel(oc.b), 255},
        outerWrap);
    // Taken off again before the inner glyphs are drawn, and so that later texts in this font have
    // none.
    TTF_SetFontOutline(font, 0);
    SDL_Surface* inner = TTF_RenderUTF8_Blended_Wrapped(
        font, text.text.c_str(), SDL_Color{channel(fc.r), channel(fc.g), channel(fc.b), 255}, wrap);
    // Either layer may be the one that failed; SDL_FreeSurface accepts null, so both can be
    // passed.
    if (outer == nullptr || inner == nullptr) {
        SDL_FreeSurface(outer);
        SDL_FreeSurface(inner);
        return nullptr;
    }
    // Blending lets the soft edges of the glyphs mix with the outline below instead of cutting
    // holes in it. The offset centres the glyphs inside their outline.
    SDL_SetSurfaceBlendMode(inner, SDL_BLENDMODE_BLEND);
    SDL_Rect at{outline, outline, inner->w, inner->h};
    SDL_BlitSurface(inner, nullptr, outer, &at);
    SDL_FreeSurface(inner);
    return outer;
}

// The outline is a fraction of the text size, and never vanishes once asked for: 0.02 at size 20
// is 0.4, which rounds to 0 and is raised to 1.
int outlinePixels(const TextContent& text, int size) {
    return text.style.outline > 0
               ? std::max(1, static_cast<int>(std::lround(text.style.outline * size)))
               : 0;
}

}  // namespace

// Fontconfig answers with its nearest font even when the one asked for is absent, so the match
// counts only if one of its family names equals `family`. The argument must therefore be a bare
// family name, without a style suffix.
Result<FontFile> findFont(const std::string& family) {
    if (!FcInit()) {
        return Error{"fontconfig could not start"};
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (pattern == nullptr) {
        return Error{"fontconfig cannot parse the font name " + family};
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        return Error{"no font matches " + family};
    }
    FontFile out;
    FcChar8* file = nullptr;
    int index = 0;
    bool found = false;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        // The string belongs to the pattern, so it is copied before the pattern is destroyed.
        out.path = reinterpret_cast<const char*>(file);
    }
    // One font file can hold several faces; the index tells which of them to open.
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
        out.index = index;
    }
    FcChar8* fam = nullptr;
    // A font may list several family names, for instance in different languages, so each is
    // compared.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i) {
        if (sameFamily(reinterpret_cast<const char*>(fam), family)) {
            out.family = reinterpret_cast<const char*>(fam);
            found = true;
        }
    }
    FcPatternDestroy(match);
    if (!found || out.path.empty()) {
        return Error{"font " + family +
                     " is not installed (fonts-dejavu-core, fonts-wqy-microhei, fonts-comfortaa)"};
    }
    return out;
}

// Decodes UTF-8 by hand and stops at the first character in the ranges. The bytes e4 b8 ad give
// 0x4000 | 0xe00 | 0x2d = 0x4e2d, which is in the first range. A stray or cut-off byte leaves cp
// at 0, matches nothing and is stepped over alone.
bool hasCjk(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        int n = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
            cp = ((c & 0x1f) << 6) | (s[i + 1] & 0x3f);
            n = 2;
        } else if ((c >> 4) == 0xe && i + 2 < s.size()) {
            cp = ((c & 0x0f) << 12) | ((s[i + 1] & 0x3f) << 6) | (s[i + 2] & 0x3f);
            n = 3;
        } else if ((c >> 3) == 0x1e && i + 3 < s.size()) {
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3f) << 12) | ((s[i + 2] & 0x3f) << 6) |
                 (s[i + 3] & 0x3f);
            n = 4;
        }
        // CJK radicals through Yi, compatibility ideographs, full-width forms, extension B+.
        if ((cp >= 0x2e80 && cp <= 0xa4cf) || (cp >= 0xf900 && cp <= 0xfaff) ||
            (cp >= 0xff00 && cp <= 0xffef) || (cp >= 0x20000 && cp <= 0x3134f)) {
            return true;
        }
        i += static_cast<std::size_t>(n);
    }
    return false;
}

Result<std::unique_ptr<SdlText>> SdlText::create(SDL_Renderer* renderer) {
    if (TTF_Init() != 0) {
        return Error{std::string("SDL_ttf could not start: ") + TTF_GetError()};
    }
    auto open = [](const char* family) -> Result<TTF_Font*> {
        auto file = findFont(family);
        if (!file) {
            return Error{file.error()};
        }
        // The size of 32 is only a start; each text sets its own before it is measured or drawn.
        TTF_Font* f = TTF_OpenFontIndex(file.value().path.c_str(), 32, file.value().index);
        if (f == nullptr) {
            return Error{"cannot open font " + file.value().path + ": " + TTF_GetError()};
        }
        return f;
    };
    auto sans = open(kSansFamily);
    if (!sans) {
        // Each failure from here on undoes what was opened before it, since no SdlText exists yet
        // whose destructor could do so.
        TTF_Quit();
        return Error{sans.error()};
    }
    auto chinese = open(kChineseFamily);
    if (!chinese) {
        TTF_CloseFont(sans.value());
        TTF_Quit();
        return Error{chinese.error()};
    }
    TTF_Font* display = nullptr;
    // Checked by the plain name first, because findFont compares whole family names and the one
    // with the bold suffix would never be equal.
    if (auto file = findFont(kDisplayFamilyName); file) {
        // The bold style of the family.
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kDisplayFamily));
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        FcPatternDestroy(pattern);
        FcChar8* path = nullptr;
        // The regular file stands in if the bold lookup gives no path.
        std::string boldPath = file.value().path;
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            boldPath = reinterpret_cast<const char*>(path);
        }
        if (match != nullptr) {
            FcPatternDestroy(match);
        }
        display = TTF_OpenFont(boldPath.c_str(), 32);
    }
    // Not an error for the caller: display_ stays null and font falls back to the Sans face.
    if (display == nullptr) {
        log::error("display font {0} not found: titles use {1}", kDisplayFamilyName, kSansFamily);
    }
    return std::unique_ptr<SdlText>(new SdlText(renderer, sans.value(), chinese.value(), display));
}

// Fonts must be closed before TTF_Quit shuts the library down.
SdlText::~SdlText() {
    for (auto& [k, e] : cache_) {
        SDL_DestroyTexture(e.rendered.texture);
    }
    TTF_CloseFont(sans_);
    TTF_CloseFont(chinese_);
    if (display_ != nullptr) {
        TTF_CloseFont(display_);
    }
    TTF_Quit();
    FcFini();
}

// Sans and Chinese are taken as asked, whatever the text holds. Display and Auto switch to the
// Chinese face as soon as one CJK character appears, for the whole text.
TTF_Font* SdlText::font(const TextContent& text) const {
    bool cjk = hasCjk(text.text);
    switch (text.style.face) {
        case FontFace::Sans:
            return sans_;
        case FontFace::Chinese:
            return chinese_;
        case FontFace::Display:
            return cjk ? chinese_ : (display_ != nullptr ? display_ : sans_);
        case FontFace::Auto:
            break;
    }
    return cjk ? chinese_ : sans_;
}

SdlText::Fit SdlText::fit(const TextContent& text, int pixelSize) {
    return layout(text, pixelSize).fit;
}

SdlText::Layout SdlText::layout(const TextContent& text, int pixelSize) {
    int size = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    TTF_Font* f = font(text);
    // Converts the box from the style's units to pixels: a style size of 20 drawn at 40 pixels
    // gives 2 pixels a unit, so a box 100 wide is 200 pixels. A style size of 0 makes the box 0,
    // which means no limit below.
    double perUnit = text.style.size > 0 ? pixelSize / static_cast<double>(text.style.size) : 0;
    double boxW = text.style.box.x * perUnit, boxH = text.style.box.y * perUnit;
    int floor = std::max(kMinPixelSize, static_cast<int>(size * kFitFloor));
    bool multiline = text.text.find('\n') != std::string::npos;
    // From 40 the sizes tried are 37, 34, 31, 29, 27, 25, 23, 21 and 20. Cutting off the fraction
    // makes every step at least one pixel smaller, so the floor is reached and the loop ends.
    for (int s = size;; s = std::max(floor, static_cast<int>(s * kFitStep))) {
        int o = outlinePixels(text, s);
        Layout out;
        out.fit.size = s;
        // One line when it fits the box's width; else wrapped at the width the outline leaves.
        int w = 0, h = 0;
        // Must match the size and style renderSurface uses, since bold glyphs are wider and the
        // measure would come out too small.
        TTF_SetFontSize(f, s);
        TTF_SetFontStyle(f, text.style.face == FontFace::Display && hasCjk(text.text)
                                ? TTF_STYLE_BOLD
                                : TTF_STYLE_NORMAL);
        TTF_SizeUTF8(f, text.text.c_str(), &w, &h);
        if (multiline || (boxW > 0 && w + 2 * o > boxW)) {
            // With no box width, the limit is the whole text measured as one line. It is kept at 1
            // or more because 0 would mean no wrapping width.
            out.wrap = static_cast<std::uint32_t>(std::max(1.0, boxW > 0 ? boxW - 2 * o : w));
            // Drawn only to learn the wrapped height, then thrown away. It has no outline because
            // the outline's pixels are added below for both cases.
            if (SDL_Surface* surface = renderSurface(f, text, s, out.wrap, 0)) {
                w = std::min(w, static_cast<int>(out.wrap));
                h = surface->h;
                SDL_FreeSurface(surface);
            }
        }
        out.fit.width = w + 2 * o;
        out.fit.height = h + 2 * o;
        // Half a pixel of slack allows for rounding. At the floor the layout is returned even if
        // it still overflows the box.
        bool fits = (boxW <= 0 || out.fit.width <= boxW + 0.5) &&
                    (boxH <= 0 || out.fit.height <= boxH + 0.5);
        if (fits || s == floor) {
            return out;
        }
    }
}

// Entries are stored under the size asked for, not the fitted one, so a hit needs no layout. The
// returned reference holds until trim frees the entry.
const SdlText::Rendered& SdlText::get(const TextContent& text, int pixelSize, std::uint64_t frame) {
    int size = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    std::uint64_t k = key(text, size);
    auto range = cache_.equal_range(k);
    for (auto it = range.first; it != range.second; ++it) {
        Entry& e = it->second;
        if (e.size == size && e.face == static_cast<int>(text.style.face) && e.text == text.text &&
            e.style == text.style) {
            e.lastUse = frame;
            return e.rendered;
        }
    }
    Layout lay = layout(text, pixelSize);
    SDL_Surface* surface =
        renderSurface(font(text), text, lay.fit.size, lay.wrap, outlinePixels(text, lay.fit.size));
    Rendered r;
    r.ownColours = text.style.outline > 0;
    if (surface == nullptr) {
        log::error("cannot draw text '{0}': {1}", text.text, TTF_GetError());
    } else {
        r.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        r.width = surface->w;
        r.height = surface->h;
        SDL_FreeSurface(surface);
        if (r.texture != nullptr) {
            SDL_SetTextureBlendMode(r.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(r.texture, SDL_ScaleModeLinear);
        }
    }
    // Stored even when drawing failed, so a text that cannot be drawn is not tried and logged
    // again every frame while its entry lasts.
    auto it = cache_.emplace(
        k, Entry{text.text, static_cast<int>(text.style.face), size, text.style, r, frame});
    return it->second.rendered;
}

void SdlText::trim(std::uint64_t frame) {
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A text last used in frame 10 is kept through frame 130 and freed at 131. `frame` must
        // not be earlier than a stored use, as the unsigned difference would wrap to a huge
        // number.
        if (frame - it->second.lastUse > kUnusedFrames) {
            SDL_DestroyTexture(it->second.rendered.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace bonbon
