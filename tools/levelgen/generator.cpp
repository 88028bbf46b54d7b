#include "tools/levelgen/generator.h"

#include <fmt/format.h>

#include <set>

namespace bonbon::levelgen {
namespace {

// Draws of one level at most while it repeats an earlier board or its neighbour's shape.
constexpr int kMaxVariants = 24;
// From this level on, every kPairingEvery levels one level combines two features no earlier
// level combined.
constexpr int kPairingFrom = 300;
constexpr int kPairingEvery = 50;
// Levels after this one always hold a feature.
constexpr int kPlainLevelsUntil = 150;

// The board and its pieces as the file lays them out.
std::string boardOf(const BuiltLevel& l) {
    const auto at = l.text.find("\"tileMap\"");
    return at == std::string::npos ? l.text : l.text.substr(at);
}

std::string shapeOf(const LevelPlan& p) {
    return fmt::format("{} {}x{}", p.shape.name, p.shape.width, p.shape.height);
}

}  // namespace

std::vector<BuiltLevel> generateLevels(const DesignTable& table, int first, int last) {
    const auto slots = catalogueSlots();
    const auto showcases = showcaseLevels(table, slots);
    std::vector<BuiltLevel> out;
    // Every level is drawn in order from the first, so a range gives the levels the whole
    // catalogue does.
    std::set<std::string> boards;
    std::set<FeatureSet> met;
    std::string lastShape;
    int nextPairing = kPairingFrom;
    for (const auto& slot : slots) {
        if (slot.level > last) {
            break;
        }
        const bool pairing = slot.level >= nextPairing && !slot.hard && !showcases.count(slot.cc1);
        BuiltLevel built;
        // The draw is chosen as the table's features would make it, so that blockers set by
        // hand change the level the player knew, not which draw it is.
        const bool hand = handBlockersOf(table, slot.level) != nullptr;
        int variant = 0;
        for (; variant < kMaxVariants; ++variant) {
            LevelPlan plan = planLevel(table, slot, showcases, variant, false);
            if (pairing) {
                combineNewFeatures(table, plan, showcases, met);
            }
            built = buildLevel(table, plan);
            // A level past the plain stretch whose features found no room is drawn again too.
            const bool bare = slot.level > kPlainLevelsUntil && built.placed.empty();
            if (boards.count(boardOf(built)) == 0 && shapeOf(plan) != lastShape && !bare) {
                break;
            }
        }
        if (hand) {
            built = buildLevel(table, planLevel(table, slot, showcases,
                                                std::min(variant, kMaxVariants - 1), true));
        }
        if (!built.plan.pairing.empty()) {
            nextPairing =
                kPairingFrom + ((slot.level - kPairingFrom) / kPairingEvery + 1) * kPairingEvery;
        }
        boards.insert(boardOf(built));
        lastShape = shapeOf(built.plan);
        const auto combined = featureCombinations(built.plan);
        met.insert(combined.begin(), combined.end());
        if (slot.level >= first) {
            out.push_back(std::move(built));
        }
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
