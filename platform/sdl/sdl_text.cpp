#include "platform/sdl/sdl_text.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "base/log.h"

namespace bonbon {
namespace {

constexpr const char* kSansFamily = "DejaVu Sans";
constexpr const char* kChineseFamily = "WenQuanYi Micro Hei";
// A text texture unused for this many drawn frames is freed.
constexpr std::uint64_t kUnusedFrames = 120;
constexpr int kMinPixelSize = 4;
constexpr int kMaxPixelSize = 256;

bool sameFamily(std::string a, std::string b) {
    auto lower = [](std::string& s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    };
    lower(a);
    lower(b);
    return a == b;
}

std::uint64_t key(const std::string& text, int face, int size) {
    std::uint64_t h = std::hash<std::string>{}(text);
    return h ^ (static_cast<std::uint64_t>(face) << 56) ^ (static_cast<std::uint64_t>(size) << 40);
}

}  // namespace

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
        out.path = reinterpret_cast<const char*>(file);
    }
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
        out.index = index;
    }
    FcChar8* fam = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i) {
        if (sameFamily(reinterpret_cast<const char*>(fam), family)) {
            out.family = reinterpret_cast<const char*>(fam);
            found = true;
        }
    }
    FcPatternDestroy(match);
    if (!found || out.path.empty()) {
        return Error{"font " + family +
                     " is not installed (fonts-dejavu-core, fonts-wqy-microhei)"};
    }
    return out;
}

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
        TTF_Font* f = TTF_OpenFontIndex(file.value().path.c_str(), 32, file.value().index);
        if (f == nullptr) {
            return Error{"cannot open font " + file.value().path + ": " + TTF_GetError()};
        }
        return f;
    };
    auto sans = open(kSansFamily);
    if (!sans) {
        TTF_Quit();
        return Error{sans.error()};
    }
    auto chinese = open(kChineseFamily);
    if (!chinese) {
        TTF_CloseFont(sans.value());
        TTF_Quit();
        return Error{chinese.error()};
    }
    return std::unique_ptr<SdlText>(new SdlText(renderer, sans.value(), chinese.value()));
}

SdlText::~SdlText() {
    for (auto& [k, e] : cache_) {
        SDL_DestroyTexture(e.rendered.texture);
    }
    TTF_CloseFont(sans_);
    TTF_CloseFont(chinese_);
    TTF_Quit();
    FcFini();
}

const SdlText::Rendered& SdlText::get(const TextContent& text, int pixelSize, std::uint64_t frame) {
    int size = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    FontFace face = text.style.face;
    if (face == FontFace::Auto) {
        face = hasCjk(text.text) ? FontFace::Chinese : FontFace::Sans;
    }
    int faceIndex = static_cast<int>(face);
    std::uint64_t k = key(text.text, faceIndex, size);
    auto range = cache_.equal_range(k);
    for (auto it = range.first; it != range.second; ++it) {
        Entry& e = it->second;
        if (e.size == size && e.face == faceIndex && e.text == text.text) {
            e.lastUse = frame;
            return e.rendered;
        }
    }
    TTF_Font* font = face == FontFace::Chinese ? chinese_ : sans_;
    TTF_SetFontSize(font, size);
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    Rendered r;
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
    auto it = cache_.emplace(k, Entry{text.text, faceIndex, size, r, frame});
    return it->second.rendered;
}

void SdlText::trim(std::uint64_t frame) {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame - it->second.lastUse > kUnusedFrames) {
            SDL_DestroyTexture(it->second.rendered.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace bonbon
