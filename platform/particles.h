// Small particle bursts: a visual's emitter throws a fixed number of sprites outwards when it
// plays (on spawn by default); they fly, fall, shrink and fade over their lifetime.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "platform/sprite_atlas.h"

namespace bonbon {

struct ParticleSettings {
    const Sprite* sprite = nullptr;
    int count = 12;
    float startLifetime = 0.6f;  // seconds
    float speedMin = 1.0f;       // scene units per second
    float speedMax = 3.0f;
    float directionDegrees = 90;  // centre of the spread, 0 = right
    float spreadDegrees = 360;
    float gravity = 0;       // scene units per second², downwards
    float startSize = 1.0f;  // scale of the sprite
    float endSize = 0.2f;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    bool playOnSpawn = true;
};

struct Particle {
    Vec2 position;  // in the emitter's space
    Vec2 velocity;
    float age = 0;
    float lifetime = 0;
};

class ParticleBurst {
  public:
    explicit ParticleBurst(ParticleSettings settings, std::uint32_t seed = 1)
        : settings(settings), seed_(seed ? seed : 1) {}

    // Throws `settings.count` particles from the emitter's origin (replacing any alive).
    void play();
    void clear() { particles_.clear(); }
    void update(float dt);
    bool alive() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Size and colour of a particle at its age.
    float sizeOf(const Particle& p) const;
    Color colorOf(const Particle& p) const;

    ParticleSettings settings;

  private:
    float random01();
    std::vector<Particle> particles_;
    std::uint32_t seed_;
};

}  // namespace bonbon
