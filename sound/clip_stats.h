// Numbers that tell a sound's health without listening: length, peak, DC offset, loudness,
// the largest step between neighbouring samples, the step across a loop's seam, and how tonal
// (against noisy) the sound is.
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
    // Loudness as the ear weighs it (the broadcast K-weighting: low frequencies count less,
    // presence a little more), in dB of the mean square, a mono clip counted as played on both
    // speakers. `loudnessDb` is the whole clip's (for music); `loudestMomentDb` is the
    // loudest kMomentSeconds of it (for an effect, heard at its loudest; a clip shorter than
    // that counts as padded with silence, as the ear integrates it).
    double loudnessDb = -200.0;
    double loudestMomentDb = -200.0;
    // Spectral flatness of the sounding part, 0..1: the geometric over the arithmetic mean of
    // the power spectrum between 100 Hz and 10 kHz, averaged over the frames within 30 dB of
    // the loudest. White noise gives about 0.5, a clear tone well under 0.05.
    double flatness = 0.0;
};

constexpr double kMomentSeconds = 0.2;

constexpr std::size_t kSeamWindow = 256;

ClipStats measure(const PcmClip& clip);

// The two loudness figures of ClipStats alone, and the flatness alone.
struct Loudness {
    double wholeDb = -200.0;
    double loudestMomentDb = -200.0;
};
Loudness loudnessOf(const PcmClip& clip);
double spectralFlatness(const PcmClip& clip);

}  // namespace bonbon::sound
