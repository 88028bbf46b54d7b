/*
 * Works on sample buffers in place: converts seconds to samples and decibels to gain, mixes,
 * scales to a peak, fades, removes DC and trims tails. Fades and trims take their times through
 * samplesOf, so rounding is the same in each. Nothing is remembered between calls.
 */
#include "sound/signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bonbon::sound {

namespace {
// Corner of the DC-removing high-pass: low enough to leave the lowest bass note whole.
constexpr double kDcCornerHz = 20.0;
}  // namespace

std::size_t samplesOf(double seconds) {
    // Zero and negative times give 0, since a negative count would wrap in size_t; 0.02 s gives
    // 882.
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}

void ensureSize(Mono& buf, std::size_t n) {
    if (buf.size() < n) {
        buf.resize(n, 0.0F);
    }
}

void mixInto(Mono& dst, const Mono& src, std::size_t at, float gain) {
    // Grown first so that dst[at + i] exists for the whole loop; a gap before `at` becomes
    // silence.
    ensureSize(dst, at + src.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        dst[at + i] += src[i] * gain;
    }
}

float peakOf(const Mono& buf) {
    float peak = 0.0F;
    for (float s : buf) {
        peak = std::max(peak, std::fabs(s));
    }
    return peak;
}

double dbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

double gainToDb(double gain) {
    return gain <= 0.0 ? -200.0 : 20.0 * std::log10(gain);
}

void scaleToPeak(Mono& buf, double dbfs) {
    float peak = peakOf(buf);
    if (peak <= 0.0F) {
        return;
    }
    auto gain = static_cast<float>(dbToGain(dbfs) / peak);
    for (float& s : buf) {
        s *= gain;
    }
}

void scaleToPeak(Stereo& buf, double dbfs) {
    // One peak for both channels gives one gain, which keeps the left-right balance.
    float peak = std::max(peakOf(buf.left), peakOf(buf.right));
    if (peak <= 0.0F) {
        return;
    }
    auto gain = static_cast<float>(dbToGain(dbfs) / peak);
    for (std::size_t i = 0; i < buf.size(); ++i) {
        buf.left[i] *= gain;
        buf.right[i] *= gain;
    }
}

void fadeIn(Mono& buf, double seconds) {
    std::size_t n = std::min(buf.size(), samplesOf(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        // Starts at 0 and stops short of 1: for n = 4 the gains are 0, 0.15, 0.5 and 0.85.
        double x = static_cast<double>(i) / static_cast<double>(n);
        buf[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
    }
}

void fadeOut(Mono& buf, double seconds) {
    std::size_t n = std::min(buf.size(), samplesOf(seconds));
    std::size_t begin = buf.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // For n = 4, x runs from 4/5 to 1/5, so the gains fall from 0.90 to 0.10.
        double x = static_cast<double>(n - i) / static_cast<double>(n + 1);
        buf[begin + i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
    }
}

// One-pole DC blocker y[n] = x[n] - x[n-1] + r·y[n-1], run forwards then backwards so
// that no phase shift smears the attack of a short clip.
void removeDc(Mono& buf) {
    const double r = 1.0 - 2.0 * std::numbers::pi * kDcCornerHz / kSampleRate;
    auto pass = [&](auto begin, auto end) {
        double x1 = 0.0;
        double y1 = 0.0;
        for (auto it = begin; it != end; ++it) {
            double x = *it;
            double y = x - x1 + r * y1;
            x1 = x;
            y1 = y;
            *it = static_cast<float>(y);
        }
    };
    pass(buf.begin(), buf.end());
    // Reads the first pass's output, so the low-frequency cut applies twice.
    pass(buf.rbegin(), buf.rend());
}

void trimTail(Mono& buf, double thresholdDb, double keepSeconds) {
    float limit = static_cast<float>(peakOf(buf) * dbToGain(thresholdDb));
    std::size_t last = buf.size();
    // In a silent buffer the limit is 0, so the scan runs down to 0 and at most `keepSeconds`
    // remain.
    while (last > 0 && std::fabs(buf[last - 1]) <= limit) {
        --last;
    }
    std::size_t keep = std::min(buf.size(), last + samplesOf(keepSeconds));
    buf.resize(keep);
}

}  // namespace bonbon::sound
