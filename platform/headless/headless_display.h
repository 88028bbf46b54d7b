// The headless display: textures are remembered by size only and a render builds the draw
// list without drawing, so tests, the bot and the CLI run the same visual code as the window.
#pragma once

#include <map>

#include "platform/display.h"

namespace bonbon {

class HeadlessDisplay : public Display {
  public:
    explicit HeadlessDisplay(int width = 540, int height = 960) : width_(width), height_(height) {}

    TextureId createTexture(const Image& image) override;
    void updateTexture(TextureId id, const Image& image) override;
    void releaseTexture(TextureId id) override;
    RectI gameArea() const override { return {0, 0, width_, height_}; }
    bool render(const Scene& scene) override;
    void invalidate() override { invalid_ = true; }
    // Headless runs have no pixels: refused with an error.
    Status screenshot(const std::string& path) override;
    const DrawList& lastDrawList() const override { return last_; }

    void resize(int width, int height) {
        width_ = width;
        height_ = height;
        invalid_ = true;
    }
    std::size_t liveTextures() const { return textures_.size(); }
    // Frames that would have been drawn.
    std::uint64_t framesDrawn() const { return framesDrawn_; }

  private:
    int width_;
    int height_;
    std::map<TextureId, RectI> textures_;
    TextureId next_ = 1;
    DrawList last_;
    DrawList building_;
    bool invalid_ = true;
    Color lastClear_;
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace bonbon
