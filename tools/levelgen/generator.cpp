#include "tools/levelgen/generator.h"

#include <fmt/format.h>

namespace bonbon::levelgen {

std::vector<BuiltLevel> generateLevels(const DesignTable& table, int first, int last) {
    const auto slots = catalogueSlots();
    const auto showcases = showcaseLevels(table, slots);
    std::vector<BuiltLevel> out;
    for (const auto& slot : slots) {
        if (slot.level < first || slot.level > last) {
            continue;
        }
        out.push_back(buildLevel(table, planLevel(table, slot, showcases)));
    }
    return out;
}

Status writeLevels(const std::vector<BuiltLevel>& levels, const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        return Error{fmt::format("{}: cannot be made: {}", dir.string(), ec.message())};
    }
    for (const auto& level : levels) {
        if (auto s = writeFileWhole(dir / (level.plan.where.file + ".json"), level.text); !s) {
            return s;
        }
    }
    return {};
}

}  // namespace bonbon::levelgen
