// The building blocks of the sound effects: a tone whose pitch glides, a burst of filtered
// noise whose cutoff sweeps, and an instrument note, each placed at a time in a clip.
#pragma once

#include <cstdint>

#include "sound/filter.h"
#include "sound/instrument.h"
#include "sound/oscillator.h"
#include "sound/signal.h"

namespace bonbon::sound {

// A tone: the pitch moves exponentially from `fromHz` to `toHz` over `glideSeconds`; the
// level rises over `attack` and then decays with time constant `decay`, for at most
// `seconds` (the end is faded).
struct Tone {
    double at = 0.0;  // start, seconds into the clip
    Waveform wave = Waveform::Sine;
    double fromHz = 440.0;
    double toHz = 440.0;
    double glideSeconds = 0.0;
    double attack = 0.003;
    double decay = 0.1;
    double seconds = 0.5;
    float gain = 1.0F;
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // share of the pitch
};

// Noise through a filter whose cutoff moves exponentially from `fromHz` to `toHz` over
// `sweepSeconds`; envelope as for a tone.
struct NoiseBurst {
    double at = 0.0;
    FilterMode mode = FilterMode::Bandpass;
    double fromHz = 2000.0;
    double toHz = 2000.0;
    double sweepSeconds = 0.0;
    double q = 1.0;
    double attack = 0.002;
    double decay = 0.05;
    double seconds = 0.3;
    float gain = 1.0F;
    std::uint32_t seed = 1;
};

void addTone(Mono& out, const Tone& tone);
void addNoise(Mono& out, const NoiseBurst& burst);
// An instrument note at `at` seconds.
void addNote(Mono& out, double at, const Note& note, float gain = 1.0F);

}  // namespace bonbon::sound
