/*
 * Generates waveforms one sample per call. Oscillator takes its frequency on every call and
 * carries only its phase, whereas Rotor fixes its pitch at construction. Sines are read from a
 * shared table built on first use.
 */
#include "sound/oscillator.h"

#include <array>
#include <cmath>
#include <numbers>

#include "sound/signal.h"

namespace bonbon::sound {

namespace {

constexpr int kSineTableSize = 4096;

// The extra last entry closes the cycle, giving interpolation from entry 4095 a right-hand
// neighbour.
const std::array<float, kSineTableSize + 1>& sineTable() {
    static const auto table = [] {
        std::array<float, kSineTableSize + 1> t{};
        for (int i = 0; i <= kSineTableSize; ++i) {
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineTableSize));
        }
        return t;
    }();
    return table;
}

// The polynomial band-limited step that takes the aliasing edge off a saw's reset.
double polyBlep(double t, double dt) {
    // Just after the reset the correction runs from -1 to 0, and just before it from 0 to 1.
    // Subtracted from the saw, it bends both ends to 0 instead of jumping from 1 to -1.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

float sineOfPhase(double phase) {
    double p = phase - std::floor(phase);
    double pos = p * kSineTableSize;
    auto i = static_cast<int>(pos);
    auto frac = static_cast<float>(pos - i);
    const auto& t = sineTable();
    return t[i] + (t[i + 1] - t[i]) * frac;
}

double midiToHz(double midi) {
    // Twelve semitones double the frequency: 81 gives 880 Hz. Fractional notes work too.
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

float Oscillator::next(double hz) {
    double dt = hz / kSampleRate;
    double p = phase_;
    float out = 0.0F;
    switch (wave_) {
        case Waveform::Sine:
            out = sineOfPhase(p);
            break;
        case Waveform::Triangle:
            out = static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
            break;
        case Waveform::SoftSaw:
            out = static_cast<float>(2.0 * p - 1.0 - polyBlep(p, dt));
            break;
    }
    phase_ = p + dt;
    // Wrapping keeps the phase within one cycle, which the triangle and saw formulas rely on.
    phase_ -= std::floor(phase_);
    return out;
}

Rotor::Rotor(double hz, double startPhase) {
    // The angle turned per sample; its sine and cosine are computed once here so that next() needs
    // no trigonometry.
    double w = 2.0 * std::numbers::pi * hz / kSampleRate;
    c_ = std::cos(w);
    s_ = std::sin(w);
    x_ = std::cos(2.0 * std::numbers::pi * startPhase);
    y_ = std::sin(2.0 * std::numbers::pi * startPhase);
}

}  // namespace bonbon::sound
