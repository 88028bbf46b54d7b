// Runs the built `bonbon-lab catalogue` and `bonbon-lab validate` as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "leveldata/level_config.h"
#include "leveldata/level_data_loader.h"
#include "tests/support/run_lab.h"
#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

namespace fs = std::filesystem;
using test::lines;

const std::string kManualLevel = std::string(BONBON_SOURCE_DATA_DIR) + "/levels/manual/g_1.json";
const std::string kCc1Level =
    std::string(BONBON_TEST_DIR) + "/../../fuzz/corpus/cc1_reader/order_level.json";

fs::path write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Binary mode writes control bytes and line ends unchanged, and the stream closes at the end
    // of this statement, before any run reads the file.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

TEST(CatalogueCommand, PrintsEntriesAsJsonLines) {
    test::TempDir tmp;
    // Level 1 comes after 26 both in the request and in the output: entries follow the arguments
    // and are not sorted.
    auto r = test::runLab({"catalogue", "24", "26", "1", "1010"}, tmp.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                                R"({"level":24,"src":1,"path":"cc1/3_1_21","hard":false})",
                                R"({"level":26,"src":1,"path":"cc1/3_3_23","hard":true})",
                                R"({"level":1,"src":0,"path":"manual/g_1","hard":false})",
                                R"({"level":1010,"src":1,"path":"cc1/76_12_1127","hard":false})",
                            }));

    r = test::runLab({"catalogue"}, tmp.path());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto all = lines(r.out);
    ASSERT_EQ(all.size(), 1010u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(nlohmann::json::parse(all[i])["level"], i + 1);
    }
}

TEST(CatalogueCommand, BadArgumentsExitTwo) {
    test::TempDir tmp;
    // Each bad value follows a valid 3 and stdout must stay empty, so a good argument prints
    // nothing when a later one is bad. 0 and 1011 lie just outside the range 1 to 1010, 24x has a
    // number only at its front, and 99999999999 does not fit in 32 bits.
    for (const char* bad : {"0", "1011", "-1", "x", "24x", "", "99999999999"}) {
        const auto r = test::runLab({"catalogue", "3", bad}, tmp.path());
        EXPECT_EQ(r.exitCode, 2) << bad;
        EXPECT_TRUE(r.out.empty()) << bad;
        EXPECT_EQ(test::lastLine(r.err).rfind("bonbon-lab: catalogue: ", 0), 0u) << r.err;
    }
}

// A data folder holding a good level under every catalogue path.
void fillCatalogue(const fs::path& data) {
    const std::string manual = test::slurp(kManualLevel);
    const std::string cc1 = test::slurp(kCc1Level);
    // Paths come from LevelConfig rather than a list kept here, so the folder follows the
    // catalogue when levels are added or moved.
    LevelConfig config;
    config.init();
    for (const auto& item : config.levels) {
        write(data / levelAssetPath(item), item.src == LevelConfigItem::kSrcManual ? manual : cc1);
    }
}

TEST(ValidateCommand, AFullGoodCatalogueHasNoProblem) {
    test::TempDir tmp;
    fillCatalogue(tmp / "data");
    const auto r = test::runLab({"--quiet", "--data", (tmp / "data").string(), "validate", "--all"},
                                tmp.path());
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
}

// The faults are written in mixed order, level 1010 before 26 and 2, yet the expected lines run by
// ascending level. Exit code 1 means problems were found, as opposed to 2 for bad arguments.
TEST(ValidateCommand, EachProblemOfTheCatalogueOnOneLine) {
    test::TempDir tmp;
    const fs::path data = tmp / "data";
    fillCatalogue(data);
    auto cc1 = nlohmann::json::parse(test::slurp(kCc1Level));
    fs::remove(data / "levels/cc1/1_1_1.json");                // level 3
    write(data / "levels/cc1/1_2_2.json", "{\"tileMap\": [");  // level 4
    auto noIce = cc1;
    noIce["gameModeName"] = "Light up";
    noIce["tileMap"] = nlohmann::json::array(
        {nlohmann::json::array({"005026", "002"}), nlohmann::json::array({"002", "002010"})});
    // The seed's portal joins cells (3, 4) and (3, 1), which the 2 x 2 board above does not have;
    // leaving it in would bring in a fault other than the missing ice.
    noIce.erase("portals");
    noIce.erase("gates");
    write(data / "levels/cc1/3_1_21.json", noIce.dump());  // level 24
    auto badGate = cc1;
    // Positions in a cc1 file count from 1, and their second number runs opposite to the rows,
    // while messages give a zero-based (column, row). On this board of height 10, [5, 8] becomes
    // column 5 - 1 = 4 and row 10 - 8 = 2.
    badGate["gates"] = {{{3, 8}, {5, 8}, {1}}};
    write(data / "levels/cc1/76_12_1127.json", badGate.dump());  // level 1010
    auto twoProblems = cc1;
    twoProblems["scoreTargets"] = {300, 200, 100};
    twoProblems["numberOfColours"] = 2;
    write(data / "levels/cc1/3_3_23.json", twoProblems.dump());  // level 26
    write(data / "levels/manual/g_2.json", "[]");                // level 2

    const auto r =
        test::runLab({"--quiet", "--data", data.string(), "validate", "--all"}, tmp.path());
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const auto out = lines(r.out);
    // Six faulty levels give seven lines, since level 26 has two. The assertion also keeps the
    // indexing below within bounds.
    ASSERT_EQ(out.size(), 7u) << r.out;
    EXPECT_EQ(out[0], "level 2 (manual/g_2): not an object (an array)");
    EXPECT_EQ(out[1], "level 3 (cc1/1_1_1): missing file");
    EXPECT_EQ(out[2].rfind("level 4 (cc1/1_2_2): not JSON: parse error at line 1", 0), 0u)
        << out[2];
    EXPECT_EQ(out[3], "level 24 (cc1/3_1_21): ice level without ice");
    EXPECT_EQ(out[4],
              "level 26 (cc1/3_3_23): score targets [300, 200, 100] are not three ascending "
              "numbers");
    EXPECT_EQ(out[5], "level 26 (cc1/3_3_23): colour count 2 is outside 3 to 6");
    EXPECT_EQ(out[6],
              R"(level 1010 (cc1/76_12_1127): "gates"[0][1] [5, 8] (cell (4, 2)) names a hole )"
              R"("000", not a cell)");
}

TEST(ValidateCommand, FilesGetOneLinePerProblem) {
    test::TempDir tmp;
    auto cc1 = nlohmann::json::parse(test::slurp(kCc1Level));
    struct Case {
        std::string name;
        std::string text;
        std::vector<std::string> problems;  // after "<file>: "
    };
    // js is a fresh copy of the seed on each call, so a change made for one case is absent from
    // the next.
    auto variant = [&](auto change) {
        auto js = cc1;
        change(js);
        return js.dump();
    };
    std::string wide = R"({"isHard": false, "scoreTargets": [1, 2, 3], "gameModeName": null,
                           "numberOfColours": 4, "tileMap": [[)";
    // The first tile gets no comma before it, as JSON allows no stray one. Ten tiles make the row
    // one wider than the limit of 9.
    for (int x = 0; x < 10; ++x) {
        wide += x == 0 ? "\"002\"" : ", \"002\"";
    }
    wide += "]]}";
    const std::vector<Case> cases = {
        {"cc1/good.json", cc1.dump(), {}},
        {"cc1/garbage.json", "\x01\x02not json", {"not JSON: "}},
        {"cc1/wide.json", wide, {"\"tileMap\": the board is 10 x 1: larger than 9 x 12"}},
        {"cc1/drop.json",
         variant([](auto& js) {
             // One edit, two lines: the seed board has neither an exit cell nor a spawner for
             // ingredients.
             js["gameModeName"] = "Drop down";
             js["ingredientSpawnDensity"] = 3;
             js["numIngredientsOnScreen"] = 1;
             js["ingredients"] = {0, 2};
         }),
         {"ingredient level without an exit cell",
          "ingredient level without a spawner that may emit ingredients"}},
        {"cc1/timed.json",
         variant([](auto& js) {
             js["gameModeName"] = "Classic";
             js["timeLimit"] = 0;
         }),
         {"timed level without a time limit (timeLimit 0)"}},
        {"cc1/order.json",
         variant([](auto& js) { js["_itemsToOrder"] = nlohmann::json::array(); }),
         {"order level without orders"}},
        {"cc1/portal.json",
         variant([](auto& js) {
             js["portals"] = {{{4, 6}, {5, 7}}};
         }),
         {"\"portals\"[0][1] [5, 7] (cell (4, 3)) names a hole \"000\", not a cell"}},
        {"cc1/portal_to_itself.json",
         variant([](auto& js) {
             js["portals"] = {{{4, 6}, {4, 6}}};
         }),
         {"portal 0: entrance and exit are the same cell (3, 4)"}},
        {"cc1/portals_one_entrance.json",
         variant([](auto& js) {
             // The seed already has portal 0 from (3, 4) to (3, 1), written [4, 6] to [4, 9]. The
             // added portal also starts at [4, 6] but ends elsewhere, so only the entrance
             // clashes.
             js["portals"].push_back({{4, 6}, {5, 9}});
         }),
         {"portal 1: entrance (3, 4) is already the entrance of portal 0"}},
        {"cc1/portals_one_exit.json",
         variant([](auto& js) {
             // Here the exit [4, 9] repeats the seed's, cell (3, 1), while the entrance is new.
             js["portals"].push_back({{6, 6}, {4, 9}});
         }),
         {"portal 1: exit (3, 1) is already the exit of portal 0"}},
        {"manual/empty.json",
         R"({"colorNum": 5, "width": 3, "height": 3, "moveLimit": 5, "gameMode": 0,
             "scoreTargets": [1, 2, 3], "grids": []})",
         {"the board has no cell"}},
    };
    // All files go into one run, and the expected lines are collected in the order of the
    // arguments. A case without problems adds a file but no line, so output for it would break the
    // count.
    std::vector<std::string> args{"--quiet", "validate"};
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        const fs::path file = write(tmp / c.name, c.text);
        args.push_back(file.string());
        for (const auto& p : c.problems) {
            expected.push_back(file.string() + ": " + p);
        }
    }
    args.push_back((tmp / "cc1/absent.json").string());
    expected.push_back((tmp / "cc1/absent.json").string() + ": missing file");

    const auto r = test::runLab(args, tmp.path());
    EXPECT_EQ(r.exitCode, 1) << r.err;
    const auto out = lines(r.out);
    ASSERT_EQ(out.size(), expected.size()) << r.out;
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].substr(0, expected[i].size()), expected[i]);
    }

    // A run with only good files, one of each dialect, ends with 0; the run above ends with 1
    // although it includes good.json.
    const auto good = test::runLab(
        {"--quiet", "validate", (tmp / "cc1/good.json").string(), kManualLevel}, tmp.path());
    EXPECT_EQ(good.exitCode, 0) << good.out << good.err;
    EXPECT_TRUE(good.out.empty());
}

TEST(ValidateCommand, BadArgumentsExitTwo) {
    test::TempDir tmp;
    // Refused are a call with nothing to check, --all combined with a file, and an unknown option.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"validate"},
                                                 {"validate", "--all", kManualLevel},
                                                 {"validate", "--every"}}) {
        const auto r = test::runLab(args, tmp.path());
        EXPECT_EQ(r.exitCode, 2) << args.back();
        EXPECT_EQ(test::lastLine(r.err).rfind("bonbon-lab: validate: ", 0), 0u) << r.err;
    }
}

}  // namespace
}  // namespace bonbon
