// The game's synthesised sounds in the window: every clip and music track, rendered or taken
// from the sound cache, registered with the audio backend under its catalogue name
// ("clipTrigSpec[3]", "defaultButtonClickSound", "bgmMap").
//
// Nothing here blocks the frame loop for long: the music (and, when asked, the clips) load on
// worker threads, and poll() — called once a frame — registers what has arrived, on the main
// thread. Music asked for before its track has arrived starts as soon as it does.
//
// Effects play on a one-shot source of their own and music on the music source, each with its
// own mute switch.
//
// Memory: the clips stay decoded (about 5 MB in the mixer), but of the music (about 25 MB for
// the four tracks) only the playing track is: the others wait as WAV files in the sound cache,
// and a switch frees the old track and loads the new one from its file. When the cache could
// not be written, the tracks stay in memory as samples instead.
#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "sound/pcm_clip.h"
#include "sound/sound_cache.h"

namespace bonbon {

// The platform's form of a synthesised sound; the samples move over, nothing is copied.
PcmSound toPcmSound(sound::PcmClip&& clip);

class SoundBank {
  public:
    enum class ClipLoading {
        Now,         // in the constructor, on the calling thread
        Background,  // on a worker, registered by poll() once ready
    };

    // Starts loading every sound from `cacheDir` (rendering what it lacks) for `audio`.
    SoundBank(Audio& audio, const std::filesystem::path& cacheDir,
              ClipLoading clips = ClipLoading::Now);
    // Waits for the workers still running (their results are dropped).
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Once a frame on the main thread: registers the clips and tracks that have arrived.
    void poll();
    // Blocks until every load has finished and registers it (start-up reports, tests).
    void finishLoading();
    bool clipsReady() const { return clipsReady_; }
    bool musicReady() const { return musicReady_; }

    // Plays a clip once on the effects source. A name no catalogue has is logged (once per
    // name); a clip still loading is skipped.
    void play(std::string_view name);
    // Loops a track on the music source; a track still loading starts when it arrives.
    void playMusic(std::string_view name);
    void stopMusic();
    // Pauses or resumes the music alone; effects go on.
    void pauseMusic(bool paused) { audio_->pauseMusic(paused); }
    bool musicPaused() const { return audio_->musicPaused(); }
    // Pauses or resumes every sound (an advert); music paused alone stays paused.
    void pauseAll() { audio_->pauseAll(); }
    void resumeAll() { audio_->resumeAll(); }
    // The track playing or waiting to play, empty when none.
    const std::string& musicWanted() const { return musicWanted_; }

    void setMusicMuted(bool muted) { audio_->setMuted(kMusicSource, muted); }
    void setEffectsMuted(bool muted) { audio_->setMuted(effects_, muted); }
    bool musicMuted() const { return audio_->muted(kMusicSource); }
    bool effectsMuted() const { return audio_->muted(effects_); }

    // The registered sound of `name`, 0 while it is unknown or still loading (and, for a
    // track, while it is not the one playing).
    SoundId find(std::string_view name) const;
    // True once the track has arrived (on file or in memory), playing or not.
    bool hasTrack(std::string_view name) const;
    // Every clip and track name of the catalogues, in catalogue order.
    static std::vector<std::string> clipNames();
    static std::vector<std::string> trackNames();

  private:
    void registerAll(sound::SoundMap&& sounds);
    void keepTracks(sound::SoundMap&& tracks);
    // Starts the wanted track once it has arrived, freeing the one it replaces.
    void startWantedMusic();
    // Makes `name` the one decoded track; its id, 0 when it cannot load.
    SoundId decodeTrack(const std::string& name);

    Audio* audio_;
    SourceId effects_;
    std::future<sound::SoundMap> clipsLoad_;
    std::future<sound::SoundMap> musicLoad_;
    bool clipsReady_ = false;
    bool musicReady_ = false;
    std::map<std::string, SoundId, std::less<>> ids_;
    std::set<std::string, std::less<>> clipCatalogue_;
    std::set<std::string, std::less<>> trackCatalogue_;
    // Unknown names already logged.
    std::set<std::string, std::less<>> reported_;
    std::filesystem::path soundFolder_;
    // Arrived tracks: those on file by their path, the rest by their samples.
    std::map<std::string, std::filesystem::path, std::less<>> trackFiles_;
    std::map<std::string, sound::PcmClip, std::less<>> trackSamples_;
    std::string decoded_;  // the one track registered with the audio
    std::string musicWanted_;
    bool musicStarted_ = false;
};

}  // namespace bonbon
