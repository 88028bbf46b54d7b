/*
 * Plays sounds through the page's bonbon_audio_ functions and keeps on this side what decides
 * whether to play. WAV files are decoded to samples and handed over in exchange for a numeric id.
 * live_ records the ids in use, with 0 meaning no sound, while the mute and pause flags block
 * one-shots or become gains.
 */
#include "platform/web/web_audio.h"

#include <cstdlib>
#include <cstring>

#include "platform/atomic_file.h"
#include "platform/web/web_js.h"

namespace bonbon {

namespace {

// Callers must check that four bytes are there. The top byte is widened to unsigned first, as
// shifting 128 or more by 24 would overflow an int. Bytes 44 AC 00 00 (hex) give 44100.
std::uint32_t le32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}
std::uint16_t le16(const Bytes& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// The samples of a RIFF WAV file of 16-bit PCM; an error names what is wrong with it.
Result<PcmSound> readWav(const Bytes& b) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        return Error{"not a WAV file"};
    }
    PcmSound out;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        // Compared by subtraction, which the loop condition keeps from wrapping; adding a huge
        // size to body could wrap and pass.
        if (size > b.size() - body) {
            return Error{"a chunk runs past the end of the file"};
        }
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (le16(b, body) != 1 || le16(b, body + 14) != 16) {
                return Error{"not 16-bit PCM"};
            }
            out.channels = le16(b, body + 2);
            out.sampleRate = static_cast<int>(le32(b, body + 4));
            haveFormat = out.channels >= 1 && out.sampleRate > 0;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0 && haveFormat) {
            // An odd last byte is dropped. The bytes are copied as they are, which needs a
            // little-endian target, as WebAssembly is.
            out.samples.resize(size / 2);
            std::memcpy(out.samples.data(), b.data() + body, out.samples.size() * 2);
            return out;
        }
        // Chunks are padded to even length: a size of 5 moves on by 6.
        at = body + size + (size & 1);
    }
    return Error{haveFormat ? "no samples" : "no format chunk"};
}

}  // namespace

Result<std::unique_ptr<WebAudio>> WebAudio::open() {
    if (bonbon_audio_open() == 0) {
        return Error{"this browser has no Web Audio: the game runs without sound"};
    }
    return std::unique_ptr<WebAudio>(new WebAudio());
}

Result<SoundId> WebAudio::loadSound(const std::string& path) {
    auto bytes = readWholeFile(path);
    if (!bytes) {
        return Error{bytes.error()};
    }
    auto pcm = readWav(bytes.value());
    if (!pcm) {
        return Error{path + ": " + pcm.error()};
    }
    return addSound(pcm.value());
}

SoundId WebAudio::addSound(const PcmSound& sound) {
    // At least 1, so the division is defined. 88200 samples in 2 channels are 44100 frames.
    const int channels = std::max(1, sound.channels);
    const SoundId id =
        bonbon_audio_add(sound.samples.data(), static_cast<int>(sound.samples.size()) / channels,
                         channels, sound.sampleRate);
    // Ids count from 1 and must not go down: resizing to a smaller id would cut the flags of later
    // sounds.
    live_.resize(id, false);
    live_[id - 1] = true;
    return id;
}

void WebAudio::removeSound(SoundId sound) {
    if (!known(sound)) {
        return;
    }
    live_[sound - 1] = false;
    if (music_ == sound) {
        music_ = 0;
    }
    bonbon_audio_remove(sound);
}

void WebAudio::playMusic(SoundId sound) {
    // An unknown sound becomes 0, which stops the music as stopMusic() does.
    music_ = known(sound) ? sound : 0;
    bonbon_audio_music(music_);
    applyMusicGain();
}

void WebAudio::stopMusic() {
    music_ = 0;
    bonbon_audio_music(0);
}

void WebAudio::playOneShot(SourceId source, SoundId sound) {
    if (paused_ || muted(source) || !known(sound)) {
        return;
    }
    bonbon_audio_play(source, sound);
}

void WebAudio::setMuted(SourceId source, bool muted) {
    muted_[source] = muted;
    // Music has two reasons to be silent, so unmuting it must not override pauseMusic().
    if (source == kMusicSource) {
        applyMusicGain();
    } else {
        bonbon_audio_gain(source, muted ? 0.0f : 1.0f);
    }
}

bool WebAudio::muted(SourceId source) const {
    auto it = muted_.find(source);
    return it != muted_.end() && it->second;
}

// The music is heard unless muted or paused alone (pausing everything suspends the context).
void WebAudio::applyMusicGain() {
    bonbon_audio_gain(kMusicSource, muted(kMusicSource) || musicPaused_ ? 0.0f : 1.0f);
}

void WebAudio::pauseAll() {
    paused_ = true;
    bonbon_audio_pause(1);
}

void WebAudio::resumeAll() {
    // musicPaused_ is left alone, so music paused by itself stays silent.
    paused_ = false;
    bonbon_audio_pause(0);
}

void WebAudio::pauseMusic(bool paused) {
    musicPaused_ = paused;
    applyMusicGain();
}

std::string WebAudio::driver() const {
    char* state = bonbon_audio_state();
    std::string out = std::string("webaudio-") + state;
    // The string is owned by this caller, so it is copied before it is freed.
    std::free(state);
    return out;
}

}  // namespace bonbon
