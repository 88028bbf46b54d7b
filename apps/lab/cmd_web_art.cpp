// bonbon-lab web-art DIR [--density D]...: draws what the browser edition ships instead of
// drawing it (the browser has no Cairo): the start-up atlas and the picture of every map part,
// at each density (default 1 and 2), as the desktop caches them (DIR/sprites-d100.index,
// DIR/sprites-d100.png, DIR/map-part-p000-d100.png…), and DIR/manifest.json naming the
// densities and each start-up atlas's files. One JSON line per atlas drawn.
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "apps/lab/command.h"
#include "art/atlas_builder.h"
#include "art/map_parts.h"
#include "base/result.h"
#include "levelmap/map_layout.h"

namespace bonbon::lab {
namespace {

// The page's share of the machine: the map parts are drawn side by side.
constexpr unsigned kMaxDrawThreads = 4;

// Returns the densities in the order given, repeats kept, and hands the folder back through dir.
// The caller must pass dir empty, because an empty dir is how the loop knows that the folder has
// not been named yet.
Result<std::vector<double>> parseDensities(const Args& args, std::string& dir) {
    std::vector<double> densities;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--density") {
            char* end = nullptr;
            const double d = i + 1 < args.size() ? std::strtod(args[i + 1].c_str(), &end) : 0;
            // The missing-value test has to come first: without a value end is still null and must
            // not be dereferenced. An empty value stops strtod at once on the terminator, so it is
            // the range test on the resulting 0 that refuses it.
            if (i + 1 >= args.size() || *end != '\0' || d < 0.5 || d > 4) {
                return Error{"web-art: --density needs a number from 0.5 to 4"};
            }
            densities.push_back(d);
            ++i;
        } else if (dir.empty()) {
            dir = args[i];
        } else {
            return Error{fmt::format("web-art: unexpected argument '{0}'", args[i])};
        }
    }
    if (dir.empty()) {
        return Error{"web-art: give the folder to write into"};
    }
    if (densities.empty()) {
        densities = {1.0, 2.0};
    }
    return densities;
}

int runWebArt(const Args& args) {
    std::string dir;
    auto densities = parseDensities(args, dir);
    if (!densities) {
        return badInput(densities.error());
    }
    const std::filesystem::path out(dir);
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    // A folder that already exists sets no error, so a second run into the same place goes on.
    if (ec) {
        return badInput(fmt::format("web-art: cannot create {0}", dir));
    }
    nlohmann::json manifest{{"densities", densities.value()},
                            {"atlases", nlohmann::json::object()}};
    const MapLayout layout;
    std::mutex printing;
    for (double d : densities.value()) {
        art::LoadedAtlas atlas = art::loadOrBuild(out, d);
        atlas.finishCacheWrite();
        const std::string base = art::atlasCacheName(d);
        std::vector<std::string> files{base + ".index"};
        for (int p = 0; p < static_cast<int>(atlas.atlas.pages.size()); ++p) {
            files.push_back(art::atlasPageFileName(base, p));
        }
        // The key is the density in whole percent, so 1.5 becomes "150". Rounding matters because
        // a product such as 1.15 * 100 can land just below 115, which truncation would turn into
        // 114.
        manifest["atlases"][std::to_string(std::lround(d * 100))] = files;
        std::cout << nlohmann::json{{"atlas", base},
                                    {"pages", atlas.atlas.pages.size()},
                                    {"drawn", atlas.drawn}}
                         .dump()
                  << std::endl;
        // Shared by the workers of this density: each next++ hands out a part number once, so no
        // part is drawn twice and a quick worker simply takes more of them.
        std::atomic<int> next{0};
        std::vector<std::thread> workers;
        // hardware_concurrency may return 0 when the count is unknown; the lower bound still gives
        // one worker. With 16 cores the upper bound gives 4.
        const unsigned threads =
            std::clamp(std::thread::hardware_concurrency(), 1u, kMaxDrawThreads);
        for (unsigned t = 0; t < threads; ++t) {
            workers.emplace_back([&] {
                for (int part = next++; part < MapLayout::PartCount; part = next++) {
                    art::LoadedAtlas picture =
                        art::loadOrBuildMapPart(out, part, layout.partFabIndex[part], d);
                    picture.finishCacheWrite();
                    // Taken only after the drawing, so that workers draw in parallel and just
                    // their output lines are serialised. Parts are therefore reported as they
                    // finish, not in number order.
                    std::lock_guard lock(printing);
                    std::cout << nlohmann::json{{"part", part},
                                                {"density", d},
                                                {"drawn", picture.drawn}}
                                     .dump()
                              << std::endl;
                }
            });
        }
        // The workers hold references to next and d, which end with this pass of the loop, and
        // destroying a thread that is still joinable would terminate the program.
        for (std::thread& w : workers) {
            w.join();
        }
    }
    std::ofstream file(out / "manifest.json", std::ios::binary);
    file << manifest.dump() << '\n';
    if (!file) {
        return badInput(fmt::format("web-art: cannot write {0}", (out / "manifest.json").string()));
    }
    return kOk;
}

const LabRegistrar reg{
    {"web-art", "web-art DIR [--density D]...  (the browser edition's atlases and map parts)",
     runWebArt}};

}  // namespace
}  // namespace bonbon::lab
