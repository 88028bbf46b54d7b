// What one frame draws: the visual tree flattened into sorted draw items in raster space (pixels
// of the game area, origin top-left, y down, angles clockwise), ready for a backend to execute.
// Two equal draw lists draw the same picture, which is how an idle screen skips its redraw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/geometry.h"
#include "platform/texture_store.h"
#include "platform/visual.h"

namespace bonbon {

enum class DrawKind { Sprite, Text, Geometry };

struct DrawItem {
    DrawKind kind = DrawKind::Sprite;
    int layer = 0;
    float z = 0;
    std::uint32_t order = 0;  // position in the tree, for equal layer and z
    int mask = -1;            // index into DrawList::masks, -1 unmasked
    Color color;
    // Sprite: the texture region and the destination; (x, y) is the pivot on screen, the
    // rectangle spans w × h pixels around it, (px, py) the pivot's place in it from top-left.
    TextureId texture = 0;
    RectI source;
    float x = 0, y = 0, w = 0, h = 0, px = 0, py = 0;
    float angle = 0;  // degrees clockwise on screen
    bool flipX = false, flipY = false;
    // Text: what to write, its pixel size and alignment at (x, y).
    const TextContent* text = nullptr;
    std::uint64_t textHash = 0;
    float pixelSize = 0;
    // Geometry: a triangle list in DrawList::vertices.
    std::uint32_t firstVertex = 0, vertexCount = 0;

    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

struct DrawVertex {
    float x = 0, y = 0;
    Color color;
    float u = 0, v = 0;
    friend bool operator==(const DrawVertex&, const DrawVertex&) = default;
};

// A masked subtree: its alpha image and where it lies on screen (raster space).
struct DrawMask {
    const LayerMask* mask = nullptr;
    std::uint32_t version = 0;
    RectF rect;
    friend bool operator==(const DrawMask&, const DrawMask&) = default;
};

class DrawList {
  public:
    // Rebuilds the list for `root` seen through `camera` (the old list's memory is kept).
    void build(const Visual& root, const Camera& camera);

    const std::vector<DrawItem>& items() const { return items_; }
    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<DrawMask>& masks() const { return masks_; }
    bool samePicture(const DrawList& other) const {
        return items_ == other.items_ && vertices_ == other.vertices_ && masks_ == other.masks_;
    }
    void swap(DrawList& other) {
        items_.swap(other.items_);
        vertices_.swap(other.vertices_);
        masks_.swap(other.masks_);
    }

  private:
    void visit(const Visual& v, const Affine2& parentWorld, float parentZ, Color parentColor,
               int layer, int mask, const Camera& camera);
    void addLine(const LineStrip& line, const Affine2& world, Color color, DrawItem base,
                 const Camera& camera);
    void addTrail(const Trail& trail, Color color, DrawItem base, const Camera& camera);

    std::vector<DrawItem> items_;
    std::vector<DrawVertex> vertices_;
    std::vector<DrawMask> masks_;
    std::uint32_t order_ = 0;
};

// Hash of a text's look, so that a changed text is a changed picture.
std::uint64_t textHash(const TextContent& text);

}  // namespace bonbon
