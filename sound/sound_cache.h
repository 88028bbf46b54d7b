// Rendering every sound once and keeping the results as WAV files in the cache folder.
//
// Files live in `<cacheDir>/sounds/`: one WAV per clip and per track, and two manifests
// (clips.manifest, music.manifest) holding the sound code's key and each file's size and
// hash. A file whose key, size or hash does not match is rendered again; a cache that cannot
// be written still yields the sounds (in memory) with one error line in the log.
//
// The key is soundCodeKey() (sound_key.h).
//
// Clips are quick to render and needed at once; music takes longer, and
// loadOrRenderMusicAsync renders it on a worker thread while the game starts (the tracks a
// cache lacks render side by side, one thread each).
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sound/pcm_clip.h"
#include "sound/sound_key.h"

namespace bonbon::sound {

// Sounds by name: clipName() / trackName().
using SoundMap = std::map<std::string, PcmClip>;

struct SoundBank {
    SoundMap clips;
    SoundMap music;
};

// What a load did: files taken from the cache, files rendered, and why (one line each).
struct CacheReport {
    int loaded = 0;
    int rendered = 0;
    std::vector<std::string> reasons;
};

// The folder the sound files live in.
std::filesystem::path soundFolder(const std::filesystem::path& cacheDir);

// Renders everything and writes it, whatever the cache holds.
SoundBank renderAll(const std::filesystem::path& cacheDir);

// Loads what the cache holds under `key`, renders and writes the rest. Safe to run the clip
// and the music loads on two threads at once.
SoundMap loadOrRenderClips(const std::filesystem::path& cacheDir, CacheReport* report = nullptr,
                           std::string_view key = {});
SoundMap loadOrRenderMusic(const std::filesystem::path& cacheDir, CacheReport* report = nullptr,
                           std::string_view key = {});
SoundBank loadOrRender(const std::filesystem::path& cacheDir);

// One sound the cache keeps: its name, its file in the sound folder, and how to render it.
struct SoundEntry {
    std::string name;
    std::string fileName;
    std::function<PcmClip()> render;
};

// The cache for any list of sounds under one manifest (the clip and music loads above use
// it); `forceRender` ignores what the cache holds; `concurrent` renders each missing sound
// on its own thread. An empty key means soundCodeKey().
SoundMap loadOrRenderSet(const std::filesystem::path& cacheDir, std::string_view manifestName,
                         const std::vector<SoundEntry>& entries, CacheReport* report,
                         std::string_view key, bool forceRender = false, bool concurrent = false);

// The music load on a worker thread.
std::future<SoundMap> loadOrRenderMusicAsync(const std::filesystem::path& cacheDir);

}  // namespace bonbon::sound
