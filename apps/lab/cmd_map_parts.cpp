// bonbon-lab map-parts DIR: writes the map's part templates from the drawn templates, one
// package folder each (DIR/map/<t>/p_map_<t>.json), and prints one JSON line per template.
// The game's copies live in data/packages/; a test checks that they match.
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "apps/lab/command.h"
#include "art/map_parts.h"
#include "levelmap/part_template.h"

namespace bonbon::lab {
namespace {

int runMapParts(const Args& args) {
    if (args.size() != 1) {
        return badInput("map-parts: give the packages folder to write into");
    }
    for (int t = 0; t < art::kMapPartTemplates; ++t) {
        std::filesystem::path dir = std::filesystem::path(args[0]) / "map" / std::to_string(t);
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        std::filesystem::path file = dir / (partTemplateName(t) + ".json");
        std::ofstream out(file, std::ios::binary);
        out << partTemplateJson(t);
        if (ec || !out) {
            return badInput(fmt::format("map-parts: cannot write {0}", file.string()));
        }
        nlohmann::json line = {
            {"template", t}, {"file", file.string()}, {"nodes", art::mapPartNodeCount(t)}};
        std::cout << line.dump() << '\n';
    }
    return kOk;
}

const LabRegistrar reg{{"map-parts", "map-parts DIR", runMapParts}};

}  // namespace
}  // namespace bonbon::lab
