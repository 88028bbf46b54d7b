// bonbon-lab catalogue [LEVEL...]: one JSON line per catalogue entry, all 1010 without
// arguments: {"level":24,"src":1,"path":"cc1/3_1_21","hard":false}
#include <fmt/format.h>

#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>
#include <vector>

#include "apps/lab/command.h"
#include "leveldata/level_config.h"

namespace bonbon::lab {
namespace {

// Turns the level numbers given, or the whole table when there are none, into one JSON object per
// line; every argument is resolved before printing starts, so a bad one ends the command with no
// entry printed.
nlohmann::ordered_json entryLine(const LevelConfigItem& item) {
    nlohmann::ordered_json line;
    line["level"] = item.id;
    line["src"] = item.src;
    line["path"] = resourcePath(item);
    line["hard"] = item.hard;
    return line;
}

int runCatalogue(const Args& args) {
    LevelConfig config;
    config.init();
    std::vector<const LevelConfigItem*> chosen;
    for (const auto& a : args) {
        int id = 0;
        const auto [end, ec] = std::from_chars(a.data(), a.data() + a.size(), id);
        // Parsing "24x" yields 24 with no error and stops at the x, so only the test of `end`
        // rejects it; an empty argument fails on `ec`.
        if (ec != std::errc() || end != a.data() + a.size()) {
            return badInput(fmt::format("catalogue: '{}' is not a level number", a));
        }
        const LevelConfigItem* item = config.item(id);
        if (item == nullptr) {
            return badInput(
                fmt::format("catalogue: level {} is outside 1 to {}", id, config.levelMax));
        }
        // Entries keep the order of the arguments, and a level named twice is printed twice.
        chosen.push_back(item);
    }
    if (args.empty()) {
        // Taken by reference so that the stored address is that of the element in `config`, not of
        // a loop copy gone by the time of printing.
        for (const auto& item : config.levels) {
            chosen.push_back(&item);
        }
    }
    for (const LevelConfigItem* item : chosen) {
        std::cout << entryLine(*item).dump() << '\n';
    }
    return kOk;
}

const LabRegistrar reg{{"catalogue", "catalogue [LEVEL...]", runCatalogue}};

}  // namespace
}  // namespace bonbon::lab
