// Localisation, asset packages and links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "base/log.h"
#include "base/text_file.h"
#include "platform/asset_packages.h"
#include "platform/headless/headless_links.h"
#include "platform/localization.h"
#include "platform/sdl/sdl_asset_loader.h"

namespace bonbon {
namespace {

namespace fs = std::filesystem;

// A scratch folder that lives as long as the object. Declare it before the loader or packages
// reading from it, so that it is destroyed after them.
struct TempDir {
    fs::path path;
    TempDir() {
        // The process id keeps test processes running side by side apart, and the object's address
        // keeps two folders alive in one process apart.
        path = fs::temp_directory_path() / ("bonbon_platform_" + std::to_string(::getpid()) + "_" +
                                            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    // Parent folders are made first, so `rel` may be nested. Binary mode writes the bytes
    // unchanged, and the temporary stream closes at the end of its statement, so the next line can
    // already read the file.
    void write(const std::string& rel, const std::string& text) const {
        fs::create_directories((path / rel).parent_path());
        std::ofstream(path / rel, std::ios::binary) << text;
    }
};

// The game's own tables: both carry every term the screens use, each with a text.
TEST(Localization, TheGamesTablesHaveEveryTermInBothLanguages) {
    SdlAssetLoader loader(BONBON_SOURCE_DATA_DIR);
    Localization loc;
    ASSERT_TRUE(loc.reload(loader));
    const char* terms[] = {"Sure to quit game", "Quit",   "Stay",    "Get more 5 moves",
                           "removebomb",        "rating", "rating2", "Go",
                           "new version found", "Update", "Moves",   "Time",
                           "More levels soon"};
    // Capturing starts before the lookups because a missing term comes back as its own name, which
    // is not empty. In the English table only the logged error gives it away.
    log::Capture logs;
    for (std::string_view table : {Localization::kEnglish, Localization::kChinese}) {
        ASSERT_TRUE(loc.select(table));
        for (const char* term : terms) {
            std::string text = loc.lookup(term);
            EXPECT_FALSE(text.empty());
            // An English text may equal its term, as "Moves" can. In the Chinese table equality
            // means that the lookup fell back to the term.
            if (table == Localization::kChinese) {
                EXPECT_NE(text, term) << term;
            }
        }
        // Both tables must keep this marker literally, so a translation that drops it fails here.
        EXPECT_NE(loc.lookup("rating").find("#money#"), std::string::npos);
    }
    EXPECT_TRUE(logs.lines().empty());
}

TEST(Localization, BoundTextsFollowTheSelectedTableAndMissingTermsShowThemselves) {
    Localization loc;
    ASSERT_TRUE(loc.loadTable("English", R"({"Moves": "Moves", "Time": "Time"})"));
    // "Time" is left out here, and the missing-term checks below depend on that.
    ASSERT_TRUE(loc.loadTable("Chinese", R"({"Moves": "步数"})"));
    Visual hud;
    Visual& mode = hud.createChild("txtMode");
    loc.attach(hud);
    loc.select("English");
    loc.setTerm(mode, "Moves");
    EXPECT_EQ(mode.text()->text, "Moves");
    // No second setTerm: selecting a table rewrites the texts bound under the attached root.
    loc.select("Chinese");
    EXPECT_EQ(mode.text()->text, "步数");

    log::Capture logs;
    loc.setTerm(mode, "Time");
    EXPECT_EQ(mode.text()->text, "Time");
    EXPECT_EQ(loc.lookup("Time"), "Time");
    // Both setTerm and lookup missed the term, yet only one line was logged.
    EXPECT_EQ(logs.lines().size(), 1u) << "a missing term is logged once";
    EXPECT_TRUE(logs.hasError("no term Time in text table Chinese"));
    // Leaving the table and coming back misses "Time" again. The count stays at 1, so a reported
    // term stays reported across table changes.
    loc.select("English");
    loc.select("Chinese");
    EXPECT_EQ(mode.text()->text, "Time");
    EXPECT_EQ(logs.lines().size(), 1u);

    // A failed select leaves the earlier table in use.
    EXPECT_FALSE(loc.select("Klingon"));
    EXPECT_EQ(loc.selected(), "Chinese");
    // A table has to be a JSON object whose values are strings: an array is refused whole, and a
    // number is refused with the table and term named.
    EXPECT_FALSE(loc.loadTable("Bad", "[1, 2]"));
    Status notText = loc.loadTable("Bad", R"({"a": 3})");
    ASSERT_FALSE(notText);
    EXPECT_EQ(notText.error(), "text table Bad: the text of term 'a' is not a string");
}

TEST(SdlAssetLoader, ReadsInsideTheDataFolderOnly) {
    TempDir dir;
    dir.write("text/English.json", "{}");
    SdlAssetLoader loader(dir.path);
    auto ok = loader.loadText("text/English.json");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok.value(), "{}");
    EXPECT_FALSE(loader.loadText("../etc/passwd"));
    // This file exists on common Unix systems, so a loader that followed absolute paths would
    // succeed and fail the check.
    EXPECT_FALSE(loader.loadText("/etc/passwd"));
    auto missing = loader.loadText("text/Missing.json");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("text/Missing.json"), std::string::npos);
    dir.write("text/Huge.json", "{}");
    // One byte past the limit: 4 × 1024 × 1024 + 1 = 4194305. Growing the file fills it with zero
    // bytes, so the error expected below also shows that size is reported ahead of NUL bytes.
    fs::resize_file(dir.path / "text/Huge.json", kMaxInputFileBytes + 1);
    auto huge = loader.loadText("text/Huge.json");
    ASSERT_FALSE(huge);
    EXPECT_EQ(huge.error(),
              "text/Huge.json: too large: 4194305 bytes, more than the 4 MiB an input file may "
              "have");
    // The explicit length of 4 keeps the NUL and the brace after it; without it the string would
    // end at "{}". Counting from 0, the NUL is at offset 2.
    dir.write("text/Nul.json", std::string("{}\0{", 4));
    auto nul = loader.loadText("text/Nul.json");
    ASSERT_FALSE(nul);
    EXPECT_EQ(nul.error(), "text/Nul.json: not a text file: a NUL byte at offset 2");
}

TEST(AssetPackages, LoadAtOnceOrInTheBackgroundWithCompletionOnTheMainThread) {
    TempDir dir;
    dir.write("packages/map/share/node.txt", "node");
    dir.write("packages/map/share/img/avatar.txt", "avatar");
    dir.write("packages/map/3/part.txt", "part three");
    // A package name is a folder path below packages/, and its files are looked up by their path
    // inside that folder, subfolders included.
    AssetPackages packages(dir.path);

    auto share = packages.load("map/share");
    ASSERT_TRUE(share) << share.error();
    ASSERT_NE(share.value()->file("img/avatar.txt"), nullptr);
    EXPECT_EQ(*share.value()->file("node.txt"), "node");

    std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id calledOn;
    bool called = false;
    // The callback holds references to locals of this test, so they must outlive the load.
    Wait w = packages.loadAsync("map/3", [&](const Result<const AssetPackage*>& r) {
        called = true;
        calledOn = std::this_thread::get_id();
        ASSERT_TRUE(r);
        EXPECT_EQ(*r.value()->file("part.txt"), "part three");
    });
    EXPECT_TRUE(packages.loading("map/3"));
    // Waits at most about a second (500 × 2 ms). Checking `called` before each pump shows that the
    // callback runs inside pump(), not whenever the background work ends.
    for (int i = 0; i < 500 && !w.done(); ++i) {
        EXPECT_FALSE(called);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        packages.pump();
    }
    EXPECT_TRUE(w.done());
    EXPECT_TRUE(called);
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_FALSE(packages.loading("map/3"));
    EXPECT_NE(packages.get("map/3"), nullptr);
    // Asked again while loaded: completes in the next pump with the same package.
    const AssetPackage* same = nullptr;
    Wait again = packages.loadAsync(
        "map/3", [&](const Result<const AssetPackage*>& r) { same = r ? r.value() : nullptr; });
    // Even a package already in memory does not complete inside loadAsync, so callers can rely on
    // the callback coming later.
    EXPECT_FALSE(again.done());
    packages.pump();
    EXPECT_TRUE(again.done());
    EXPECT_EQ(same, packages.get("map/3"));
    packages.release("map/3");
    EXPECT_EQ(packages.get("map/3"), nullptr);

    log::Capture logs;
    // Parent steps at the start or in the middle, an absolute path, a space and an empty name are
    // all refused as names, with an error distinct from the "not found" of a well-formed name
    // below.
    for (const char* bad : {"../secret", "map/../../x", "/abs", "map/ sp", ""}) {
        auto r = packages.load(bad);
        ASSERT_FALSE(r) << bad;
        EXPECT_NE(r.error().find("not a valid package name"), std::string::npos) << r.error();
    }
    auto missing = packages.load("map/99");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("asset package 'map/99' not found"), std::string::npos);
    bool failed = false;
    Wait w2 =
        packages.loadAsync("map/98", [&](const Result<const AssetPackage*>& r) { failed = !r; });
    // Failures arrive through pump() as well. If the callback never came, `failed` would still be
    // false after the loop and the check would catch it.
    for (int i = 0; i < 500 && !w2.done(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        packages.pump();
    }
    EXPECT_TRUE(failed);
}

TEST(Links, OnlyWebLinksOpenAndHeadlessRunsRecordThem) {
    struct Case {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://example.org/app?id=1", true},
        {"http://127.0.0.1:8080/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a b", false},
        {"https://x\n;rm -rf", false},
        {"market://details?id=1", false},
        {"", false},
        // A link needs a host; a user or port alone is none.
        {"https://@", false},
        {"https://:80", false},
        {"https://?q", false},
        {"https://#top", false},
        {"https://user@/x", false},
        {"https://example.org:http/", false},
        {"https://example.org:123456", false},
        {"https://[]", false},
        {"https://.-./", false},
        {"https://user@example.org:8443/x#y", true},
        {"https://[::1]:8080/", true},
        {"http://example.org?x=1", true},
    };
    HeadlessLinks links;
    for (const auto& c : cases) {
        // The predicate and open() are held to the same expectation, so the two cannot drift
        // apart.
        EXPECT_EQ(isWebLink(c.url), c.ok) << c.url;
        EXPECT_EQ(links.open(c.url).ok(), c.ok) << c.url;
    }
    // Refused links leave no record, and accepted ones appear in the order opened. A new accepted
    // case above must be added here at the matching place.
    EXPECT_EQ(links.opened(),
              (std::vector<std::string>{"https://example.org/app?id=1", "http://127.0.0.1:8080/x",
                                        "https://user@example.org:8443/x#y", "https://[::1]:8080/",
                                        "http://example.org?x=1"}));
}

}  // namespace
}  // namespace bonbon
