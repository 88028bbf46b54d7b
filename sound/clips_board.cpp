// Sounds of the pieces and blockers on the board.
#include <array>
#include <cmath>

#include "sound/clip_recipes.h"
#include "sound/noise.h"
#include "sound/voice.h"

namespace bonbon::sound {

namespace {

// A candy popping: a quick downward chirp, its octave, and a short filtered click. The
// variants sit on a major pentatonic so that a cascade of pops stays consonant.
constexpr std::array<double, 4> kPopPitches = {79, 81, 84, 86};  // G5 A5 C6 D6
// Multipliers around 1.0, not pitches: clipBaseFall applies one to both its tone and its noise
// cutoff, so a variant moves as a whole. 1.12 turns the 260 Hz start into 291.2 Hz and 0.89 into
// 231.4 Hz.
constexpr std::array<double, 3> kFallPitchScale = {1.0, 1.12, 0.89};
// Applied to the ringing partials and the late glitter of clipIce, but not to its opening crack,
// which stays at 4000 Hz in each variant.
constexpr std::array<double, 3> kIcePitchScale = {1.0, 1.09, 0.93};
// Glassy, inharmonic ratios of a small ice sheet.
constexpr std::array<double, 3> kIceRatios = {1.0, 1.51, 2.04};
// The swap's lower pitch, A4; it swoops to the fifth above.
constexpr double kSwapLowNote = 69;

}  // namespace

// The index wraps around the pitch table, so no index reads past its end: index 5 takes entry 1,
// A5. The noise seed uses the unwrapped index, so index 5 gets seed 105 and not the 101 of index
// 1.
PcmClip clipBaseBomb2(int index) {
    double hz = midiToHz(kPopPitches[static_cast<std::size_t>(index) % kPopPitches.size()]);
    auto seed = static_cast<std::uint32_t>(100 + index);
    Mono m;
    // Starts a fifth above the target note and drops onto it within 25 ms. For G5, about 784 Hz,
    // that is a fall from about 1176 Hz.
    addTone(m, {.fromHz = hz * 1.5,
                .toHz = hz,
                .glideSeconds = 0.025,
                .attack = 0.002,
                .decay = 0.06,
                .seconds = 0.22,
                .gain = 0.8F});
    // Keeps the 3:2 fall of the tone above, an octave higher. It is quieter and has half the
    // decay, so it brightens the start and leaves the lower tone to carry the note.
    addTone(m, {.fromHz = hz * 3.0,
                .toHz = hz * 2.0,
                .glideSeconds = 0.02,
                .attack = 0.002,
                .decay = 0.03,
                .seconds = 0.12,
                .gain = 0.25F});
    // The click does not follow hz: its band falls from 3200 to 1200 Hz for each pitch, and only
    // the seed changes between variants.
    addNoise(m, {.mode = FilterMode::Bandpass,
                 .fromHz = 3200,
                 .toHz = 1200,
                 .sweepSeconds = 0.03,
                 .q = 1.2,
                 .attack = 0.001,
                 .decay = 0.012,
                 .seconds = 0.05,
                 .gain = 0.5F,
                 .seed = seed});
    // The layers are moved into finishClip, so m must not be used afterwards. The clip is 0.26 s
    // long, a little more than the longest layer's 0.22 s, so no layer runs past the end.
    return finishClip(std::move(m), {.seconds = 0.26, .peakDb = -6.0, .room = 0.1});
}

// The quietest peak setting on the board, -10 dB against -6 dB for a pop, goes with this very
// short thud. The index wraps over three variants.
PcmClip clipBaseFall(int index) {
    double k = kFallPitchScale[static_cast<std::size_t>(index) % kFallPitchScale.size()];
    Mono m;
    // Both ends scale by k, so the size of the drop stays the same in each variant: 260 to 170 Hz
    // at 1.0, about 291 to 190 Hz at 1.12.
    addTone(m, {.fromHz = 260 * k,
                .toHz = 170 * k,
                .glideSeconds = 0.04,
                .attack = 0.002,
                .decay = 0.035,
                .seconds = 0.13,
                .gain = 1.0F});
    // Equal start and end frequencies hold the filter still, so no sweep time is given. The cutoff
    // follows k to keep the noise in proportion to the tone.
    addNoise(m, {.mode = FilterMode::Lowpass,
                 .fromHz = 900 * k,
                 .toHz = 900 * k,
                 .q = 0.7,
                 .attack = 0.001,
                 .decay = 0.01,
                 .seconds = 0.04,
                 .gain = 0.5F,
                 .seed = static_cast<std::uint32_t>(200 + index)});
    return finishClip(std::move(m),
                      {.seconds = 0.14, .peakDb = -10.0, .room = 0.06, .fadeSeconds = 0.03});
}

// [0] the swap: a round tone swooping up a fifth into a marimba tap; [1] the swap back: the
// same swoop falling, tapping twice as it bounces back. Tonal, so that it sits in the music's
// key instead of hissing over it.
PcmClip clipSwitch(int index) {
    // Only index 1 plays the swap back. Any other value, even one out of range, gives the forward
    // swap, since this index is compared and not wrapped.
    bool back = index == 1;
    // Seven semitones make a fifth, a ratio of about 1.498, so the swoop runs between 440 Hz and
    // about 659 Hz. Both directions use the same two pitches with the ends exchanged.
    double low = midiToHz(kSwapLowNote), high = midiToHz(kSwapLowNote + 7);
    Mono m;
    addTone(m, {.fromHz = back ? high : low,
                .toHz = back ? low : high,
                .glideSeconds = 0.09,
                .attack = 0.008,
                .decay = 0.07,
                .seconds = 0.2,
                .gain = 0.7F});
    // An octave above the main swoop with the same glide time, so the two move in parallel. Change
    // the glide in both or they drift apart in pitch on the way.
    addTone(m, {.fromHz = (back ? high : low) * 2.0,
                .toHz = (back ? low : high) * 2.0,
                .glideSeconds = 0.09,
                .attack = 0.008,
                .decay = 0.04,
                .seconds = 0.14,
                .gain = 0.18F});
    // The first tap comes at 0.08 s, just before the 0.09 s glide ends, so it sounds as the swoop
    // arrives. Moving the glide means moving the taps too.
    if (back) {
        addNote(m, 0.08, noteOf(Instrument::Marimba, kSwapLowNote, 0.06, 0.8F), 0.6F);
        // The bounce: five semitones lower, E4, and softer in both velocity and gain.
        addNote(m, 0.16, noteOf(Instrument::Marimba, kSwapLowNote - 5, 0.06, 0.6F), 0.45F);
    } else {
        // An octave above the low note, A5, and so a fourth above the E5 on which the swoop ends.
        addNote(m, 0.08, noteOf(Instrument::Marimba, kSwapLowNote + 12, 0.06, 0.8F), 0.55F);
    }
    return finishClip(std::move(m), {.seconds = 0.3, .peakDb = -6.0, .room = 0.1});
}

PcmClip clipIce(int index) {
    double k = kIcePitchScale[static_cast<std::size_t>(index) % kIcePitchScale.size()];
    // The second noise layer adds 10 to this seed. With variants 0 to 2 the layers use 400 to 402
    // and 410 to 412, so no two share a seed.
    auto seed = static_cast<std::uint32_t>(400 + index);
    Mono m;
    // The crack comes first: a 1 ms attack and 15 ms decay, gone before the slower partials have
    // faded.
    addNoise(m, {.mode = FilterMode::Highpass,
                 .fromHz = 4000,
                 .toHz = 4000,
                 .q = 0.8,
                 .attack = 0.001,
                 .decay = 0.015,
                 .seconds = 0.07,
                 .gain = 0.9F,
                 .seed = seed});
    // Read in step with kIceRatios, whose size bounds the loop. A ratio added there needs a decay
    // and a gain here, or the loop reads past the end of these arrays.
    constexpr std::array<double, 3> kDecays = {0.11, 0.07, 0.05};
    constexpr std::array<float, 3> kGains = {0.32F, 0.22F, 0.15F};
    for (std::size_t i = 0; i < kIceRatios.size(); ++i) {
        // At k = 1.0 the partials lie at 2600, 3926 and 5304 Hz. Each starts 4 ms after the one
        // before, and the higher ones are quieter and die sooner, which keeps the ring from
        // turning shrill.
        double hz = 2600 * k * kIceRatios[i];
        addTone(m, {.at = 0.004 * i,
                    .fromHz = hz,
                    .toHz = hz,
                    .attack = 0.001,
                    .decay = kDecays[i],
                    .seconds = 0.3,
                    .gain = kGains[i]});
    }
    // Enters 20 ms late, once the crack has begun to fade, as a narrow high band that lingers
    // after it.
    addNoise(m, {.at = 0.02,
                 .mode = FilterMode::Bandpass,
                 .fromHz = 6500 * k,
                 .toHz = 6500 * k,
                 .q = 3.0,
                 .attack = 0.002,
                 .decay = 0.05,
                 .seconds = 0.15,
                 .gain = 0.5F,
                 .seed = seed + 10});
    return finishClip(std::move(m), {.seconds = 0.34, .peakDb = -6.0, .room = 0.15});
}

// [0] the last layer crumbles; [1] and [2] a layer knocked off, two pitches of wood.
PcmClip clipStacks(int index) {
    Mono m;
    // Index 0 builds its own clip and returns inside this block, so nothing below it is added to
    // the crumble.
    if (index == 0) {
        addNoise(m, {.mode = FilterMode::Lowpass,
                     .fromHz = 2500,
                     .toHz = 500,
                     .sweepSeconds = 0.12,
                     .q = 0.8,
                     .attack = 0.002,
                     .decay = 0.07,
                     .seconds = 0.25,
                     .gain = 1.0F,
                     .seed = 500});
        // The tone falls a full octave while the noise above darkens from 2500 to 500 Hz, so both
        // layers sink together.
        addTone(m, {.fromHz = 180,
                    .toHz = 90,
                    .glideSeconds = 0.08,
                    .attack = 0.002,
                    .decay = 0.07,
                    .seconds = 0.25,
                    .gain = 0.8F});
        // Start times of the loose bits. The gaps of 40 and 50 ms are uneven, which keeps them
        // from sounding like a steady beat.
        constexpr std::array<double, 3> kCrumbs = {0.05, 0.09, 0.14};
        for (std::size_t i = 0; i < kCrumbs.size(); ++i) {
            // Each bit is lower than the last: 900, 780, then 660 Hz.
            double hz = 900.0 - 120.0 * i;
            addTone(m, {.at = kCrumbs[i],
                        .fromHz = hz,
                        .toHz = hz,
                        .attack = 0.001,
                        .decay = 0.018,
                        .seconds = 0.08,
                        .gain = 0.25F});
        }
        return finishClip(std::move(m), {.seconds = 0.4, .peakDb = -5.0});
    }
    // Index 1 gives the lower pitch and every other nonzero index the higher one. The rest of the
    // knock, seeds included, is the same for both, so only the note tells them apart.
    double midi = index == 1 ? 67 : 72;  // G4, C5
    addNote(m, 0.0, noteOf(Instrument::Marimba, midi, 0.1, 0.9F, 510));
    addNoise(m, {.mode = FilterMode::Bandpass,
                 .fromHz = 1200,
                 .toHz = 1200,
                 .q = 1.0,
                 .attack = 0.001,
                 .decay = 0.012,
                 .seconds = 0.04,
                 .gain = 0.4F,
                 .seed = 511});
    return finishClip(std::move(m), {.seconds = 0.3, .peakDb = -5.0});
}

// An ingredient reaches the exit: a happy falling bloop, then a two-note chime.
PcmClip clipDrop(int /*index*/) {
    Mono m;
    // Falls to a third of its starting pitch in 0.25 s. The first bell enters at 0.2 s, before the
    // glide is over, so the two parts join without a gap.
    addTone(m, {.fromHz = 900,
                .toHz = 300,
                .glideSeconds = 0.25,
                .attack = 0.005,
                .decay = 0.2,
                .seconds = 0.35,
                .gain = 0.6F});
    addNote(m, 0.2, noteOf(Instrument::Bell, 91, 0.1, 0.6F, 600));  // G6
    addNote(m, 0.3, noteOf(Instrument::Bell, 96, 0.2, 0.7F, 601));  // C7
    return finishClip(std::move(m), {.seconds = 0.9, .peakDb = -4.0, .fadeSeconds = 0.25});
}

// Marmalade: a sticky squelch.
PcmClip clipMarm(int /*index*/) {
    Mono m;
    // A q of 3.0 passes only a narrow band of the noise, and the gain of 1.4 is the highest of any
    // layer here. The peak level is set separately in finishClip.
    addNoise(m, {.mode = FilterMode::Bandpass,
                 .fromHz = 700,
                 .toHz = 300,
                 .sweepSeconds = 0.15,
                 .q = 3.0,
                 .attack = 0.005,
                 .decay = 0.08,
                 .seconds = 0.25,
                 .gain = 1.4F,
                 .seed = 700});
    // The 18 Hz vibrato gives about five wobbles in 0.28 s, while the pitch sinks over the same
    // 0.15 s as the noise band.
    addTone(m, {.fromHz = 220,
                .toHz = 150,
                .glideSeconds = 0.15,
                .attack = 0.005,
                .decay = 0.1,
                .seconds = 0.28,
                .gain = 0.5F,
                .vibratoHz = 18,
                .vibratoDepth = 0.08});
    return finishClip(std::move(m), {.seconds = 0.3, .peakDb = -5.0});
}

// A stone: a dull knock.
PcmClip clipBlock(int /*index*/) {
    Mono m;
    addTone(m, {.fromHz = 140,
                .toHz = 100,
                .glideSeconds = 0.05,
                .attack = 0.002,
                .decay = 0.05,
                .seconds = 0.22,
                .gain = 1.0F});
    addNoise(m, {.mode = FilterMode::Lowpass,
                 .fromHz = 1800,
                 .toHz = 1800,
                 .q = 0.7,
                 .attack = 0.001,
                 .decay = 0.02,
                 .seconds = 0.1,
                 .gain = 0.8F,
                 .seed = 800});
    // Three times the 140 Hz at which the low tone starts. It stays put while that tone falls, and
    // at a gain of 0.2 it only lends the knock a hard edge.
    addTone(m, {.wave = Waveform::Triangle,
                .fromHz = 420,
                .toHz = 420,
                .attack = 0.001,
                .decay = 0.03,
                .seconds = 0.12,
                .gain = 0.2F});
    return finishClip(std::move(m), {.seconds = 0.25, .peakDb = -4.0, .room = 0.08});
}

// [0] chocolate grows (also a flower block hit): a soft rising blob; [1] chocolate hit: a snap.
PcmClip clipChoco(int index) {
    Mono m;
    // Any index other than 0 plays the hit.
    if (index == 0) {
        // The 20 ms attack keeps the growth soft, where the layers of the hit reach full level in
        // 1 ms. The pitch rises slightly more than an octave, 200 to 420 Hz.
        addTone(m, {.fromHz = 200,
                    .toHz = 420,
                    .glideSeconds = 0.15,
                    .attack = 0.02,
                    .decay = 0.12,
                    .seconds = 0.32,
                    .gain = 0.8F});
        addTone(m, {.fromHz = 400,
                    .toHz = 840,
                    .glideSeconds = 0.15,
                    .attack = 0.02,
                    .decay = 0.08,
                    .seconds = 0.25,
                    .gain = 0.2F});
        addNoise(m, {.mode = FilterMode::Lowpass,
                     .fromHz = 600,
                     .toHz = 600,
                     .q = 0.7,
                     .attack = 0.01,
                     .decay = 0.05,
                     .seconds = 0.15,
                     .gain = 0.3F,
                     .seed = 900});
        return finishClip(std::move(m), {.seconds = 0.36, .peakDb = -6.0});
    }
    addNoise(m, {.mode = FilterMode::Bandpass,
                 .fromHz = 2500,
                 .toHz = 2500,
                 .q = 1.0,
                 .attack = 0.001,
                 .decay = 0.012,
                 .seconds = 0.06,
                 .gain = 1.0F,
                 .seed = 901});
    // A second, lower and weaker burst 20 ms after the first makes the snap break in two steps.
    addNoise(m, {.at = 0.02,
                 .mode = FilterMode::Bandpass,
                 .fromHz = 1200,
                 .toHz = 1200,
                 .q = 1.0,
                 .attack = 0.001,
                 .decay = 0.02,
                 .seconds = 0.08,
                 .gain = 0.5F,
                 .seed = 902});
    // Falls where the growing sound rises, so the two chocolate events differ in direction as well
    // as in attack.
    addTone(m, {.fromHz = 330,
                .toHz = 200,
                .glideSeconds = 0.05,
                .attack = 0.001,
                .decay = 0.05,
                .seconds = 0.18,
                .gain = 0.4F});
    return finishClip(std::move(m), {.seconds = 0.2, .peakDb = -5.0});
}

// Licorice: a rubbery boing.
PcmClip clipLico(int /*index*/) {
    Mono m;
    addTone(m, {.wave = Waveform::Triangle,
                .fromHz = 180,
                .toHz = 260,
                .glideSeconds = 0.08,
                .attack = 0.004,
                .decay = 0.15,
                .seconds = 0.4,
                .gain = 0.8F,
                .vibratoHz = 12,
                .vibratoDepth = 0.06});
    // Exactly twice the frequencies of the tone above, with equal glide and vibrato, so it stays
    // an octave higher all through the wobble. Its shorter decay lets the tail grow duller.
    addTone(m, {.fromHz = 360,
                .toHz = 520,
                .glideSeconds = 0.08,
                .attack = 0.004,
                .decay = 0.1,
                .seconds = 0.3,
                .gain = 0.3F,
                .vibratoHz = 12,
                .vibratoDepth = 0.06});
    return finishClip(std::move(m), {.seconds = 0.42, .peakDb = -5.0});
}

// A gift or lucky piece opens: paper rustle, then a sparkling rise.
PcmClip clipGift(int /*index*/) {
    Mono m;
    addNoise(m, {.mode = FilterMode::Bandpass,
                 .fromHz = 3000,
                 .toHz = 5000,
                 .sweepSeconds = 0.2,
                 .q = 0.9,
                 .attack = 0.02,
                 .decay = 0.1,
                 .seconds = 0.3,
                 .gain = 0.5F,
                 .seed = 1000});
    constexpr std::array<double, 4> kRise = {84, 91, 96, 100};  // C6 G6 C7 E7
    for (std::size_t i = 0; i < kRise.size(); ++i) {
        // Notes start at 0.08, 0.14, 0.20 and 0.26 s, with velocity climbing from 0.55 to 0.85.
        // The seeds run from 1001 to 1004, clear of the bell's 1010.
        addNote(m, 0.08 + 0.06 * i,
                noteOf(Instrument::Glock, kRise[i], 0.1, 0.55F + 0.1F * i, 1001 + i));
    }
    // Starts together with the first glockenspiel note, an octave below it, and is held for longer
    // to carry the rise.
    addNote(m, 0.08, noteOf(Instrument::Bell, 72, 0.3, 0.5F, 1010));  // C5 below
    return finishClip(std::move(m), {.seconds = 1.0, .peakDb = -4.0, .fadeSeconds = 0.3});
}

// A fish darts off: rising bubbles over a watery swoosh.
PcmClip clipFish(int /*index*/) {
    Mono m;
    constexpr int kBubbles = 5;
    for (int i = 0; i < kBubbles; ++i) {
        double hz = 500.0 + 150.0 * i;
        // Each bubble lasts 0.07 s, the same as the spacing, so one ends as the next begins. The
        // first glides from 500 to 900 Hz and the last from 1100 to 1980 Hz.
        addTone(m, {.at = 0.07 * i,
                    .fromHz = hz,
                    .toHz = hz * 1.8,
                    .glideSeconds = 0.04,
                    .attack = 0.003,
                    .decay = 0.03,
                    .seconds = 0.07,
                    .gain = 0.6F});
    }
    // The band takes 0.35 s to rise, which is when the last bubble ends: 0.07 * 4 + 0.07.
    addNoise(m, {.mode = FilterMode::Bandpass,
                 .fromHz = 500,
                 .toHz = 2500,
                 .sweepSeconds = 0.35,
                 .q = 1.2,
                 .attack = 0.05,
                 .decay = 0.2,
                 .seconds = 0.45,
                 .gain = 0.45F,
                 .seed = 1100});
    return finishClip(std::move(m), {.seconds = 0.62, .peakDb = -5.0, .fadeSeconds = 0.12});
}

// A coconut sets off: a hollow knock, then a roll of fading knocks.
PcmClip clipCoconut(int /*index*/) {
    Mono m;
    addNote(m, 0.0, noteOf(Instrument::Marimba, 60, 0.15, 1.0F, 1200));  // C4
    constexpr int kRollKnocks = 7;
    for (int i = 0; i < kRollKnocks; ++i) {
        // The knocks run from 0.12 s to 0.57 s. The last ends at 0.63 s, so a longer roll would
        // also need a longer clip.
        double at = 0.12 + 0.075 * i;
        // Each knock has 0.8 of the gain of the one before, from 0.45 down to about 0.12 at the
        // seventh. Noise and tone share the value, so their balance holds as the roll fades.
        float gain = 0.45F * std::pow(0.8F, static_cast<float>(i));
        addNoise(m, {.at = at,
                     .mode = FilterMode::Bandpass,
                     .fromHz = 900,
                     .toHz = 900,
                     .q = 2.0,
                     .attack = 0.001,
                     .decay = 0.01,
                     .seconds = 0.04,
                     .gain = gain,
                     .seed = static_cast<std::uint32_t>(1201 + i)});
        addTone(m, {.at = at,
                    .fromHz = 310,
                    .toHz = 290,
                    .glideSeconds = 0.02,
                    .attack = 0.001,
                    .decay = 0.02,
                    .seconds = 0.06,
                    .gain = gain});
    }
    return finishClip(std::move(m), {.seconds = 0.8, .peakDb = -4.0, .fadeSeconds = 0.15});
}

}  // namespace bonbon::sound
