/*
 * Measures a finished 16-bit clip. measure() walks the raw samples once for peak, offset, RMS and
 * step sizes, then takes loudness and flatness from two functions that can also be called alone.
 * Both of those turn the samples into doubles channel by channel: loudness filters each channel
 * and averages its power over time, while flatness mixes the channels to mono and looks at the
 * spectrum of overlapping frames. No state is kept between calls, and an empty clip keeps the
 * default loudness and level figures.
 */
#include "sound/clip_stats.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <limits>
#include <numbers>
#include <vector>

#include "sound/signal.h"

namespace bonbon::sound {

namespace {
// The magnitude of the lowest 16-bit sample, so -32768 becomes exactly -1 and 32767 falls just
// short of 1.
constexpr double kFullScale = 32768.0;
// Spectral frames: 2048 samples (46 ms at 44.1 kHz), half overlapping, Hann windowed.
constexpr std::size_t kFrame = 2048;
constexpr std::size_t kHop = kFrame / 2;
constexpr double kFlatLowHz = 100.0;
constexpr double kFlatHighHz = 10000.0;
constexpr double kSoundingRangeDb = 30.0;
// Added to every bin's power so that a silent bin has a logarithm; a frame whose bins sum to
// less than kSilentFrame is silence (16-bit quantisation alone is far above it).
constexpr double kPowerFloor = 1e-20;
constexpr double kSilentFrame = 1e-12;
// The loudest moment is searched in steps of this many seconds.
constexpr double kMomentStepSeconds = 0.01;

// One channel (or the mono clip) as floats in -1..1.
std::vector<double> channel(const PcmClip& clip, int c) {
    std::vector<double> out(clip.frames());
    for (std::size_t f = 0; f < out.size(); ++f) {
        // Samples are interleaved: in a stereo clip, frame 3 of channel 1 is sample 3 * 2 + 1 = 7.
        out[f] = clip.samples[f * clip.channels + c] / kFullScale;
    }
    return out;
}

// A direct-form biquad.
struct Biquad {
    double b0, b1, b2, a1, a2;
    // Filters in place from a zero history, so channels do not affect each other. The coefficients
    // must already be divided by a0, as there is no field for it.
    void run(std::vector<double>& x) const {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x) {
            double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = v;
            y2 = y1;
            y1 = y;
            v = y;
        }
    }
};

// The two stages of the K-weighting at any sample rate: a high shelf of about +4 dB above
// 1.7 kHz and a high-pass at 38 Hz.
void kWeight(std::vector<double>& x, int rate) {
    constexpr double kShelfHz = 1681.974450955533, kShelfDb = 3.999843853973347,
                     kShelfQ = 0.7071752369554196;
    constexpr double kPassHz = 38.13547087602444, kPassQ = 0.5003270373238773;
    // The tangent makes up for the frequency warping of the bilinear transform, so the corner
    // stays at kShelfHz whatever the sample rate.
    double k = std::tan(std::numbers::pi * kShelfHz / rate);
    double vh = std::pow(10.0, kShelfDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / kShelfQ + k * k;
    Biquad shelf{(vh + vb * k / kShelfQ + k * k) / a0, 2.0 * (k * k - vh) / a0,
                 (vh - vb * k / kShelfQ + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                 (1.0 - k / kShelfQ + k * k) / a0};
    k = std::tan(std::numbers::pi * kPassHz / rate);
    a0 = 1.0 + k / kPassQ + k * k;
    // The numerator 1, -2, 1 has a double zero at 0 Hz, so a constant offset adds nothing to the
    // loudness once the filter has settled.
    Biquad pass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / kPassQ + k * k) / a0};
    shelf.run(x);
    pass.run(x);
}

double powerToDb(double meanSquare) {
    // Zero has no logarithm, so silence gets the same -200 that the result structs start from. A
    // mean square of 0.01 gives -20 dB.
    return meanSquare > 0.0 ? 10.0 * std::log10(meanSquare) : -200.0;
}

}  // namespace

Loudness loudnessOf(const PcmClip& clip) {
    Loudness out;
    std::size_t frames = clip.frames();
    if (frames == 0) {
        return out;
    }
    std::vector<double> power(frames, 0.0);  // mean square over the channels, per frame
    for (int c = 0; c < clip.channels; ++c) {
        std::vector<double> x = channel(clip, c);
        kWeight(x, clip.sampleRate);
        for (std::size_t f = 0; f < frames; ++f) {
            // Dividing by the channel count makes a mono clip and a stereo clip with that signal
            // on both sides measure the same.
            power[f] += x[f] * x[f] / clip.channels;
        }
    }
    // sums[f] holds the power of all frames before f, so the total of any window is one
    // subtraction instead of a new loop.
    std::vector<double> sums(frames + 1, 0.0);
    for (std::size_t f = 0; f < frames; ++f) {
        sums[f + 1] = sums[f] + power[f];
    }
    out.wholeDb = powerToDb(sums[frames] / static_cast<double>(frames));
    // At 44100 Hz the window is 8820 frames and the step 441.
    auto window = static_cast<std::size_t>(kMomentSeconds * clip.sampleRate);
    auto step =
        std::max<std::size_t>(1, static_cast<std::size_t>(kMomentStepSeconds * clip.sampleRate));
    double loudest = 0.0;
    for (std::size_t at = 0;; at += step) {
        std::size_t end = std::min(frames, at + window);
        // The divisor is the full window even when the clip ends sooner. A steady clip of 4410
        // frames fills half of it and so reads about 3 dB lower.
        loudest = std::max(loudest,
                           (sums[end] - sums[std::min(at, frames)]) / static_cast<double>(window));
        // The first window that reaches the end is the last one. With 44100 frames that is the one
        // starting at 35280.
        if (end == frames) {
            break;
        }
    }
    out.loudestMomentDb = powerToDb(loudest);
    return out;
}

namespace {

// In-place radix-2 transform. The length must be a power of two; kFrame is 2^11.
void fft(std::vector<std::complex<double>>& a) {
    std::size_t n = a.size();
    // Puts the input in bit-reversed order, with j as the reversal of i. For n = 8, i = 1 gives j
    // = 4 and swaps, while i = 4 gives j = 1 and is skipped, so no pair is swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    // Each pass joins pairs of finished transforms of len / 2 into one of len, with u stepping
    // round the unit circle; 2048 points take 11 passes.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / len);
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> u = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k) {
                std::complex<double> even = a[i + k], odd = a[i + k + len / 2] * u;
                a[i + k] = even + odd;
                a[i + k + len / 2] = even - odd;
                u *= w;
            }
        }
    }
}

}  // namespace

double spectralFlatness(const PcmClip& clip) {
    // Channels summed to mono; a clip shorter than a frame is padded with silence.
    std::vector<double> x(std::max(clip.frames(), kFrame), 0.0);
    for (int c = 0; c < clip.channels; ++c) {
        std::vector<double> ch = channel(clip, c);
        for (std::size_t f = 0; f < ch.size(); ++f) {
            x[f] += ch[f] / clip.channels;
        }
    }
    // At 44100 Hz a bin is about 21.5 Hz wide, so lo is 4 and hi is 464, giving 460 bins. At low
    // sample rates hi stops at kFrame / 2, above which the bins of a real signal only mirror the
    // lower ones.
    auto lo = static_cast<std::size_t>(kFlatLowHz * kFrame / clip.sampleRate);
    auto hi =
        std::min(kFrame / 2, static_cast<std::size_t>(kFlatHighHz * kFrame / clip.sampleRate));
    struct FrameFlat {
        double energy, flatness;
    };
    std::vector<FrameFlat> frames;
    std::vector<std::complex<double>> buf(kFrame);
    for (std::size_t at = 0; at + kFrame <= x.size(); at += kHop) {
        for (std::size_t i = 0; i < kFrame; ++i) {
            // Tapers the frame to zero at both ends; a hard cut would smear a pure tone over many
            // bins and make it look noisy.
            double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (kFrame - 1));
            buf[i] = x[at + i] * hann;
        }
        fft(buf);
        double sum = 0.0, logSum = 0.0;
        for (std::size_t b = lo; b < hi; ++b) {
            double p = std::norm(buf[b]) + kPowerFloor;
            sum += p;
            logSum += std::log(p);
        }
        double bins = static_cast<double>(hi - lo);
        // The geometric mean goes through logarithms because a product of hundreds of powers could
        // leave the range of a double. Powers 1 and 4 give 2 / 2.5 = 0.8, and equal powers give 1.
        frames.push_back({sum, std::exp(logSum / bins) / (sum / bins)});
    }
    double loudest = 0.0;
    for (const FrameFlat& f : frames) {
        loudest = std::max(loudest, f.energy);
    }
    double total = 0.0;
    int counted = 0;
    for (const FrameFlat& f : frames) {
        // 30 dB means at least a thousandth of the loudest frame's energy, which keeps quiet tails
        // out of the average. In a silent clip no frame counts and the result is 0.
        if (loudest > kSilentFrame && powerToDb(f.energy / loudest) >= -kSoundingRangeDb) {
            total += f.flatness;
            ++counted;
        }
    }
    return counted > 0 ? total / counted : 0.0;
}

ClipStats measure(const PcmClip& clip) {
    ClipStats stats;
    stats.seconds = clip.seconds();
    std::size_t frames = clip.frames();
    if (frames == 0) {
        return stats;
    }
    int peak = 0;
    double sumSquares = 0.0;
    double nearSeam = 0.0;
    for (int c = 0; c < clip.channels; ++c) {
        auto at = [&](std::size_t f) {
            return static_cast<int>(clip.samples[f * clip.channels + c]);
        };
        double sum = 0.0;
        for (std::size_t f = 0; f < frames; ++f) {
            int s = at(f);
            peak = std::max(peak, std::abs(s));
            sum += s;
            sumSquares += static_cast<double>(s) * s;
            if (f + 1 < frames) {
                double step = std::abs(at(f + 1) - s);
                stats.maxStep = std::max(stats.maxStep, step);
                // Takes the steps inside the first and last kSeamWindow frames. With 1000 frames
                // these start at f = 0 to 254 and f = 744 to 998.
                if (f + 1 < kSeamWindow || f + kSeamWindow >= frames) {
                    nearSeam = std::max(nearSeam, step);
                }
            }
        }
        // The mean is taken per channel and made positive, so opposite offsets on two channels
        // cannot cancel out.
        stats.dcOffset = std::max(stats.dcOffset, std::fabs(sum / frames) / kFullScale);
        stats.seamStep =
            std::max(stats.seamStep, static_cast<double>(std::abs(at(0) - at(frames - 1))));
    }
    // Against perfectly still surroundings any step at the seam is a jump.
    if (nearSeam > 0.0) {
        // Both values are still in sample units here: a seam step of 300 beside a largest nearby
        // step of 600 gives 0.5. nearSeam is never scaled, so the ratio has to come before the
        // division by kFullScale below.
        stats.seamRatio = stats.seamStep / nearSeam;
    } else {
        stats.seamRatio = stats.seamStep > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    stats.seamStep /= kFullScale;
    stats.maxStep /= kFullScale;
    stats.peakDbfs = gainToDb(peak / kFullScale);
    stats.rmsDbfs = gainToDb(std::sqrt(sumSquares / (static_cast<double>(frames) * clip.channels)) /
                             kFullScale);
    Loudness loud = loudnessOf(clip);
    stats.loudnessDb = loud.wholeDb;
    stats.loudestMomentDb = loud.loudestMomentDb;
    stats.flatness = spectralFlatness(clip);
    return stats;
}

}  // namespace bonbon::sound
