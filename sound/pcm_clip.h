// A finished sound as the mixer loads it: 16-bit samples, interleaved when stereo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/signal.h"

namespace bonbon::sound {

struct PcmClip {
    int sampleRate = kSampleRate;
    int channels = 1;
    std::vector<std::int16_t> samples;  // frames × channels, interleaved

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double seconds() const {
        return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0;
    }
    bool operator==(const PcmClip&) const = default;
};

// Rounds to 16 bits, clamping anything beyond full scale.
std::int16_t toInt16(float sample);
PcmClip toPcm(const Mono& buf);
PcmClip toPcm(const Stereo& buf);

}  // namespace bonbon::sound
