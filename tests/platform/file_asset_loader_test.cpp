/*
 * Checks reading text files in two ways, against a temporary tree with one file inside a `data`
 * folder and another beside it. FileAssetLoader is rooted at `data` and takes relative resource
 * paths, and its errors begin with the path that was asked for. The refused paths go both to the
 * loader and to checkResourcePath, so the two must agree on them. readTextFile takes a plain
 * filesystem path with no such limit, and its errors are the bare reason.
 */
#include "platform/headless/file_asset_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace bonbon {
namespace {

namespace fs = std::filesystem;

class FileAssets : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(root / "data/levels");
        std::ofstream(root / "data/levels/a.json") << "{\"a\":1}";
        std::ofstream(root / "secret.txt") << "outside";
    }
    test::TempDir tmp;
    // Bound to a path held by tmp, so tmp has to stay declared before it.
    const fs::path& root = tmp.path();
};

TEST_F(FileAssets, ReadsFilesInsideTheDataFolder) {
    FileAssetLoader assets(root / "data");
    auto text = assets.loadText("levels/a.json");
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_EQ(text.value(), "{\"a\":1}");
    EXPECT_EQ(assets.loadText("levels/b.json").error(), "levels/b.json: missing file");
    EXPECT_EQ(assets.loadText("levels").error(), "levels: not a regular file");
    std::ofstream(root / "data/levels/huge.json") << "[1]";
    // Growing the file sets its length without writing the content: 100 * 1024 * 1024 = 104857600
    // bytes, the number the error quotes.
    fs::resize_file(root / "data/levels/huge.json", 100 * 1024 * 1024);
    EXPECT_EQ(assets.loadText("levels/huge.json").error(),
              "levels/huge.json: too large: 104857600 bytes, more than the 4 MiB an input file "
              "may have");
}

TEST_F(FileAssets, RefusesPathsThatLeaveTheDataFolder) {
    FileAssetLoader assets(root / "data");
    // The last entry needs its explicit length of 15 (13 characters, a NUL and an x); built from
    // the literal alone it would end at the NUL and become the valid levels/a.json.
    const std::string refused[] = {
        "",
        "../secret.txt",
        "levels/../../secret.txt",
        "/etc/passwd",
        "levels//a.json",
        "./levels/a.json",
        "levels/",
        "levels\\a.json",
        std::string("levels/a.json\0x", 15),
    };
    for (const auto& path : refused) {
        auto r = assets.loadText(path);
        EXPECT_FALSE(r.ok()) << path;
        EXPECT_FALSE(checkResourcePath(path).ok()) << path;
    }
    EXPECT_TRUE(checkResourcePath("levels/cc1/3_1_21.json").ok());
    // Two dots inside a longer name are ordinary characters; the refused paths above have them as
    // a whole segment.
    EXPECT_TRUE(checkResourcePath("a..b/c").ok());
}

TEST_F(FileAssets, ReadsFilesNamedByTheUser) {
    EXPECT_EQ(readTextFile(root / "secret.txt").value(), "outside");
    EXPECT_EQ(readTextFile(root / "none").error(), "missing file");
    EXPECT_EQ(readTextFile(root / "data").error(), "not a regular file");
}

}  // namespace
}  // namespace bonbon
