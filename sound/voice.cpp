#include "sound/voice.h"

#include <algorithm>
#include <cmath>

#include "sound/noise.h"

namespace bonbon::sound {

namespace {

// Samples at the end of a layer faded to zero so that a cut never clicks.
constexpr double kEndFadeSeconds = 0.006;
constexpr double kEndFadeShare = 0.25;
// No effect is longer than this, so its notes need not ring on past it.
constexpr double kLongestEffectSeconds = 1.6;
// Filter sweeps recompute their coefficients this often (samples): smooth and cheap.
constexpr std::size_t kSweepStride = 16;

float layerLevel(double t, double attack, double decay, double seconds) {
    float level = 0.0F;
    if (t < attack) {
        double x = t / attack;
        level = static_cast<float>(1.0 - (1.0 - x) * (1.0 - x));
    } else {
        level = static_cast<float>(std::exp(-(t - attack) / decay));
    }
    // The end fades smoothly over the last quarter (at least kEndFadeSeconds), so a layer
    // cut while still audible dies away instead of stopping.
    double fade = std::max(kEndFadeSeconds, kEndFadeShare * seconds);
    double left = seconds - t;
    if (left < fade) {
        double x = std::max(0.0, left / fade);
        level *= static_cast<float>(x * x * (3.0 - 2.0 * x));
    }
    return level;
}

double glide(double from, double to, double glideSeconds, double t) {
    if (glideSeconds <= 0.0 || t >= glideSeconds) {
        return to;
    }
    return from * std::pow(to / from, t / glideSeconds);
}

}  // namespace

void addTone(Mono& out, const Tone& tone) {
    std::size_t start = samplesOf(tone.at);
    std::size_t n = samplesOf(tone.seconds);
    ensureSize(out, start + n);
    Oscillator osc(tone.wave);
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double hz = glide(tone.fromHz, tone.toHz, tone.glideSeconds, t);
        if (tone.vibratoHz > 0.0) {
            hz *= 1.0 + tone.vibratoDepth * sineOfPhase(tone.vibratoHz * t);
        }
        out[start + i] +=
            tone.gain * osc.next(hz) * layerLevel(t, tone.attack, tone.decay, tone.seconds);
    }
}

void addNoise(Mono& out, const NoiseBurst& burst) {
    std::size_t start = samplesOf(burst.at);
    std::size_t n = samplesOf(burst.seconds);
    ensureSize(out, start + n);
    Noise noise(burst.seed);
    Svf filter(burst.mode, burst.fromHz, burst.q);
    for (std::size_t i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        if (i % kSweepStride == 0 && burst.sweepSeconds > 0.0) {
            filter.setCutoff(glide(burst.fromHz, burst.toHz, burst.sweepSeconds, t));
        }
        out[start + i] += burst.gain * filter.process(noise.next()) *
                          layerLevel(t, burst.attack, burst.decay, burst.seconds);
    }
}

void addNote(Mono& out, double at, const Note& note, float gain) {
    Note cut = note;
    if (cut.maxSeconds <= 0.0) {
        cut.maxSeconds = std::max(kEndFadeSeconds, kLongestEffectSeconds - at);
    }
    playNote(out, samplesOf(at), cut, gain);
}

}  // namespace bonbon::sound
