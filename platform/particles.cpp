/*
 * Simulates short bursts of particles. play() fills the list with randomised velocities, update()
 * ages and moves them and drops the expired ones, and sizeOf and colorOf derive the look from age
 * alone, so nothing visual is stored per particle.
 */
#include "platform/particles.h"

#include <algorithm>
#include <cmath>

namespace bonbon {

float ParticleBurst::random01() {
    // xorshift32: cosmetic spread only, seeded per emitter so bursts replay the same.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleBurst::play() {
    particles_.clear();
    particles_.reserve(static_cast<std::size_t>(std::max(0, settings.count)));
    for (int i = 0; i < settings.count; ++i) {
        // The spread is centred: 90 with a spread of 360 gives angles from -90 up to 270.
        float deg = settings.directionDegrees + (random01() - 0.5f) * settings.spreadDegrees;
        float rad = deg * 3.14159265f / 180.0f;
        float speed = settings.speedMin + (settings.speedMax - settings.speedMin) * random01();
        particles_.push_back(
            {{0, 0}, {std::cos(rad) * speed, std::sin(rad) * speed}, 0, settings.startLifetime});
    }
}

void ParticleBurst::update(float dt) {
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= settings.gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

float ParticleBurst::sizeOf(const Particle& p) const {
    // A lifetime of zero counts as finished, which avoids dividing by it.
    float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    return settings.startSize + (settings.endSize - settings.startSize) * t;
}

Color ParticleBurst::colorOf(const Particle& p) const {
    float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    const Color& a = settings.startColor;
    const Color& b = settings.endColor;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace bonbon
