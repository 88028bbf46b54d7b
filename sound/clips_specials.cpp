// Sounds of the special pieces (made and set off) and of the praise jingles.
#include <array>
#include <span>

#include "sound/clip_recipes.h"
#include "sound/noise.h"
#include "sound/voice.h"

namespace bonbon::sound {

namespace {

// Notes of one instrument, `step` seconds apart, from `at`.
void arpeggio(Mono& m, double at, double step, Instrument inst, std::span<const double> midi,
              double gate, float velocity, std::uint32_t seed) {
    // A step of 0 starts all the notes at once, which is how clipEnco builds its chord. An empty
    // span adds nothing.
    for (std::size_t i = 0; i < midi.size(); ++i) {
        // Mixing the note's position into the seed gives each note its own seed from the caller's
        // single number, so a caller need not set aside a range of seeds.
        addNote(
            m, at + step * i,
            noteOf(inst, midi[i], gate, velocity, mixSeed(seed, static_cast<std::uint32_t>(i))));
    }
}

// A high airy shimmer under the sparkly sounds.
void shimmer(Mono& m, double at, double seconds, float gain, std::uint32_t seed) {
    // Attack, decay and sweep follow the length, so the shimmer keeps its shape at any duration:
    // 0.3 s gives a 0.09 s attack and a 0.12 s decay.
    addNoise(m, {.at = at,
                 .mode = FilterMode::Highpass,
                 .fromHz = 5000,
                 .toHz = 9000,
                 .sweepSeconds = seconds,
                 .q = 0.7,
                 .attack = seconds * 0.3,
                 .decay = seconds * 0.4,
                 .seconds = seconds,
                 .gain = gain,
                 .seed = seed});
}

// A soft boom: a sine falling in pitch with a low-passed noise puff.
void boom(Mono& m, double fromHz, double toHz, double noiseFromHz, std::uint32_t seed) {
    // Neither layer takes a start time, so a boom sits at the beginning of its clip. The caller
    // picks the pitches and the noise brightness, while the envelope is fixed.
    addTone(m, {.fromHz = fromHz,
                .toHz = toHz,
                .glideSeconds = 0.2,
                .attack = 0.003,
                .decay = 0.17,
                .seconds = 0.7,
                .gain = 1.0F});
    // The cutoff slides down to 300 Hz whatever its start, so a higher noiseFromHz brightens the
    // impact but not the tail.
    addNoise(m, {.mode = FilterMode::Lowpass,
                 .fromHz = noiseFromHz,
                 .toHz = 300,
                 .sweepSeconds = 0.3,
                 .q = 0.7,
                 .attack = 0.002,
                 .decay = 0.12,
                 .seconds = 0.5,
                 .gain = 0.8F,
                 .seed = seed});
}

}  // namespace

// Special piece made: [0] row piece (and any kind without its own), [1] column piece,
// [2] wrapped piece, [3] colour bomb.
PcmClip clipSpec(int index) {
    Mono m;
    // There is no wrapping here: the default branch serves index 3 and also any index out of
    // range, so an unexpected value sounds like a colour bomb.
    switch (index) {
        case 0: {
            // Five semitones up. The row and column clips share instrument, timing and shimmer
            // level, so only the notes tell the two apart.
            constexpr double kFourth[] = {88, 93};  // E6 A6
            arpeggio(m, 0.0, 0.07, Instrument::Bell, kFourth, 0.15, 0.7F, 1300);
            shimmer(m, 0.0, 0.3, 0.08F, 1301);
            return finishClip(std::move(m), {.seconds = 0.8, .peakDb = -4.0, .fadeSeconds = 0.3});
        }
        case 1: {
            // Seven semitones up, from a lower first note than the row piece.
            constexpr double kFifth[] = {84, 91};  // C6 G6
            arpeggio(m, 0.0, 0.07, Instrument::Bell, kFifth, 0.15, 0.7F, 1310);
            shimmer(m, 0.0, 0.3, 0.08F, 1311);
            return finishClip(std::move(m), {.seconds = 0.8, .peakDb = -4.0, .fadeSeconds = 0.3});
        }
        case 2: {
            constexpr double kTriad[] = {84, 88, 91};  // C6 E6 G6
            arpeggio(m, 0.0, 0.05, Instrument::Marimba, kTriad, 0.1, 0.9F, 1320);
            // The bell falls on the next step of the marimba run, 3 * 0.05 = 0.15 s, and completes
            // the chord an octave above its first note.
            addNote(m, 0.15, noteOf(Instrument::Bell, 96, 0.2, 0.6F, 1323));  // C7
            return finishClip(std::move(m), {.seconds = 0.9, .peakDb = -4.0, .fadeSeconds = 0.3});
        }
        default: {
            constexpr double kRise[] = {84, 88, 91, 96, 100};  // C6 E6 G6 C7 E7
            arpeggio(m, 0.0, 0.04, Instrument::Glock, kRise, 0.1, 0.7F, 1330);
            // 1046.5 Hz is C6, the first note of the run. The slow 0.1 s attack lets it swell
            // under the glockenspiel, whose five notes have all started by 0.16 s.
            addTone(m, {.fromHz = 1046.5,
                        .toHz = 1046.5,
                        .attack = 0.1,
                        .decay = 0.3,
                        .seconds = 1.0,
                        .gain = 0.15F,
                        .vibratoHz = 6,
                        .vibratoDepth = 0.01});
            shimmer(m, 0.05, 0.7, 0.12F, 1331);
            return finishClip(std::move(m), {.seconds = 1.2, .peakDb = -4.0, .fadeSeconds = 0.4});
        }
    }
}

// Special going off: [0] line streak, [1] wrapped first blast, [2] wrapped second blast and
// pepper burst, [3] colour bomb (also two colour bombs and the cake bomb), [4] colour-bomb
// emission done.
PcmClip clipTrigSpec(int index) {
    Mono m;
    // Index 4 has no case of its own and lands in default, together with any value out of range.
    switch (index) {
        case 0:
            addNoise(m, {.mode = FilterMode::Bandpass,
                         .fromHz = 800,
                         .toHz = 5000,
                         .sweepSeconds = 0.25,
                         .q = 2.0,
                         .attack = 0.01,
                         .decay = 0.22,
                         .seconds = 0.55,
                         .gain = 1.0F,
                         .seed = 1400});
            // The tone falls two octaves while the noise band rises from 800 to 5000 Hz, and the
            // two cross as the streak passes.
            addTone(m, {.wave = Waveform::Triangle,
                        .fromHz = 1200,
                        .toHz = 300,
                        .glideSeconds = 0.35,
                        .attack = 0.005,
                        .decay = 0.2,
                        .seconds = 0.5,
                        .gain = 0.3F});
            return finishClip(std::move(m), {.seconds = 0.62, .peakDb = -4.0, .fadeSeconds = 0.15});
        case 1:
            // The first blast is the deeper and darker one. The boom must be added at the start of
            // the clip, and the quiet bell gives it a pitch.
            boom(m, 160, 45, 3000, 1410);
            addNote(m, 0.0, noteOf(Instrument::Bell, 72, 0.2, 0.3F, 1411));  // C5
            return finishClip(std::move(m), {.seconds = 0.8, .peakDb = -3.0, .fadeSeconds = 0.25});
        case 2:
            // Same build as the first blast but higher throughout: boom, noise cutoff, and a bell
            // a fifth up. Played after the first, it sounds like a step upwards.
            boom(m, 200, 55, 4000, 1420);
            addNote(m, 0.0, noteOf(Instrument::Bell, 79, 0.2, 0.3F, 1421));  // G5
            return finishClip(std::move(m), {.seconds = 0.8, .peakDb = -3.0, .fadeSeconds = 0.25});
        case 3: {
            constexpr double kClimb[] = {84, 88, 91, 96, 100, 103, 108};  // C6 .. C8
            // A low thump like the one in boom, but without the noise puff, which leaves room for
            // the climb and the shimmer.
            addTone(m, {.fromHz = 120,
                        .toHz = 50,
                        .glideSeconds = 0.25,
                        .attack = 0.003,
                        .decay = 0.25,
                        .seconds = 0.8,
                        .gain = 0.8F});
            // Seven notes 35 ms apart, starting at 0.05 s so that the thump is heard first. The
            // last one starts at 0.26 s.
            arpeggio(m, 0.05, 0.035, Instrument::Glock, kClimb, 0.08, 0.6F, 1430);
            // Rises two octaves over 0.6 s, well past the end of the run, so the upward pull goes
            // on after the last note has been struck.
            addTone(m, {.fromHz = 300,
                        .toHz = 1200,
                        .glideSeconds = 0.6,
                        .attack = 0.05,
                        .decay = 0.4,
                        .seconds = 1.1,
                        .gain = 0.25F});
            shimmer(m, 0.0, 1.0, 0.18F, 1431);
            return finishClip(std::move(m), {.seconds = 1.4, .peakDb = -3.0, .fadeSeconds = 0.4});
        }
        default: {
            // The climb of the colour bomb turned round, without its top C8, so the end of the
            // emission answers its start.
            constexpr double kFall[] = {103, 100, 96, 91, 88, 84};  // G7 E7 C7 G6 E6 C6
            arpeggio(m, 0.0, 0.05, Instrument::Glock, kFall, 0.1, 0.6F, 1440);
            shimmer(m, 0.0, 0.5, 0.1F, 1441);
            return finishClip(std::move(m), {.seconds = 1.0, .peakDb = -4.0, .fadeSeconds = 0.35});
        }
    }
}

// Praise and level events: [4] grade 0, [5] grade 1, [0] grade 2, [1] grades 3 and 4 (each
// grade a longer rising arpeggio), [2] bonus phase fanfare, [3] shuffle swirl.
PcmClip clipEnco(int index) {
    Mono m;
    // The cases stand in order of grade, not of index. The shuffle is the default branch, so it
    // also plays for any index out of range.
    switch (index) {
        case 4: {
            constexpr double kNotes[] = {88, 91};  // E6 G6
            arpeggio(m, 0.0, 0.1, Instrument::Bell, kNotes, 0.2, 0.7F, 1500);
            return finishClip(std::move(m), {.seconds = 0.8, .peakDb = -4.0, .fadeSeconds = 0.3});
        }
        case 5: {
            constexpr double kNotes[] = {84, 88, 91};  // C6 E6 G6
            arpeggio(m, 0.0, 0.08, Instrument::Bell, kNotes, 0.2, 0.7F, 1510);
            return finishClip(std::move(m), {.seconds = 0.9, .peakDb = -4.0, .fadeSeconds = 0.3});
        }
        case 0: {
            constexpr double kNotes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
            arpeggio(m, 0.0, 0.08, Instrument::Bell, kNotes, 0.2, 0.7F, 1520);
            // Doubles the bells note for note. The step must equal that of the line above or the
            // pairs split; the velocity of 0.25 against 0.7 keeps it as a mere sparkle on top.
            arpeggio(m, 0.0, 0.08, Instrument::Glock, kNotes, 0.1, 0.25F, 1521);
            return finishClip(std::move(m), {.seconds = 1.0, .peakDb = -3.5, .fadeSeconds = 0.3});
        }
        case 1: {
            constexpr double kNotes[] = {84, 88, 91, 96, 100};  // C6 .. E7
            constexpr double kChord[] = {72, 76, 79};           // C5 E5 G5 together
            arpeggio(m, 0.0, 0.07, Instrument::Bell, kNotes, 0.2, 0.7F, 1530);
            // The step of 0.0 makes this a chord. It lands at 0.35 s, where a sixth note of the
            // run would fall: 5 * 0.07.
            arpeggio(m, 0.35, 0.0, Instrument::Bell, kChord, 0.4, 0.45F, 1531);
            shimmer(m, 0.3, 0.6, 0.1F, 1532);
            return finishClip(std::move(m), {.seconds = 1.4, .peakDb = -3.0, .fadeSeconds = 0.45});
        }
        case 2: {
            constexpr double kRun[] = {79, 84, 88, 91};  // G5 C6 E6 G6
            arpeggio(m, 0.0, 0.09, Instrument::Marimba, kRun, 0.1, 0.9F, 1540);
            arpeggio(m, 0.0, 0.09, Instrument::Bell, kRun, 0.1, 0.35F, 1541);
            // The run's last note starts at 0.27 s, so this one comes 0.11 s later instead of 0.09
            // s, a slight hold before the long top note.
            addNote(m, 0.38, noteOf(Instrument::Bell, 96, 0.5, 0.8F, 1542));  // C7
            constexpr double kSparkle[] = {100, 103, 108};                    // E7 G7 C8
            // Starts at 0.5 s, while the long C7 is still held, and plays softly above it.
            arpeggio(m, 0.5, 0.08, Instrument::Glock, kSparkle, 0.1, 0.4F, 1543);
            return finishClip(std::move(m), {.seconds = 1.5, .peakDb = -3.0, .fadeSeconds = 0.5});
        }
        default: {
            // Shuffle: a swirl of pentatonic glockenspiel notes over a rising and falling wind.
            constexpr std::array<double, 5> kPentatonic = {84, 86, 88, 91, 93};
            // A local generator with a fixed seed, so the picks do not depend on earlier calls.
            Noise pick(1550);
            constexpr int kSwirlNotes = 12;
            for (int i = 0; i < kSwirlNotes; ++i) {
                // Scales the draw to a table position: 0.73 * 5 = 3.65 is cut to 3, which is
                // B-free G6, 91. The remainder keeps the position in range even if the product
                // reached 5. Every third note, starting with the first, goes up an octave.
                double midi = kPentatonic[static_cast<std::size_t>(pick.unit() * 5.0) % 5] +
                              (i % 3 == 0 ? 12 : 0);
                // The twelve notes start from 0 to 0.66 s and use seeds 1551 to 1562, which stay
                // below the wind's 1570.
                addNote(m, 0.06 * i, noteOf(Instrument::Glock, midi, 0.06, 0.35F, 1551 + i));
            }
            // The band itself only rises. The falling half comes from the level, which swells for
            // 0.25 s and then decays.
            addNoise(m, {.mode = FilterMode::Bandpass,
                         .fromHz = 400,
                         .toHz = 3000,
                         .sweepSeconds = 0.5,
                         .q = 2.0,
                         .attack = 0.25,
                         .decay = 0.25,
                         .seconds = 0.9,
                         .gain = 0.7F,
                         .seed = 1570});
            return finishClip(std::move(m), {.seconds = 1.1, .peakDb = -4.0, .fadeSeconds = 0.3});
        }
    }
}

}  // namespace bonbon::sound
