// bonbon-lab dump FILE [--dialect manual|cc1] [--hard]: reads one level file with its
// dialect's reader and prints the level description as one JSON line.
#include <fmt/format.h>

#include <iostream>
#include <optional>
#include <string>

#include "apps/lab/command.h"
#include "leveldata/level_file.h"
#include "leveldata/level_meta_json.h"
#include "leveldata/readers.h"

namespace bonbon::lab {
namespace {

// Turns the arguments into a file name, an optional dialect and a flag, loads the file as a level
// document, then converts that to level metadata and prints it as JSON. Each stage runs only when
// the one before it succeeded, and a failure returns through badInput before the JSON line is
// printed.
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
            // The increment consumes the value, so the loop does not meet it again as a file name.
            // The message below therefore reads the value from args[i]: `--dialect foo` reports
            // foo.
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
    auto doc = loadLevelFile(*file, dialect, hard);
    if (!doc) {
        return badInput(fmt::format("{}: {}", *file, doc.error()));
    }
    auto meta = readLevelDocument(doc.value());
    if (!meta) {
        return badInput(fmt::format("{}: {}", *file, meta.error()));
    }
    std::cout << levelMetaToJson(meta.value()).dump() << '\n';
    return kOk;
}

const LabRegistrar reg{{"dump", "dump FILE [--dialect manual|cc1] [--hard]", runDump}};

}  // namespace
}  // namespace bonbon::lab
