// The music of the game: the map theme and the three level tracks, by the names the sound
// manager uses for them ("bgmMap", "bgmLevel[1]").
#pragma once

#include <string>
#include <vector>

#include "sound/pcm_clip.h"
#include "sound/sequencer.h"

namespace bonbon::sound {

enum class MusicTrack { Map, Level0, Level1, Level2 };

constexpr int kLevelTracks = 3;

std::vector<MusicTrack> allTracks();
// "bgmMap", "bgmLevel[0]".
std::string trackName(MusicTrack track);
// "bgmMap.wav", "bgmLevel_0.wav".
std::string trackFileName(MusicTrack track);

// The written tune of a track (tunes.cpp).
const TuneText& tuneOf(MusicTrack track);

// Renders the track as a seamless stereo loop (44100 Hz, 16-bit). Pure: the same track
// always gives the same samples. A tune that cannot be read is logged and renders nothing.
PcmClip renderMusic(MusicTrack track);

}  // namespace bonbon::sound
