// The recipes of the sound effects, one function per clip role; `index` picks the entry of
// a role with several clips (a variant of a random set, or a slot such as clipSpec[2]).
//   clips_board.cpp: pieces and blockers;  clips_specials.cpp: special pieces and praise;
//   clips_interface.cpp: buttons, dialogs, stars, coins, the map.
#pragma once

#include <cstdint>

#include "sound/instrument.h"
#include "sound/oscillator.h"
#include "sound/pcm_clip.h"
#include "sound/signal.h"

namespace bonbon::sound {

// How a raw mix becomes a finished clip: a touch of room, the designed length (the tail is
// faded out over `fadeSeconds` before it), DC removed, and the peak set to `peakDb`.
struct Finish {
    double seconds = 0.5;
    double peakDb = -3.0;
    double room = 0.12;  // share of room reverb mixed in
    double fadeSeconds = 0.05;
};

PcmClip finishClip(Mono raw, const Finish& finish);

// An instrument note at a MIDI pitch.
inline Note noteOf(Instrument instrument, double midi, double gateSeconds, float velocity,
                   std::uint32_t seed = 1) {
    return {instrument, midiToHz(midi), gateSeconds, velocity, seed};
}

PcmClip clipBaseBomb2(int index);
PcmClip clipBaseFall(int index);
PcmClip clipSwitch(int index);
PcmClip clipIce(int index);
PcmClip clipStacks(int index);
PcmClip clipDrop(int index);
PcmClip clipMarm(int index);
PcmClip clipBlock(int index);
PcmClip clipChoco(int index);
PcmClip clipLico(int index);
PcmClip clipGift(int index);
PcmClip clipFish(int index);
PcmClip clipCoconut(int index);

PcmClip clipSpec(int index);
PcmClip clipTrigSpec(int index);
PcmClip clipEnco(int index);

PcmClip clipButtonClick(int index);
PcmClip clipDialogOpen(int index);
PcmClip clipDialogClose(int index);
PcmClip clipStar(int index);
PcmClip clipCoin(int index);
PcmClip clipLevelOpen(int index);

}  // namespace bonbon::sound
