// bonbon-lab dump FILE [--dialect manual|cc1] [--hard]: reads one level file with its
// dialect's reader and prints the level description as one JSON line.
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "apps/lab/command.h"
#include "leveldata/level_meta_json.h"
#include "leveldata/readers.h"

namespace bonbon::lab {
namespace {

// The whole text of the file, or an error naming what is wrong with it.
Result<std::string> readFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return Error{"no such file"};
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        return Error{"not a regular file"};
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
        return Error{"cannot be read"};
    }
    return text.str();
}

// nlohmann's parse error without its "[json.exception.parse_error.101] " prefix.
std::string parseMessage(const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    if (auto end = what.find("] ");
        what.rfind("[json.exception.", 0) == 0 && end != std::string::npos) {
        what.erase(0, end + 2);
    }
    return what;
}

int runDump(const Args& args) {
    std::optional<std::string> file;
    std::optional<LevelDialect> dialect;
    bool hard = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--hard") {
            hard = true;
        } else if (a == "--dialect") {
            if (i + 1 >= args.size()) {
                return badInput("--dialect needs manual or cc1");
            }
            dialect = parseDialect(args[++i]);
            if (!dialect) {
                return badInput(fmt::format("--dialect {}: not manual or cc1", args[i]));
            }
        } else if (a.rfind("--", 0) == 0) {
            return badInput(fmt::format("dump: unknown option {}", a));
        } else if (file) {
            return badInput(fmt::format("dump: one file only, {} is a second", a));
        } else {
            file = a;
        }
    }
    if (!file) {
        return badInput("dump: no level file given");
    }
    auto text = readFile(*file);
    if (!text) {
        return badInput(fmt::format("{}: {}", *file, text.error()));
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.value());
    } catch (const nlohmann::json::parse_error& e) {
        return badInput(fmt::format("{}: not valid JSON: {}", *file, parseMessage(e)));
    }
    if (!doc.is_object()) {
        return badInput(fmt::format("{}: the level must be a JSON object", *file));
    }
    const LevelDialect chosen = dialect.value_or(guessDialect(*file, doc));
    // Marked as the loader marks what it loads.
    doc["src"] = srcCode(chosen);
    doc["isHard"] = hard;

    auto reader = makeLevelMetaBuilder(chosen);
    if (!reader) {
        return badInput(fmt::format("{}: {}", *file, reader.error()));
    }
    LevelMeta meta;
    if (auto s = reader.value()->build(meta, doc); !s) {
        return badInput(fmt::format("{}: {}", *file, s.error()));
    }
    std::cout << levelMetaToJson(meta).dump() << '\n';
    return kOk;
}

const LabRegistrar reg{{"dump", "dump FILE [--dialect manual|cc1] [--hard]", runDump}};

}  // namespace
}  // namespace bonbon::lab
