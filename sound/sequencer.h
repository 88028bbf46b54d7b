// The music's pattern format and the renderer that turns a tune into a seamless stereo loop.
//
// A tune is written bar by bar:
//   chords   one chord per bar: root (C, F#, Bb...) and quality ("", m, 7, maj7, m7, sus2,
//            sus4, add9), e.g. "F C Dm Bb". Pads hold the chords; bass and arpeggio follow them.
//   melody   one token per step (`stepsPerBar` steps a bar, bars separated by '|'): a note
//   counter  (C5, F#4, Bb5), '-' holds the note before, '.' is a rest. `counter` may be empty.
//   bass     bar patterns separated by '|', cycled over the bars; the tokens of one pattern
//   arp      split the bar evenly. Bass: R root, 3 third, 5 fifth, 7 seventh (the octave
//            for a triad), 8 octave;
//            arpeggio: 1 3 5 7 chord tones, 8 10 12 an octave up; both: '-' hold, '.' rest.
//   kick     drum lanes, bar patterns separated by '|' and cycled: one character per step,
//   snare    'x' a hit, 'o' a soft hit, '.' nothing.
//   hat
//   shaker
// The loop is closed by rendering past the end and adding everything that rings on (notes,
// echoes, reverb) onto the start, so the last sample flows into the first.
#pragma once

#include <string_view>
#include <vector>

#include "base/result.h"
#include "sound/instrument.h"
#include "sound/signal.h"

namespace bonbon::sound {

struct TuneText {
    std::string_view name{};
    double bpm = 110.0;
    int beatsPerBar = 4;
    int stepsPerBar = 8;
    std::string_view chords{};
    std::string_view melody{};
    std::string_view counter{};
    std::string_view bass{};
    std::string_view arp{};
    std::string_view kick{};
    std::string_view snare{};
    std::string_view hat{};
    std::string_view shaker{};
    Instrument lead = Instrument::Bell;
    Instrument counterVoice = Instrument::Flute;
    Instrument arpVoice = Instrument::Pluck;
};

enum class Part { Lead, Counter, Pad, Bass, Arp, Kick, Snare, Hat, Shaker };

struct NoteEvent {
    double startSeconds;
    Part part;
    Note note;
};

struct Song {
    double lengthSeconds = 0.0;  // one pass of the loop
    double beatSeconds = 0.5;
    int bars = 0;
    std::vector<NoteEvent> events;
};

// Reads a tune; a fault names the line and the token ("melody bar 3: 7 steps, not 8").
Result<Song> parseTune(const TuneText& tune);

// Renders one pass of the loop, exactly lengthSeconds long, peak at `peakDb`.
Stereo renderSong(const Song& song, double peakDb);

}  // namespace bonbon::sound
