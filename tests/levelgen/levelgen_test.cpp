// The generated levels: the same table gives the same bytes (and the committed files), every
// level reads back and is playable, features keep to their schedule, modes to their mix.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/element_type.h"
#include "leveldata/cc1_reader.h"
#include "leveldata/meta_checks.h"
#include "leveldata/playability.h"
#include "tools/levelgen/generator.h"
#include "tools/levelgen/heuristic.h"
#include "tools/levelgen/plan.h"

namespace bonbon::levelgen {
namespace {

const std::string kDesign = std::string(BONBON_SOURCE_DATA_DIR) + "/../tools/levelgen/design.json";
const std::string kCc1Dir = std::string(BONBON_SOURCE_DATA_DIR) + "/levels/cc1/";

const DesignTable& design() {
    // Loaded on first use and shared by the tests, which copy it before changing anything. If
    // loading fails, the expectation records the error and an empty table is returned, so value()
    // is not called on a failed result.
    static const DesignTable table = [] {
        auto t = loadDesign(kDesign);
        EXPECT_TRUE(t.ok()) << (t.ok() ? "" : t.error());
        return t.ok() ? t.value() : DesignTable{};
    }();
    return table;
}

const std::vector<BuiltLevel>& levels() {
    // The whole catalogue is generated once and then shared, since most tests walk over all of it.
    // An index is not a level number: levels()[0] is level 3 and levels()[1] is level 4. Pointers
    // and iterators into this vector stay valid because nothing changes it.
    static const std::vector<BuiltLevel> all = generateLevels(design());
    return all;
}

Result<LevelMeta> readBack(const std::string& text) {
    // The false argument turns exceptions off: broken text yields a discarded value, which becomes
    // an ordinary error here.
    const auto js = nlohmann::json::parse(text, nullptr, false);
    if (js.is_discarded()) {
        return Error{"not JSON"};
    }
    LevelMeta meta;
    LevelMetaBuilderCC1 reader;
    // Uses the real reader for the cc1 files, so a level that only the generator understands would
    // fail here.
    if (auto s = reader.build(meta, js); !s) {
        return Error{s.error()};
    }
    return meta;
}

// The features a level description holds, found from its pieces, cells and mode alone.
std::set<std::string> featuresOf(const LevelMeta& m) {
    namespace T = ElementType;
    namespace C = ElementTypeCore;
    // Maps piece types to the feature names of the design table. Mulock and Key both stand for
    // "keys", and the set below holds the name once even when both are on the board. Types not
    // listed, such as ordinary pieces, belong to no feature. A new feature made of pieces needs an
    // entry here, or the comparison with the generator's own list fails.
    static const std::map<int, std::string> kByType = {
        {T::Ice, "ice"},
        {T::Choco, "chocolate"},
        {T::Licorice, "licorice"},
        {T::Lock, "locks"},
        {T::Marm, "marmalade"},
        {T::Block, "stone"},
        {T::MultiBlock, "multiLayer"},
        {T::Pepper, "pepper"},
        {T::Gift, "gifts"},
        {T::Chameleon, "chameleons"},
        {T::ChocoCreator, "fountains"},
        {T::Mulock, "keys"},
        {T::Key, "keys"},
        {C::Coconut, "coconuts"},
        {C::Fish, "fish"},
        {T::Cakebomb, "cakes"},
        {T::FlowerBlock, "flowers"},
        {T::Lucky, "lucky"},
    };
    std::set<std::string> out;
    for (const auto& g : m.grids) {
        if (!g) {
            continue;
        }
        for (const auto& e : g->elements) {
            if (auto it = kByType.find(e.type); it != kByType.end()) {
                out.insert(it->second);
            }
        }
        // Gates, ingredients, portals and orders are not recognised by a piece type but by cell
        // fields, the portal list and the order list.
        if (g->pathNext_2) {
            out.insert("gates");
        }
        if (g->isExit) {
            out.insert("ingredients");
        }
    }
    if (!m.portals.empty()) {
        out.insert("portals");
    }
    if (m.orderItem) {
        for (int item : *m.orderItem) {
            // Codes up to Color6 ask for plain colours and higher ones for something special. One
            // order list may hold both kinds, and then both features are reported.
            out.insert(item <= OrderItem::Color6 ? "ordersColour" : "ordersSpecial");
        }
    }
    return out;
}

std::string fileText(const std::string& path) {
    // Binary mode keeps line ends as they are, which the byte comparison needs. A file that cannot
    // be opened gives an empty string, so the comparison fails rather than the read.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Levelgen, SameTableGivesTheSameBytesAsTheCommittedFiles) {
    ASSERT_EQ(levels().size(), 1005u);
    // A second full run in the same process: a random state carried over from the first one would
    // show up as different text.
    const auto again = generateLevels(design());
    ASSERT_EQ(again.size(), levels().size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        // ASSERT rather than EXPECT, so a changed table reports the first differing level instead
        // of about a thousand whole files.
        ASSERT_EQ(again[i].text, levels()[i].text) << again[i].plan.where.file;
        // The committed data is what the table makes: regenerate after editing the table.
        ASSERT_EQ(fileText(kCc1Dir + levels()[i].plan.where.file + ".json"), levels()[i].text)
            << levels()[i].plan.where.file << " differs from bonbon-lab generate's output";
    }
}

TEST(Levelgen, AnotherSeedGivesOtherLevels) {
    DesignTable other = design();
    other.seed += 1;
    const auto changed = generateLevels(other, 3, 3);
    ASSERT_EQ(changed.size(), 1u);
    // Both texts are level 3: the range 3 to 3 on one side and the first entry of the catalogue on
    // the other.
    EXPECT_NE(changed[0].text, levels()[0].text);
}

// Calibration's tuning replaces the heuristic's limit and targets of that level only.
TEST(Levelgen, TunedLevelsTakeTheTablesLimitsAndTargets) {
    DesignTable tuned = design();
    LevelTuning tuning;
    tuning.moveLimit = 17;
    tuning.scoreTargets = std::vector<int>{900, 1800, 2700};
    tuned.tuned[3] = tuning;
    // Level 4 is generated along with the tuned level 3 to show that the tuning does not spill
    // over to its neighbour.
    const auto changed = generateLevels(tuned, 3, 4);
    ASSERT_EQ(changed.size(), 2u);
    const LevelMeta m = readBack(changed[0].text).value();
    EXPECT_EQ(m.moveLimit, 17);
    EXPECT_EQ(m.scoreTargets, (std::vector<int>{900, 1800, 2700}));
    EXPECT_TRUE(changed[0].stats.tuned);
    // Tuning the numbers must not change the random draws behind the layout, so the board's cells
    // stay the same.
    EXPECT_EQ(changed[0].plan.shape.cells, levels()[0].plan.shape.cells);
    EXPECT_EQ(changed[1].text, levels()[1].text);
}

// A goal scale makes the level's goal smaller and leaves the rest of its layout as it was.
TEST(Levelgen, GoalScaleShrinksTheGoalOnly) {
    auto firstOfMode = [](int mode) {
        for (const auto& l : levels()) {
            // Levels already tuned in the table are passed over: the test assigns a whole new
            // tuning, which would drop the existing one and change more than the goal. 0 means
            // that no level fits, and the assertion below catches it.
            if (l.plan.gameMode == mode && !l.stats.tuned) {
                return l.plan.where.level;
            }
        }
        return 0;
    };
    for (const int mode : {GameMode::Order, GameMode::DropDown, GameMode::LightUp}) {
        const int level = firstOfMode(mode);
        ASSERT_GT(level, 0) << "mode " << mode;
        SCOPED_TRACE("level " + std::to_string(level));
        DesignTable scaled = design();
        LevelTuning half;
        half.goalScale = 0.5;
        scaled.tuned[level] = half;
        const BuiltLevel before = generateLevels(design(), level, level).at(0);
        const BuiltLevel after = generateLevels(scaled, level, level).at(0);
        // The board is the same before and after, so a smaller goal cannot come from a smaller
        // board.
        EXPECT_EQ(after.plan.shape.cells, before.plan.shape.cells);
        if (mode == GameMode::Order) {
            EXPECT_LT(after.stats.orderPieces, before.stats.orderPieces);
            // Half the goal with a margin of two: 40 pieces before must leave at least 40 / 2 - 2
            // = 18 and fewer than 40.
            EXPECT_GE(after.stats.orderPieces, before.stats.orderPieces / 2 - 2);
        } else if (mode == GameMode::DropDown) {
            EXPECT_LT(after.stats.ingredients, before.stats.ingredients);
            // However small the scale, one ingredient has to remain, or the level would have no
            // goal.
            EXPECT_GE(after.stats.ingredients, 1);
        } else {
            EXPECT_LT(after.stats.iceHits, before.stats.iceHits);
        }
    }
}

// Blockers set by hand take the place of those the plan drew; the board's cells, the mode and
// its goal pieces stay, and so does every other level.
TEST(Levelgen, BlockersSetByHandReplaceTheDrawnOnes) {
    // Picks a level on which the exchange can be seen: it has chocolate to lose and no stone yet.
    // Ice levels are used because their goal feature must survive the exchange. Showcase and tuned
    // levels are left out, as they have further settings of their own.
    const auto it = std::find_if(levels().begin(), levels().end(), [](const BuiltLevel& l) {
        return l.plan.gameMode == GameMode::LightUp && l.plan.showcase.empty() && !l.stats.tuned &&
               l.plan.uses("chocolate") && !l.plan.uses("stone");
    });
    ASSERT_NE(it, levels().end());
    const int level = it->plan.where.level;
    SCOPED_TRACE("level " + std::to_string(level));
    DesignTable changed = design();
    LevelTuning tuning;
    tuning.features = std::vector<std::string>{"stone"};
    changed.tuned[level] = tuning;
    // The next level is generated too, for the comparison at the end, which takes the entry after
    // this one in the catalogue.
    const auto after = generateLevels(changed, level, level + 1);
    ASSERT_EQ(after.size(), 2u);
    // Chocolate is gone and stone has come in, while ice stays although the list did not name it,
    // because the mode needs it.
    EXPECT_EQ(after[0].plan.features, (std::vector<std::string>{"ice", "stone"}));
    // The plan alone could promise stone that never reached the board, so the finished level is
    // read back and searched as well.
    EXPECT_EQ(featuresOf(readBack(after[0].text).value()), (std::set<std::string>{"ice", "stone"}));
    EXPECT_EQ(after[0].plan.shape.cells, it->plan.shape.cells);
    EXPECT_EQ(after[0].plan.gameMode, GameMode::LightUp);
    EXPECT_EQ(after[1].text, std::next(it)->text);
}

// Setting a level's blockers by hand to the ones it has gives the same level, also for a
// level the generator drew again because its first draw found no room for its features.
TEST(Levelgen, BlockersSetByHandKeepTheLevelsDraw) {
    const auto showcases = showcaseLevels(design(), catalogueSlots());
    // Repeats the first attempt (the final 0) for each candidate and looks for one that placed no
    // features, although the finished level beyond 150 must have some. That level came from a
    // later attempt, which is the case to cover. Pairing levels are left out of the search.
    const auto redrawn = std::find_if(levels().begin(), levels().end(), [&](const BuiltLevel& l) {
        return l.plan.where.level > 150 && l.plan.pairing.empty() &&
               buildLevel(design(), planLevel(design(), l.plan.where, showcases, 0)).placed.empty();
    });
    ASSERT_NE(redrawn, levels().end());
    // One level from the middle of the catalogue and the redrawn one go through the same check.
    for (const BuiltLevel* l : {&levels()[200], &*redrawn}) {
        const int level = l->plan.where.level;
        SCOPED_TRACE("level " + std::to_string(level));
        DesignTable same = design();
        LevelTuning& tuning = same.tuned[level];
        // Makes the list present but empty before it is filled. An unset list would leave the
        // blockers to the plan, and the test would prove nothing.
        tuning.features.emplace();
        // Copies only the blockers: a goal feature such as ice comes from the mode, and the
        // table's parser refuses it in a list set by hand.
        std::copy_if(l->plan.features.begin(), l->plan.features.end(),
                     std::back_inserter(*tuning.features), isBlockerFeature);
        EXPECT_EQ(generateLevels(same, level, level).at(0).text, l->text);
    }
}

TEST(Levelgen, EveryLevelReadsBackAndIsPlayable) {
    for (const auto& l : levels()) {
        const auto meta = readBack(l.text);
        ASSERT_TRUE(meta.ok()) << l.plan.where.file << ": " << meta.error();
        const LevelMeta& m = meta.value();
        EXPECT_TRUE(findPlayabilityProblems(m).empty()) << l.plan.where.file;
        EXPECT_LE(m.width, kMaxBoardWidth);
        EXPECT_LE(m.height, kMaxBoardHeight);
        // No trimming: the board is the planned one.
        EXPECT_EQ(m.width, l.plan.shape.width) << l.plan.where.file;
        EXPECT_EQ(m.height, l.plan.shape.height) << l.plan.where.file;
        EXPECT_EQ(m.gameMode, l.plan.gameMode);
        EXPECT_EQ(m.isHard, l.plan.where.hard);
        if (m.gameMode == GameMode::Classic) {
            // A timed level has no move limit, and 0 stands for that.
            EXPECT_EQ(m.moveLimit, 0);
            // The clock runs out at any pace: the time pieces give back a bounded share.
            EXPECT_GE(m.timeBonusMax, 0) << l.plan.where.file;
            // The bonus may exceed the exact share by at most one second. With 60 seconds and a
            // share of 0.25, for example, up to 60 * 0.25 + 1 = 16 would pass.
            EXPECT_LE(m.timeBonusMax, m.timeLimit * design().heuristic.timeBonusShare + 1)
                << l.plan.where.file;
        } else {
            EXPECT_GE(m.moveLimit, kMinCalibratedMoves);
        }
        if (m.orderItem) {
            for (int item : *m.orderItem) {
                // Colour codes count from 1, so they compare directly with the number of colours:
                // with four colours in play, an order for colour 5 could not be filled. Higher
                // codes are not colours and have no such limit.
                if (item <= OrderItem::Color6) {
                    EXPECT_LE(item, m.colorNum) << l.plan.where.file << ": colour not in play";
                }
            }
        }
        if (m.gameMode == GameMode::DropDown) {
            EXPECT_FALSE(m.ingredientsCount.empty());
            // Both are needed for an ingredient level: ingredients to collect, and leave for at
            // least one to be on the board.
            EXPECT_GT(m.ingredientMax, 0);
        }
        if (m.pepperMax > 0) {
            // A fuse a person can reach across the board in, at most two on the board.
            EXPECT_GE(m.pepperInitTurns, 10) << l.plan.where.file;
            EXPECT_LE(m.pepperMax, 2) << l.plan.where.file;
        }
        // Every cell starts with a piece: none waits empty for the first refill.
        for (const auto& g : m.grids) {
            if (g) {
                EXPECT_FALSE(g->elements.empty()) << l.plan.where.file;
            }
        }
    }
}

TEST(Levelgen, FeaturesKeepToTheirScheduleAndAreFirstMetOnEasyLevels) {
    std::map<std::string, const BuiltLevel*> first;
    for (const auto& l : levels()) {
        const auto found = featuresOf(readBack(l.text).value());
        const std::set<std::string> placed(l.placed.begin(), l.placed.end());
        // Two independent sources must agree: what is found on the finished board and what the
        // generator says it placed. This catches features that were planned but lost, and ones
        // that slipped in unannounced.
        EXPECT_EQ(found, placed) << l.plan.where.file;
        for (const auto& f : found) {
            const FeatureDesign* d = design().feature(f);
            ASSERT_NE(d, nullptr) << f;
            EXPECT_GE(l.plan.where.episode, d->introduced)
                << f << " in " << l.plan.where.file << " before episode " << d->introduced;
            // emplace leaves an existing entry alone, and the levels come in ascending order, so
            // the map keeps the first level on which each feature appears.
            first.emplace(f, &l);
        }
    }
    for (const auto& f : design().features) {
        ASSERT_TRUE(first.count(f.name)) << f.name << " is never used";
        const BuiltLevel& l = *first.at(f.name);
        // The loop above only forbids a feature that comes too early. This also requires it to
        // appear in the very episode the table names, not some episodes later.
        EXPECT_EQ(l.plan.where.episode, f.introduced) << f.name;
        EXPECT_EQ(l.plan.band, "easy") << f.name << " first met on " << l.plan.where.file;
        EXPECT_FALSE(l.plan.where.hard) << f.name;
        // Colour orders are the one feature that need not be introduced by a showcase level of its
        // own.
        if (f.name != "ordersColour") {
            EXPECT_EQ(l.plan.showcase, f.name) << f.name << " first met on " << l.plan.where.file;
        }
    }
}

TEST(Levelgen, AllModesTimedLevelsRareShapesVaried) {
    std::map<int, int> modes;
    std::set<std::string> shapes;
    int asymmetric = 0;
    int manySpawnerRows = 0;
    for (const auto& l : levels()) {
        ++modes[l.plan.gameMode];
        shapes.insert(l.plan.shape.name);
        asymmetric += l.plan.shape.symmetric ? 0 : 1;
        manySpawnerRows += l.stats.spawnerRows > 1 ? 1 : 0;
    }
    // Five different modes are required here, and the loop requires each of 0 to 4. The size has
    // to be checked first, because modes[m] would add a missing entry.
    ASSERT_EQ(modes.size(), 5u);
    for (int m = 0; m < 5; ++m) {
        EXPECT_GT(modes[m], 0) << m;
    }
    // Fewer than one level in twenty: 1005 / 20 is 50 in whole numbers, so at most 49 timed
    // levels.
    EXPECT_LT(modes[GameMode::Classic], static_cast<int>(levels().size()) / 20);
    // One of the known shapes may go unused.
    EXPECT_GE(shapes.size(), kShapeNames.size() - 1);
    EXPECT_GT(asymmetric, 50);
    EXPECT_GT(manySpawnerRows, 100);
    // The first episode is score levels only, the gentle start.
    for (const auto& l : levels()) {
        if (l.plan.where.episode == 1) {
            EXPECT_EQ(l.plan.gameMode, GameMode::ClassicMoves);
            EXPECT_TRUE(l.placed.empty());
        }
    }
}

// No board and its pieces twice, no neighbours of one shape and size, a feature on every level
// after the first stretch, ice only where the goal counts it (and no fountain over it), and a
// pairing of features never met before every 50 levels from level 300 (three features once every
// pair has been met).
TEST(Levelgen, EveryLevelIsNewToThePlayer) {
    std::set<std::string> boards;
    std::set<FeatureSet> met;
    std::vector<int> pairings;
    const BuiltLevel* previous = nullptr;
    for (const auto& l : levels()) {
        const int n = l.plan.where.level;
        // Compares the text from the tileMap key to the end, so differences in the fields written
        // before it, such as a limit, cannot hide a repeated board. insert reports false when the
        // same text is already in the set.
        EXPECT_TRUE(boards.insert(l.text.substr(l.text.find("\"tileMap\""))).second)
            << "level " << n << " repeats an earlier board";
        // Only levels with consecutive numbers count as neighbours. Where the catalogue leaves a
        // number out, as at level 8, the two generated levels around it may look alike.
        if (previous != nullptr && previous->plan.where.level + 1 == n) {
            const BoardShape& a = previous->plan.shape;
            const BoardShape& b = l.plan.shape;
            EXPECT_FALSE(a.name == b.name && a.width == b.width && a.height == b.height)
                << "levels " << n - 1 << " and " << n << ": " << b.name;
        }
        previous = &l;
        if (n > 150) {
            EXPECT_FALSE(l.placed.empty()) << "level " << n << " has no feature";
        }
        const bool ice = std::find(l.placed.begin(), l.placed.end(), "ice") != l.placed.end();
        // Holds both ways: ice on every ice level, and on no other.
        EXPECT_EQ(ice, l.plan.gameMode == GameMode::LightUp) << "level " << n;
        // A fountain would keep covering an ice level's goal faster than a person clears it.
        if (ice) {
            EXPECT_FALSE(std::find(l.placed.begin(), l.placed.end(), "fountains") != l.placed.end())
                << "level " << n;
        }
        if (!l.plan.pairing.empty()) {
            pairings.push_back(n);
            const auto combined = featureCombinations(l.plan);
            // One new combination is enough. This must run before the level's own combinations are
            // added to met below, or none of them would ever count as new.
            EXPECT_TRUE(std::any_of(combined.begin(), combined.end(),
                                    [&](const auto& p) { return !met.count(p); }))
                << "level " << n << ": " << l.plan.pairing;
        }
        const auto combined = featureCombinations(l.plan);
        met.insert(combined.begin(), combined.end());
    }
    ASSERT_EQ(pairings.size(), 15u);  // levels 300, 350, ..., 1000
    for (std::size_t i = 0; i < pairings.size(); ++i) {
        // The i-th pairing must fall into the i-th stretch of 50 levels: the first into 300 to
        // 349, the last (i = 14) into 1000 to 1049. It need not lie on the round number itself.
        const int milestone = 300 + 50 * static_cast<int>(i);
        EXPECT_GE(pairings[i], milestone);
        EXPECT_LT(pairings[i], milestone + 50);
    }
}

TEST(Levelgen, CatalogueHardLevelsTakeTheHardBand) {
    int hard = 0;
    for (const auto& l : levels()) {
        if (l.plan.where.hard) {
            ++hard;
            EXPECT_EQ(l.plan.band, design().hardBand);
        }
    }
    EXPECT_GT(hard, 150);
}

// An ingredient is emitted only where it can fall to an exit: straight down its column, or
// through the portal at the bottom of its part. One stuck where no exit is made its level
// unwinnable.
TEST(Levelgen, IngredientsEnterOnlyWhereTheyCanReachAnExit) {
    int levelsChecked = 0;
    for (const auto& l : levels()) {
        if (l.plan.gameMode != GameMode::DropDown) {
            continue;
        }
        const LevelMeta m = readBack(l.text).value();
        // Follows a piece from a cell down to where it comes to rest. Rows count upwards from 0 at
        // the bottom, so falling lowers r, and a missing cell ends the fall. At rest the piece is
        // on an exit, or enters a portal there, or is stuck.
        auto reachesExit = [&](int c, int r) {
            // Bounds the walk, as portals leading back to each other would otherwise keep it going
            // for ever. With two portals there are at most three falls, enough to use each of them
            // once.
            for (std::size_t hop = 0; hop <= m.portals.size(); ++hop) {
                while (m.grid(c, r - 1) != nullptr) {
                    --r;
                }
                if (m.grid(c, r)->isExit) {
                    return true;
                }
                const auto p = std::find_if(m.portals.begin(), m.portals.end(), [&](const auto& p) {
                    // Only a portal at the very cell where the fall ends counts; one passed higher
                    // up in the column is not considered.
                    return p.entrance == Vector2Int{c, r};
                });
                if (p == m.portals.end()) {
                    return false;
                }
                c = p->exit.x;
                r = p->exit.y;
            }
            return false;
        };
        int emitters = 0;
        for (const auto& g : m.grids) {
            if (!g || !g->isCannon) {
                continue;
            }
            const auto& out = g->cannonOutput;
            // A spawner with an unset or empty output list may emit ingredients too, so it has to
            // reach an exit like one that names them.
            const bool emits = !out || out->empty() ||
                               std::find(out->begin(), out->end(), ElementType::Drop) != out->end();
            if (emits) {
                ++emitters;
                EXPECT_TRUE(reachesExit(g->col, g->row))
                    << l.plan.where.file << ": spawner " << g->col << "," << g->row;
            }
        }
        // Without this, a level with no ingredient spawner at all would pass the check above
        // unnoticed.
        EXPECT_GT(emitters, 0) << l.plan.where.file;
        ++levelsChecked;
    }
    // Guards against the loop skipping nearly everything, which would let the test pass without
    // checking much.
    EXPECT_GT(levelsChecked, 100);
}

TEST(Levelgen, ScoreTargetsAscend) {
    for (const auto& l : levels()) {
        const auto& t = l.stats.scoreTargets;
        ASSERT_EQ(t.size(), 3u);
        // Strictly ascending: two equal targets would award two stars for the same score.
        EXPECT_LT(t[0], t[1]);
        EXPECT_LT(t[1], t[2]);
        EXPECT_GT(t[0], 0);
    }
}

// A design table that breaks the schedule is refused with a line naming the fault.
TEST(LevelgenDesign, RefusesTablesThatBreakTheSchedule) {
    const auto js = nlohmann::json::parse(fileText(kDesign));
    struct Case {
        const char* what;
        // A plain function pointer, so the edits must be lambdas that capture nothing. Each one
        // makes a single change to a copy of the real table.
        void (*edit)(nlohmann::json&);
        const char* message;
    };
    // Every edit breaks one rule, and the expected text is only the part of the message that names
    // the fault, so the wording around it may change.
    const Case cases[] = {
        {"feature before its episode",
         [](nlohmann::json& j) { j["episodes"][0]["features"] = {"chocolate"}; },
         "feature \"chocolate\" is introduced only in episode 3"},
        {"mode before its feature",
         [](nlohmann::json& j) { j["episodes"][0]["modes"]["DropDown"] = 1; },
         "mode DropDown before its feature \"ingredients\""},
        {"goal scale out of range",
         [](nlohmann::json& j) {
             // 3.5 lies above the upper bound. The range excludes 0 but includes 3.
             j["levels"]["40"] = {{"goalScale", 3.5}};
         },
         "levels \"40\": goalScale 3.5 must lie in (0, 3]"},
        {"board too large",
         [](nlohmann::json& j) {
             // A height of 13 is one above the largest board, 9 x 12.
             j["episodes"][1]["height"] = {7, 13};
         },
         "board sizes must lie within"},
        {"gap in the episodes",
         [](nlohmann::json& j) {
             // The first entry ends with episode 1, so starting the second at 3 leaves episode 2
             // without a design.
             j["episodes"][1]["episodes"] = {3, 3};
         },
         "episodes must follow on from 2"},
        {"episodes stop short", [](nlohmann::json& j) { j["episodes"].back()["episodes"][1] = 60; },
         "episodes end at 60, the catalogue's levels run to episode"},
        {"unknown shape", [](nlohmann::json& j) { j["episodes"][0]["shapes"] = {"star"}; },
         "unknown shape \"star\""},
        {"missing key", [](nlohmann::json& j) { j.erase("seed"); }, "design table:"},
        {"tuned targets not ascending",
         [](nlohmann::json& j) {
             j["levels"]["3"] = {{"scoreTargets", {300, 200, 100}}};
         },
         "levels \"3\": needs positive limits and three ascending score targets"},
        {"negative star gap", [](nlohmann::json& j) { j["heuristic"]["starGap"] = -0.1; },
         "starGap and timeBonusShare must not be negative"},
        {"pace of no time",
         [](nlohmann::json& j) {
             j["calibration"]["paces"] = {2, 0};
         },
         "thinkSeconds and paces must be positive seconds"},
        {"ice set by hand as a blocker",
         [](nlohmann::json& j) {
             // Licorice is a proper blocker, so the message has to pick out ice, the second name
             // in the list.
             j["levels"]["40"] = {{"features", {"licorice", "ice"}}};
         },
         "levels \"40\": \"ice\" is not a blocker feature the generator knows"},
        {"blocker set by hand before its episode",
         [](nlohmann::json& j) {
             j["levels"]["40"] = {{"features", {"pepper"}}};
         },
         "levels \"40\": feature \"pepper\" is introduced only in episode 10"},
        {"tuned level not a number",
         [](nlohmann::json& j) {
             // The whole key has to be a number. Reading only its leading digits would quietly
             // tune level 3.
             j["levels"]["3a"] = {{"moveLimit", 20}};
         },
         "a key of \"levels\" is not a level number"},
    };
    // The unedited table must be accepted first; otherwise a refusal below could have another
    // cause than the edit.
    ASSERT_TRUE(parseDesign(js).ok());
    for (const auto& c : cases) {
        // A fresh copy for each case, so the faults do not pile up and hide one another.
        auto edited = js;
        c.edit(edited);
        const auto t = parseDesign(edited);
        ASSERT_FALSE(t.ok()) << c.what;
        EXPECT_NE(t.error().find(c.message), std::string::npos) << c.what << ": " << t.error();
    }
}

TEST(LevelgenShapes, EveryShapeKeepsItsOuterRowsAndColumns) {
    for (const auto& name : kShapeNames) {
        for (int w = 7; w <= 9; ++w) {
            for (int h = 7; h <= 12; ++h) {
                // The seed follows from the size (9 x 12 gives 912), so each size has its own draw
                // and a failure can be repeated.
                GenRandom rng(static_cast<std::uint32_t>(w * 100 + h));
                const BoardShape s = makeShape(name, w, h, rng);
                bool top = false, bottom = false, left = false, right = false;
                for (int c = 0; c < w; ++c) {
                    // Each of the four outer lines needs only one cell. If one were empty, the
                    // board would really be smaller than the planned size.
                    top = top || s.has(c, h - 1);
                    bottom = bottom || s.has(c, 0);
                }
                for (int r = 0; r < h; ++r) {
                    left = left || s.has(0, r);
                    right = right || s.has(w - 1, r);
                }
                EXPECT_TRUE(top && bottom && left && right) << name << " " << w << "x" << h;
                // At least half of the rectangle must be cells. Doubling the count avoids
                // rounding: a 7 x 7 board has 49 places and needs 25 cells, since 24 * 2 = 48
                // falls short.
                EXPECT_GE(s.cellCount() * 2, w * h) << name;
            }
        }
    }
}

}  // namespace
}  // namespace bonbon::levelgen

namespace bonbon::levelgen {
namespace {

// The heuristic: more goal, more moves; harder band, fewer; a hard level keeps its band's
// moves less the ones the game gives back.
TEST(LevelgenHeuristic, MovesFollowTheGoalTheBandAndTheHardMark) {
    const BuiltLevel* iceLevel = nullptr;
    for (const auto& l : levels()) {
        // The starting point must be neither hard nor in another band, because the test changes
        // exactly these two things and compares the outcome with it.
        if (l.plan.gameMode == GameMode::LightUp && !l.plan.where.hard && l.plan.band == "medium") {
            iceLevel = &l;
            break;
        }
    }
    ASSERT_NE(iceLevel, nullptr);
    // Works on copies of the plan and of the level's figures, so every call starts from the same
    // state and differs only in what it is given. No board is built: the heuristic computes the
    // limit from the plan and the figures alone.
    auto moves = [&](LevelPlan plan, int iceHits) {
        LevelStats stats = iceLevel->stats;
        stats.iceHits = iceHits;
        applyHeuristic(design(), plan, stats);
        return stats.moveLimit;
    };
    const LevelPlan plan = iceLevel->plan;
    EXPECT_LT(moves(plan, 20), moves(plan, 40));
    LevelPlan tough = plan;
    tough.band = "tough";
    EXPECT_LT(moves(tough, 30), moves(plan, 30));
    // Built from the tough plan rather than the medium one, so that the hard mark is the only
    // difference and the gap in moves is exactly hardExtraMoves.
    LevelPlan hard = tough;
    hard.where.hard = true;
    EXPECT_EQ(moves(hard, 30), moves(tough, 30) - design().heuristic.hardExtraMoves);

    // The same plan turned into a score level, where the number of colours acts on the first
    // target. Both runs start from equal figures, so only the added colour can account for the
    // difference.
    LevelPlan score = plan;
    score.gameMode = GameMode::ClassicMoves;
    LevelStats few = iceLevel->stats;
    applyHeuristic(design(), score, few);
    LevelPlan moreColours = score;
    moreColours.colours = score.colours + 1;
    LevelStats more = iceLevel->stats;
    applyHeuristic(design(), moreColours, more);
    // More colours, fewer matches and cascades: a lower first target.
    EXPECT_LT(more.scoreTargets[0], few.scoreTargets[0]);
}

}  // namespace
}  // namespace bonbon::levelgen
