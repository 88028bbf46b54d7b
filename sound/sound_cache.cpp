/*
 * Turns a list of named render functions into a map of samples, taking each from disk where
 * possible. The clip and music entry points differ only in the list, the manifest name and whether
 * rendering is concurrent; the rest happens in loadOrRenderSet. That routine sorts entries into
 * loaded and stale, starts the stale renders, then collects them in list order on the calling
 * thread, which alone touches the files, the report and the map. A new manifest is built alongside
 * and written last, so it names only files that are already in place.
 */
#include "sound/sound_cache.h"

#include <fmt/format.h>

#include <functional>
#include <sstream>
#include <vector>

#include "base/log.h"
#include "platform/atomic_file.h"
#include "sound/clip_catalogue.h"
#include "sound/music_catalogue.h"
#include "sound/sound_key.h"
#include "sound/wav_file.h"

namespace bonbon::sound {

namespace {

constexpr std::string_view kManifestHeader = "bonbon-sounds 1";

std::string hashBytes(const Bytes& b) {
    return fnv1aHex(b.data(), b.size());
}

// Each lambda copies its id, because it runs long after the loop variable is gone.
std::vector<SoundEntry> clipEntries() {
    std::vector<SoundEntry> list;
    for (ClipId id : allClips()) {
        list.push_back({clipName(id), clipFileName(id), [id] { return renderClip(id); }});
    }
    return list;
}

// These closures may run at the same time on several threads, so renderMusic must tolerate
// concurrent calls for different tracks.
std::vector<SoundEntry> musicEntries() {
    std::vector<SoundEntry> list;
    for (MusicTrack t : allTracks()) {
        list.push_back({trackName(t), trackFileName(t), [t] { return renderMusic(t); }});
    }
    return list;
}

// The size covers the whole WAV file, header included: two mono samples give 44 + 4 = 48 bytes.
struct FileRecord {
    std::size_t bytes = 0;
    std::string hash;
};

// The map keeps files sorted by name, so equal contents always produce the same manifest text.
struct Manifest {
    std::string key;
    std::map<std::string, FileRecord> files;
};

// A manifest that cannot be read is an empty one: everything is rendered again.
Manifest readManifest(const std::filesystem::path& path) {
    Manifest m;
    auto bytes = readWholeFile(path);
    if (!bytes) {
        return m;
    }
    std::istringstream in(std::string(bytes.value().begin(), bytes.value().end()));
    std::string line;
    if (!std::getline(in, line) || line != kManifestHeader) {
        return m;
    }
    std::string word;
    if (!(in >> word) || word != "key" || !(in >> m.key)) {
        return Manifest{};
    }
    std::string file;
    FileRecord rec;
    // Fields are split on whitespace, so a file name containing a space would break the parse.
    // Reading stops at the first malformed record but keeps those before it; entries without a
    // record are then rendered again. If a file is listed twice, the last record wins.
    while (in >> file >> rec.bytes >> rec.hash) {
        m.files[file] = rec;
    }
    return m;
}

Bytes manifestBytes(const Manifest& m) {
    std::string text = fmt::format("{}\nkey {}\n", kManifestHeader, m.key);
    for (const auto& [file, rec] : m.files) {
        text += fmt::format("{} {} {}\n", file, rec.bytes, rec.hash);
    }
    return Bytes(text.begin(), text.end());
}

// The clip in the cache when its manifest record and its file agree; otherwise why not.
Result<PcmClip> loadCached(const std::filesystem::path& folder, const Manifest& manifest,
                           const std::string& fileName) {
    auto rec = manifest.files.find(fileName);
    if (rec == manifest.files.end()) {
        return Error{"not in the cache"};
    }
    std::error_code ec;
    std::filesystem::path path = folder / fileName;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return Error{"file missing"};
    }
    // The size first: a file of another size is not read at all.
    if (std::filesystem::file_size(path, ec) != rec->second.bytes || ec) {
        return Error{"file damaged"};
    }
    auto bytes = readWholeFile(path);
    if (!bytes) {
        return Error{"file missing"};
    }
    // The size is compared again because the file could have changed between the query and the
    // read.
    if (bytes.value().size() != rec->second.bytes || hashBytes(bytes.value()) != rec->second.hash) {
        return Error{"file damaged"};
    }
    auto clip = decodeWav(bytes.value());
    if (!clip) {
        return Error{clip.error()};
    }
    return clip;
}

}  // namespace

// 1. The manifest read; entries whose key, size and hash agree are loaded.
// 2. The rest rendered: one after the other, or each on its own task when `concurrent`.
// 3. Rendered sounds written (temp + rename), then the manifest.
SoundMap loadOrRenderSet(const std::filesystem::path& cacheDir, std::string_view manifestName,
                         const std::vector<SoundEntry>& entries, CacheReport* report,
                         std::string_view key, bool forceRender, bool concurrent) {
    std::string codeKey(key.empty() ? soundCodeKey() : key);
    std::filesystem::path folder = soundFolder(cacheDir);
    std::filesystem::path manifestPath = folder / manifestName;
    Manifest old = forceRender ? Manifest{} : readManifest(manifestPath);
    // A forced render or an unreadable manifest leaves old.key empty, which does not equal the
    // code key, so every entry goes to the stale list.
    bool keyMatches = old.key == codeKey;
    Manifest fresh{codeKey, {}};
    SoundMap sounds;
    CacheReport local;
    // Counts and reasons are added to whatever the caller's report already holds, so one report
    // can total several loads.
    CacheReport& rep = report != nullptr ? *report : local;

    std::vector<const SoundEntry*> stale;
    for (const SoundEntry& e : entries) {
        if (keyMatches) {
            auto cached = loadCached(folder, old, e.fileName);
            if (cached) {
                sounds[e.name] = std::move(cached.value());
                // loadCached succeeded, so the old record exists and is carried over unchanged.
                // Records of files no longer in the list are not carried over.
                fresh.files[e.fileName] = old.files[e.fileName];
                ++rep.loaded;
                continue;
            }
            rep.reasons.push_back(fmt::format("{}: {}", e.fileName, cached.error()));
        } else {
            rep.reasons.push_back(fmt::format("{}: {}", e.fileName,
                                              forceRender       ? "rendering all"
                                              : old.key.empty() ? "no cache"
                                                                : "sound code changed"));
        }
        stale.push_back(&e);
    }

    std::vector<std::future<PcmClip>> tasks;
    for (const SoundEntry* e : stale) {
        tasks.push_back(
            std::async(concurrent ? std::launch::async : std::launch::deferred, e->render));
    }

    // Cleared by the first failure, after which no more sound files are attempted. Rendering
    // continues, so the caller still gets every sound and the log gets one line instead of one per
    // file.
    bool writable = true;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        log::error("sound cache {0} cannot be made: {1}", folder.string(), ec.message());
        writable = false;
    }
    bool wrote = false;
    for (std::size_t i = 0; i < stale.size(); ++i) {
        const SoundEntry& e = *stale[i];
        PcmClip clip = tasks[i].get();
        ++rep.rendered;
        if (writable) {
            Bytes wav = encodeWav(clip);
            if (Status s = writeFileAtomically(folder / e.fileName, wav); s) {
                fresh.files[e.fileName] = {wav.size(), hashBytes(wav)};
                wrote = true;
            } else {
                log::error("sound cache: {0}", s.error());
                writable = false;
            }
        }
        sounds[e.name] = std::move(clip);
    }
    // With three entries and one stale, a successful write makes a manifest of three records; with
    // all three loaded, it is left alone. If a later write fails, the files saved before it are
    // still recorded. A changed key also rewrites it, even for an empty list.
    if (wrote || (writable && !keyMatches)) {
        if (Status s = writeFileAtomically(manifestPath, manifestBytes(fresh)); !s) {
            log::error("sound cache: {0}", s.error());
        }
    }
    return sounds;
}

std::filesystem::path soundFolder(const std::filesystem::path& cacheDir) {
    return cacheDir / "sounds";
}

SoundMap loadOrRenderClips(const std::filesystem::path& cacheDir, CacheReport* report,
                           std::string_view key) {
    // Clips and music use separate manifests because each load writes only its own records and
    // would drop the other's.
    return loadOrRenderSet(cacheDir, "clips.manifest", clipEntries(), report, key, false);
}

SoundMap loadOrRenderMusic(const std::filesystem::path& cacheDir, CacheReport* report,
                           std::string_view key) {
    return loadOrRenderSet(cacheDir, "music.manifest", musicEntries(), report, key, false, true);
}

SoundBank loadOrRender(const std::filesystem::path& cacheDir) {
    return {loadOrRenderClips(cacheDir), loadOrRenderMusic(cacheDir)};
}

SoundBank renderAll(const std::filesystem::path& cacheDir) {
    return {loadOrRenderSet(cacheDir, "clips.manifest", clipEntries(), nullptr, {}, true),
            loadOrRenderSet(cacheDir, "music.manifest", musicEntries(), nullptr, {}, true, true)};
}

std::future<SoundMap> loadOrRenderMusicAsync(const std::filesystem::path& cacheDir) {
    // The path is captured by value since the caller's may be gone before the thread reads it.
    // Destroying the returned future waits for the load to finish, so it must be kept for as long
    // as the load should run in the background.
    return std::async(std::launch::async, [cacheDir] { return loadOrRenderMusic(cacheDir); });
}

}  // namespace bonbon::sound
