#include "sound/music_catalogue.h"

#include <fmt/format.h>

#include "base/log.h"

namespace bonbon::sound {

namespace {
// Music peaks a little lower than the effects so that effects sit on top of it.
constexpr double kMusicPeakDb = -3.0;
}  // namespace

std::vector<MusicTrack> allTracks() {
    return {MusicTrack::Map, MusicTrack::Level0, MusicTrack::Level1, MusicTrack::Level2};
}

std::string trackName(MusicTrack track) {
    if (track == MusicTrack::Map) {
        return "bgmMap";
    }
    return fmt::format("bgmLevel[{}]", static_cast<int>(track) - 1);
}

std::string trackFileName(MusicTrack track) {
    if (track == MusicTrack::Map) {
        return "bgmMap.wav";
    }
    return fmt::format("bgmLevel_{}.wav", static_cast<int>(track) - 1);
}

PcmClip renderMusic(MusicTrack track) {
    auto song = parseTune(tuneOf(track));
    if (!song) {
        log::error("music {0} cannot be read: {1}", trackName(track), song.error());
        return PcmClip{kSampleRate, 2, {}};
    }
    return toPcm(renderSong(song.value(), kMusicPeakDb));
}

}  // namespace bonbon::sound
