#include "sound/reverb.h"

#include <cmath>
#include <numbers>

#include "sound/signal.h"

namespace bonbon::sound {

namespace {

// Mutually prime line lengths (samples at 44.1 kHz, 25-62 ms): a dense, uncoloured echo cloud.
constexpr std::array<std::size_t, Reverb::kLines> kLineLengths = {1103, 1327, 1559, 1733,
                                                                  1951, 2179, 2417, 2749};
// Output taps: each line feeds left or right with a sign, for a wide but balanced image.
constexpr std::array<float, Reverb::kLines> kLeftTaps = {1, 0, -1, 0, 1, 0, -1, 0};
constexpr std::array<float, Reverb::kLines> kRightTaps = {0, 1, 0, -1, 0, 1, 0, -1};
constexpr float kOutputScale = 0.35F;

// In-place fast Walsh-Hadamard transform of eight values, scaled to stay lossless.
void hadamard8(std::array<double, Reverb::kLines>& v) {
    for (int len = 1; len < Reverb::kLines; len <<= 1) {
        for (int i = 0; i < Reverb::kLines; i += len << 1) {
            for (int j = i; j < i + len; ++j) {
                double a = v[j];
                double b = v[j + len];
                v[j] = a + b;
                v[j + len] = a - b;
            }
        }
    }
    const double norm = 1.0 / std::sqrt(static_cast<double>(Reverb::kLines));
    for (double& x : v) {
        x *= norm;
    }
}

}  // namespace

Reverb::Reverb(const ReverbSettings& settings)
    : preDelay_(std::max<std::size_t>(1, samplesOf(settings.preDelaySeconds)), 0.0F),
      dampCoef_(1.0 - std::exp(-2.0 * std::numbers::pi * settings.dampingHz / kSampleRate)) {
    for (int i = 0; i < kLines; ++i) {
        lines_[i].buffer.assign(kLineLengths[i], 0.0F);
        // Per-pass gain giving a 60 dB fall over decaySeconds for this line's length.
        double passes = settings.decaySeconds * kSampleRate / static_cast<double>(kLineLengths[i]);
        lines_[i].gain = std::pow(10.0, -3.0 / passes);
    }
}

void Reverb::process(float inLeft, float inRight, float& outLeft, float& outRight) {
    float in = preDelay_[prePos_];
    // Pre-delay holds the mono sum; the stereo width comes from the taps.
    preDelay_[prePos_] = 0.5F * (inLeft + inRight);
    prePos_ = (prePos_ + 1) % preDelay_.size();

    std::array<double, kLines> v{};
    double left = 0.0;
    double right = 0.0;
    for (int i = 0; i < kLines; ++i) {
        Line& line = lines_[i];
        double out = line.buffer[line.pos];
        line.lowpassState += dampCoef_ * (out - line.lowpassState);
        v[i] = line.lowpassState * line.gain;
        left += kLeftTaps[i] * out;
        right += kRightTaps[i] * out;
    }
    hadamard8(v);
    for (int i = 0; i < kLines; ++i) {
        Line& line = lines_[i];
        double sign = (i & 1) != 0 ? -1.0 : 1.0;
        line.buffer[line.pos] = static_cast<float>(v[i] + sign * in);
        line.pos = line.pos + 1 == line.buffer.size() ? 0 : line.pos + 1;
    }
    outLeft = static_cast<float>(left) * kOutputScale;
    outRight = static_cast<float>(right) * kOutputScale;
}

}  // namespace bonbon::sound
