// bonbon-lab validate (--all | FILE...): reads every level with its dialect's reader and
// reports, one line each, what would keep it from being played: a file that is missing or
// unreadable, a reader's refusal, a mode without its means, bad star targets or colours, and a
// level that cannot be started headless and brought to its first calm board.
//   level 24 (cc1/3_1_21): ice level without ice
//   data/mine.json: "tileMap"[0][1] (cell (1, 0)): cell string "0020" is not made of ...
// Exit 1 when anything was reported.
#include <fmt/format.h>

#include <iostream>
#include <string>
#include <vector>

#include "apps/lab/command.h"
#include "base/log.h"
#include "game/level_launch.h"
#include "leveldata/level_data_loader.h"
#include "leveldata/level_file.h"
#include "leveldata/playability.h"
#include "platform/headless/file_asset_loader.h"
#include "platform/paths.h"
#include "view/headless/level_player.h"

namespace bonbon::lab {
namespace {

// A level started this way must reach a calm board within this many frames (60 s of play).
constexpr int kStartFrameCap = 60 * 60;

// Starts the level headless (instant presenter, seed 1) and runs it to its first calm board;
// returns what went wrong, one line each: a refused start, an error logged on the way, a level
// that ends, stops in a state it cannot leave, or never comes to rest.
std::vector<std::string> startProblems(const LaunchedLevel& level) {
    std::vector<std::string> problems;
    log::Capture capture;
    LevelPlayer player(PresenterTiming::Instant, 1, level.number);
    const bool started = player.start(level);
    int frames = 0;
    while (started && frames < kStartFrameCap && player.logic.ctx.state != LevelStateID::Idle &&
           !player.over() && !player.stuck()) {
        player.frame();
        ++frames;
    }
    for (const auto& line : capture.lines()) {
        if (line.level == log::Level::Error) {
            problems.push_back("while starting: " + line.text);
        }
    }
    if (!started) {
        problems.push_back("cannot be started");
    } else if (player.over()) {
        problems.push_back(
            fmt::format("ends before the first move (code {})", player.logic.ctx.overCode));
    } else if (player.stuck()) {
        problems.push_back(fmt::format("stops at start in state {}", player.logic.ctx.state));
    } else if (player.logic.ctx.state != LevelStateID::Idle) {
        problems.push_back(
            fmt::format("does not come to rest within {} frames of its start", frames));
    }
    return problems;
}

// Prints the problems of one loaded document, each prefixed by `where`; returns their count.
int reportDocument(const Result<nlohmann::json>& doc, const std::string& where, int levelNo) {
    if (!doc) {
        std::cout << where << ": " << doc.error() << '\n';
        return 1;
    }
    auto level = LevelLaunch::document(doc.value(), levelNo);
    if (!level) {
        std::cout << where << ": " << level.error() << '\n';
        return 1;
    }
    auto problems = findPlayabilityProblems(level.value().pristine);
    if (problems.empty()) {
        problems = startProblems(level.value());
    }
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
        problems +=
            reportDocument(doc, fmt::format("level {} ({})", item.id, resourcePath(item)), item.id);
    }
    log::info("validate: {0} levels from {1}, {2} problems", loader.config.levelMax, dir.string(),
              problems);
    return problems;
}

int validateFiles(const Args& files) {
    int problems = 0;
    for (const auto& file : files) {
        // A file is started as the last level, where every prop and spec is open.
        problems += reportDocument(loadLevelFile(file, std::nullopt, false), file, kFileLevelNo);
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
