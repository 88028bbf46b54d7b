// The written music: four original tunes in the pattern format of sequencer.h. Each is
// sixteen bars, at least 30 s, and its last bar leads back into its first.
#include "sound/music_catalogue.h"

namespace bonbon::sound {

namespace {

// "Sugar Lane", the map theme: an unhurried flute over bell arpeggios in F major.
constexpr TuneText kMapTheme{
    .name = "bgmMap",
    .bpm = 96,
    .chords = "F C Dm Bb  F C Bb C  Dm Bb F C  Bb C7 F C",
    .melody =
        "A4 - C5 - F5 - - - | E5 - D5 - C5 - - - | D5 - F5 - A5 - - - | G5 - F5 - D5 - - - |"
        "A4 - C5 - F5 - G5 - | A5 - G5 - E5 - C5 - | D5 - F5 - Bb5 - - - | G5 - - - - - . . |"
        "F5 - E5 - D5 - A4 - | Bb4 - D5 - F5 - - - | A5 - G5 - F5 - C5 - | E5 - - - G5 - - - |"
        "F5 - D5 - Bb4 - D5 - | E5 - G5 - Bb5 - - - | A5 - - - C6 - A5 - | G5 - - - E5 - - -",
    .counter =
        ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . |"
        ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . |"
        "A4 - - - F4 - - - | F4 - - - D4 - - - | C5 - - - A4 - - - | G4 - - - C5 - - - |"
        "D5 - - - F4 - - - | E4 - - - G4 - - - | F4 - - - A4 - - - | G4 - - - - - - -",
    .bass = "R - - - 5 - - - | R - - - 8 - 5 -",
    .arp = "1 5 8 10 12 10 8 5 | 1 5 8 5 10 8 5 3",
    .kick = "x.......x.......",
    .snare = "....o.......o...",
    .hat = "..o...o...o...o.|..o...o...o...o.|..o...o...o...o.|..o...o...o.o.oo",
    .shaker = ".o.o.o.o.o.o.o.o",
    .lead = Instrument::Flute,
    .counterVoice = Instrument::Bell,
    .arpVoice = Instrument::Bell,
};

// "Gumdrop Hop", level track 1: a bouncing marimba tune in C major.
constexpr TuneText kLevelOne{
    .name = "bgmLevel[0]",
    .bpm = 120,
    .chords = "C G Am F  C G F G  Am F C G  F G C G7",
    .melody =
        "E5 - G5 - C6 - G5 E5 | D5 - G5 - B5 - A5 G5 | C5 - E5 - A5 - G5 E5 | A5 - G5 - F5 - D5 - |"
        "E5 - G5 - C6 - D6 - | D6 - B5 - G5 - A5 B5 | C6 - A5 - F5 - A5 G5 | G5 - - - - - . . |"
        "C5 - E5 A5 - G5 E5 - | F5 - A5 C6 - A5 F5 - | E5 - G5 C6 - D6 C6 - | B5 - G5 - D5 - - - |"
        "A5 - - C6 A5 - F5 - | G5 - - B5 G5 - D5 - | E5 - G5 - C6 - - - | B5 - G5 - F5 - D5 -",
    .counter =
        ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . |"
        ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . |"
        "E4 - - - - - - - | F4 - - - - - - - | G4 - - - - - - - | G4 - - - B4 - - - |"
        "A4 - - - - - - - | B4 - - - - - - - | C5 - - - G4 - - - | B4 - - - - - . .",
    .bass = "R . R . 5 . 8 . | R . R . 5 . R 5",
    .arp = "1 5 8 5 1 5 8 5 | 3 5 8 10 8 5 3 5",
    .kick = "x.......x.......|x.......x.......|x.......x.......|x.......x...x...",
    .snare = "....x.......x...",
    .hat = "o.x.o.x.o.x.o.x.",
    .lead = Instrument::Marimba,
    .counterVoice = Instrument::Flute,
    .arpVoice = Instrument::Pluck,
};

// "Sprinkle Steps", level track 2: a syncopated glockenspiel line in G major.
constexpr TuneText kLevelTwo{
    .name = "bgmLevel[1]",
    .bpm = 112,
    .chords = "G Em C D  G Em Am D  C D Bm Em  C Am D7 D7",
    .melody =
        "B4 D5 - G5 - - A5 G5 | E5 G5 - B5 - - A5 G5 | E5 G5 - C6 - - G5 E5 | F#5 - - - A5 - D5 - "
        "|"
        "B4 D5 - G5 - - A5 G5 | B5 - A5 G5 - - E5 - | C6 - B5 A5 - - E5 - | F#5 - A5 - D6 - - - |"
        "E6 - - D6 C6 - G5 - | D6 - - C6 A5 - F#5 - | D6 - - B5 F#5 - B5 - | G5 - - - E5 - - - |"
        "E5 - G5 - C6 - D6 - | C6 - B5 - A5 - E5 - | F#5 - A5 - D6 - C6 - | A5 - - - F#5 - D5 -",
    .counter =
        ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . |"
        ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . |"
        "G4 - - - E4 - - - | F#4 - - - A4 - - - | F#4 - - - D4 - - - | E4 - - - G4 - - - |"
        "G4 - - - - - - - | A4 - - - E4 - - - | F#4 - - - A4 - - - | C5 - - - - - . .",
    .bass = "R . . R . . 5 . | R . . R . . 8 .",
    .arp = "1 5 8 5 10 5 8 5",
    .kick = "x.....x.x.......|x.....x.x.......|x.....x.x.......|x.....x.x...x.x.",
    .snare = "....x.......x...|....x.......x...|....x.......x...|....x.......x.oo",
    .hat = "o.o.o.o.o.o.o.o.",
    .lead = Instrument::Glock,
    .counterVoice = Instrument::Flute,
    .arpVoice = Instrument::Pluck,
};

// "Caramel Drift", level track 3: a relaxed bell melody over seventh chords.
constexpr TuneText kLevelThree{
    .name = "bgmLevel[2]",
    .bpm = 104,
    .chords = "Fmaj7 G Em7 Am  Fmaj7 G C C  Dm7 Em7 Fmaj7 G  Fmaj7 Em7 Dm7 G",
    .melody =
        "A5 - - G5 E5 - C5 - | B4 - D5 - G5 - - - | G5 - - E5 D5 - B4 - | C5 - E5 - A5 - - - |"
        "A5 - - G5 E5 - F5 G5 | B5 - A5 - G5 - D5 - | E5 - - - G5 - C6 - | G5 - - - - - . . |"
        "F5 - A5 - C6 - - A5 | G5 - B5 - D6 - - B5 | A5 - - C6 - - E5 - | D5 - G5 - B5 - - - |"
        "A5 - - - G5 - E5 - | G5 - - - B4 - D5 - | F5 - - E5 D5 - C5 - | D5 - - - B4 - . .",
    .counter =
        ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . |"
        ". . . . . . . . | . . . . . . . . | . . . . . . . . | . . . . . . . . |"
        "A4 - - - - - - - | B4 - - - - - - - | C5 - - - - - - - | B4 - - - D5 - - - |"
        "C5 - - - - - - - | B4 - - - - - - - | A4 - - - F4 - - - | G4 - - - - - . .",
    .bass = "R - - - - - 5 - | R - - - 8 - 5 -",
    .arp = "1 5 7 10 12 10 7 5",
    .kick = "x.......x.x.....",
    .snare = "....x.......x...|....x.......x...|....x.......x...|....x.....o.x.o.",
    .hat = "..o...o...o...o.",
    .shaker = "o.o.o.o.o.o.o.o.",
    .lead = Instrument::Bell,
    .counterVoice = Instrument::Flute,
    .arpVoice = Instrument::Pluck,
};

}  // namespace

// Returns a reference to one of the constexpr tunes above. They have static storage, so the
// reference stays valid for the whole run and several render threads can read the same tune
// without a copy or a lock. The enumerators count levels from zero while the constants count from
// one: Level0 gives kLevelOne, whose name field is "bgmLevel[0]". Keep the three in step when
// adding or reordering tracks.
const TuneText& tuneOf(MusicTrack track) {
    // There is no default label, so a compiler with switch warnings enabled can point out an
    // enumerator that has no case here. A default would silence that.
    switch (track) {
        case MusicTrack::Map:
            // Taking four beats to a bar, sixteen bars are 64 beats and last 3840 / bpm seconds.
            // At 96 that is 40 s, the longest of the four loops. This is also the one tune that
            // gives the counter line and the arpeggio the same instrument.
            return kMapTheme;
        case MusicTrack::Level0:
            // At 120 beats a minute the loop lasts 32 s, the closest of the four to the 30 s
            // minimum. By the same sum, any tempo above 128 would fall below it unless bars were
            // added.
            return kLevelOne;
        case MusicTrack::Level1:
            // At 112 the loop lasts about 34.3 s. In this melody one bar line stands in a string
            // literal of its own; adjacent literals are joined, so the text still has a single bar
            // line between bars four and five. Like kLevelOne, this tune sets no shaker pattern
            // and takes the default of TuneText.
            return kLevelTwo;
        case MusicTrack::Level2:
            // Breaks instead of returning so that the function ends in a return on every path.
            break;
    }
    // Reached by Level2, whose loop lasts about 36.9 s at 104 beats a minute, and by any value
    // without a case, such as one cast from an integer. Running off the end of the function
    // instead would be undefined behaviour.
    return kLevelThree;
}

}  // namespace bonbon::sound
