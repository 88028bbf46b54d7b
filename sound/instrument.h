// The instruments of the game's music and jingles. Each renders one note on its own (from its
// first sample until it has died away); callers mix the result where the note falls.
//   tonal (instrument_tonal.cpp): bells, glockenspiel, marimba, pluck, pad, bass, flute;
//   drums (instrument_drums.cpp): soft kick, snare, hi-hat, shaker.
#pragma once

#include <cstdint>

#include "sound/signal.h"

namespace bonbon::sound {

enum class Instrument {
    Bell,     // warm candy bell with a slow shimmer
    Glock,    // bright glockenspiel
    Marimba,  // woody, quick decay
    Pluck,    // plucked string, for arpeggios
    Pad,      // soft sustained chord tone
    Bass,     // round bass
    Flute,    // breathy lead with delayed vibrato
    Kick,
    Snare,
    Hat,
    Shaker,
};

struct Note {
    Instrument instrument = Instrument::Bell;
    double hz = 440.0;         // ignored by the drums
    double gateSeconds = 0.2;  // how long the note is held
    float velocity = 1.0F;     // 0..1
    std::uint32_t seed = 1;    // for the noise some instruments use
    double maxSeconds = 0.0;   // cut (with a short fade) after this long; 0: until died away
};

// The note alone, as mono samples.
Mono renderNote(const Note& note);

// Adds the note × gain into `out` from sample `at`.
void playNote(Mono& out, std::size_t at, const Note& note, float gain = 1.0F);

// Drum notes are rendered by instrument_drums.cpp.
bool isDrum(Instrument instrument);
Mono renderDrum(const Note& note);

}  // namespace bonbon::sound
