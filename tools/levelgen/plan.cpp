#include "tools/levelgen/plan.h"
#include "engine/level_meta.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "leveldata/level_config.h"

namespace bonbon::levelgen {
namespace {

// Features that decide the mode, so a level takes them only with that mode.
bool modeFeature(const std::string& f) {
    return f == "ingredients" || f == "ordersColour" || f == "ordersSpecial" || f == "lucky";
}

// Levels from the start of the game that begin the same way every time.
constexpr int kFixedSeedLevels = 30;
// Share of the other levels with a fixed start.
constexpr double kFixedSeedShare = 0.25;
// Chance that an episode's level is a plain one, without features, in the easy band.
constexpr double kPlainEasyChance = 0.5;
// Chance that a level of the episode introducing a feature holds it.
constexpr double kPractiseNewChance = 0.6;
// Smallest height of a board split by a band of holes.
constexpr int kSplitMinHeight = 8;
// A timed board of four colours cascades so much that the time pieces its removals bring back
// give more time than a player spends thinking: such a level need never end.
constexpr int kTimedMinColours = 5;
// Levels after this one always hold at least one feature.
constexpr int kPlainLevelsUntil = 150;
// Chance that an order level of late episodes asks for special pieces or pairs.
constexpr double kSpecialOrderChance = 0.4;

int parseInt(std::string_view s) {
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

const std::vector<std::string>& slotBands(const DesignTable& t, int episode) {
    return episode <= 2 ? t.slotBands10 : t.slotBands15;
}

// Whether feature `f` may appear on the level at `slot`: after its episode, or in it from its
// showcase level on.
bool available(const DesignTable& t, const std::string& f, const LevelSlot& slot,
               const std::map<int, std::string>& showcases) {
    const FeatureDesign* d = t.feature(f);
    if (d == nullptr || d->introduced > slot.episode) {
        return false;
    }
    if (d->introduced < slot.episode) {
        return true;
    }
    for (const auto& [cc1, name] : showcases) {
        if (name == f) {
            return slot.cc1 >= cc1;
        }
    }
    return false;
}

int pickMode(const EpisodeDesign& e, const std::set<std::string>& open, GenRandom& rng) {
    std::vector<std::pair<int, int>> choices;
    int total = 0;
    for (const auto& [name, weight] : e.modes) {
        const int mode = gameModeOfName(name);
        const bool ok = (mode != 1 || open.count("ice")) &&
                        (mode != 2 || open.count("ingredients")) &&
                        (mode != 4 || open.count("ordersColour"));
        if (ok && weight > 0) {
            choices.emplace_back(mode, weight);
            total += weight;
        }
    }
    int r = rng.below(total);
    for (const auto& [mode, weight] : choices) {
        if (r < weight) {
            return mode;
        }
        r -= weight;
    }
    return 0;
}

}  // namespace

bool LevelPlan::uses(const std::string& feature) const {
    return std::find(features.begin(), features.end(), feature) != features.end();
}

std::vector<LevelSlot> catalogueSlots() {
    LevelConfig config;
    config.init();
    std::vector<LevelSlot> slots;
    for (const auto& item : config.levels) {
        if (item.src != LevelConfigItem::kSrcCc1) {
            continue;
        }
        LevelSlot s;
        s.level = item.id;
        s.file = item.filename;
        s.hard = item.hard;
        const auto a = item.filename.find('_');
        const auto b = item.filename.find('_', a + 1);
        s.episode = parseInt(std::string_view(item.filename).substr(0, a));
        s.slot = parseInt(std::string_view(item.filename).substr(a + 1, b - a - 1));
        s.cc1 = parseInt(std::string_view(item.filename).substr(b + 1));
        slots.push_back(s);
    }
    return slots;
}

std::map<int, std::string> showcaseLevels(const DesignTable& table,
                                          const std::vector<LevelSlot>& slots) {
    std::map<int, std::string> out;
    for (const auto& f : table.features) {
        for (const auto& s : slots) {
            if (s.episode == f.introduced && s.slot >= f.showcaseSlot && !s.hard &&
                !out.count(s.cc1)) {
                out[s.cc1] = f.name;
                break;
            }
        }
    }
    return out;
}

const std::vector<std::string>* handBlockersOf(const DesignTable& table, int level) {
    const auto it = table.tuned.find(level);
    return it != table.tuned.end() && it->second.features ? &*it->second.features : nullptr;
}

LevelPlan planLevel(const DesignTable& table, const LevelSlot& slot,
                    const std::map<int, std::string>& showcases, int variant, bool handBlockers) {
    LevelPlan p;
    p.where = slot;
    p.seed = static_cast<std::uint32_t>(table.seed) * 2654435761u +
             static_cast<std::uint32_t>(slot.cc1) +
             static_cast<std::uint32_t>(variant) * 0x9e3779b9u;
    GenRandom rng(p.seed);
    const EpisodeDesign& e = *table.episode(slot.episode);
    const auto& bands = slotBands(table, slot.episode);
    p.band = slot.hard
                 ? table.hardBand
                 : bands[static_cast<std::size_t>(std::min<int>(slot.slot, bands.size()) - 1)];

    std::set<std::string> open;
    for (const auto& f : e.features) {
        if (available(table, f, slot, showcases)) {
            open.insert(f);
        }
    }
    if (auto it = showcases.find(slot.cc1); it != showcases.end()) {
        p.showcase = it->second;
        p.band = "easy";
        const FeatureDesign* f = table.feature(p.showcase);
        p.gameMode = f->mode.empty() ? GameMode::ClassicMoves : gameModeOfName(f->mode);
        p.features = {p.showcase};
        if (p.showcase == "lucky" || p.showcase == "ordersSpecial") {
            p.features.insert(p.features.begin(), "ordersColour");
        }
    } else {
        p.gameMode = pickMode(e, open, rng);
        std::vector<std::string> pool;
        for (const auto& f : kFeatureNames) {
            // Ice is the goal of ice levels only: elsewhere it would lie there for nothing.
            if (open.count(f) && !modeFeature(f) &&
                (f != "ice" || p.gameMode == GameMode::LightUp)) {
                pool.push_back(f);
            }
        }
        rng.shuffle(pool);
        int count = rng.between(0, e.maxFeatures);
        // In the episode that introduces a feature, most levels practise it.
        auto newest = std::find_if(pool.begin(), pool.end(), [&](const std::string& f) {
            return table.feature(f)->introduced == slot.episode;
        });
        if (newest != pool.end() && rng.chance(kPractiseNewChance)) {
            std::rotate(pool.begin(), newest, newest + 1);
            count = std::max(count, 1);
        }
        if (p.band == "easy" && rng.chance(kPlainEasyChance)) {
            count = std::min(count, 1);
        }
        // Past the first stretch of the game every level brings something to play with.
        if (slot.level > kPlainLevelsUntil) {
            count = std::max(count, 1);
        }
        for (int i = 0; i < count && i < static_cast<int>(pool.size()); ++i) {
            p.features.push_back(pool[static_cast<std::size_t>(i)]);
        }
        if (p.gameMode == GameMode::LightUp && !p.uses("ice")) {
            p.features.push_back("ice");
        }
        // A chocolate fountain on an ice level keeps covering the ice faster than a person
        // clears it: ice levels take none (dropped after the draw, so that the other levels
        // draw as they did).
        if (p.gameMode == GameMode::LightUp) {
            std::erase(p.features, std::string("fountains"));
        }
        if (p.gameMode == GameMode::DropDown) {
            p.features.push_back("ingredients");
        }
        if (p.gameMode == GameMode::Order) {
            p.features.push_back("ordersColour");
            if (open.count("ordersSpecial") && rng.chance(kSpecialOrderChance)) {
                p.features.push_back("ordersSpecial");
            }
            if (open.count("lucky") && rng.chance(kSpecialOrderChance)) {
                p.features.push_back("lucky");
            }
        }
        // Blockers set by hand replace those drawn (after the draw, so that the level's board
        // and the other levels draw as they did).
        if (const auto* hand = handBlockersOf(table, slot.level); hand && handBlockers) {
            std::erase_if(p.features, isBlockerFeature);
            p.features.insert(p.features.end(), hand->begin(), hand->end());
        }
        // Keep the schedule order, so the report and the builder see features alike.
        std::sort(p.features.begin(), p.features.end(), [](const auto& a, const auto& b) {
            return std::find(kFeatureNames.begin(), kFeatureNames.end(), a) <
                   std::find(kFeatureNames.begin(), kFeatureNames.end(), b);
        });
    }

    if (auto it = table.tuned.find(slot.level); it != table.tuned.end() && it->second.band) {
        p.band = *it->second.band;  // set by hand in the table
    }

    int width = rng.between(e.minWidth, e.maxWidth);
    int height = rng.between(e.minHeight, e.maxHeight);
    std::string shape = rng.pick(e.shapes);
    if (p.uses("portals")) {
        shape = "split";
        height = std::max(height, kSplitMinHeight);
    } else if (shape == "split" && height < kSplitMinHeight) {
        shape = "rect";
    }
    if (!p.showcase.empty() && p.showcase != "portals") {
        shape = "rect";  // a plain board lets the new piece stand out
    }
    p.shape = makeShape(shape, width, height, rng);
    p.colours = p.band == "easy" || !p.showcase.empty() ? e.minColours
                                                        : rng.between(e.minColours, e.maxColours);
    if (p.gameMode == GameMode::Classic) {
        p.colours = std::max(p.colours, kTimedMinColours);
    }
    p.fixedSeed = slot.level <= kFixedSeedLevels || !p.showcase.empty() || slot.hard ||
                  rng.chance(kFixedSeedShare);
    return p;
}

namespace {

// In schedule order.
bool scheduleLess(const std::string& a, const std::string& b) {
    return std::find(kFeatureNames.begin(), kFeatureNames.end(), a) <
           std::find(kFeatureNames.begin(), kFeatureNames.end(), b);
}

}  // namespace

bool isBlockerFeature(const std::string& f) {
    return !modeFeature(f) && f != "ice" && f != "portals";
}

std::set<FeatureSet> featureCombinations(const LevelPlan& plan) {
    std::set<FeatureSet> out;
    std::vector<std::string> f = plan.features;
    std::sort(f.begin(), f.end(), scheduleLess);
    for (std::size_t i = 0; i < f.size(); ++i) {
        for (std::size_t j = i + 1; j < f.size(); ++j) {
            out.insert({f[i], f[j]});
            for (std::size_t k = j + 1; k < f.size(); ++k) {
                out.insert({f[i], f[j], f[k]});
            }
        }
    }
    return out;
}

bool combineNewFeatures(const DesignTable& table, LevelPlan& plan,
                        const std::map<int, std::string>& showcases,
                        const std::set<FeatureSet>& met) {
    const EpisodeDesign* e = table.episode(plan.where.episode);
    if (e == nullptr || !plan.showcase.empty()) {
        return false;
    }
    if (handBlockersOf(table, plan.where.level) != nullptr) {
        return false;  // its blockers are set by hand
    }
    std::vector<std::string> open;
    for (const auto& f : kFeatureNames) {
        if (std::find(e->features.begin(), e->features.end(), f) != e->features.end() &&
            isBlockerFeature(f) && available(table, f, plan.where, showcases)) {
            open.push_back(f);
        }
    }
    // Pairs first; once every pair has been met, threes.
    std::vector<FeatureSet> fresh;
    for (std::size_t i = 0; i < open.size(); ++i) {
        for (std::size_t j = i + 1; j < open.size(); ++j) {
            if (!met.count({open[i], open[j]})) {
                fresh.push_back({open[i], open[j]});
            }
        }
    }
    for (std::size_t i = 0; i < open.size() && fresh.empty(); ++i) {
        for (std::size_t j = i + 1; j < open.size(); ++j) {
            for (std::size_t k = j + 1; k < open.size(); ++k) {
                if (!met.count({open[i], open[j], open[k]})) {
                    fresh.push_back({open[i], open[j], open[k]});
                }
            }
        }
    }
    if (fresh.empty()) {
        return false;
    }
    GenRandom rng(plan.seed ^ 0x5bd1e995u);
    const FeatureSet pick = rng.pick(fresh);
    std::vector<std::string> kept;
    for (const auto& f : plan.features) {
        if (!isBlockerFeature(f) && f != "portals") {
            kept.push_back(f);  // the mode's own features stay
        }
    }
    if (plan.uses("portals")) {
        kept.push_back("portals");  // the board was split for them
    }
    kept.insert(kept.end(), pick.begin(), pick.end());
    std::sort(kept.begin(), kept.end(), scheduleLess);
    plan.features = kept;
    plan.pairing.clear();
    for (const auto& f : pick) {
        plan.pairing += (plan.pairing.empty() ? "" : " + ") + f;
    }
    return true;
}

}  // namespace bonbon::levelgen
