// The light percussion of the music: a soft kick, a snare, a closed hi-hat and a shaker,
// made of a pitch-swept sine and filtered seeded noise.
#include <cmath>

#include "sound/filter.h"
#include "sound/instrument.h"
#include "sound/noise.h"
#include "sound/oscillator.h"

namespace bonbon::sound {

namespace {

// Decay with time constant `tau` after a curved attack of `attack` seconds.
float hitLevel(double t, double attack, double tau) {
    if (t < attack) {
        double x = t / attack;
        return static_cast<float>(1.0 - (1.0 - x) * (1.0 - x));
    }
    return static_cast<float>(std::exp(-(t - attack) / tau));
}

Mono renderKick(const Note& note) {
    constexpr double kStartHz = 140.0;
    constexpr double kEndHz = 48.0;
    constexpr double kPitchTau = 0.035;
    constexpr double kAmpTau = 0.11;
    Mono out(samplesOf(0.45), 0.0F);
    Oscillator body(Waveform::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double hz = kEndHz + (kStartHz - kEndHz) * std::exp(-t / kPitchTau);
        out[i] = body.next(hz) * hitLevel(t, 0.002, kAmpTau) * note.velocity;
    }
    return out;
}

Mono renderSnare(const Note& note) {
    Mono out(samplesOf(0.3), 0.0F);
    Noise noise(note.seed);
    Svf band(FilterMode::Bandpass, 2200.0, 0.8);
    Oscillator tone(Waveform::Sine);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        float n = band.process(noise.next()) * hitLevel(t, 0.001, 0.055);
        float body = 0.5F * tone.next(195.0) * hitLevel(t, 0.001, 0.035);
        out[i] = (1.4F * n + body) * note.velocity;
    }
    return out;
}

// Filtered noise with a short envelope: hats and shakers differ in filter and attack.
Mono renderNoiseHit(const Note& note, FilterMode mode, double hz, double q, double attack,
                    double tau, double seconds) {
    Mono out(samplesOf(seconds), 0.0F);
    Noise noise(note.seed);
    Svf filter(mode, hz, q);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        out[i] = filter.process(noise.next()) * hitLevel(t, attack, tau) * note.velocity;
    }
    return out;
}

}  // namespace

bool isDrum(Instrument instrument) {
    return instrument == Instrument::Kick || instrument == Instrument::Snare ||
           instrument == Instrument::Hat || instrument == Instrument::Shaker;
}

Mono renderDrum(const Note& note) {
    switch (note.instrument) {
        case Instrument::Kick:
            return renderKick(note);
        case Instrument::Snare:
            return renderSnare(note);
        case Instrument::Hat:
            return renderNoiseHit(note, FilterMode::Highpass, 7500.0, 0.7, 0.001, 0.014, 0.1);
        case Instrument::Shaker:
            return renderNoiseHit(note, FilterMode::Bandpass, 5500.0, 1.2, 0.012, 0.03, 0.15);
        default:
            return {};
    }
}

}  // namespace bonbon::sound
