// bonbon-lab validate (--all | FILE...): reads every level with its dialect's reader and
// reports, one line each, what would keep it from being played: a file that is missing or
// unreadable, a reader's refusal, a mode without its means, bad star targets or colours.
//   level 24 (cc1/3_1_21): ice level without ice
//   data/mine.json: "tileMap"[0][1] (cell (1, 0)): cell string "0020" is not made of ...
// Exit 1 when anything was reported.
#include <fmt/format.h>

#include <iostream>
#include <string>
#include <vector>

#include "apps/lab/command.h"
#include "apps/lab/level_file.h"
#include "base/log.h"
#include "leveldata/level_data_loader.h"
#include "leveldata/playability.h"
#include "leveldata/readers.h"
#include "platform/headless/file_asset_loader.h"
#include "platform/paths.h"

namespace bonbon::lab {
namespace {

// Prints the problems of one loaded document, each prefixed by `where`; returns their count.
int reportDocument(const Result<nlohmann::json>& doc, const std::string& where) {
    if (!doc) {
        std::cout << where << ": " << doc.error() << '\n';
        return 1;
    }
    auto meta = readLevelDocument(doc.value());
    if (!meta) {
        std::cout << where << ": " << meta.error() << '\n';
        return 1;
    }
    const auto problems = findPlayabilityProblems(meta.value());
    for (const auto& p : problems) {
        std::cout << where << ": " << p << '\n';
    }
    return static_cast<int>(problems.size());
}

// Every catalogue level through the loader, from the data folder.
int validateCatalogue() {
    const auto dir = paths::dataDir(globalOptions().dataDir);
    FileAssetLoader assets(dir);
    LevelDataLoader loader(assets);
    loader.config.init();
    int problems = 0;
    for (const auto& item : loader.config.levels) {
        auto doc = loader.load(item.id);
        if (!doc) {
            // The loader's line already names the level and its path.
            std::cout << doc.error() << '\n';
            ++problems;
            continue;
        }
        problems += reportDocument(doc, fmt::format("level {} ({})", item.id, resourcePath(item)));
    }
    log::info("validate: {0} levels from {1}, {2} problems", loader.config.levelMax, dir.string(),
              problems);
    return problems;
}

int validateFiles(const Args& files) {
    int problems = 0;
    for (const auto& file : files) {
        problems += reportDocument(loadLevelFile(file, std::nullopt, false), file);
    }
    log::info("validate: {0} files, {1} problems", files.size(), problems);
    return problems;
}

int runValidate(const Args& args) {
    bool all = false;
    Args files;
    for (const auto& a : args) {
        if (a == "--all") {
            all = true;
        } else if (a.rfind("--", 0) == 0) {
            return badInput(fmt::format("validate: unknown option {}", a));
        } else {
            files.push_back(a);
        }
    }
    if (all == !files.empty()) {
        return badInput("validate: give either --all or level files");
    }
    const int problems = all ? validateCatalogue() : validateFiles(files);
    std::cout.flush();
    return problems > 0 ? kProblems : kOk;
}

const LabRegistrar reg{{"validate", "validate (--all | FILE...)", runValidate}};

}  // namespace
}  // namespace bonbon::lab
