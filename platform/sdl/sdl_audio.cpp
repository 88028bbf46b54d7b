/*
 * Plays sounds by two SDL2_mixer routes: chunks held in memory on the mixer channels, and music
 * files streamed through Mix_Music. Both kinds draw their ids from the positions in `chunks_`,
 * where a stream leaves a null. Music is either a looping chunk on channel 0 or a stream, and
 * starting one halts the other. The pause of all sound and the pause of the music alone are
 * separate flags, and music runs only while both are off.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

#include <cstring>

#include "base/log.h"

namespace bonbon {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChunkSamples = 1024;
constexpr int kChannels = 16;
constexpr int kMusicChannel = 0;

// On failure the audio subsystem is shut again, so that a second call initialises it afresh and
// can take another driver.
bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kChunkSamples) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// A RIFF WAVE file of 16-bit PCM around the samples, for the mixer to convert.
std::vector<std::uint8_t> wavBytes(const PcmSound& s) {
    // The header takes 44 bytes, and the RIFF size leaves out its own first 8. For 1000 mono
    // samples: 2000 data bytes, a RIFF size of 2036, 2044 bytes in all.
    std::uint32_t dataBytes = static_cast<std::uint32_t>(s.samples.size() * 2);
    std::vector<std::uint8_t> out(44 + dataBytes);
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&out[at], &v, 4); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(&out[at], &v, 2); };
    std::memcpy(&out[0], "RIFF", 4);
    put32(4, 36 + dataBytes);
    std::memcpy(&out[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, static_cast<std::uint16_t>(s.channels));
    put32(24, static_cast<std::uint32_t>(s.sampleRate));
    // Bytes per second, then bytes per sample frame: 44100 Hz stereo gives 176400 and 4.
    put32(28, static_cast<std::uint32_t>(s.sampleRate * s.channels * 2));
    put16(32, static_cast<std::uint16_t>(s.channels * 2));
    put16(34, 16);
    std::memcpy(&out[36], "data", 4);
    put32(40, dataBytes);
    std::memcpy(&out[44], s.samples.data(), dataBytes);
    return out;
}

}  // namespace

Result<std::unique_ptr<SdlAudio>> SdlAudio::open() {
    if (!openMixer()) {
        log::error("no sound device ({0}); sound goes to the dummy driver", SDL_GetError());
        // Over any driver named in the environment, which is what just failed.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!openMixer()) {
            return Error{std::string("audio could not open, not even the dummy driver: ") +
                         SDL_GetError()};
        }
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    Mix_AllocateChannels(kChannels);
    // Keeps channel 0 out of the search for a free channel, so a one-shot can't land on the music.
    Mix_ReserveChannels(1);
    audio->channelSource_.assign(kChannels, 0);
    return audio;
}

// Playback stops before its data is freed, and everything is freed before the mixer closes. Null
// slots in `chunks_` are harmless to Mix_FreeChunk.
SdlAudio::~SdlAudio() {
    Mix_HaltMusic();
    for (auto& [id, m] : streams_) {
        Mix_FreeMusic(m);
    }
    Mix_HaltChannel(-1);
    for (Mix_Chunk* c : chunks_) {
        Mix_FreeChunk(c);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Ids start at 1. Id 0, an id out of range, a removed sound and a stream all give null, which
// callers treat as nothing to play.
Mix_Chunk* SdlAudio::chunk(SoundId id) const {
    return id >= 1 && id <= chunks_.size() ? chunks_[id - 1] : nullptr;
}

Result<SoundId> SdlAudio::loadSound(const std::string& path) {
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (c == nullptr) {
        return Error{"cannot load sound " + path + ": " + Mix_GetError()};
    }
    chunks_.push_back(c);
    return static_cast<SoundId>(chunks_.size());
}

Result<SoundId> SdlAudio::loadMusic(const std::string& path) {
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (m == nullptr) {
        return Error{"cannot load music " + path + ": " + Mix_GetError()};
    }
    // The null slot uses up an id, so that a stream and a chunk never share one.
    chunks_.push_back(nullptr);
    const auto id = static_cast<SoundId>(chunks_.size());
    streams_[id] = m;
    return id;
}

SoundId SdlAudio::addSound(const PcmSound& sound) {
    if (sound.channels < 1 || sound.channels > 2 || sound.sampleRate <= 0) {
        log::error("a sound needs 1 or 2 channels and a sample rate");
        return 0;
    }
    // The mixer converts the samples into memory of its own, so `bytes` may go at the end of this
    // call. The final 1 makes it close the SDL_RWops too.
    auto bytes = wavBytes(sound);
    Mix_Chunk* c =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (c == nullptr) {
        log::error("cannot make a sound: {0}", Mix_GetError());
        return 0;
    }
    chunks_.push_back(c);
    return static_cast<SoundId>(chunks_.size());
}

void SdlAudio::removeSound(SoundId sound) {
    if (auto it = streams_.find(sound); it != streams_.end()) {
        if (streaming_ == sound) {
            Mix_HaltMusic();
            streaming_ = 0;
        }
        Mix_FreeMusic(it->second);
        streams_.erase(it);
        return;
    }
    Mix_Chunk* c = chunk(sound);
    if (c == nullptr) {
        return;
    }
    // A channel that has finished still reports its last chunk; halting it changes nothing.
    for (int ch = 0; ch < kChannels; ++ch) {
        if (Mix_GetChunk(ch) == c) {
            Mix_HaltChannel(ch);
        }
    }
    Mix_FreeChunk(c);
    // The slot is emptied, not erased: erasing would shift the ids of all later sounds.
    chunks_[sound - 1] = nullptr;
}

// An id with nothing behind it leaves the current music playing.
void SdlAudio::playMusic(SoundId sound) {
    if (auto it = streams_.find(sound); it != streams_.end()) {
        Mix_HaltChannel(kMusicChannel);
        Mix_PlayMusic(it->second, -1);
        streaming_ = sound;
        Mix_VolumeMusic(muted(kMusicSource) ? 0 : MIX_MAX_VOLUME);
        applyMusicPause();
        return;
    }
    Mix_Chunk* c = chunk(sound);
    if (c == nullptr) {
        return;
    }
    Mix_HaltMusic();
    streaming_ = 0;
    Mix_PlayChannel(kMusicChannel, c, -1);
    // Muted music keeps playing silently, so that switching it on resumes it.
    Mix_Volume(kMusicChannel, muted(kMusicSource) ? 0 : MIX_MAX_VOLUME);
    // Mix_PlayChannel starts a channel unpaused, so a pause already in force has to be applied
    // again.
    if (paused_ || musicPaused_) {
        Mix_Pause(kMusicChannel);
    }
}

void SdlAudio::stopMusic() {
    Mix_HaltChannel(kMusicChannel);
    Mix_HaltMusic();
    streaming_ = 0;
}

// A stream follows the same pauses as the music channel: all sound, or the music alone.
void SdlAudio::applyMusicPause() {
    if (streaming_ == 0) {
        return;
    }
    if (paused_ || musicPaused_) {
        Mix_PauseMusic();
    } else {
        Mix_ResumeMusic();
    }
}

// A one-shot that can't sound now is dropped, not queued: when its source is muted, when all sound
// is paused, or when no channel is free and Mix_PlayChannel returns -1.
void SdlAudio::playOneShot(SourceId source, SoundId sound) {
    Mix_Chunk* c = chunk(sound);
    if (c == nullptr || muted(source) || paused_ || source == kMusicSource) {
        return;
    }
    int ch = Mix_PlayChannel(-1, c, 0);
    if (ch >= 0 && static_cast<std::size_t>(ch) < channelSource_.size()) {
        channelSource_[ch] = source;
    }
}

void SdlAudio::setMuted(SourceId source, bool m) {
    muted_[source] = m;
    if (source == kMusicSource) {
        Mix_Volume(kMusicChannel, m ? 0 : MIX_MAX_VOLUME);
        Mix_VolumeMusic(m ? 0 : MIX_MAX_VOLUME);
        return;
    }
    if (m) {
        // Other sources are cut off, so unmuting doesn't bring their sounds back. An entry may
        // outlast its sound, but it is overwritten when the channel is used again.
        for (std::size_t ch = 1; ch < channelSource_.size(); ++ch) {
            if (channelSource_[ch] == source) {
                Mix_HaltChannel(static_cast<int>(ch));
            }
        }
    }
}

bool SdlAudio::muted(SourceId source) const {
    auto it = muted_.find(source);
    return it != muted_.end() && it->second;
}

void SdlAudio::pauseAll() {
    paused_ = true;
    // This reaches the mixer channels only; a stream needs its own call.
    Mix_Pause(-1);
    applyMusicPause();
}

void SdlAudio::resumeAll() {
    paused_ = false;
    Mix_Resume(-1);
    // Mix_Resume(-1) has woken channel 0 as well, so music that was paused on its own is stopped
    // again.
    if (musicPaused_) {
        Mix_Pause(kMusicChannel);
    }
    applyMusicPause();
}

// Lifting the music pause while all sound is paused only clears the flag; resumeAll then starts
// the music.
void SdlAudio::pauseMusic(bool paused) {
    musicPaused_ = paused;
    if (paused) {
        Mix_Pause(kMusicChannel);
    } else if (!paused_) {
        Mix_Resume(kMusicChannel);
    }
    applyMusicPause();
}

std::string SdlAudio::driver() const {
    const char* d = SDL_GetCurrentAudioDriver();
    return d ? d : "";
}

}  // namespace bonbon
