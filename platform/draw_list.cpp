/*
 * Flattens a tree of visuals into draw items. build() clears the lists and walks the tree depth
 * first through visit(), which passes transform, depth, colour, layer and mask down to the
 * children and emits items for what each visual carries; the items are sorted once the walk is
 * over. Lines and trails become triangles in the shared vertex list, which their items refer to by
 * index range, so sorting items leaves the vertices where they are.
 */
#include "platform/draw_list.h"

#include <algorithm>
#include <cmath>

namespace bonbon {
namespace {

struct Raster {
    const Camera& camera;
    float ppu;
    Vec2 toScreen(Vec2 scene) const {
        Vec2 s = camera.sceneToScreen(scene);
        // The camera's y runs up from the bottom and raster y down from the top: in a viewport 960
        // high, 100 becomes 860.
        return {s.x, camera.viewportHeight - s.y};
    }
};

// FNV-1a; passing the previous result as h chains several fields into one hash.
std::uint64_t fnv(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= 1099511628211ULL;
    }
    return h;
}

}  // namespace

// An item holds only a pointer to its text, which stays equal when the text is edited in place;
// the hash makes such an edit visible to samePicture(). The style's colour is left out because
// visit() multiplies it into the item's own colour.
std::uint64_t textHash(const TextContent& text) {
    std::uint64_t h = fnv(14695981039346656037ULL, text.text.data(), text.text.size());
    h = fnv(h, &text.style.size, sizeof text.style.size);
    int align = static_cast<int>(text.style.align);
    int face = static_cast<int>(text.style.face);
    h = fnv(h, &align, sizeof align);
    h = fnv(h, &text.style.box, sizeof text.style.box);
    h = fnv(h, &text.style.outline, sizeof text.style.outline);
    h = fnv(h, &text.style.outlineColor, sizeof text.style.outlineColor);
    return fnv(h, &face, sizeof face);
}

void DrawList::build(const Visual& root, const Camera& camera) {
    items_.clear();
    vertices_.clear();
    masks_.clear();
    order_ = 0;
    // The root starts from neutral values: identity transform, depth 0, white, and -1 for no mask.
    visit(root, Affine2{}, 0, Color::white(), root.sortingLayer().value_or(0), -1, camera);
    // Layer, then far to near (higher z first), then tree order.
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.z != b.z) {
            return a.z > b.z;
        }
        return a.order < b.order;
    });
}

void DrawList::visit(const Visual& v, const Affine2& parentWorld, float parentZ, Color parentColor,
                     int layer, int mask, const Camera& camera) {
    if (!v.active()) {
        return;
    }
    Color color = parentColor * v.color();
    // Children multiply their colour into this one, so a fully transparent visual ends the walk
    // for its whole subtree.
    if (color.a <= 0) {
        return;
    }
    Affine2 world = parentWorld * v.localTransform();
    float z = parentZ + v.localPosition().z;
    // A visual without a sorting layer of its own inherits the nearest one set above it.
    layer = v.sortingLayer().value_or(layer);
    Raster raster{camera, camera.pixelsPerUnit()};

    if (const LayerMask* m = v.mask()) {
        // Turning y over swaps top and bottom, and a negative scale can swap sides, so the
        // rectangle is taken from the minimum and the absolute difference of two opposite corners.
        Vec2 a = raster.toScreen(world.apply({0, 0}));
        Vec2 b = raster.toScreen(world.apply(m->size));
        masks_.push_back({m, m->version,
                          RectF{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                                std::abs(b.y - a.y)}});
        // From here this visual and its subtree refer to the new mask in place of the inherited
        // one.
        mask = static_cast<int>(masks_.size()) - 1;
    }

    DrawItem base;
    base.layer = layer;
    base.z = z;
    base.mask = mask;
    // Items of one visual share this number, and the stable sort then keeps them in the order they
    // are pushed below: line, trail, sprite, text, particles.
    base.order = order_++;

    Vec2 pivot = raster.toScreen(world.apply({0, 0}));
    float sx = world.scaleX() * raster.ppu;
    float sy = world.scaleY() * raster.ppu;
    // Scene angles turn counter-clockwise with y up, draw items clockwise, hence the sign.
    float angle = -world.rotationDegrees();

    // A visual's line and trail lie under its own sprite (a streak's head covers its tail).
    if (const LineStrip* l = v.line()) {
        addLine(*l, world, color, base, camera);
    }
    if (const Trail* t = v.trail()) {
        addTrail(*t, color, base, camera);
    }
    if (const Sprite* s = v.sprite(); s != nullptr && s->texture != 0) {
        DrawItem it = base;
        it.kind = DrawKind::Sprite;
        it.color = color;
        it.texture = s->texture;
        it.source = s->region;
        it.x = pivot.x;
        it.y = pivot.y;
        // Texture pixels become scene units, then screen pixels: a region 100 wide at 50 pixels
        // per unit is 2 units, which at sx 60 gives 120 pixels.
        it.w = s->region.w / s->pixelsPerUnit * sx;
        it.h = s->region.h / s->pixelsPerUnit * std::abs(sy);
        it.px = s->pivot.x * it.w;
        // The sprite's pivot is measured from the bottom, py from the top: pivot.y 0.25 of a
        // height of 80 gives 60.
        it.py = (1 - s->pivot.y) * it.h;
        it.angle = angle;
        it.flipX = v.flipX();
        // The height uses the absolute scale, so a negative vertical scale survives only as this
        // flip.
        it.flipY = sy < 0;
        items_.push_back(it);
    }
    if (const TextContent* t = v.text(); t != nullptr && !t->text.empty()) {
        DrawItem it = base;
        it.kind = DrawKind::Text;
        it.color = color * t->style.color;
        it.text = t;
        it.textHash = textHash(*t);
        it.pixelSize = t->style.size * std::abs(sy);
        it.x = pivot.x;
        it.y = pivot.y;
        it.angle = angle;
        items_.push_back(it);
    }
    if (const ParticleBurst* p = v.particles(); p != nullptr && p->settings.sprite != nullptr) {
        const Sprite* s = p->settings.sprite;
        for (const Particle& particle : p->particles()) {
            DrawItem it = base;
            it.kind = DrawKind::Sprite;
            it.color = color * p->colorOf(particle);
            it.texture = s->texture;
            it.source = s->region;
            Vec2 at = raster.toScreen(world.apply(particle.position));
            float size = p->sizeOf(particle);
            // Particle positions are local to the visual and pass through its transform; each quad
            // is centred on its particle.
            it.x = at.x;
            it.y = at.y;
            it.w = s->region.w / s->pixelsPerUnit * sx * size;
            it.h = s->region.h / s->pixelsPerUnit * std::abs(sy) * size;
            it.px = it.w / 2;
            it.py = it.h / 2;
            it.angle = angle;
            items_.push_back(it);
        }
    }
    for (std::size_t i = 0; i < v.childCount(); ++i) {
        visit(v.child(i), world, z, color, layer, mask, camera);
    }
}

namespace {

void quad(std::vector<DrawVertex>& out, Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1, Color ca, Color cb,
          float ua, float ub) {
    // a0-a1 is the start edge, b0-b1 the end edge; two triangles.
    out.push_back({a0.x, a0.y, ca, ua, 0});
    out.push_back({a1.x, a1.y, ca, ua, 1});
    out.push_back({b0.x, b0.y, cb, ub, 0});
    out.push_back({a1.x, a1.y, ca, ua, 1});
    out.push_back({b1.x, b1.y, cb, ub, 1});
    out.push_back({b0.x, b0.y, cb, ub, 0});
}

// The unit vector at right angles to d, or zero when d has no length, which avoids dividing by
// zero.
Vec2 normalOf(Vec2 d) {
    float len = d.length();
    return len > 0 ? Vec2{-d.y / len, d.x / len} : Vec2{0, 0};
}

}  // namespace

// A line of constant width through the points; with a sprite, its texture repeats every
// textureLengthScale scene units and scrolls, each repeat drawn as its own quad.
void DrawList::addLine(const LineStrip& line, const Affine2& world, Color color, DrawItem base,
                       const Camera& camera) {
    if (line.points.size() < 2) {
        return;
    }
    Raster raster{camera, camera.pixelsPerUnit()};
    base.kind = DrawKind::Geometry;
    base.color = color * line.color;
    // Vertices of all lines and trails share one list, so the item notes where its own begin; the
    // count follows once the quads are in.
    base.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    const Sprite* s = line.sprite;
    base.texture = s ? s->texture : 0;
    if (s != nullptr) {
        base.source = s->region;
    }
    float scale = world.scaleX();
    float repeat = line.textureLengthScale > 0 ? line.textureLengthScale : 1;
    // Keeps only the fractional part, in the range of one repeat, for negative scroll too: -0.25
    // gives 0.75.
    float u = line.scroll - std::floor(line.scroll);
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
        Vec2 a = world.apply(line.points[i]);
        Vec2 b = world.apply(line.points[i + 1]);
        // Half the width to either side of the centre line.
        Vec2 n = normalOf(b - a) * (line.width * scale / 2);
        float length = (b - a).length();
        float done = 0;
        // Two coinciding points give length 0 and skip the loop, so the divisions by length below
        // are never reached with zero.
        while (done < length) {
            // Up to the next whole repeat of the texture (or the segment's end).
            float step = s != nullptr ? std::min(length - done, (1 - u) * repeat) : length;
            float ub = s != nullptr ? u + step / repeat : 1;
            Vec2 p0 = a + (b - a) * (done / length);
            Vec2 p1 = a + (b - a) * ((done + step) / length);
            quad(vertices_, raster.toScreen(p0 + n), raster.toScreen(p0 - n),
                 raster.toScreen(p1 + n), raster.toScreen(p1 - n), base.color, base.color,
                 s ? u : 0, ub);
            done += step;
            // u is not reset between segments, so the texture runs on across the corners of the
            // line.
            u = ub >= 1 ? 0 : ub;
            if (step <= 0) {
                break;
            }
        }
    }
    base.vertexCount = static_cast<std::uint32_t>(vertices_.size()) - base.firstVertex;
    items_.push_back(base);
}

// The trail narrows and fades from its head (newest point) to its tail.
void DrawList::addTrail(const Trail& trail, Color color, DrawItem base, const Camera& camera) {
    const auto& pts = trail.points();
    if (pts.size() < 2) {
        return;
    }
    Raster raster{camera, camera.pixelsPerUnit()};
    base.kind = DrawKind::Geometry;
    base.texture = 0;
    base.color = color * trail.color;
    base.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    auto widthAt = [&](const TrailPoint& p) {
        // Age as a share of the trail's lifetime: at age 0.5 of 2 seconds t is 0.25, so a width
        // going from 0.4 to 0 is 0.3 there and alpha keeps three quarters. A lifetime of zero
        // counts as fully aged.
        float t = trail.time > 0 ? std::clamp(p.age / trail.time, 0.0f, 1.0f) : 1.0f;
        return trail.startWidth + (trail.endWidth - trail.startWidth) * t;
    };
    auto colorAt = [&](const TrailPoint& p) {
        float t = trail.time > 0 ? std::clamp(p.age / trail.time, 0.0f, 1.0f) : 1.0f;
        Color c = base.color;
        c.a *= 1 - t;
        return c;
    };
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        // Trail points are used as scene positions directly, without the visual's transform, so
        // moving the visual does not drag along the points already laid.
        Vec2 a = pts[i].position;
        Vec2 b = pts[i + 1].position;
        Vec2 n = normalOf(b - a);
        // Each end has its own width and colour, and the blend between them comes from the
        // vertices of the quad.
        Vec2 na = n * (widthAt(pts[i]) / 2);
        Vec2 nb = n * (widthAt(pts[i + 1]) / 2);
        quad(vertices_, raster.toScreen(a + na), raster.toScreen(a - na), raster.toScreen(b + nb),
             raster.toScreen(b - nb), colorAt(pts[i]), colorAt(pts[i + 1]), 0, 1);
    }
    base.vertexCount = static_cast<std::uint32_t>(vertices_.size()) - base.firstVertex;
    items_.push_back(base);
}

}  // namespace bonbon
