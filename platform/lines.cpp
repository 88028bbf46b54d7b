/*
 * Keeps a trail's points oldest first: ages them, drops expired ones, then adds the head if it
 * moved far enough.
 */
#include "platform/lines.h"

namespace bonbon {

void Trail::update(Vec2 head, float dt) {
    for (auto& p : points_) {
        p.age += dt;
    }
    std::erase_if(points_, [this](const TrailPoint& p) { return p.age >= time; });
    // The empty test comes first because back() needs a point.
    if (points_.empty() || (points_.back().position - head).length() >= minVertexDistance) {
        points_.push_back({head, 0});
    }
}

}  // namespace bonbon
