// What rendering the game's sounds costs at first start (before the cache holds them): all
// clips, each music track, and a start from a warm cache.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>

#include "base/log.h"
#include "bench/bench_main.h"
#include "sound/clip_catalogue.h"
#include "sound/music_catalogue.h"
#include "sound/sound_cache.h"

namespace {

using namespace bonbon::sound;

// Every clip of the table, one after the other, as the game's first start renders them.
void BM_RenderAllClips(benchmark::State& state) {
    std::size_t frames = 0;
    for (auto _ : state) {
        for (ClipId id : allClips()) {
            PcmClip clip = renderClip(id);
            frames += clip.frames();
            benchmark::DoNotOptimize(clip.samples.data());
        }
    }
    state.counters["clips"] = static_cast<double>(allClips().size());
    state.counters["audio_s_per_iter"] =
        static_cast<double>(frames) / kSampleRate / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RenderAllClips)->Unit(benchmark::kMillisecond);

// One music track (argument: 0 map theme, 1-3 level tracks).
void BM_RenderMusicTrack(benchmark::State& state) {
    auto track = allTracks()[static_cast<std::size_t>(state.range(0))];
    double seconds = 0.0;
    for (auto _ : state) {
        PcmClip clip = renderMusic(track);
        seconds = clip.seconds();
        benchmark::DoNotOptimize(clip.samples.data());
    }
    state.SetLabel(trackName(track));
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_RenderMusicTrack)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Every track, one after the other: what the music worker thread does at first start.
void BM_RenderAllMusic(benchmark::State& state) {
    for (auto _ : state) {
        for (MusicTrack t : allTracks()) {
            PcmClip clip = renderMusic(t);
            benchmark::DoNotOptimize(clip.samples.data());
        }
    }
}
BENCHMARK(BM_RenderAllMusic)->Unit(benchmark::kMillisecond)->Iterations(2);

std::filesystem::path freshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bonbon-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

// A later start: every clip and track read from the cache and checked against its hash.
void BM_LoadWarmCache(benchmark::State& state) {
    std::filesystem::path dir = freshFolder();
    if (dir.empty()) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    bonbon::log::setQuiet(true);
    (void)loadOrRender(dir);
    for (auto _ : state) {
        SoundBank bank = loadOrRender(dir);
        benchmark::DoNotOptimize(bank.clips.size());
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_LoadWarmCache)->Unit(benchmark::kMillisecond);

// First start with an empty cache: clips on this thread while the music renders on a worker,
// until both are written.
void BM_FirstStartClipsThenMusicWorker(benchmark::State& state) {
    bonbon::log::setQuiet(true);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::path dir = freshFolder();
        state.ResumeTiming();
        auto music = loadOrRenderMusicAsync(dir);
        SoundMap clips = loadOrRenderClips(dir);
        SoundMap tracks = music.get();
        benchmark::DoNotOptimize(clips.size() + tracks.size());
        state.PauseTiming();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStartClipsThenMusicWorker)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BONBON_BENCHMARK_MAIN()
