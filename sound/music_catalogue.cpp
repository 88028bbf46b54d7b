#include "sound/music_catalogue.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/log.h"
#include "sound/clip_stats.h"

namespace bonbon::sound {

namespace {
// Music sits under the effects: its loudness over the whole loop is set about 7 dB under a
// typical effect's loudest moment (the effects' median is near -13.4 dB), so that every move
// is heard over it. The peak is drawn first to kMusicPeakDb and never scaled above kMaxPeakDb.
constexpr double kMusicLoudnessDb = -20.5;
constexpr double kMusicPeakDb = -3.0;
constexpr double kMaxPeakDb = -1.0;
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
    Stereo mix = renderSong(song.value(), kMusicPeakDb);
    double gainDb =
        std::min(kMusicLoudnessDb - loudnessOf(toPcm(mix)).wholeDb, kMaxPeakDb - kMusicPeakDb);
    auto gain = static_cast<float>(dbToGain(gainDb));
    for (Mono* side : {&mix.left, &mix.right}) {
        for (float& s : *side) {
            s *= gain;
        }
    }
    return toPcm(mix);
}

}  // namespace bonbon::sound
