// The window's display: the software renderer (the same pixels on every machine), textures in
// the window's pixel format, the draw list executed with SDL, masked layers composed through an
// offscreen target, screenshots as PNG files. Sprites drawn again at another size than their
// picture's, or faded, come from copies kept as they are drawn; the first items of a frame that
// are drawn as in the last one (the board's tiles) are laid down as one kept picture. A frame
// that differs from the last one only in a few sprites (a hint breathing on a calm board)
// redraws only the part of the screen they cover, where the window keeps its picture between
// frames.
#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/sdl_ground.h"
#include "platform/sdl/sdl_sprite_copies.h"
#include "platform/sdl/sdl_text.h"

namespace bonbon {

class SdlDisplay : public Display {
  public:
    SdlDisplay(SDL_Window* window, SDL_Renderer* renderer, std::unique_ptr<SdlText> text);
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    TextureId createTexture(const Image& image) override;
    void updateTexture(TextureId id, const Image& image) override;
    void releaseTexture(TextureId id) override;
    RectI gameArea() const override;
    bool render(const Scene& scene) override;
    void invalidate() override { invalid_ = true; }
    Status screenshot(const std::string& path) override;
    // What is on screen now (the whole window), opaque RGBA.
    Result<Image> capture();
    const DrawList& lastDrawList() const override { return last_; }

    // Drawable size of the window in pixels (HiDPI aware).
    void drawableSize(int& w, int& h) const;
    SdlText& text() { return *text_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Frames of those redrawn only where they changed.
    std::uint64_t framesPartlyDrawn() const { return framesPartlyDrawn_; }
    // Frames of those that laid down the kept ground instead of drawing its items.
    std::uint64_t framesOnGround() const { return framesOnGround_; }
    // Whether sprites drawn again at another size or faded are drawn from copies kept as they
    // are drawn (on by default; off, SDL stretches and fades them at every draw).
    void keepSpriteCopies(bool on);
    const SdlSpriteCopies& spriteCopies() const { return copies_; }

  private:
    struct MaskTarget {
        SDL_Texture* target = nullptr;
        SDL_Texture* composed = nullptr;
        int w = 0, h = 0;
    };
    void drawItem(const DrawItem& item, const DrawList& list, float dx, float dy);
    void drawItem2(const DrawItem& item, const DrawList& list, float dx, float dy);
    void drawMasked(int maskIndex, const DrawList& list, const RectI& area);
    SDL_Texture* texture(TextureId id) const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlText> text_;
    SdlSpriteCopies copies_;
    bool keepCopies_ = true;
    SdlGround ground_;
    std::map<TextureId, SDL_Texture*> textures_;
    TextureId next_ = 1;
    DrawList last_;
    DrawList building_;
    bool invalid_ = true;
    Color lastClear_;
    RectI lastArea_;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t framesPartlyDrawn_ = 0;
    std::uint64_t framesOnGround_ = 0;
    // The window keeps its picture between presents (the software framebuffer of X11 and the
    // offscreen driver does), so a frame may redraw part of it.
    bool keepsPicture_ = false;
    std::vector<MaskTarget> maskTargets_;
    std::vector<int> maskColumns_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<bool> maskDone_;
};

}  // namespace bonbon
