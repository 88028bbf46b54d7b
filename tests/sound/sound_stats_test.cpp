// The measuring tools the mix is judged with: loudness as the ear weighs it and how tonal a
// sound is. Checked on signals whose answer is known.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "sound/clip_stats.h"
#include "sound/filter.h"

namespace bonbon::sound {
namespace {

// `seconds` of a sine of peak `peakDb` dBFS, gliding from `fromHz` to `toHz`.
Mono sine(double fromHz, double toHz, double seconds, double peakDb) {
    Mono m(samplesOf(seconds));
    double phase = 0.0, gain = dbToGain(peakDb);
    for (std::size_t i = 0; i < m.size(); ++i) {
        double hz = fromHz + (toHz - fromHz) * static_cast<double>(i) / m.size();
        phase += 2.0 * std::numbers::pi * hz / kSampleRate;
        m[i] = static_cast<float>(gain * std::sin(phase));
    }
    return m;
}

Mono noise(double seconds, double peak, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0F, 1.0F);
    Mono m(samplesOf(seconds));
    for (float& s : m) {
        s = static_cast<float>(peak) * u(rng);
    }
    return m;
}

TEST(SoundStats, LoudnessWeighsTheSpectrumAndTheLength) {
    // A 1 kHz sine's mean square is 3 dB under its peak; the weighting adds about 0.7 dB there.
    struct Case {
        const char* what;
        Mono signal;
        double wholeDb, momentDb;
    };
    Case cases[] = {
        {"1 kHz, 1 s", sine(1000, 1000, 1.0, -20), -22.3, -22.3},
        {"4 kHz lifted by the shelf", sine(4000, 4000, 1.0, -20), -19.0, -19.0},
        {"30 Hz cut by the high-pass", sine(30, 30, 1.0, -20), -31.3, -31.3},
        // Half the moment window: the moment counts half the energy, 3 dB less.
        {"1 kHz, 0.1 s", sine(1000, 1000, 0.1, -20), -22.3, -25.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loudness l = loudnessOf(toPcm(c.signal));
        EXPECT_NEAR(l.wholeDb, c.wholeDb, 0.6);
        EXPECT_NEAR(l.loudestMomentDb, c.momentDb, 0.6);
    }
    // A mono clip counts as played on both speakers: the same as stereo with equal sides.
    Mono m = sine(500, 500, 0.5, -12);
    Stereo st{m, m};
    EXPECT_NEAR(loudnessOf(toPcm(m)).wholeDb, loudnessOf(toPcm(st)).wholeDb, 0.01);
    // The loudest moment of a quiet clip with one loud burst is the burst's.
    Mono burst = sine(1000, 1000, 2.0, -40);
    Mono loud = sine(1000, 1000, 0.3, -10);
    for (std::size_t i = 0; i < loud.size(); ++i) {
        burst[samplesOf(1.0) + i] = loud[i];
    }
    Loudness b = loudnessOf(toPcm(burst));
    EXPECT_NEAR(b.loudestMomentDb, -12.3, 0.6);
    EXPECT_LT(b.wholeDb, -19.0);
}

TEST(SoundStats, FlatnessTellsATuneFromAHiss) {
    struct Case {
        const char* what;
        Mono signal;
        double atLeast, atMost;
    };
    Case cases[] = {
        {"white noise", noise(0.5, 0.5, 7), 0.4, 1.0},
        {"a steady sine", sine(660, 660, 0.5, -6), 0.0, 0.01},
        {"a sine gliding a fifth", sine(440, 660, 0.3, -6), 0.0, 0.02},
        {"a sine shorter than a frame", sine(880, 880, 0.03, -6), 0.0, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double f = spectralFlatness(toPcm(c.signal));
        EXPECT_GE(f, c.atLeast);
        EXPECT_LE(f, c.atMost);
    }
    // Band-passed noise, the whoosh of a swish, is far flatter than any tone.
    Mono swish = noise(0.3, 0.8, 11);
    Svf band(FilterMode::Bandpass, 1500, 1.5);
    for (float& s : swish) {
        s = band.process(s);
    }
    EXPECT_GT(spectralFlatness(toPcm(swish)), 0.08);
    EXPECT_EQ(spectralFlatness(PcmClip{}), 0.0);
}

}  // namespace
}  // namespace bonbon::sound
