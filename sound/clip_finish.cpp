// Turning a raw effect mix into a finished clip.
#include <algorithm>
#include <numeric>

#include "sound/clip_recipes.h"
#include "sound/reverb.h"

namespace bonbon::sound {

namespace {

// A small bright room: enough to take the dryness off, short enough for quick effects.
constexpr ReverbSettings kRoom{0.7, 7000.0, 0.008};
constexpr double kAttackFadeSeconds = 0.001;
// Tails quieter than this (relative to the peak) are cut.
constexpr double kTailFloorDb = -60.0;
constexpr double kTailKeepSeconds = 0.01;

}  // namespace

PcmClip finishClip(Mono raw, const Finish& finish) {
    std::size_t length = samplesOf(finish.seconds);
    ensureSize(raw, length);
    raw.resize(length);
    if (finish.room > 0.0) {
        Reverb room(kRoom);
        auto wet = static_cast<float>(finish.room);
        for (float& s : raw) {
            float l = 0.0F;
            float r = 0.0F;
            room.process(s, s, l, r);
            s += wet * 0.5F * (l + r);
        }
    }
    removeDc(raw);
    fadeOut(raw, finish.fadeSeconds);
    trimTail(raw, kTailFloorDb, kTailKeepSeconds);
    fadeIn(raw, kAttackFadeSeconds);
    // What the high-pass leaves of the mean in a very short clip is taken out directly; the
    // fades keep the ends at zero.
    if (!raw.empty()) {
        double mean =
            std::accumulate(raw.begin(), raw.end(), 0.0) / static_cast<double>(raw.size());
        for (float& s : raw) {
            s -= static_cast<float>(mean);
        }
        fadeIn(raw, kAttackFadeSeconds);
        fadeOut(raw, kTailKeepSeconds);
    }
    scaleToPeak(raw, finish.peakDb);
    return toPcm(raw);
}

}  // namespace bonbon::sound
