// Scenarios headless: short scripts through the real game and the lines they must give, a bad
// command, an idle that gives up, and the same lines twice for one script and seed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "shell/scenario.h"
#include "shell/scenario_run.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

using Json = nlohmann::json;

// Runs the real game through runScenarioHeadless with scripts given as text and checks the JSON
// lines that come back. scenario() splits a script into lines, sets a fixed seed, date and advert
// kind, and gathers each parsed line and the return code in a ScenarioRun. The tests then question
// that record: matching() filters lines by some of their keys, inOrder() looks for a sequence, and
// lastState() reads the state from the final line. Each run gets its own temporary profile, so
// nothing saved by one run reaches the next.
struct ScenarioRun {
    std::vector<Json> lines;
    // What runScenarioHeadless returned: 0 is expected for a script without error lines, 1 when
    // commands were refused.
    int rc = 0;

    // The lines that carry every key and value of `want` (the frame aside).
    std::vector<Json> matching(const Json& want) const {
        std::vector<Json> out;
        for (const Json& l : lines) {
            bool all = true;
            for (auto& [k, v] : want.items()) {
                // contains() has to come first: `l` is const, and indexing a const Json with a
                // missing key is undefined.
                all = all && l.contains(k) && l[k] == v;
            }
            if (all) {
                out.push_back(l);
            }
        }
        return out;
    }
    // Whether lines carrying each of `wants` come in this order.
    bool inOrder(const std::vector<Json>& wants) const {
        // Index of the next want still to be found. Lines that fit nothing are passed over, so
        // gaps between wants are allowed.
        std::size_t at = 0;
        for (const Json& l : lines) {
            // Also keeps wants[at] below within bounds once the last want was found.
            if (at == wants.size()) {
                break;
            }
            bool all = true;
            for (auto& [k, v] : wants[at].items()) {
                all = all && l.contains(k) && l[k] == v;
            }
            // One line meets at most one want, so two equal wants need two separate lines.
            at += all ? 1 : 0;
        }
        return at == wants.size();
    }
    // Needs at least one line, and a last one that has "state". The reference points into `lines`,
    // so the run must outlive it.
    const Json& lastState() const { return lines.back()["state"]; }
};

// Runs `script` headless in a fresh profile (prepared with `money` and `openMax` when given).
ScenarioRun scenario(const std::string& script, int money = -1, int openMax = 1,
                     double idleLimit = ScenarioDriver::kIdleLimit) {
    test::TempDir profile;
    HeadlessScenario s;
    // Seed and date are fixed so that a script can be compared with exact values and with a second
    // run of itself.
    s.args.seed = 7;
    s.args.date = "2026-12-01";
    s.args.ads = AdKind::Instant;
    s.args.profile = profile.path().string();
    std::vector<std::string> lines;
    // With "idle\nstate\n" the first newline is at 4, giving "idle" and at = 5; the next is at 10,
    // giving "state" and at = 11, the size. So a closing newline adds no empty command, and a last
    // line without one is still taken.
    for (std::size_t at = 0; at < script.size();) {
        const auto nl = script.find('\n', at);
        lines.push_back(script.substr(at, nl == std::string::npos ? std::string::npos : nl - at));
        at = nl == std::string::npos ? script.size() : nl + 1;
    }
    ScenarioRun run;
    // Json::parse throws on anything that is not JSON, so stray text in the output fails the test
    // too.
    run.rc = runScenarioHeadless(
        s, lines, [&](const std::string& line) { run.lines.push_back(Json::parse(line)); },
        [&](ScenarioDriver& driver, GameSession& session) {
            driver.idleLimit = idleLimit;
            // A negative amount leaves the fresh profile alone, and openMax is then ignored; 0 is
            // a real amount and is stored.
            if (money >= 0) {
                session.store().setInt("money", money);
                session.store().setInt("openMax", openMax);
                session.store().flush();
            }
        });
    return run;
}

// Ends with a newline so that commands can be appended directly. The idle after each tap lets the
// dialog or the level settle before the next command.
constexpr const char* kIntoLevel1 =
    "idle\ntap Map.level[1]\nidle\ntap UIEnterLevel.btnPlay\nidle\n";

TEST(Scenario, ScriptsGiveTheirLines) {
    struct Case {
        const char* name;
        std::string script;
        int money;
        int openMax;
        std::vector<Json> wants;  // in this order
        // Runs after the common checks, so it may rely on a last line with a state.
        std::function<void(const ScenarioRun&)> check;
    };
    const std::vector<Case> cases = {
        {"a first start",
         "idle\nstate\n",
         -1,
         1,
         {{{"event", "screen"}, {"name", "loading"}},
          {{"event", "track"}, {"call", "init"}, {"args", {"Play Store"}}},
          {{"event", "screen"}, {"name", "map"}}},
         [](const ScenarioRun& r) {
             EXPECT_EQ(r.lastState()["screen"], "map");
             // The starting record of a fresh profile, which the cases with money -1 build on: a
             // prop takes 200 down to 190, and quitting gives it back.
             EXPECT_EQ(r.lastState()["record"]["money"], 200);
             EXPECT_EQ(r.lastState()["record"]["openMax"], 1);
             EXPECT_TRUE(r.lastState()["level"].is_null());
         }},
        {"a prop bought, then refunded by quitting",
         std::string(kIntoLevel1) +
             "tap UILevel.props[0]\nidle\ntap UILevel.btnExit\nidle\ntap UIPause.btnQuit\nidle\n",
         -1,
         1,
         {{{"event", "money"}, {"value", 190}},
          {{"event", "dialog"}, {"name", "UIPause"}, {"op", "show"}},
          {{"event", "money"}, {"value", 200}},
          {{"event", "track"}, {"call", "failLevel"}, {"args", {1, "quit"}}},
          {{"event", "screen"}, {"name", "map"}}},
         [](const ScenarioRun& r) { EXPECT_EQ(r.lastState()["record"]["money"], 200); }},
        {"a booster chosen and dropped moves no coins of the record",
         "idle\ntap Map.level[6]\nidle\ntap UIEnterLevel.btnUse[0]\nidle\n"
         "tap UIEnterLevel.btnUse[0]\nidle\ntap UIEnterLevel.close\nidle\nstate\n",
         200,
         6,
         {{{"event", "tap"}, {"target", "UIEnterLevel.btnUse[0]"}, {"hit", true}},
          {{"event", "dialog"}, {"name", "UIEnterLevel"}, {"op", "close"}}},
         [](const ScenarioRun& r) {
             // Asks for any money line at all: a deduction and a refund that cancel out would
             // leave 200 in the record but still fail here.
             EXPECT_TRUE(r.matching({{"event", "money"}}).empty());
             EXPECT_EQ(r.lastState()["record"]["money"], 200);
         }},
        {"a continue without the coins leads to the advert offer",
         std::string(kIntoLevel1) + "lose\nidle\ntap UIContinue.btnContin\nidle\nstate\n",
         10,
         1,
         {{{"event", "level"}, {"op", "end"}, {"result", "Moveout"}},
          {{"event", "dialog"}, {"name", "UIContinue"}, {"op", "show"}},
          {{"event", "dialog"}, {"name", "UIWatchAd"}, {"as", "uiWatchAd"}, {"op", "show"}}},
         [](const ScenarioRun& r) {
             // The offer opens on top of UIContinue, which stays open beneath it. A brace list of
             // two plain strings becomes a JSON array here, not a key with its value.
             EXPECT_EQ(r.lastState()["dialogs"], Json({"UIContinue", "UIWatchAd"}));
             EXPECT_EQ(r.lastState()["record"]["money"], 10);
         }},
        {"the quit alert answered Stay, then Quit",
         "idle\nback\nidle\ntap UIAlert.close\nidle\nback\nidle\ntap UIAlert.btnYes\nidle\n",
         -1,
         1,
         {{{"event", "dialog"}, {"name", "UIAlert"}, {"op", "show"}, {"tip", "Sure to quit game"}},
          {{"event", "dialog"}, {"name", "UIAlert"}, {"op", "close"}},
          {{"event", "dialog"}, {"name", "UIAlert"}, {"op", "show"}},
          {{"event", "track"}, {"call", "exit"}}},
         [](const ScenarioRun& r) {
             // The alert is shown twice but only the second answer may exit; a Stay that also quit
             // would make this 2.
             EXPECT_EQ(r.matching({{"event", "track"}, {"call", "exit"}}).size(), 1u);
         }},
        {"a double tap on Play starts the level once",
         "idle\ntap Map.level[1]\nidle\ntap UIEnterLevel.btnPlay\ntap UIEnterLevel.btnPlay\nidle\n",
         -1,
         1,
         {{{"event", "screen"}, {"name", "level"}}},
         [](const ScenarioRun& r) {
             // No idle stands between the two taps, so the second comes before the game has
             // settled. The count is needed because inOrder() would accept a second start.
             EXPECT_EQ(r.matching({{"event", "level"}, {"op", "begin"}}).size(), 1u);
             EXPECT_EQ(r.matching({{"event", "track"}, {"call", "enterLevel"}}).size(), 1u);
         }},
        {"a win through the developer tools opens level 2",
         std::string(kIntoLevel1) + "win 2\nidle\ntap UISuccess.btnReturn\nidle\nstate\n",
         -1,
         1,
         {{{"event", "level"}, {"op", "end"}, {"result", "Win"}, {"stars", 2}},
          {{"event", "track"}, {"call", "completeLevel"}, {"args", {1}}}},
         [](const ScenarioRun& r) {
             // Winning level 1 moves openMax from 1 to 2, and the 2 of `win 2` is stored as its
             // stars.
             EXPECT_EQ(r.lastState()["record"]["openMax"], 2);
             EXPECT_EQ(r.lastState()["record"]["levelStar_1"], 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScenarioRun r = scenario(c.script, c.money, c.openMax);
        EXPECT_EQ(r.rc, 0);
        // The message indexes [0] only when the check fails, which means there is at least one
        // error line.
        EXPECT_TRUE(r.matching({{"event", "error"}}).empty())
            << r.matching({{"event", "error"}})[0];
        EXPECT_TRUE(r.inOrder(c.wants));
        // Holds even for scripts without a closing `state` command. Being an ASSERT, it ends the
        // whole test, so the remaining cases do not run.
        ASSERT_TRUE(r.lines.back().contains("state")) << "a scenario ends with a state line";
        c.check(r);
    }
}

TEST(Scenario, ABadCommandIsAnErrorLineAndTheScriptGoesOn) {
    const ScenarioRun r = scenario("idle\njump 3\nswap 1,1>4,4\ntap UIPause.btnQuit\nwin\nstate\n");
    EXPECT_EQ(r.rc, 1);
    const auto errors = r.matching({{"event", "error"}});
    // The jump, the swap and the win; the tap on an absent widget adds none.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0]["what"].get<std::string>().find("line 2"), std::string::npos);
    EXPECT_NE(errors[0]["what"].get<std::string>().find("unknown command 'jump'"),
              std::string::npos);
    // The swap is refused for its cells although no level is open either, so the distance is
    // judged before the level is looked for.
    EXPECT_NE(errors[1]["what"].get<std::string>().find("neighbouring"), std::string::npos);
    EXPECT_NE(errors[2]["what"].get<std::string>().find("no level"), std::string::npos);
    // A widget that is not on screen is not tapped, and that is no error.
    EXPECT_EQ(r.matching({{"event", "tap"}, {"target", "UIPause.btnQuit"}, {"hit", false}}).size(),
              1u);
    EXPECT_EQ(r.lastState()["screen"], "map");
}

TEST(Scenario, IdleGivesUpWithAnErrorLine) {
    // The way into a level takes longer than half a second.
    const ScenarioRun r =
        scenario("idle\ntap Map.level[1]\nidle\ntap UIEnterLevel.btnPlay\nidle\n", -1, 1, 0.5);
    const auto errors = r.matching({{"event", "error"}});
    // The script idles three times, yet just one error is expected.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0]["what"].get<std::string>().find("idle: still busy after 0.5 s"),
              std::string::npos);
}

TEST(Scenario, OneScriptAndSeedGiveTheSameLinesTwice) {
    const std::string script =
        std::string(kIntoLevel1) + "swap 3,3>4,3\nidle\nswap 2,2>2,3\nidle\n";
    const ScenarioRun a = scenario(script);
    const ScenarioRun b = scenario(script);
    // Must stop the test on a mismatch, since the loop indexes both runs by the length of the
    // first.
    ASSERT_EQ(a.lines.size(), b.lines.size());
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        Json x = a.lines[i], y = b.lines[i];
        if (x.contains("state")) {
            // The one field allowed to differ between the runs. It is erased from copies, and
            // everything else in the state must be equal.
            x["state"]["record"].erase("lastPlayTime");
            y["state"]["record"].erase("lastPlayTime");
        }
        EXPECT_EQ(x, y) << "line " << i;
    }
}

}  // namespace
}  // namespace bonbon
