/*
 * Collects rendered or cached sounds and hands them to the audio backend by name. Music arrives
 * through a future, clips either in the constructor or through a second future; poll() takes
 * finished loads, then starts the wanted track. Clips are registered on arrival, whereas tracks
 * wait as file paths or samples until decodeTrack() registers one. `ids_` holds the registered
 * clips and the track named by `decoded_`.
 */
#include "sound/sound_bank.h"

#include <malloc.h>

#include <chrono>

#include "base/log.h"
#include "sound/clip_catalogue.h"
#include "sound/music_catalogue.h"

namespace bonbon {
namespace {

// True once `load` holds its result (never blocks).
bool arrived(const std::future<sound::SoundMap>& load) {
    // valid() comes first because wait_for on an empty future is undefined. get() empties the
    // future, so each load is taken once.
    return load.valid() && load.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

PcmSound toPcmSound(sound::PcmClip&& clip) {
    return PcmSound{clip.sampleRate, clip.channels, std::move(clip.samples)};
}

SoundBank::SoundBank(Audio& audio, const std::filesystem::path& cacheDir, ClipLoading clips)
    : audio_(&audio), effects_(audio.createSource()), soundFolder_(sound::soundFolder(cacheDir)) {
    for (const std::string& n : clipNames()) {
        clipCatalogue_.insert(n);
    }
    for (const std::string& n : trackNames()) {
        trackCatalogue_.insert(n);
    }
    // Started before the clips, so that with ClipLoading::Now the music loads while this thread
    // works on them.
    musicLoad_ = sound::loadOrRenderMusicAsync(cacheDir);
    if (clips == ClipLoading::Now) {
        registerAll(sound::loadOrRenderClips(cacheDir));
        clipsReady_ = true;
    } else {
        // The worker gets its own copy of `cacheDir`, because the caller's path may be gone before
        // it finishes.
        clipsLoad_ = std::async(std::launch::async,
                                [cacheDir] { return sound::loadOrRenderClips(cacheDir); });
    }
}

// The wait comes from the futures: one made with std::launch::async blocks in its destructor until
// the task ends.
SoundBank::~SoundBank() = default;

std::vector<std::string> SoundBank::clipNames() {
    std::vector<std::string> names;
    for (const sound::ClipId& id : sound::allClips()) {
        names.push_back(sound::clipName(id));
    }
    return names;
}

std::vector<std::string> SoundBank::trackNames() {
    std::vector<std::string> names;
    for (sound::MusicTrack t : sound::allTracks()) {
        names.push_back(sound::trackName(t));
    }
    return names;
}

void SoundBank::registerAll(sound::SoundMap&& sounds) {
    for (auto& [name, clip] : sounds) {
        SoundId id = audio_->addSound(toPcmSound(std::move(clip)));
        // An id of 0 means failure. Skipping it keeps 0 out of `ids_`, where find() uses it for a
        // missing name.
        if (id == 0) {
            log::error("sound {0} could not be registered", name);
            continue;
        }
        ids_[name] = id;
    }
}

void SoundBank::poll() {
    if (arrived(clipsLoad_)) {
        registerAll(clipsLoad_.get());
        clipsReady_ = true;
    }
    if (arrived(musicLoad_)) {
        keepTracks(musicLoad_.get());
        // Marks the end of the load, even if keepTracks() logged some tracks as missing.
        musicReady_ = true;
        // The renders of a first start leave tens of megabytes freed in the workers' heaps;
        // hand them back to the system.
        malloc_trim(0);
        log::info("music ready: {0} tracks", trackFiles_.size() + trackSamples_.size());
    }
    // Runs after keepTracks(), so a track requested during loading can start in the same poll that
    // delivers it.
    startWantedMusic();
}

void SoundBank::finishLoading() {
    for (auto* load : {&clipsLoad_, &musicLoad_}) {
        // A load already taken by poll(), or never started, has no state to wait on.
        if (load->valid()) {
            load->wait();
        }
    }
    poll();
}

// The cache has written each track's file by the time its load returns; a track whose file is
// missing (a cache that could not be written) keeps its samples.
void SoundBank::keepTracks(sound::SoundMap&& tracks) {
    for (sound::MusicTrack t : sound::allTracks()) {
        std::string name = sound::trackName(t);
        auto it = tracks.find(name);
        if (it == tracks.end()) {
            log::error("music {0} did not arrive", name);
            continue;
        }
        std::filesystem::path file = soundFolder_ / sound::trackFileName(t);
        std::error_code ec;
        // With `ec` a failed check returns false instead of throwing, so the samples are kept.
        // Samples of a track on file stay in `tracks` and are freed with it.
        if (std::filesystem::is_regular_file(file, ec)) {
            trackFiles_[name] = file;
        } else {
            trackSamples_[name] = std::move(it->second);
        }
    }
}

bool SoundBank::hasTrack(std::string_view name) const {
    return trackFiles_.contains(name) || trackSamples_.contains(name);
}

SoundId SoundBank::decodeTrack(const std::string& name) {
    if (decoded_ == name) {
        return find(name);
    }
    // The old track goes before the new one loads, so two are never registered together. Its id
    // must be looked up before the entry is erased. If the new load fails, `decoded_` stays empty.
    if (!decoded_.empty()) {
        audio_->removeSound(find(decoded_));
        ids_.erase(decoded_);
        decoded_.clear();
    }
    SoundId id = 0;
    if (auto file = trackFiles_.find(name); file != trackFiles_.end()) {
        // Streamed from the cache file: a loop is several megabytes of samples.
        Result<SoundId> loaded = audio_->loadMusic(file->second.string());
        if (loaded) {
            id = loaded.value();
        } else {
            log::error("{0}", loaded.error());
        }
    } else if (auto kept = trackSamples_.find(name); kept != trackSamples_.end()) {
        // addSound takes the samples over, so a copy is handed in and the kept ones serve the next
        // switch to this track.
        sound::PcmClip copy = kept->second;
        id = audio_->addSound(toPcmSound(std::move(copy)));
    }
    if (id != 0) {
        ids_[name] = id;
        decoded_ = name;
    }
    return id;
}

void SoundBank::startWantedMusic() {
    if (musicWanted_.empty() || musicStarted_ || !hasTrack(musicWanted_)) {
        return;
    }
    // Tried once per request: a track that cannot load is logged, not retried every frame.
    musicStarted_ = true;
    if (SoundId id = decodeTrack(musicWanted_); id != 0) {
        audio_->playMusic(id);
    }
}

SoundId SoundBank::find(std::string_view name) const {
    auto it = ids_.find(name);
    return it == ids_.end() ? 0 : it->second;
}

void SoundBank::play(std::string_view name) {
    if (!clipCatalogue_.contains(name)) {
        // emplace reports true on the first insertion alone, which limits the log to one line per
        // name. play() and playMusic() share this set.
        if (reported_.emplace(name).second) {
            log::error("no sound named {0}", name);
        }
        return;
    }
    // A known clip has id 0 while loading or after a failed registration, and is then skipped
    // silently.
    if (SoundId id = find(name); id != 0) {
        audio_->playOneShot(effects_, id);
    }
}

void SoundBank::playMusic(std::string_view name) {
    if (!trackCatalogue_.contains(name)) {
        if (reported_.emplace(name).second) {
            log::error("no music named {0}", name);
        }
        return;
    }
    musicWanted_ = std::string(name);
    // Cleared even when the name is unchanged, so a repeated request calls the backend again,
    // reusing the id if the track is still decoded.
    musicStarted_ = false;
    startWantedMusic();
}

void SoundBank::stopMusic() {
    // Without a wanted name, later polls start nothing. `decoded_` is left alone, so asking for
    // the same track again needs no reload.
    musicWanted_.clear();
    musicStarted_ = false;
    audio_->stopMusic();
}

}  // namespace bonbon
