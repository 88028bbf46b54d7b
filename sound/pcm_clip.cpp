/*
 * Converts float buffers to 16-bit clips, passing each sample through toInt16 and leaving the
 * clip's default sample rate in place.
 */
#include "sound/pcm_clip.h"

#include <algorithm>
#include <cmath>

namespace bonbon::sound {

std::int16_t toInt16(float sample) {
    // Clamping first keeps the result within ±32767; 0.5 scales to 16383.5 and rounds to 16384.
    float scaled = std::clamp(sample, -1.0F, 1.0F) * 32767.0F;
    return static_cast<std::int16_t>(std::lround(scaled));
}

PcmClip toPcm(const Mono& buf) {
    PcmClip clip;
    clip.channels = 1;
    clip.samples.resize(buf.size());
    std::transform(buf.begin(), buf.end(), clip.samples.begin(), toInt16);
    return clip;
}

PcmClip toPcm(const Stereo& buf) {
    PcmClip clip;
    clip.channels = 2;
    clip.samples.resize(buf.size() * 2);
    for (std::size_t i = 0; i < buf.size(); ++i) {
        clip.samples[2 * i] = toInt16(buf.left[i]);
        clip.samples[2 * i + 1] = toInt16(buf.right[i]);
    }
    return clip;
}

}  // namespace bonbon::sound
