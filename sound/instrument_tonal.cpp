// The pitched instruments: additive bells, glockenspiel, marimba and pluck, and the
// subtractive pad, bass and flute.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "sound/envelope.h"
#include "sound/filter.h"
#include "sound/instrument.h"
#include "sound/noise.h"
#include "sound/oscillator.h"

namespace bonbon::sound {

namespace {

constexpr double kCutFadeSeconds = 0.02;
constexpr double kNyquistGuard = 0.45 * kSampleRate;  // partials above this are dropped

// One sine component of an additive instrument: frequency ratio to the fundamental, level,
// and the time constant (seconds) of its decay at the reference pitch.
struct Partial {
    double ratio;
    float amp;
    double decay;
};

// Higher notes ring shorter, as on real bars and bells: decays scale by
// (kReferenceHz / hz)^kPitchDecayExponent.
constexpr double kReferenceHz = 523.25;
constexpr double kPitchDecayExponent = 0.35;

constexpr Partial kBell[] = {{1.0, 1.0F, 1.6},   {1.0021, 0.45F, 1.5}, {2.0, 0.42F, 0.9},
                             {3.0, 0.18F, 0.55}, {4.2, 0.14F, 0.35},   {5.43, 0.07F, 0.22}};
constexpr Partial kGlock[] = {
    {1.0, 1.0F, 1.1}, {2.76, 0.3F, 0.4}, {5.40, 0.1F, 0.18}, {8.93, 0.04F, 0.08}};
constexpr Partial kMarimba[] = {{1.0, 1.0F, 0.42}, {3.93, 0.28F, 0.08}, {9.2, 0.06F, 0.025}};

// A voice's natural length, shortened to the note's limit when it has one.
double lengthOf(const Note& note, double naturalSeconds) {
    return note.maxSeconds > 0.0 ? std::min(naturalSeconds, note.maxSeconds) : naturalSeconds;
}

struct Additive {
    std::span<const Partial> partials;
    double attack;
    double release;  // time constant after the gate closes
    float trim = 1.0F;
};

// Output trims that bring the rich additive voices to the loudness of the others (measured
// as the RMS of a lead line against the whole mix).
constexpr float kBellTrim = 0.7F;
constexpr float kGlockTrim = 0.8F;

// Sum of decaying sine partials with a short curved attack.
Mono renderAdditive(const Additive& inst, const Note& note) {
    double pitchScale = std::pow(kReferenceHz / note.hz, kPitchDecayExponent);
    double longest = 0.0;
    for (const Partial& p : inst.partials) {
        longest = std::max(longest, p.decay * pitchScale);
    }
    double ringing = std::min(longest * kRingTimeConstants,
                              note.gateSeconds + inst.release * kRingTimeConstants);
    Mono out(samplesOf(lengthOf(note, ringing + inst.attack)), 0.0F);
    Envelope gate({inst.attack, 1.0, 1.0, inst.release}, note.gateSeconds);
    Mono gateLevels(out.size());
    for (float& g : gateLevels) {
        g = gate.next();
    }
    Noise phases(note.seed);
    for (const Partial& p : inst.partials) {
        double hz = note.hz * p.ratio;
        if (hz >= kNyquistGuard) {
            continue;
        }
        Rotor osc(hz, phases.unit());
        double level = p.amp;
        double coef = std::exp(-1.0 / (p.decay * pitchScale * kSampleRate));
        // A partial stops once it is 60 dB down; the quick upper ones cost little.
        std::size_t n = std::min(
            out.size(), samplesOf(inst.attack + p.decay * pitchScale * kRingTimeConstants));
        for (std::size_t i = 0; i < n; ++i) {
            out[i] += static_cast<float>(level) * osc.next() * gateLevels[i];
            level *= coef;
        }
    }
    for (float& s : out) {
        s *= note.velocity * inst.trim;
    }
    return out;
}

// A plucked string as harmonics whose decay shortens with their number, with a touch of
// stiffness (slightly sharp upper harmonics) so it does not sound like an organ.
Mono renderPluck(const Note& note) {
    constexpr int kHarmonics = 10;
    constexpr double kBrightness = 0.28;  // how fast the upper harmonics lose level
    constexpr double kStiffness = 0.0004;
    constexpr double kBaseDecay = 0.8;
    static const auto table = [] {
        std::array<Partial, kHarmonics> t{};
        for (int n = 1; n <= kHarmonics; ++n) {
            t[n - 1] = {n * (1.0 + kStiffness * n * n),
                        static_cast<float>(std::exp(-kBrightness * (n - 1)) / n),
                        kBaseDecay / (1.0 + 0.6 * (n - 1))};
        }
        return t;
    }();
    return renderAdditive({table, 0.002, 0.09}, note);
}

// A soft pad: two slightly detuned band-limited saws and a triangle, through a low-pass,
// with a slow swell.
Mono renderPad(const Note& note) {
    constexpr Adsr kShape{0.45, 1.2, 0.7, 0.55};
    constexpr double kDetune = 1.0035;  // about 6 cents
    constexpr double kCutoffRatio = 3.5;
    constexpr double kMaxCutoff = 2400.0;
    Envelope env(kShape, note.gateSeconds);
    Mono out(samplesOf(lengthOf(note, Envelope::ringSeconds(kShape, note.gateSeconds))), 0.0F);
    Noise phases(note.seed);
    Oscillator a(Waveform::SoftSaw, phases.unit());
    Oscillator b(Waveform::SoftSaw, phases.unit());
    Oscillator c(Waveform::Triangle, phases.unit());
    Svf lowpass(FilterMode::Lowpass, std::min(note.hz * kCutoffRatio, kMaxCutoff), 0.6);
    for (float& s : out) {
        float raw = 0.3F * a.next(note.hz * kDetune) + 0.3F * b.next(note.hz / kDetune) +
                    0.5F * c.next(note.hz);
        s = lowpass.process(raw) * env.next() * note.velocity;
    }
    return out;
}

// A round bass: triangle and sine, a little low-passed, with a short pluck.
Mono renderBass(const Note& note) {
    constexpr Adsr kShape{0.006, 0.25, 0.5, 0.06};
    Envelope env(kShape, note.gateSeconds);
    Mono out(samplesOf(lengthOf(note, Envelope::ringSeconds(kShape, note.gateSeconds))), 0.0F);
    Oscillator tri(Waveform::Triangle);
    Oscillator sine(Waveform::Sine);
    OnePoleLowpass lowpass(900.0);
    for (float& s : out) {
        float raw = 0.5F * tri.next(note.hz) + 0.6F * sine.next(note.hz);
        s = lowpass.process(raw) * env.next() * note.velocity;
    }
    return out;
}

// A breathy flute: a sine with soft upper harmonics, vibrato that sets in after a moment,
// and band-passed breath noise.
Mono renderFlute(const Note& note) {
    constexpr Adsr kShape{0.06, 0.3, 0.8, 0.1};
    constexpr double kVibratoHz = 5.2;
    constexpr double kVibratoDepth = 0.004;
    constexpr double kVibratoDelay = 0.25;
    constexpr float kBreath = 0.05F;
    Envelope env(kShape, note.gateSeconds);
    Mono out(samplesOf(lengthOf(note, Envelope::ringSeconds(kShape, note.gateSeconds))), 0.0F);
    Oscillator fundamental(Waveform::Sine);
    Oscillator second(Waveform::Sine);
    Oscillator third(Waveform::Sine);
    Noise breath(note.seed);
    Svf breathBand(FilterMode::Bandpass, std::min(note.hz * 2.0, 9000.0), 2.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        double depth = kVibratoDepth * std::clamp((t - kVibratoDelay) / 0.3, 0.0, 1.0);
        double hz = note.hz * (1.0 + depth * sineOfPhase(kVibratoHz * t));
        float tone = 0.8F * fundamental.next(hz) + 0.16F * second.next(2.0 * hz) +
                     0.05F * third.next(3.0 * hz);
        float air = kBreath * breathBand.process(breath.next());
        out[i] = (tone + air) * env.next() * note.velocity;
    }
    return out;
}

Mono renderVoice(const Note& note) {
    switch (note.instrument) {
        case Instrument::Bell:
            return renderAdditive({kBell, 0.003, 0.6, kBellTrim}, note);
        case Instrument::Glock:
            return renderAdditive({kGlock, 0.0015, 0.4, kGlockTrim}, note);
        case Instrument::Marimba:
            return renderAdditive({kMarimba, 0.0015, 0.12}, note);
        case Instrument::Pluck:
            return renderPluck(note);
        case Instrument::Pad:
            return renderPad(note);
        case Instrument::Bass:
            return renderBass(note);
        case Instrument::Flute:
            return renderFlute(note);
        case Instrument::Kick:
        case Instrument::Snare:
        case Instrument::Hat:
        case Instrument::Shaker:
            return renderDrum(note);
    }
    return {};
}

}  // namespace

Mono renderNote(const Note& note) {
    Mono out = renderVoice(note);
    if (note.maxSeconds > 0.0 && out.size() >= samplesOf(note.maxSeconds)) {
        out.resize(samplesOf(note.maxSeconds));
        fadeOut(out, kCutFadeSeconds);
    }
    return out;
}

void playNote(Mono& out, std::size_t at, const Note& note, float gain) {
    mixInto(out, renderNote(note), at, gain);
}

}  // namespace bonbon::sound
