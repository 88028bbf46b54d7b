// Loading every level: 1010 copies of a realistic cc1 level file, each read from disk through
// the catalogue, the loader and the cc1 reader. Goal: the whole catalogue in under 300 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/log.h"
#include "bench/bench_main.h"
#include "leveldata/cc1_reader.h"
#include "leveldata/level_config.h"
#include "leveldata/level_data_loader.h"
#include "platform/headless/file_asset_loader.h"

namespace {

namespace fs = std::filesystem;

// An order level of 9 x 10 cells: spawners along the top, ice, stones, multi-layer blocks,
// locks, marmalade, specials, a hole in the middle, a portal and a gate.
constexpr const char* kFixture = R"({
 "gameModeName": "Order", "numberOfColours": 5, "moveLimit": 30,
 "scoreTargets": [8000, 16000, 24000],
 "randomConfig": {"mode": "Seed Pool", "seedPool": [12345, 67890, 424242]},
 "licoriceSpawn": 0, "licoriceMax": 0, "pepperCandyMax": 0, "pepperCandySpawn": 0,
 "pepperCandyExplosionTurns": 0, "mysteryCandySpawn": 0, "mysteryCandyMax": 0,
 "chameleonCandySpawn": 0, "chameleonCandyMax": 0, "mulockCandySpawn": 0, "mulockCandyMax": 0,
 "_itemsToOrder": [{"item": 1, "quantity": 30}, {"item": 7, "quantity": 5},
                   {"item": 10, "quantity": 2}],
 "portals": [[[4, 6], [4, 9]]],
 "gates": [[[3, 8], [7, 8], [1]]],
 "tileMap": [
  ["000","000","000","000","000","000","000","000","000","000","000"],
  ["000","000","005026","005026","005026","005026","005026","005026","005026","000","000"],
  ["000","000","002","002057","002","003002","002","002058","002","000","000"],
  ["000","005026","002","003002","007","007","007","003002","002","005026","000"],
  ["000","002","002","002991055","002","019","002","002","002","002","000"],
  ["000","002","003002","002","020","054","020","002","003002","002","000"],
  ["000","002","002008","002","002","002","002","002","002025","002","000"],
  ["000","004002","002","002","000","000","000","002","002","004002","000"],
  ["000","002","002","002","000","000","000","002","002","002","000"],
  ["000","002","002","003002060008","002","002","002","002992056","002","002","000"],
  ["000","002","002","002","002","044","002","002","002","002","000"],
  ["000","000","000","000","000","000","000","000","000","000","000"]
 ]
})";

// A data folder holding the fixture under every catalogue path, removed at exit.
class FixtureData {
  public:
    FixtureData() {
        std::string templ = (fs::temp_directory_path() / "bonbon-bench-XXXXXX").string();
        if (mkdtemp(templ.data()) == nullptr) {
            std::abort();
        }
        dir = templ;
        config.init();
        for (const auto& item : config.levels) {
            const fs::path file = dir / bonbon::levelAssetPath(item);
            fs::create_directories(file.parent_path());
            std::ofstream(file) << kFixture;
        }
    }
    ~FixtureData() { fs::remove_all(dir); }

    fs::path dir;
    bonbon::LevelConfig config;
};

FixtureData& fixture() {
    static FixtureData data;
    return data;
}

// Reads one loaded document; aborts the run if the fixture stops reading.
void readLevel(const nlohmann::json& doc) {
    bonbon::LevelMeta meta;
    bonbon::LevelMetaBuilderCC1 reader;
    if (auto s = reader.build(meta, doc); !s) {
        std::fprintf(stderr, "bench_level_load: the fixture no longer reads: %s\n",
                     s.error().c_str());
        std::abort();
    }
    benchmark::DoNotOptimize(meta.grids.data());
}

void BM_LoadAndReadCatalogue(benchmark::State& state) {
    bonbon::FileAssetLoader assets(fixture().dir);
    bonbon::LevelDataLoader loader(assets);
    loader.config = fixture().config;
    for (auto _ : state) {
        for (int id = 1; id <= loader.config.levelMax; ++id) {
            auto doc = loader.load(id);
            if (!doc) {
                std::fprintf(stderr, "bench_level_load: %s\n", doc.error().c_str());
                std::abort();
            }
            readLevel(doc.value());
        }
    }
    state.counters["levels"] = loader.config.levelMax;
}
BENCHMARK(BM_LoadAndReadCatalogue)->Unit(benchmark::kMillisecond);

// The reader alone, on documents already parsed.
void BM_ReadCatalogue(benchmark::State& state) {
    auto doc = bonbon::parseLevelDocument(kFixture);
    if (!doc) {
        std::abort();
    }
    bonbon::markLevelDocument(doc.value(), bonbon::LevelConfigItem::kSrcCc1, false);
    for (auto _ : state) {
        for (int id = 1; id <= bonbon::LevelConfig::kLevelCount; ++id) {
            readLevel(doc.value());
        }
    }
}
BENCHMARK(BM_ReadCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    bonbon::log::setQuiet(true);
    return bench::runBenchmarks(argc, argv);
}
