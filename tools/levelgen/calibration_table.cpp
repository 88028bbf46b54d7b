#include "tools/levelgen/calibration_table.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "base/text_file.h"

namespace bonbon::levelgen {

namespace {

using nlohmann::ordered_json;

// Rates are written with this many decimals, so the file does not change with float noise.
constexpr double kRateScale = 1000.0;

double rounded(double rate) {
    return std::round(rate * kRateScale) / kRateScale;
}

ordered_json levelJson(const CalibratedLevel& l) {
    ordered_json j;
    j["band"] = l.band;
    j["low"] = rounded(l.low);
    j["high"] = rounded(l.high);
    if (l.timeLimit > 0) {
        j["timeLimit"] = l.timeLimit;
    } else {
        j["moveLimit"] = l.moveLimit;
    }
    j["scoreTargets"] = l.scoreTargets;
    j["winRate"] = rounded(l.winRate);
    j["wins"] = l.wins;
    j["runs"] = l.runs;
    j["rounds"] = l.rounds;
    j["everWon"] = l.everWon;
    j["stuck"] = l.stuck;
    if (l.checkRate) {
        j["checkRate"] = rounded(*l.checkRate);
        j["checkRuns"] = l.checkRuns;
    }
    if (l.searchRate) {
        j["searchRate"] = rounded(*l.searchRate);
        j["searchRuns"] = l.searchRuns;
    }
    if (!l.paces.empty()) {
        ordered_json paces = ordered_json::array();
        for (const PaceResult& p : l.paces) {
            paces.push_back({{"agent", p.agent},
                             {"seconds", p.seconds},
                             {"runs", p.runs},
                             {"wins", p.wins},
                             {"mostMoves", p.mostMoves},
                             {"cut", p.cut}});
        }
        j["paces"] = paces;
    }
    j["fingerprint"] = fmt::format("{:016x}", l.fingerprint);
    return j;
}

CalibratedLevel levelOf(int level, const nlohmann::json& j) {
    CalibratedLevel l;
    l.level = level;
    l.band = j.at("band").get<std::string>();
    l.low = j.at("low").get<double>();
    l.high = j.at("high").get<double>();
    l.moveLimit = j.value("moveLimit", 0);
    l.timeLimit = j.value("timeLimit", 0);
    l.scoreTargets = j.at("scoreTargets").get<std::vector<int>>();
    l.winRate = j.at("winRate").get<double>();
    l.wins = j.at("wins").get<int>();
    l.runs = j.at("runs").get<int>();
    l.rounds = j.at("rounds").get<int>();
    l.everWon = j.at("everWon").get<int>();
    l.stuck = j.at("stuck").get<int>();
    if (j.contains("checkRate")) {
        l.checkRate = j.at("checkRate").get<double>();
        l.checkRuns = j.at("checkRuns").get<int>();
    }
    if (j.contains("searchRate")) {
        l.searchRate = j.at("searchRate").get<double>();
        l.searchRuns = j.at("searchRuns").get<int>();
    }
    if (j.contains("paces")) {
        for (const auto& p : j.at("paces")) {
            l.paces.push_back(PaceResult{p.at("agent").get<std::string>(),
                                         p.at("seconds").get<double>(), p.at("runs").get<int>(),
                                         p.at("wins").get<int>(), p.at("mostMoves").get<int>(),
                                         p.at("cut").get<int>()});
        }
    }
    l.fingerprint = std::stoull(j.at("fingerprint").get<std::string>(), nullptr, 16);
    return l;
}

}  // namespace

bool CalibratedLevel::inBand() const {
    return winRate >= low - 1e-9 && winRate <= high + 1e-9;
}

const CalibratedLevel* CalibrationTable::find(int level) const {
    auto it = levels.find(level);
    return it == levels.end() ? nullptr : &it->second;
}

std::uint64_t fingerprintOf(const std::string& text) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

Result<CalibrationTable> loadCalibration(const std::filesystem::path& path) {
    CalibrationTable t;
    if (!std::filesystem::exists(path)) {
        return t;
    }
    auto text = readTextFile(path);
    if (!text) {
        return Error{fmt::format("{}: {}", path.string(), text.error())};
    }
    const nlohmann::json js = nlohmann::json::parse(text.value(), nullptr, false);
    if (js.is_discarded() || !js.is_object()) {
        return Error{fmt::format("{}: is not a JSON object", path.string())};
    }
    try {
        t.agent = js.at("agent").get<std::string>();
        t.checkAgent = js.value("checkAgent", std::string());
        t.searchAgent = js.value("searchAgent", std::string());
        t.runs = js.at("runs").get<int>();
        t.seed = js.at("seed").get<int>();
        t.threads = js.at("threads").get<int>();
        t.wallSeconds = js.at("wallSeconds").get<double>();
        t.cpuSeconds = js.value("cpuSeconds", 0.0);
        t.lastRunLevels = js.at("lastRunLevels").get<int>();
        if (js.contains("fullRun")) {
            const auto& f = js.at("fullRun");
            t.fullThreads = f.at("threads").get<int>();
            t.fullWallSeconds = f.at("wallSeconds").get<double>();
            t.fullCpuSeconds = f.at("cpuSeconds").get<double>();
            t.fullLevels = f.at("levels").get<int>();
        }
        for (auto it = js.at("levels").begin(); it != js.at("levels").end(); ++it) {
            const int level = std::stoi(it.key());
            t.levels[level] = levelOf(level, it.value());
        }
    } catch (const std::exception& e) {
        return Error{fmt::format("{}: {}", path.string(), e.what())};
    }
    return t;
}

Status writeFileWhole(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path tmp = path.string() + ".part";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            return Error{fmt::format("{}: cannot be written", tmp.string())};
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        return Error{fmt::format("{}: cannot be replaced: {}", path.string(), ec.message())};
    }
    return {};
}

Status saveCalibration(const CalibrationTable& table, const std::filesystem::path& path) {
    ordered_json js;
    js["about"] =
        "Written by bonbon-lab generate --calibrate: the limits and targets the bot set for each "
        "level, and the win rates it measured. Do not edit by hand: tune in design.json's "
        "\"levels\".";
    js["agent"] = table.agent;
    js["checkAgent"] = table.checkAgent;
    js["searchAgent"] = table.searchAgent;
    js["runs"] = table.runs;
    js["seed"] = table.seed;
    js["threads"] = table.threads;
    js["wallSeconds"] = std::round(table.wallSeconds);
    js["cpuSeconds"] = std::round(table.cpuSeconds);
    js["lastRunLevels"] = table.lastRunLevels;
    if (table.fullLevels > 0) {
        js["fullRun"] = {{"threads", table.fullThreads},
                         {"wallSeconds", std::round(table.fullWallSeconds)},
                         {"cpuSeconds", std::round(table.fullCpuSeconds)},
                         {"levels", table.fullLevels}};
    }
    // One level per line, so that a recalibration shows in a diff level by level.
    std::string out = "{\n";
    for (auto it = js.begin(); it != js.end(); ++it) {
        out += fmt::format("  \"{}\": {},\n", it.key(), it.value().dump());
    }
    out += "  \"levels\": {";
    bool first = true;
    for (const auto& [level, l] : table.levels) {
        out += fmt::format("{}\n    \"{}\": {}", first ? "" : ",", level, levelJson(l).dump());
        first = false;
    }
    out += "\n  }\n}\n";
    return writeFileWhole(path, out);
}

}  // namespace bonbon::levelgen
