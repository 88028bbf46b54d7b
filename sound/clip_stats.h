// Numbers that tell a sound's health without listening: length, peak, DC offset, loudness,
// the largest step between neighbouring samples, and the step across a loop's seam.
#pragma once

#include "sound/pcm_clip.h"

namespace bonbon::sound {

struct ClipStats {
    double seconds = 0.0;
    double peakDbfs = -200.0;  // loudest sample, dB below full scale (0 = full scale)
    double dcOffset = 0.0;     // largest |mean| of a channel, as a share of full scale
    double rmsDbfs = -200.0;   // loudness of the whole clip
    double maxStep = 0.0;      // largest |x[i+1] - x[i]| of a channel, share of full scale
    double seamStep = 0.0;     // largest |first - last| of a channel, share of full scale
    // The seam step against what the signal does near it: the largest neighbouring-sample
    // step in the last and first kSeamWindow frames. Below about 1 the loop joins smoothly.
    double seamRatio = 0.0;
};

constexpr std::size_t kSeamWindow = 256;

ClipStats measure(const PcmClip& clip);

}  // namespace bonbon::sound
