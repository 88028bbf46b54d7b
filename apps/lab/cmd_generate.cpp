// bonbon-lab generate [--design FILE] [--out DIR] [--levels A-B] [--report FILE]: writes the
// generated cc1 level files from the design table (default: the source tree's
// tools/levelgen/design.json) into DIR (default: the data folder's levels/cc1), and with
// --report the markdown report of all generated levels. One JSON line per written level:
//   {"level":24,"file":"cc1/3_1_21","mode":1,"band":"easy","features":["ice"],"moves":22}
#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "apps/lab/command.h"
#include "base/log.h"
#include "platform/paths.h"
#include "tools/levelgen/generator.h"

namespace bonbon::lab {
namespace {

bool parseRange(const std::string& s, int& first, int& last) {
    const auto dash = s.find('-');
    const std::string a = s.substr(0, dash);
    const std::string b = dash == std::string::npos ? a : s.substr(dash + 1);
    auto num = [](const std::string& t, int& v) {
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        return ec == std::errc() && end == t.data() + t.size();
    };
    return num(a, first) && num(b, last) && first >= 1 && first <= last;
}

int runGenerate(const Args& args) {
    std::string design = std::string(BONBON_SOURCE_DATA_DIR) + "/../tools/levelgen/design.json";
    std::string out;
    std::string report;
    int first = 1;
    int last = 1010;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--design" && hasValue) {
            design = args[++i];
        } else if (a == "--out" && hasValue) {
            out = args[++i];
        } else if (a == "--report" && hasValue) {
            report = args[++i];
        } else if (a == "--levels" && hasValue) {
            if (!parseRange(args[++i], first, last)) {
                return badInput(fmt::format("generate: '{}' is not a level range A-B", args[i]));
            }
        } else {
            return badInput(fmt::format("generate: unknown or incomplete option {}", a));
        }
    }
    auto table = levelgen::loadDesign(design);
    if (!table) {
        return badInput(fmt::format("generate: {}", table.error()));
    }
    if (out.empty()) {
        out = (paths::dataDir(globalOptions().dataDir) / "levels" / "cc1").string();
    }
    const auto levels = levelgen::generateLevels(table.value(), first, last);
    if (auto s = levelgen::writeLevels(levels, out); !s) {
        return badInput(fmt::format("generate: {}", s.error()));
    }
    for (const auto& l : levels) {
        nlohmann::ordered_json line;
        line["level"] = l.plan.where.level;
        line["file"] = "cc1/" + l.plan.where.file;
        line["mode"] = l.plan.gameMode;
        line["band"] = l.plan.band;
        line["features"] = l.placed;
        line["moves"] = l.stats.moveLimit;
        std::cout << line.dump() << '\n';
    }
    if (!report.empty()) {
        // The report always covers every generated level, whatever --levels chose.
        const auto all =
            first == 1 && last >= 1010 ? levels : levelgen::generateLevels(table.value());
        std::ofstream file(report, std::ios::binary | std::ios::trunc);
        file << levelgen::levelReport(table.value(), all);
        file.close();
        if (!file) {
            return badInput(fmt::format("generate: {}: cannot be written", report));
        }
    }
    log::info("generate: {0} levels into {1}", levels.size(), out);
    return kOk;
}

const LabRegistrar reg{{"generate",
                        "generate [--design FILE] [--out DIR] [--levels A-B] [--report FILE]",
                        runGenerate}};

}  // namespace
}  // namespace bonbon::lab
