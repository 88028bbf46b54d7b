// Usage tracking into the profile's usage.jsonl: each operation's reports, in order, with the
// record's coins read from a real record over a real SQLite store.
#include "game/user_trace_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "base/log.h"
#include "game/game_context.h"
#include "game/record.h"
#include "platform/sqlite_store.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every line of `file` as JSON, each checked for its time stamp, which is then dropped.
std::vector<json> reportsIn(const fs::path& file) {
    std::vector<json> out;
    // A file that cannot be opened gives an empty list and no failure, so callers have to check
    // how many reports they got.
    std::ifstream in(file);
    // Matches stamps such as 2026-12-23T11:05:00Z. Only the shape is tested: a month of 99 would
    // pass.
    const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a broken line comes back as a discarded value instead of
        // throwing.
        json r = json::parse(line, nullptr, false);
        EXPECT_FALSE(r.is_discarded()) << line;
        // EXPECT does not leave the function, so the broken line has to be skipped before its
        // fields are read.
        if (r.is_discarded()) {
            continue;
        }
        // The order matters: get would throw on a value that is not a string, so presence and type
        // are tested first.
        EXPECT_TRUE(r.contains("time") && r["time"].is_string() &&
                    std::regex_match(r["time"].get<std::string>(), utc))
            << line;
        // The time differs from run to run; without it the reports can be compared whole.
        r.erase("time");
        out.push_back(std::move(r));
    }
    return out;
}

// A tracker wired to a real record and store in a folder of its own, with everything the listener
// hears collected in heard.
struct Tracked {
    Tracked() : store(openRecordStore(dir.path())), record(*store), trace(dir.path()) {
        // The settings must be back at their defaults before record.init, which takes the
        // first-run coins from them.
        GameContext::resetDefaults();
        record.init();  // a first run: 200 coins
        // The listener holds this, so a Tracked has to stay where it was built.
        trace.listener = [this](std::string_view call, const json& args) {
            heard.push_back({{"call", call}, {"args", args}});
        };
    }
    ~Tracked() { GameContext::resetDefaults(); }
    // Reads the file while the tracker is still alive, so this also relies on reports reaching the
    // file without the tracker being closed.
    std::vector<json> reports() const { return reportsIn(dir / kUsageFileName); }

    // The declaration order is the construction order: the store opens inside the folder, the
    // record uses the store, and the tracker writes to the folder. Destruction runs the other way,
    // so the folder goes last.
    test::TempDir dir;
    std::unique_ptr<SqliteStore> store;
    Record record;
    UserTrace trace;
    std::vector<json> heard;
};

TEST(UserTrace, EachOperationWritesItsReportsInOrder) {
    struct Case {
        const char* what;
        std::function<void(UserTrace&)> call;
        // What the listener gets: one entry per operation with its plain arguments, even where the
        // operation writes two reports.
        json heard;
        std::vector<json> reports;
    };
    // Levels are written as four digits, so 12 becomes "0012" and 1010 stays as it is. "left" is
    // 200 throughout because the tracker only reads the coins: charging or crediting the record is
    // the caller's task. The exit case spells out json::array() because empty braces would make a
    // null, not an empty list.
    const std::vector<Case> cases = {
        {"enterLevel",
         [](UserTrace& t) { t.enterLevel(12); },
         {{"call", "enterLevel"}, {"args", {12}}},
         {{{"report", "levelBegin"}, {"level", "0012"}}}},
        {"completeLevel (level 7 is 0007)",
         [](UserTrace& t) { t.completeLevel(7); },
         {{"call", "completeLevel"}, {"args", {7}}},
         {{{"report", "levelComplete"}, {"level", "0007"}}}},
        {"failLevel",
         [](UserTrace& t) { t.failLevel(1010, "noswap"); },
         {{"call", "failLevel"}, {"args", {1010, "noswap"}}},
         {{{"report", "levelFail"}, {"level", "1010"}, {"reason", "noswap"}}}},
        {"useSpec",
         [](UserTrace& t) { t.useSpec(1, 11); },
         {{"call", "useSpec"}, {"args", {1, 11}}},
         {{{"report", "itemUse"},
           {"item", "spec_1"},
           {"type", "SPEC"},
           {"count", 1},
           {"reason", "no"}},
          {{"report", "coinLost"},
           {"item", "spec_1"},
           {"coinType", "1"},
           {"coins", 30},
           {"left", 200},
           {"level", "0011"}}}},
        {"useProp",
         [](UserTrace& t) { t.useProp(2, 21); },
         {{"call", "useProp"}, {"args", {2, 21}}},
         {{{"report", "itemUse"},
           {"item", "prop_2"},
           {"type", "PROP"},
           {"count", 1},
           {"reason", "no"}},
          {{"report", "coinLost"},
           {"item", "prop_2"},
           {"coinType", "1"},
           {"coins", 40},
           {"left", 200},
           {"level", "0021"}}}},
        {"watchAd",
         [](UserTrace& t) { t.watchAd("AdsVideo", 40); },
         {{"call", "watchAd"}, {"args", {"AdsVideo", 40}}},
         {{{"report", "event"}, {"name", "watch ad"}, {"label", "AdsVideo"}},
          {{"report", "coinGain"},
           {"item", "AdsVideo"},
           {"coinType", "1"},
           {"coins", 40},
           {"left", 200}}}},
        {"exit",
         [](UserTrace& t) { t.exit(); },
         {{"call", "exit"}, {"args", json::array()}},
         {{{"report", "end"}}}},
        {"continueMove",
         [](UserTrace& t) { t.continueMove(3); },
         {{"call", "continueMove"}, {"args", {3}}},
         {{{"report", "coinLost"},
           {"item", "continue"},
           {"coinType", "1"},
           {"coins", 30},
           {"left", 200},
           {"level", "0003"}}}},
        {"rating",
         [](UserTrace& t) { t.rating(2); },
         {{"call", "rating"}, {"args", {2}}},
         {{{"report", "event"}, {"name", "rating"}, {"label", "2"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder and record for every case, so earlier reports cannot shift the indices.
        Tracked t;
        t.trace.init("Play Store", t.record);  // its three reports come first
        c.call(t.trace);
        std::vector<json> r = t.reports();
        // Fatal, because begin() + 3 below is valid only with three reports or more.
        ASSERT_GE(r.size(), 3u);
        EXPECT_EQ(std::vector<json>(r.begin() + 3, r.end()), c.reports);
        ASSERT_EQ(t.heard.size(), 2u);
        // Entry 0 is init, entry 1 the operation under test.
        EXPECT_EQ(t.heard[1], c.heard);
    }
}

TEST(UserTrace, StartUpReportsTheChannelAndTheBalance) {
    Tracked t;
    // Set before init and different from the first-run 200, so the reported balance must come from
    // the record.
    t.record.setMoney(345);
    t.trace.init("Play Store", t.record);
    EXPECT_EQ(t.reports(),
              (std::vector<json>{{{"report", "start"},
                                  {"appKey", std::string(UserTrace::kAppKey)},
                                  {"channel", "Play Store"},
                                  {"debug", true}},
                                 {{"report", "login"}},
                                 {{"report", "coins"}, {"coins", 345}, {"coinType", "1"}}}));
    EXPECT_TRUE(std::regex_match(std::string(UserTrace::kAppKey), std::regex("[0-9A-F]{32}")));
    // The listener hears the channel only; the record passed to init is not among the arguments.
    EXPECT_EQ(t.heard, (std::vector<json>{{{"call", "init"}, {"args", {"Play Store"}}}}));
}

TEST(UserTrace, TheBalanceLeftIsTheRecordsCoinsAtEachReport) {
    Tracked t;
    t.trace.init("Play Store", t.record);
    // A booster bought: the record is charged first, then the report says what is left.
    t.record.changeMoney(-GameContext::priceSpecs[2]);
    t.record.save();
    t.trace.useSpec(2, 30);
    // The award is credited before the report, as the price was charged before the other one: 200
    // - 40 = 160, then 160 + 40 = 200.
    t.record.changeMoney(GameContext::adAward[2]);
    t.trace.watchAd("AdsVideo", GameContext::adAward[2]);
    std::vector<json> r = t.reports();
    // Three reports from init, then two for the booster (3 and 4) and two for the ad (5 and 6).
    // The coin reports are the second of each pair.
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[4]["left"], 160);
    EXPECT_EQ(r[4]["coins"], 40);
    EXPECT_EQ(r[6]["left"], 200);

    // A tracker started before the record is known says nothing of the balance.
    test::TempDir other;
    // init is never called on this tracker, so it has no record to read and writes null for
    // "left", not 0.
    UserTrace early(other.path());
    early.continueMove(5);
    std::vector<json> e = reportsIn(other / kUsageFileName);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_TRUE(e[0]["left"].is_null());
}

TEST(UserTrace, OddTextsStillMakeValidLines) {
    Tracked t;
    t.trace.init("Edition \"β\"\n\x01", t.record);
    // 0xff and 0xfe cannot occur in UTF-8. Each is replaced by U+FFFD, the bytes ef bf bd, while
    // the quote, braces and newline come back unchanged.
    t.trace.failLevel(7, "quit\xff\xfe\"{}\n");
    // 0xc3 opens a two-byte sequence that never continues, so it turns into a single U+FFFD.
    t.trace.watchAd("\xc3", 5);
    t.trace.useSpec(9, 7);              // no such booster: its price is unknown
    std::vector<json> r = t.reports();  // every line parses
    // 3 from init, 1 for the failed level, 2 for the ad and 2 for the booster.
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0]["channel"], "Edition \"β\"\n\x01");
    EXPECT_EQ(r[3]["reason"], "quit\xef\xbf\xbd\xef\xbf\xbd\"{}\n");
    EXPECT_EQ(r[4]["label"], "\xef\xbf\xbd");
    // An unknown price is null, so it cannot be mistaken for a free item.
    EXPECT_TRUE(r[7]["coins"].is_null());
    // What the listener hears is valid text too.
    for (const json& h : t.heard) {
        // dump throws on text that is not valid UTF-8, so getting through it shows that the
        // listener receives the repaired text.
        EXPECT_NO_THROW((void)h.dump());
    }
    std::ifstream in(t.dir / kUsageFileName);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The newlines inside the texts are escaped, which leaves exactly one per report.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
}

TEST(UserTrace, AppendsToWhatEarlierRunsWrote) {
    Tracked t;
    t.trace.enterLevel(1);
    {
        // A second tracker on the same file while the first is still alive. Neither may truncate
        // it, and the first has to go on after the line the second one added.
        UserTrace second(t.dir.path());
        second.completeLevel(1);
    }
    t.trace.failLevel(2, "quit");
    std::vector<json> r = t.reports();
    // No tracker calls init here, so there are no start-up reports to skip.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0]["report"], "levelBegin");
    EXPECT_EQ(r[1]["report"], "levelComplete");
    EXPECT_EQ(r[2]["report"], "levelFail");
}

TEST(UserTrace, AFileThatCannotBeWrittenIsOneErrorAndPlayGoesOn) {
    test::TempDir dir;
    // A profile "folder" that is a file; a tracking file that is a folder; a full disk.
    std::ofstream(dir / "plain") << "x";
    // A directory bearing the tracking file's name makes the open itself fail.
    fs::create_directories(dir / "folder" / kUsageFileName);
    fs::create_directories(dir / "full");
    // On Linux /dev/full can be opened but refuses every write for lack of space, so this case
    // gets past opening and fails on writing.
    fs::create_symlink("/dev/full", dir / "full" / kUsageFileName);
    struct Case {
        fs::path profile;
        std::string error;
    };
    const Case cases[] = {
        {dir / "plain", "usage tracking: cannot open " + (dir / "plain" / kUsageFileName).string() +
                            ": Not a directory; play goes on without it"},
        {dir / "folder", "usage tracking: cannot open " +
                             (dir / "folder" / kUsageFileName).string() +
                             ": Is a directory; play goes on without it"},
        {dir / "full", "usage tracking: cannot write " + (dir / "full" / kUsageFileName).string() +
                           ": No space left on device; play goes on without it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.string());
        // Set up before the tracker, so an error is caught whether it is logged on construction or
        // at the first report.
        log::Capture capture;
        UserTrace trace(c.profile);
        int heard = 0;
        trace.listener = [&](std::string_view, const json&) { ++heard; };
        for (int level = 1; level <= 5; ++level) {
            trace.enterLevel(level);
            trace.failLevel(level, "failed");
        }
        trace.exit();
        // 5 levels with 2 operations each, plus exit, make 11.
        EXPECT_EQ(heard, 11);  // the scenario still hears every operation
        // Eleven operations, one line: the failure is logged once and not repeated. Fatal, since
        // the check below reads the first line.
        ASSERT_EQ(capture.lines().size(), 1u);
        EXPECT_TRUE(capture.hasError(c.error)) << capture.lines()[0].text;
    }
}

}  // namespace
}  // namespace bonbon
