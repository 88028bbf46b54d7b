// Audio: a music source and one-shot sound sources, each with its own mute switch, and pausing
// and resuming of all sound. Sounds are loaded from files of the data folder or handed over as
// samples synthesised by the game. Without a sound card the window plays into SDL's dummy
// driver, silently.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace bonbon {

// 0 is no sound.
using SoundId = std::uint32_t;
// A source: 0 is the music source, others come from createSource().
using SourceId = std::uint32_t;
inline constexpr SourceId kMusicSource = 0;

// 16-bit signed samples, interleaved when stereo.
struct PcmSound {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;
};

class Audio {
  public:
    virtual ~Audio() = default;
    // A sound from a WAV or OGG file; an error names the file.
    virtual Result<SoundId> loadSound(const std::string& path) = 0;
    // A music loop played from its file as it goes, not held in memory (a backend that cannot
    // stream loads it whole). Only for the music source.
    virtual Result<SoundId> loadMusic(const std::string& path) { return loadSound(path); }
    virtual SoundId addSound(const PcmSound& sound) = 0;
    // Frees a sound (stopping it where it plays); its id stays unused. Unknown ids do nothing.
    virtual void removeSound(SoundId sound) = 0;
    // A new one-shot source (its own mute switch).
    virtual SourceId createSource() = 0;
    // Music: loops `sound` on the music source, replacing what played there.
    virtual void playMusic(SoundId sound) = 0;
    virtual void stopMusic() = 0;
    // Plays `sound` once on `source` (nothing while the source is muted).
    virtual void playOneShot(SourceId source, SoundId sound) = 0;
    virtual void setMuted(SourceId source, bool muted) = 0;
    virtual bool muted(SourceId source) const = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    // Pauses or resumes the music alone (the level's end, a continue); a resume of all sound
    // leaves music paused this way paused.
    virtual void pauseMusic(bool paused) = 0;
    virtual bool musicPaused() const = 0;
    // The driver sound plays into ("dummy" when there is no sound card, "none" headless).
    virtual std::string driver() const = 0;
};

}  // namespace bonbon
