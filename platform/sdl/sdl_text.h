// Text for the window: DejaVu Sans, Comfortaa Bold as the rounded display face of titles,
// banners and numbers, and WenQuanYi Micro Hei for Chinese, found through fontconfig and drawn
// with SDL2_ttf into textures kept while they are in use. A text with a box wraps at its width
// and is drawn smaller until it fits; an outlined text is drawn in its own colours.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "base/result.h"
#include "platform/visual.h"

namespace bonbon {

// Where a font family lives on this machine.
struct FontFile {
    std::string path;
    int index = 0;
    std::string family;
};

// The file of `family` as fontconfig matches it; an error when fontconfig only offers a
// different family.
Result<FontFile> findFont(const std::string& family);

// True when the UTF-8 text holds a CJK character (the Chinese face draws it).
bool hasCjk(std::string_view utf8);

class SdlText {
  public:
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        bool ownColours = false;  // outlined: drawn in its own colours, only faded when drawn
    };

    static Result<std::unique_ptr<SdlText>> create(SDL_Renderer* renderer);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // The texture of `text` at `pixelSize` (white, tinted when drawn; an outlined text in its
    // own colours); nullptr texture when it cannot be drawn (logged once).
    const Rendered& get(const TextContent& text, int pixelSize, std::uint64_t frame);

    // How a text of `pixelSize` is laid out: the size it is drawn at after fitting its box, and
    // the pixels it covers.
    struct Fit {
        int size = 0;
        int width = 0;
        int height = 0;
    };
    Fit fit(const TextContent& text, int pixelSize);
    // Frees textures not used for a while.
    void trim(std::uint64_t frame);
    std::size_t cached() const { return cache_.size(); }

  private:
    SdlText(SDL_Renderer* renderer, TTF_Font* sans, TTF_Font* chinese, TTF_Font* display)
        : renderer_(renderer), sans_(sans), chinese_(chinese), display_(display) {}
    TTF_Font* font(const TextContent& text) const;
    struct Layout {
        Fit fit;
        std::uint32_t wrap = 0;  // the wrap width in pixels (0: one line)
    };
    Layout layout(const TextContent& text, int pixelSize);
    struct Entry {
        std::string text;
        int face;
        int size;
        TextStyle style;
        Rendered rendered;
        std::uint64_t lastUse;
    };

    SDL_Renderer* renderer_;
    TTF_Font* sans_;
    TTF_Font* chinese_;
    TTF_Font* display_;
    std::unordered_multimap<std::uint64_t, Entry> cache_;
    Rendered none_;
};

}  // namespace bonbon
