// Sound for the window through SDL2_mixer. Channel 0 is the music source; one-shot sources
// share the other channels. When no sound device opens, SDL's dummy driver takes over and the
// game runs on silently.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/audio.h"

namespace bonbon {

class SdlAudio : public Audio {
  public:
    // Opens the sound device (or the dummy driver); an error only when even that fails.
    static Result<std::unique_ptr<SdlAudio>> open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    Result<SoundId> loadSound(const std::string& path) override;
    Result<SoundId> loadMusic(const std::string& path) override;
    SoundId addSound(const PcmSound& sound) override;
    void removeSound(SoundId sound) override;
    SourceId createSource() override { return nextSource_++; }
    void playMusic(SoundId sound) override;
    void stopMusic() override;
    void playOneShot(SourceId source, SoundId sound) override;
    void setMuted(SourceId source, bool muted) override;
    bool muted(SourceId source) const override;
    void pauseAll() override;
    void resumeAll() override;
    void pauseMusic(bool paused) override;
    bool musicPaused() const override { return musicPaused_; }
    std::string driver() const override;

  private:
    SdlAudio() = default;
    Mix_Chunk* chunk(SoundId id) const;

    void applyMusicPause();

    std::vector<Mix_Chunk*> chunks_;         // SoundId - 1; null once removed (and for streams)
    std::map<SoundId, Mix_Music*> streams_;  // the music loops played from their files
    SoundId streaming_ = 0;                  // the stream on the music source, if any
    std::map<SourceId, bool> muted_;
    std::vector<SourceId> channelSource_;
    SourceId nextSource_ = 1;
    bool paused_ = false;
    bool musicPaused_ = false;
};

}  // namespace bonbon
