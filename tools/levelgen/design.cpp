/*
 * Turns the design table's JSON text into a checked `DesignTable` joined with the stored
 * calibration results. `loadDesign` reads the file and hands the parsed JSON to `parseDesign`,
 * which copies it field by field with `readTable` and then has `checkTable` test the values
 * against each other and against the catalogue's levels. After that the results file beside the
 * design is loaded into the table. Failures come back as `Error` values: exceptions thrown by the
 * JSON getters and number parsing are caught in `parseDesign`. `setCalibrationStatus` works apart
 * from this path and edits the file's text directly.
 */
#include "tools/levelgen/design.h"

#include <fmt/format.h>

#include <algorithm>
#include <regex>
#include <set>
#include <stdexcept>

#include "base/text_file.h"
#include "tools/levelgen/plan.h"

namespace bonbon::levelgen {

// Index = `GameMode` code.
const std::vector<std::string> kModeNames = {"ClassicMoves", "LightUp", "DropDown", "Classic",
                                             "Order"};

// The names `checkTable` accepts in the table's "features" list; an entry whose name is not here
// makes the whole table fail to load.
const std::vector<std::string> kFeatureNames = {
    "ice",        "chocolate",   "licorice",     "locks",        "marmalade", "stone",
    "multiLayer", "ingredients", "ordersColour", "portals",      "pepper",    "gifts",
    "chameleons", "fountains",   "gates",        "keys",         "coconuts",  "fish",
    "cakes",      "flowers",     "lucky",        "ordersSpecial"};

// The names an episode block may list under "shapes"; `checkTable` refuses others.
const std::vector<std::string> kShapeNames = {"rect",    "diamond", "hourglass", "cross", "ring",
                                              "pillars", "stairs",  "tee",       "arch",  "notch",
                                              "islands", "split",   "scatter",   "zigzag"};

// The position in `kModeNames` is the mode's code, so reordering that list changes the result:
// "DropDown" gives 2, "Order" gives 4. An unknown name gives -1, which `checkTable` uses as its
// test for a valid mode.
int gameModeOfName(const std::string& name) {
    auto it = std::find(kModeNames.begin(), kModeNames.end(), name);
    return it == kModeNames.end() ? -1 : static_cast<int>(it - kModeNames.begin());
}

// Returns the first block whose inclusive range holds `e`, or null. In a checked table the ranges
// follow on without overlap, so at most one block can match. The pointer refers into `episodes`
// and lasts only while that vector is unchanged.
const EpisodeDesign* DesignTable::episode(int e) const {
    for (const auto& d : episodes) {
        if (e >= d.first && e <= d.last) {
            return &d;
        }
    }
    return nullptr;
}

// A linear search by exact name, null when there is none. `checkTable` refuses duplicate names, so
// the first match is the only one in a checked table. The pointer goes stale when `features` is
// changed.
const FeatureDesign* DesignTable::feature(const std::string& name) const {
    for (const auto& f : features) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

namespace {

using nlohmann::json;

bool known(const std::vector<std::string>& names, const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
}

// The feature a mode needs before it can be played.
std::string featureOfMode(const std::string& mode) {
    if (mode == "LightUp") {
        return "ice";
    }
    if (mode == "DropDown") {
        return "ingredients";
    }
    if (mode == "Order") {
        return "ordersColour";
    }
    // The other modes need no feature; callers test for the empty string before looking the name
    // up.
    return {};
}

// The most a level's goal may be scaled up (a hard level the bot wins in the fewest moves).
constexpr double kMaxGoalScale = 3.0;

// Stops at the first broken rule and names it. The order matters: feature names are proved known
// and unique before the episode checks look them up, and the episode ranges are proved gapless
// before the last loop asks which block introduces a feature.
Status checkTable(const DesignTable& t) {
    for (const auto& [name, band] : t.bands) {
        // Equal ends are allowed, so a band may be a single rate such as 0.5 to 0.5.
        if (band.low < 0 || band.high > 1 || band.low > band.high) {
            return Error{fmt::format("band \"{}\" is not a range within 0 to 1", name)};
        }
    }
    auto bandKnown = [&](const std::string& b) { return t.bands.count(b) > 0; };
    if (!bandKnown(t.hardBand)) {
        return Error{fmt::format("hardBand \"{}\" is not a band", t.hardBand)};
    }
    if (t.calibration.runs < 1 || t.calibration.maxRounds < 1 || t.calibration.checkEvery < 1 ||
        t.calibration.searchEvery < 1) {
        return Error{"calibration needs runs, maxRounds, checkEvery and searchEvery of 1 or more"};
    }
    // Written as a negated "greater than" so that a NaN would be refused along with zero and
    // negative values.
    if (!(t.calibration.thinkSeconds > 0) ||
        std::any_of(t.calibration.paces.begin(), t.calibration.paces.end(),
                    [](double p) { return !(p > 0); })) {
        return Error{"calibration thinkSeconds and paces must be positive seconds"};
    }
    if (t.heuristic.starGap < 0 || t.heuristic.timeBonusShare < 0) {
        return Error{"heuristic starGap and timeBonusShare must not be negative"};
    }
    if (t.slotBands10.size() != 10 || t.slotBands15.size() != 15) {
        return Error{"slotBands needs 10 entries under \"10\" and 15 under \"15\""};
    }
    // A band name leads to three maps: the win rates, the heuristic's moves and its score share. A
    // slot's band must be in all of them, so that a later lookup by that name finds an entry.
    for (const auto* list : {&t.slotBands10, &t.slotBands15}) {
        for (const auto& b : *list) {
            if (!bandKnown(b) || !t.heuristic.bandMoves.count(b) ||
                !t.heuristic.bandScoreShare.count(b)) {
                return Error{fmt::format("slot band \"{}\" has no band or no heuristic entry", b)};
            }
        }
    }
    // The hard band need not occur among the slot bands, so the loop above may not have covered
    // it.
    if (!t.heuristic.bandMoves.count(t.hardBand) || !t.heuristic.bandScoreShare.count(t.hardBand)) {
        return Error{fmt::format("hardBand \"{}\" has no heuristic entry", t.hardBand)};
    }
    std::set<std::string> seen;
    for (const auto& f : t.features) {
        if (!known(kFeatureNames, f.name)) {
            return Error{fmt::format("feature \"{}\" is not one the generator knows", f.name)};
        }
        // `insert` reports false when the name is already in the set, which marks the second
        // listing.
        if (!seen.insert(f.name).second) {
            return Error{fmt::format("feature \"{}\" is listed twice", f.name)};
        }
        if (!f.mode.empty() && gameModeOfName(f.mode) < 0) {
            return Error{fmt::format("feature \"{}\": unknown mode \"{}\"", f.name, f.mode)};
        }
    }
    for (const auto& [level, tuning] : t.tuned) {
        // The limits are optional: an absent one is not bad, while one that is present must be
        // above zero.
        const bool badMoves = tuning.moveLimit && *tuning.moveLimit <= 0;
        const bool badTime = tuning.timeLimit && *tuning.timeLimit <= 0;
        bool badTargets = false;
        if (const auto& st = tuning.scoreTargets) {
            // The size is tested first, so the elements are read only when there are exactly
            // three. They must rise strictly from above zero: 1000, 1000, 2000 is refused because
            // the first two are equal.
            badTargets =
                st->size() != 3 || (*st)[0] <= 0 || (*st)[0] >= (*st)[1] || (*st)[1] >= (*st)[2];
        }
        // The upper end is included and the lower is not: 3.0 passes, 0 and 3.1 fail.
        if (!(tuning.goalScale > 0.0 && tuning.goalScale <= kMaxGoalScale)) {
            return Error{fmt::format("levels \"{}\": goalScale {} must lie in (0, {}]", level,
                                     tuning.goalScale, kMaxGoalScale)};
        }
        if (tuning.band && !bandKnown(*tuning.band)) {
            return Error{
                fmt::format("levels \"{}\": band \"{}\" is not a band", level, *tuning.band)};
        }
        if (level < 1 || badMoves || badTime || badTargets) {
            return Error{
                fmt::format("levels \"{}\": needs positive limits and three ascending "
                            "score targets",
                            level)};
        }
    }
    // The next episode number a block must start with. After a block 1-10 it is 11, so a following
    // block 12-20 leaves a gap and is refused, as is 10-20 for overlapping. Blocks must therefore
    // be listed in ascending order.
    int expected = 1;
    for (const auto& e : t.episodes) {
        const std::string where = fmt::format("episodes {}-{}", e.first, e.last);
        if (e.first != expected || e.last < e.first) {
            return Error{fmt::format("{}: episodes must follow on from {}", where, expected)};
        }
        expected = e.last + 1;
        if (e.minWidth < 3 || e.maxWidth > 9 || e.minWidth > e.maxWidth || e.minHeight < 3 ||
            e.maxHeight > 12 || e.minHeight > e.maxHeight) {
            return Error{fmt::format("{}: board sizes must lie within 3 x 3 and 9 x 12", where)};
        }
        if (e.minColours < 3 || e.maxColours > 6 || e.minColours > e.maxColours) {
            return Error{fmt::format("{}: colours must lie within 3 to 6", where)};
        }
        if (e.modes.empty() || e.shapes.empty()) {
            return Error{fmt::format("{}: needs modes and shapes", where)};
        }
        for (const auto& [mode, weight] : e.modes) {
            if (gameModeOfName(mode) < 0 || weight < 0) {
                return Error{
                    fmt::format("{}: unknown mode \"{}\" or negative weight", where, mode)};
            }
            const std::string need = featureOfMode(mode);
            const FeatureDesign* f = need.empty() ? nullptr : t.feature(need);
            // A mode of weight 0 may be listed before its feature exists. With a positive weight
            // the feature must be listed and introduced no later than the block's first episode.
            if (!need.empty() && weight > 0 && (f == nullptr || f->introduced > e.first)) {
                return Error{fmt::format("{}: mode {} before its feature \"{}\" is introduced",
                                         where, mode, need)};
            }
        }
        for (const auto& s : e.shapes) {
            if (!known(kShapeNames, s)) {
                return Error{fmt::format("{}: unknown shape \"{}\"", where, s)};
            }
        }
        for (const auto& n : e.features) {
            const FeatureDesign* f = t.feature(n);
            if (f == nullptr) {
                return Error{fmt::format("{}: feature \"{}\" is not in \"features\"", where, n)};
            }
            // The block's feature list is shared by its whole range, so the first episode decides:
            // a feature introduced in episode 12 is refused for a block 11-15, even though 12 lies
            // inside it.
            if (f->introduced > e.first) {
                return Error{fmt::format("{}: feature \"{}\" is introduced only in episode {}",
                                         where, n, f->introduced)};
            }
        }
    }
    // Gathers from the catalogue the highest episode and the episode of each level; the checks
    // below need both.
    int lastEpisode = 0;
    std::map<int, int> episodeOfLevel;
    for (const auto& slot : catalogueSlots()) {
        lastEpisode = std::max(lastEpisode, slot.episode);
        episodeOfLevel[slot.level] = slot.episode;
    }
    for (const auto& [level, tuning] : t.tuned) {
        // Absent means no override. A list that is present but empty passes this test and simply
        // has no names to check.
        if (!tuning.features) {
            continue;
        }
        const auto at = episodeOfLevel.find(level);
        if (at == episodeOfLevel.end()) {
            return Error{
                fmt::format("levels \"{}\": features for a level that is not generated", level)};
        }
        for (const auto& n : *tuning.features) {
            const FeatureDesign* f = t.feature(n);
            if (f == nullptr || !isBlockerFeature(n)) {
                return Error{
                    fmt::format("levels \"{}\": \"{}\" is not a blocker feature the "
                                "generator knows",
                                level, n)};
            }
            // Here the level's own episode counts, not the start of its block. In a block 11-15, a
            // level of episode 13 may be given a feature introduced in 12, which the block's own
            // list could not name.
            if (f->introduced > at->second) {
                return Error{
                    fmt::format("levels \"{}\": feature \"{}\" is introduced only in "
                                "episode {}",
                                level, n, f->introduced)};
            }
        }
    }
    // `expected` is one past the last block's end. With blocks ending at 40 it is 41, so a
    // catalogue reaching episode 41 fails while one ending at 40 passes. Without any blocks it is
    // still 1.
    if (expected <= lastEpisode) {
        return Error{fmt::format("episodes end at {}, the catalogue's levels run to episode {}",
                                 expected - 1, lastEpisode)};
    }
    // Also catches features that no block or level uses: an introduction at 0, or beyond the last
    // block, finds no episode.
    for (const auto& f : t.features) {
        const EpisodeDesign* e = t.episode(f.introduced);
        if (e == nullptr) {
            return Error{fmt::format("feature \"{}\": no episode {}", f.name, f.introduced)};
        }
    }
    return {};
}

// Copies a JSON object into a map, converting each value to `T`. A value of the wrong type throws
// a JSON exception, which `parseDesign` turns into an `Error`.
template <typename T>
void readMap(const json& js, std::map<std::string, T>& out) {
    for (auto it = js.begin(); it != js.end(); ++it) {
        out[it.key()] = it.value().get<T>();
    }
}

// Keys read with `at` are required and throw when missing; those read with `value` fall back to
// the given default, but still throw on a wrong type. Ranges and cross-references are left to
// `checkTable`, so the table returned here must not be used before that has passed.
DesignTable readTable(const json& js) {
    DesignTable t;
    t.seed = js.at("seed").get<int>();
    const json& c = js.at("calibration");
    t.calibration.status = c.at("status").get<std::string>();
    t.calibration.agent = c.at("agent").get<std::string>();
    t.calibration.checkAgent = c.at("checkAgent").get<std::string>();
    t.calibration.runs = c.at("runs").get<int>();
    t.calibration.seed = c.at("seed").get<int>();
    t.calibration.maxRounds = c.at("maxRounds").get<int>();
    t.calibration.checkRuns = c.at("checkRuns").get<int>();
    t.calibration.checkEvery = c.at("checkEvery").get<int>();
    t.calibration.results = c.at("results").get<std::string>();
    // The keys from here on are optional. The defaults are chosen to pass `checkTable`:
    // `searchEvery` must be at least 1 and `thinkSeconds` positive, so neither can default to 0.
    t.calibration.searchAgent = c.value("searchAgent", std::string());
    t.calibration.searchRuns = c.value("searchRuns", 0);
    t.calibration.searchEvery = c.value("searchEvery", 1);
    t.calibration.thinkSeconds = c.value("thinkSeconds", 5.0);
    t.calibration.paces = c.value("paces", std::vector<double>{});
    t.calibration.paceRuns = c.value("paceRuns", 0);
    for (auto it = js.at("bands").begin(); it != js.at("bands").end(); ++it) {
        // A band is written as a two-element array, low then high; a shorter array throws.
        t.bands[it.key()] = WinBand{it.value().at(0).get<double>(), it.value().at(1).get<double>()};
    }
    t.hardBand = js.at("hardBand").get<std::string>();
    t.slotBands10 = js.at("slotBands").at("10").get<std::vector<std::string>>();
    t.slotBands15 = js.at("slotBands").at("15").get<std::vector<std::string>>();
    const json& h = js.at("heuristic");
    readMap(h.at("bandMoves"), t.heuristic.bandMoves);
    readMap(h.at("bandScoreShare"), t.heuristic.bandScoreShare);
    t.heuristic.scorePerMove = h.at("scorePerMove").get<double>();
    t.heuristic.colourBonus = h.at("colourBonus").get<double>();
    t.heuristic.iceHitsPerMove = h.at("iceHitsPerMove").get<double>();
    t.heuristic.ingredientRowsPerMove = h.at("ingredientRowsPerMove").get<double>();
    t.heuristic.orderPiecesPerMove = h.at("orderPiecesPerMove").get<double>();
    t.heuristic.specialPairMoves = h.at("specialPairMoves").get<int>();
    t.heuristic.scorePerSecond = h.at("scorePerSecond").get<double>();
    t.heuristic.hardExtraMoves = h.at("hardExtraMoves").get<int>();
    t.heuristic.secondStar = h.at("secondStar").get<double>();
    t.heuristic.thirdStar = h.at("thirdStar").get<double>();
    t.heuristic.roundTo = h.at("roundTo").get<int>();
    t.heuristic.starGap = h.value("starGap", 0.0);
    t.heuristic.timeBonusShare = h.value("timeBonusShare", 0.0);
    for (const json& f : js.at("features")) {
        FeatureDesign d;
        d.name = f.at("name").get<std::string>();
        d.introduced = f.at("introduced").get<int>();
        d.showcaseSlot = f.at("showcaseSlot").get<int>();
        d.mode = f.value("mode", std::string());
        d.note = f.value("note", std::string());
        t.features.push_back(std::move(d));
    }
    for (const json& e : js.at("episodes")) {
        EpisodeDesign d;
        d.first = e.at("episodes").at(0).get<int>();
        d.last = e.at("episodes").at(1).get<int>();
        readMap(e.at("modes"), d.modes);
        d.shapes = e.at("shapes").get<std::vector<std::string>>();
        d.minWidth = e.at("width").at(0).get<int>();
        d.maxWidth = e.at("width").at(1).get<int>();
        d.minHeight = e.at("height").at(0).get<int>();
        d.maxHeight = e.at("height").at(1).get<int>();
        d.minColours = e.at("colours").at(0).get<int>();
        d.maxColours = e.at("colours").at(1).get<int>();
        d.features = e.at("features").get<std::vector<std::string>>();
        d.maxFeatures = e.at("maxFeatures").get<int>();
        d.difficulty = e.at("difficulty").get<double>();
        d.bandOffset = e.at("bandOffset").get<double>();
        t.episodes.push_back(std::move(d));
    }
    if (js.contains("levels")) {
        for (auto it = js.at("levels").begin(); it != js.at("levels").end(); ++it) {
            // Optional fields stay unset when their key is absent, which is how `checkTable` tells
            // "not tuned" from a bad value.
            LevelTuning tuning;
            const json& v = it.value();
            if (v.contains("moveLimit")) {
                tuning.moveLimit = v.at("moveLimit").get<int>();
            }
            if (v.contains("timeLimit")) {
                tuning.timeLimit = v.at("timeLimit").get<int>();
            }
            if (v.contains("scoreTargets")) {
                tuning.scoreTargets = v.at("scoreTargets").get<std::vector<int>>();
            }
            if (v.contains("band")) {
                tuning.band = v.at("band").get<std::string>();
            }
            tuning.goalScale = v.value("goalScale", 1.0);
            if (v.contains("features")) {
                tuning.features = v.at("features").get<std::vector<std::string>>();
            }
            tuning.why = v.value("why", std::string());
            const int level = std::stoi(it.key());
            // `std::stoi` stops at the first character that is no digit and skips leading blanks,
            // so "12a" and "012" would both become level 12. Turning the number back into text and
            // comparing accepts only the plain spelling, and keeps two different keys from landing
            // on one level.
            if (std::to_string(level) != it.key()) {
                throw std::invalid_argument(it.key());
            }
            t.tuned[level] = tuning;
        }
    }
    return t;
}

}  // namespace

// Leaves the table's `results` empty; `loadDesign` fills them in.
Result<DesignTable> parseDesign(const json& js) {
    DesignTable t;
    try {
        t = readTable(js);
    } catch (const json::exception& e) {
        // JSON exceptions derive from `std::exception` and not from `std::logic_error`, so the two
        // handlers do not overlap.
        return Error{fmt::format("design table: {}", e.what())};
    } catch (const std::logic_error&) {
        // Covers both failures of `std::stoi`, no number and a number too large for an int, as
        // well as the spelling check in `readTable`.
        return Error{"design table: a key of \"levels\" is not a level number"};
    }
    if (auto s = checkTable(t); !s) {
        return Error{fmt::format("design table: {}", s.error())};
    }
    return t;
}

// Replaces the value in the raw text instead of writing the parsed JSON out again, so the rest of
// the file keeps its layout. It takes the first "status" key with a string value, so no other such
// key may come before the calibration's.
Status setCalibrationStatus(const std::string& path, const std::string& status) {
    auto text = readTextFile(path);
    if (!text) {
        return Error{fmt::format("{}: {}", path, text.error())};
    }
    std::string& s = text.value();
    static const std::regex kStatus(R"re("status":\s*"[^"]*")re");
    std::smatch m;
    if (!std::regex_search(s, m, kStatus)) {
        return Error{fmt::format("{}: has no calibration \"status\"", path)};
    }
    // The match holds iterators into `s`, so its position and length are read as arguments before
    // the text changes; `m` must not be used afterwards. `dump` supplies the quotes around the new
    // value.
    s.replace(static_cast<std::size_t>(m.position(0)), static_cast<std::size_t>(m.length(0)),
              fmt::format("\"status\": {}", nlohmann::json(status).dump()));
    return writeFileWhole(path, s);
}

// The results name is taken relative to the design file's folder, not the working directory:
// "a/design.json" with results "calibration.json" gives "a/calibration.json". An absolute results
// path replaces the folder entirely.
std::filesystem::path resultsPath(const std::string& designPath, const DesignTable& table) {
    return std::filesystem::path(designPath).parent_path() / table.calibration.results;
}

Result<DesignTable> loadDesign(const std::string& path) {
    auto text = readTextFile(path);
    if (!text) {
        return Error{fmt::format("{}: {}", path, text.error())};
    }
    // With exceptions switched off, a syntax error yields a discarded value, which the next test
    // picks up.
    json js = json::parse(text.value(), nullptr, false);
    if (js.is_discarded()) {
        return Error{fmt::format("{}: is not valid JSON", path)};
    }
    auto t = parseDesign(js);
    if (!t) {
        return Error{fmt::format("{}: {}", path, t.error())};
    }
    // A results file that does not exist gives an empty table, so a design that was never
    // calibrated still loads. One that exists but cannot be read or parsed fails the whole load;
    // its error already carries the path, so none is added.
    auto results = loadCalibration(resultsPath(path, t.value()));
    if (!results) {
        return Error{results.error()};
    }
    t.value().results = std::move(results.value());
    return t;
}

}  // namespace bonbon::levelgen
