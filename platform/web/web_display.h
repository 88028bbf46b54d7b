// The browser's display: the draw list painted on the page's 2D canvas, sprites cut from the
// atlas pages (kept as canvases on the page), texts written by the browser in a fixed font
// stack for Latin and Chinese, masked layers composed on a canvas of their own. The canvas
// holds device pixels (its size on the page times the device pixel ratio), so positions are
// drawable pixels as on the desktop. A frame equal to the last one is not painted again.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/display.h"

namespace bonbon {

class WebDisplay : public Display {
  public:
    TextureId createTexture(const Image& image) override;
    void updateTexture(TextureId id, const Image& image) override;
    void releaseTexture(TextureId id) override;
    RectI gameArea() const override;
    bool render(const Scene& scene) override;
    void invalidate() override { invalid_ = true; }
    // Writes the canvas as a PNG into the page's virtual file system at `path`.
    Status screenshot(const std::string& path) override;
    const DrawList& lastDrawList() const override { return last_; }

    // The canvas's size in device pixels, fitted to its place on the page first.
    void drawableSize(int& w, int& h) const;
    std::uint64_t framesDrawn() const { return framesDrawn_; }

  private:
    void drawItem(const DrawItem& item, const DrawList& list);
    void drawMasked(int mask, const DrawList& list, const RectI& area);

    std::map<TextureId, RectI> textures_;
    TextureId next_ = 1;
    DrawList last_;
    DrawList building_;
    bool invalid_ = true;
    Color lastClear_;
    RectI lastArea_;
    std::uint64_t framesDrawn_ = 0;
    std::vector<float> vertices_;
    std::vector<bool> maskDone_;
};

}  // namespace bonbon
