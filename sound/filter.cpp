/*
 * Derives filter coefficients from cutoff frequencies and runs the state-variable filter. Setting
 * a cutoff replaces only coefficients and keeps the integrator states, so it can change between
 * samples without restarting the sound.
 */
#include "sound/filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/signal.h"

namespace bonbon::sound {

namespace {
constexpr double kDcBlockerHz = 20.0;
// Cutoffs are kept below this share of the sample rate, where the filter stays well-behaved.
constexpr double kMaxCutoffShare = 0.45;
}  // namespace

OnePoleLowpass::OnePoleLowpass(double cutoffHz)
    : a_(1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / kSampleRate)) {}

Svf::Svf(FilterMode mode, double cutoffHz, double q) : mode_(mode), k_(1.0 / std::max(q, 0.1)) {
    setCutoff(cutoffHz);
}

void Svf::setCutoff(double cutoffHz) {
    // The tangent below grows without bound towards half the sample rate, hence the upper limit.
    double fc = std::clamp(cutoffHz, 10.0, kMaxCutoffShare * kSampleRate);
    double g = std::tan(std::numbers::pi * fc / kSampleRate);
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

float Svf::process(float x) {
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    // Trapezoidal update: each state is reflected about its new output, so both outputs must be
    // computed first.
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    switch (mode_) {
        case FilterMode::Lowpass:
            return static_cast<float>(v2);
        case FilterMode::Bandpass:
            return static_cast<float>(v1);
        case FilterMode::Highpass:
            return static_cast<float>(x - k_ * v1 - v2);
    }
    return 0.0F;
}

// At 44100 Hz this gives about 0.99715, just under 1, so the stored offset slowly leaks away.
DcBlocker::DcBlocker() : r_(1.0 - 2.0 * std::numbers::pi * kDcBlockerHz / kSampleRate) {}

}  // namespace bonbon::sound
