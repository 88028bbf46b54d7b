/*
 * Turns a running level and a sample counter into one gain value per next() call. The attack
 * computes the level from the position, while decay and release continue from the previous level,
 * so calls must come once per sample, in order.
 */
#include "sound/envelope.h"

#include <algorithm>
#include <cmath>

#include "sound/signal.h"

namespace bonbon::sound {

namespace {
constexpr double kSilentLevel = 1e-3;      // -60 dB
constexpr double kShortestAttack = 0.001;  // seconds: anything faster clicks
}  // namespace

Envelope::Envelope(const Adsr& shape, double gateSeconds)
    : attackSamples_(std::max<std::size_t>(1, samplesOf(std::max(shape.attack, kShortestAttack)))),
      gateSamples_(samplesOf(gateSeconds)),
      sustain_(shape.sustain),
      decayCoef_(std::exp(-1.0 / (std::max(shape.decay, 1e-4) * kSampleRate))),
      releaseCoef_(std::exp(-1.0 / (std::max(shape.release, 1e-4) * kSampleRate))) {}

float Envelope::next() {
    // Testing the gate first lets a note released during its attack fall from the level it had
    // reached.
    if (pos_ >= gateSamples_) {
        level_ *= releaseCoef_;
    } else if (pos_ < attackSamples_) {
        // An ease-out curve: quick to rise, soft at the corner.
        double x = static_cast<double>(pos_ + 1) / static_cast<double>(attackSamples_);
        level_ = 1.0 - (1.0 - x) * (1.0 - x);
    } else {
        level_ = sustain_ + (level_ - sustain_) * decayCoef_;
    }
    ++pos_;
    return static_cast<float>(level_);
}

bool Envelope::done() const {
    return pos_ > gateSamples_ && level_ < kSilentLevel;
}

double Envelope::ringSeconds(const Adsr& shape, double gateSeconds) {
    // With zero sustain the sound can fade before the gate closes: the default shape held for 3 s
    // counts 0.005 + 0.2 × 6.908 ≈ 1.39 s, plus 0.69 s of release.
    double held = shape.sustain > 0.0
                      ? gateSeconds
                      : std::min(gateSeconds, shape.attack + shape.decay * kRingTimeConstants);
    return held + shape.release * kRingTimeConstants;
}

}  // namespace bonbon::sound
