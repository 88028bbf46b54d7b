/*
 * Walks the tree parent first, skipping inactive subtrees, and carries the world transform, summed
 * z and inherited sorting layer down. The walk goes on after a hit, since a later visual may lie
 * on top of the best so far.
 */
#include "platform/hit_test.h"

#include <cstdint>

namespace bonbon {
namespace {

struct Best {
    Visual* visual = nullptr;
    int layer = 0;
    float z = 0;
    std::uint32_t order = 0;
};

void visit(const Visual& v, const Affine2& parentWorld, float parentZ, int layer, Vec2 point,
           std::uint32_t& order, Best& best) {
    if (!v.active()) {
        return;
    }
    Affine2 world = parentWorld * v.localTransform();
    float z = parentZ + v.localPosition().z;
    layer = v.sortingLayer().value_or(layer);
    // Taken before the children are visited, so a child beats its parent on equal layer and z.
    std::uint32_t mine = order++;
    if (v.touchable()) {
        RectF area = v.hitArea();
        // The point is brought into the visual's own space, so the hit area stays an upright
        // rectangle however the visual is turned.
        if (!area.empty() && area.contains(world.inverse().apply(point))) {
            // Drawn later than the best so far: a higher layer, or nearer, or later in the tree.
            bool above =
                best.visual == nullptr || layer > best.layer ||
                (layer == best.layer && (z < best.z || (z == best.z && mine > best.order)));
            if (above) {
                best = {const_cast<Visual*>(&v), layer, z, mine};
            }
        }
    }
    for (std::size_t i = 0; i < v.childCount(); ++i) {
        visit(v.child(i), world, z, layer, point, order, best);
    }
}

}  // namespace

Visual* hitTest(const Visual& root, Vec2 scenePoint) {
    Best best;
    std::uint32_t order = 0;
    visit(root, Affine2{}, 0, root.sortingLayer().value_or(0), scenePoint, order, best);
    return best.visual;
}

}  // namespace bonbon
