// Start-up cost of the drawn art: drawing the whole sprite atlas (a first start, or a start
// after the art changed) and loading it from the cache (every later start), at density 1
// (a 540 px wide window) to 4 (the largest, in pages of at most 4096 × 4096); and drawing one
// map part when the map streams it in.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "art/atlas_builder.h"
#include "art/map_parts.h"
#include "bench/bench_main.h"

namespace {

using namespace bonbon::art;

std::filesystem::path benchCache() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bonbon-art-bench-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
        return std::filesystem::temp_directory_path();
    }
    return pattern;
}

void BM_DrawAll(benchmark::State& state) {
    double density = static_cast<double>(state.range(0)) / 100;
    spriteCatalogue();  // the list itself is built once per process
    for (auto _ : state) {
        AtlasImage atlas = buildAtlas(spriteCatalogue(), density);
        benchmark::DoNotOptimize(atlas.pages.data());
        double pixels = 0;
        for (const AtlasPage& page : atlas.pages) {
            pixels += static_cast<double>(page.width) * page.height;
        }
        state.counters["sprites"] = static_cast<double>(atlas.sprites.size());
        state.counters["pages"] = static_cast<double>(atlas.pages.size());
        state.counters["atlas_px"] = pixels;
    }
}
BENCHMARK(BM_DrawAll)->Arg(100)->Arg(200)->Arg(300)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_LoadCached(benchmark::State& state) {
    double density = static_cast<double>(state.range(0)) / 100;
    auto dir = benchCache();
    (void)loadOrBuild(dir, density);
    for (auto _ : state) {
        LoadedAtlas loaded = loadOrBuild(dir, density);
        benchmark::DoNotOptimize(loaded.atlas.pages.data());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadCached)->Arg(100)->Arg(200)->Arg(300)->Arg(400)->Unit(benchmark::kMillisecond);

// A first start: nothing cached, so the atlas is drawn and written to the cache folder.
void BM_FirstStart(benchmark::State& state) {
    double density = static_cast<double>(state.range(0)) / 100;
    spriteCatalogue();
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = benchCache();
        state.ResumeTiming();
        // Timed until the atlas is ready; its cache files are written in the background.
        LoadedAtlas loaded = loadOrBuild(dir, density);
        benchmark::DoNotOptimize(loaded.atlas.pages.data());
        state.PauseTiming();
        loaded.finishCacheWrite();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStart)->Arg(100)->Arg(200)->Arg(300)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_DrawMapPart(benchmark::State& state) {
    double density = static_cast<double>(state.range(0)) / 100;
    for (auto _ : state) {
        AtlasImage part = buildAtlas({mapPartSprite(14)}, density);
        benchmark::DoNotOptimize(part.pages.data());
    }
}
BENCHMARK(BM_DrawMapPart)->Arg(100)->Arg(200)->Arg(300)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BONBON_BENCHMARK_MAIN()
