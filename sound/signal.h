// Sample buffers of the synthesiser and the small operations every clip and track uses on
// them: mixing, fades, DC removal, peak scaling. Samples are floats in [-1, 1] at kSampleRate.
#pragma once

#include <cstddef>
#include <vector>

namespace bonbon::sound {

constexpr int kSampleRate = 44100;

using Mono = std::vector<float>;

struct Stereo {
    Mono left;
    Mono right;

    std::size_t size() const { return left.size(); }
    void resize(std::size_t n) {
        left.resize(n, 0.0F);
        right.resize(n, 0.0F);
    }
};

// Whole samples in `seconds` (rounded).
std::size_t samplesOf(double seconds);

// Adds `src` × gain into `dst` from sample `at`, growing `dst` as needed.
void mixInto(Mono& dst, const Mono& src, std::size_t at, float gain);

// Grows `buf` with silence so that it holds at least n samples.
void ensureSize(Mono& buf, std::size_t n);

// Largest absolute sample.
float peakOf(const Mono& buf);

// Scales so that the largest absolute sample is `dbfs` decibels below full scale (silence
// stays silence).
void scaleToPeak(Mono& buf, double dbfs);
void scaleToPeak(Stereo& buf, double dbfs);

// Raised-cosine fades over the first / last `seconds`.
void fadeIn(Mono& buf, double seconds);
void fadeOut(Mono& buf, double seconds);

// A gentle high-pass (about 20 Hz) that takes the DC offset out of a clip.
void removeDc(Mono& buf);

// Cuts the tail after the last sample louder than `thresholdDb` relative to the peak, keeping
// `keepSeconds` after it so the decay fades naturally.
void trimTail(Mono& buf, double thresholdDb, double keepSeconds);

// Decibels to a linear gain and back.
double dbToGain(double db);
double gainToDb(double gain);

}  // namespace bonbon::sound
