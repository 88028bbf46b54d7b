#include "sound/clip_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "sound/signal.h"

namespace bonbon::sound {

namespace {
constexpr double kFullScale = 32768.0;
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
                if (f + 1 < kSeamWindow || f + kSeamWindow >= frames) {
                    nearSeam = std::max(nearSeam, step);
                }
            }
        }
        stats.dcOffset = std::max(stats.dcOffset, std::fabs(sum / frames) / kFullScale);
        stats.seamStep =
            std::max(stats.seamStep, static_cast<double>(std::abs(at(0) - at(frames - 1))));
    }
    // Against perfectly still surroundings any step at the seam is a jump.
    if (nearSeam > 0.0) {
        stats.seamRatio = stats.seamStep / nearSeam;
    } else {
        stats.seamRatio = stats.seamStep > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    stats.seamStep /= kFullScale;
    stats.maxStep /= kFullScale;
    stats.peakDbfs = gainToDb(peak / kFullScale);
    stats.rmsDbfs = gainToDb(std::sqrt(sumSquares / (static_cast<double>(frames) * clip.channels)) /
                             kFullScale);
    return stats;
}

}  // namespace bonbon::sound
