// Line renderers: a fixed line in a visual's own space (a beam, with a scrolling tiled texture)
// and a trail that follows a moving visual and fades behind it (line streaks).
#pragma once

#include <vector>

#include "platform/geometry.h"
#include "platform/sprite_atlas.h"

namespace bonbon {

struct LineStrip {
    std::vector<Vec2> points;  // in the visual's space
    float width = 0.1f;        // scene units
    Color color = Color::white();
    const Sprite* sprite = nullptr;  // nullptr: a plain coloured line
    float textureLengthScale = 12;   // one repeat of the texture covers this many scene units
    float textureScrollSpeed = 4;    // repeats per second, scrolling backwards
    float scroll = 0;                // current offset in repeats, advanced by update

    void update(float dt) { scroll -= textureScrollSpeed * dt; }
};

struct TrailPoint {
    Vec2 position;  // scene space
    float age = 0;
};

class Trail {
  public:
    float time = 0.3f;        // seconds a point lives
    float startWidth = 0.2f;  // scene units, at the head
    float endWidth = 0.0f;    // at the tail
    Color color = Color::white();
    float minVertexDistance = 0.05f;

    // Ages the points, drops dead ones and adds the visual's current scene position.
    void update(Vec2 head, float dt);
    // Forgets every point (a streak taken from the pool must not draw from its last place).
    void clear() { points_.clear(); }
    const std::vector<TrailPoint>& points() const { return points_; }

  private:
    std::vector<TrailPoint> points_;
};

}  // namespace bonbon
