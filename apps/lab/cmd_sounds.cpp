// bonbon-lab sounds OUTDIR [--clips|--music]: renders every clip and music track as a WAV file
// into OUTDIR for a person to listen to, and prints one JSON line of health numbers per sound.
#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>

#include "apps/lab/command.h"
#include "sound/clip_catalogue.h"
#include "sound/clip_stats.h"
#include "sound/music_catalogue.h"
#include "sound/wav_file.h"

namespace bonbon::lab {
namespace {

// Writes one sound and prints its line; false when the file cannot be written.
bool emit(const std::filesystem::path& dir, const std::string& name, const std::string& file,
          const sound::PcmClip& clip, double renderMs) {
    // The file is written before anything is printed, so a line on stdout means that its WAV was
    // written.
    if (Status s = sound::writeWav(dir / file, clip); !s) {
        fmt::print(stderr, "bonbon-lab: {}\n", s.error());
        return false;
    }
    sound::ClipStats st = sound::measure(clip);
    nlohmann::json line = {{"name", name},
                           {"file", file},
                           {"channels", clip.channels},
                           {"seconds", st.seconds},
                           {"peakDbfs", st.peakDbfs},
                           {"rmsDbfs", st.rmsDbfs},
                           {"loudnessDb", st.loudnessDb},
                           {"loudestMomentDb", st.loudestMomentDb},
                           {"flatness", st.flatness},
                           {"dcOffset", st.dcOffset},
                           {"maxStep", st.maxStep},
                           {"seamRatio", st.seamRatio},
                           {"renderMs", renderMs}};
    std::cout << line.dump() << '\n';
    return true;
}

// Runs the callable once and returns its clip with the elapsed milliseconds. Only the rendering is
// timed; measuring and writing happen later, in emit.
template <typename F>
std::pair<sound::PcmClip, double> timed(F render) {
    auto start = std::chrono::steady_clock::now();
    sound::PcmClip clip = render();
    // Converting to a floating-point duration keeps fractions of a millisecond: 1500 microseconds
    // give 1.5.
    std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
    // Inside the braces the clip would be copied without std::move, samples included.
    return {std::move(clip), ms.count()};
}

int runSounds(const Args& args) {
    std::optional<std::filesystem::path> dir;
    bool clips = true;
    bool music = true;
    for (const std::string& a : args) {
        if (a == "--clips") {
            // Each flag switches the other kind off, so with no flag both kinds are rendered.
            music = false;
        } else if (a == "--music") {
            clips = false;
        } else if (a.rfind("--", 0) == 0) {
            return badInput(fmt::format("sounds: unknown option {}", a));
        } else if (dir) {
            return badInput(fmt::format("sounds: one folder only, {} is a second", a));
        } else {
            dir = a;
        }
    }
    if (!dir) {
        return badInput("sounds: no output folder given");
    }
    std::error_code ec;
    std::filesystem::create_directories(*dir, ec);
    // The return value of create_directories is no use here, as it is false for a folder that
    // already exists. The error code and a check of what is really at the path decide instead.
    if (ec || !std::filesystem::is_directory(*dir, ec)) {
        return badInput(fmt::format("{}: cannot be made as a folder", dir->string()));
    }
    if (clips) {
        for (sound::ClipId id : sound::allClips()) {
            // The lambda delays the rendering until timed has read the clock.
            auto [clip, ms] = timed([id] { return sound::renderClip(id); });
            if (!emit(*dir, sound::clipName(id), sound::clipFileName(id), clip, ms)) {
                // emit has already reported the error, so only the code is returned. The run ends
                // at the first failure, and files written before it stay in the folder.
                return kBadInput;
            }
        }
    }
    if (music) {
        for (sound::MusicTrack t : sound::allTracks()) {
            auto [clip, ms] = timed([t] { return sound::renderMusic(t); });
            if (!emit(*dir, sound::trackName(t), sound::trackFileName(t), clip, ms)) {
                return kBadInput;
            }
        }
    }
    return kOk;
}

// The usage text is written by hand, so an option added to runSounds must be added here too.
const LabRegistrar reg{{"sounds", "sounds OUTDIR [--clips|--music]", runSounds}};

}  // namespace
}  // namespace bonbon::lab
