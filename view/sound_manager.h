// The game-wide sounds: the music source (the map's track, a random level track) and the
// effects source that interface sounds, button clicks and every level cue play on, so the
// sound switch silences all of them while the music plays on. The music can be paused alone
// (the level's end, a continue); an advert pauses everything and puts each source back as
// it was.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/platform_random.h"

namespace bonbon {

class SoundBank;

class SoundManager {
  public:
    // The music tracks of the levels; one is picked at random per level.
    static constexpr int LevelTrackCount = 3;

    // `bank` plays the sounds; without one (no audio) the manager only keeps its state and
    // tells `listener`. `cosmetic` picks the level tracks.
    SoundManager(SoundBank* bank, PlatformRandom& cosmetic);

    // Makes this the game's sound manager (`shared`).
    void init();
    static SoundManager* shared;

    // ---- the player's switches
    void enableBgm(bool v);
    void enableSound(bool v);
    bool bgmOn() const { return bgmOn_; }
    bool soundOn() const { return soundOn_; }

    // ---- music
    void playMapBgm();
    // Stops the music and loops one of the level tracks, each equally likely.
    void playLevelBgm();
    void stopBgm();
    // The track set on the music source ("bgmMap", "bgmLevel[1]"), empty when none.
    const std::string& bgm() const { return bgm_; }
    // The music alone: the level's end and a continue.
    void pauseBgm();
    void unPauseBgm();
    bool bgmPaused() const { return bgmPaused_; }

    // ---- effects
    // A one-shot on the effects source (interface sounds and every level cue), by its
    // catalogue name ("clipTrigSpec[3]").
    void playFx(std::string_view clip);

    // An advert: both sources; `unPause` puts each back as it was before.
    void pause();
    void unPause();
    bool paused() const { return paused_; }

    // Hears every music change ("music", track) and every effect played ("sound", clip);
    // what a muted source would play is not heard.
    std::function<void(std::string_view kind, std::string_view name)> listener;

  private:
    void tell(std::string_view kind, std::string_view name) const;

    SoundBank* bank_;
    PlatformRandom* cosmetic_;
    std::string bgm_;
    bool bgmOn_ = true;
    bool soundOn_ = true;
    bool bgmPaused_ = false;
    bool paused_ = false;
};

}  // namespace bonbon
