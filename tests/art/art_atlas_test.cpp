// The atlas: shelf packing without overlaps, every sprite drawn inside its rectangle, the hash
// of the drawing code that keys the cache, and the cache in the cache folder: round trip, key
// change, damaged files, unwritable folder.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "art/atlas_builder.h"
#include "art/atlas_image.h"
#include "art/map_parts.h"
#include "art/sprite_catalogue.h"
#include "base/log.h"
#include "tests/support/code_hash.h"
#include "tests/support/temp_dir.h"

namespace bonbon::art {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
void writeFile(const fs::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << s;
}

bool overlapsWithGap(const PackedRect& a, const PackedRect& b, int gap) {
    return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap &&
           b.y < a.y + a.h + gap;
}

TEST(ArtAtlas, ShelfPackingKeepsEveryRectInsideAndApart) {
    std::vector<std::vector<std::pair<int, int>>> cases = {
        {{10, 10}},
        {{60, 60}, {60, 60}, {120, 120}, {12, 60}, {60, 12}, {360, 96}, {26, 36}},
        {{5000, 20}, {30, 30}},  // one sprite wider than the widest row
    };
    std::vector<std::pair<int, int>> catalogue;
    for (const auto& s : spriteCatalogue()) {
        catalogue.emplace_back(pixelsAt(s.width, 2.0), pixelsAt(s.height, 2.0));
    }
    cases.push_back(catalogue);
    for (const auto& sizes : cases) {
        int w = 0, h = 0;
        auto rects = packShelves(sizes, kAtlasPadding, w, h);
        ASSERT_EQ(rects.size(), sizes.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].w, sizes[i].first);
            EXPECT_EQ(rects[i].h, sizes[i].second);
            EXPECT_GE(rects[i].x, kAtlasPadding);
            EXPECT_GE(rects[i].y, kAtlasPadding);
            EXPECT_LE(rects[i].x + rects[i].w + kAtlasPadding, w);
            EXPECT_LE(rects[i].y + rects[i].h + kAtlasPadding, h);
            for (size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(overlapsWithGap(rects[i], rects[j], kAtlasPadding))
                    << "rects " << i << " and " << j;
            }
        }
    }
}

// In the built atlas every sprite has opaque pixels in its rectangle, and the gaps between
// rectangles stay empty.
TEST(ArtAtlas, BuiltAtlasHasEverySpriteInItsRectangleAndEmptyGaps) {
    AtlasImage atlas = buildAtlas(spriteCatalogue(), 1.0);
    ASSERT_EQ(atlas.sprites.size(), spriteCatalogue().size());
    std::vector<bool> covered(static_cast<size_t>(atlas.width) * atlas.height, false);
    for (const auto& [name, r] : atlas.sprites) {
        int opaque = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                opaque += (atlas.pixel(x, y) >> 24) >= 160;
                covered[static_cast<size_t>(y) * atlas.width + x] = true;
            }
        }
        EXPECT_GT(opaque, 0) << name;
    }
    int stray = 0;
    for (int y = 0; y < atlas.height; ++y) {
        for (int x = 0; x < atlas.width; ++x) {
            stray += !covered[static_cast<size_t>(y) * atlas.width + x] && atlas.pixel(x, y) != 0;
        }
    }
    EXPECT_EQ(stray, 0);
}

// A few small sprites, so that the cache cases below build in no time.
std::vector<SpriteSpec> smallSet() {
    std::vector<SpriteSpec> out;
    for (const char* name : {"piece/base/1", "piece/row/5", "blocker/ice/2", "ui/coin"}) {
        for (const auto& s : spriteCatalogue()) {
            if (s.name == name) {
                out.push_back(s);
            }
        }
    }
    return out;
}

void expectSameAtlas(const AtlasImage& a, const AtlasImage& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.key, b.key);
    EXPECT_EQ(a.sprites, b.sprites);
    EXPECT_TRUE(a.pixels == b.pixels) << "pixels differ";
}

TEST(ArtAtlas, SavedAtlasLoadsBackEqual) {
    test::TempDir dir;
    for (double density : {1.0, 1.5}) {
        AtlasImage built = buildAtlas(spriteCatalogue(), density);
        auto saved = saveAtlas(built, dir.path(), "round");
        ASSERT_TRUE(saved) << saved.error();
        auto loaded = loadAtlas(dir.path(), "round");
        ASSERT_TRUE(loaded) << loaded.error();
        expectSameAtlas(built, loaded.value());
        EXPECT_EQ(loaded.value().density, density);
    }
    // No temporary files are left behind.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

TEST(ArtAtlas, LoadOrBuildDrawsOnceThenLoadsTheCache) {
    test::TempDir dir;
    auto cache = dir / "cache" / "bonbon-trail";
    AtlasImage first = loadOrBuild(cache, 1.0).atlas;
    auto index = cache / (atlasCacheName(1.0) + ".index");
    ASSERT_TRUE(fs::exists(index));
    auto stamp = fs::last_write_time(index);
    LoadedAtlas again = loadOrBuild(cache, 1.0);
    EXPECT_FALSE(again.drawn);
    EXPECT_FALSE(again.writingCache());
    const AtlasImage& second = again.atlas;
    expectSameAtlas(first, second);
    EXPECT_EQ(fs::last_write_time(index), stamp) << "the second start drew the atlas again";
    EXPECT_EQ(first.key, atlasKey(spriteCatalogue(), 1.0));
    // Another density is another atlas with another key.
    AtlasImage other = loadOrBuild(cache, 2.0).atlas;
    EXPECT_NE(other.key, first.key);
    EXPECT_GT(other.width * other.height, first.width * first.height);
}

// The key covers the drawing code, the density and every sprite's name, size and pivot.
TEST(ArtAtlas, KeyChangesWithDensityAndSpriteList) {
    auto set = smallSet();
    std::string key = atlasKey(set, 1.0);
    EXPECT_NE(atlasKey(set, 2.0), key);
    auto renamed = set;
    renamed[0].name = "piece/base/9";
    EXPECT_NE(atlasKey(renamed, 1.0), key);
    auto resized = set;
    resized[1].width += 1;
    EXPECT_NE(atlasKey(resized, 1.0), key);
    EXPECT_TRUE(key.starts_with(std::string(artCodeHash()) + "-")) << key;
}

// The hash of the drawing code is that of the art sources as they are now: a header the build
// made from older sources would let a changed recipe show a stale sprite.
TEST(ArtCodeHash, IsTheHashOfTheArtSourcesAsTheyAreNow) {
    test::TempDir scratch;
    EXPECT_TRUE(test::looksLikeCodeHash(artCodeHash())) << artCodeHash();
    // Not the hash of an empty folder.
    EXPECT_NE(artCodeHash(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(artCodeHash(), test::scriptCodeHash(BONBON_CODE_FOLDER, scratch.path()))
        << "the build did not hash the current sources of art/";
}

// The build's hash of a folder changes with every change to a source file of it, and only
// with those.
TEST(ArtCodeHash, ChangesWithEverySourceFileAndNothingElse) {
    struct Change {
        const char* what;
        std::function<void(const fs::path& folder)> apply;
        bool changesHash;
    };
    const std::vector<Change> changes = {
        {"one byte of a .cpp", [](const fs::path& f) { writeFile(f / "a.cpp", "int a = 2;\n"); },
         true},
        {"one byte of a .h", [](const fs::path& f) { writeFile(f / "b.h", "#pragma twice\n"); },
         true},
        {"a new .cpp", [](const fs::path& f) { writeFile(f / "c.cpp", ""); }, true},
        {"a .cpp renamed", [](const fs::path& f) { fs::rename(f / "a.cpp", f / "d.cpp"); }, true},
        {"a .h removed", [](const fs::path& f) { fs::remove(f / "b.h"); }, true},
        {"a text file edited", [](const fs::path& f) { writeFile(f / "notes.txt", "other"); },
         false},
        {"a file rewritten as it was",
         [](const fs::path& f) { writeFile(f / "a.cpp", "int a = 1;\n"); }, false},
    };
    test::TempDir scratch;
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        test::TempDir folder;
        writeFile(folder / "a.cpp", "int a = 1;\n");
        writeFile(folder / "b.h", "#pragma once\n");
        writeFile(folder / "notes.txt", "notes");
        std::string before = test::scriptCodeHash(folder.path(), scratch.path());
        ASSERT_TRUE(test::looksLikeCodeHash(before)) << before;
        c.apply(folder.path());
        std::string after = test::scriptCodeHash(folder.path(), scratch.path());
        EXPECT_EQ(after != before, c.changesHash) << before << " " << after;
    }
}

// Each way a cache file goes bad: the cache is drawn again and rewritten, and the result is
// the freshly drawn atlas.
TEST(ArtAtlas, AStaleOrDamagedCacheIsDrawnAgain) {
    const auto set = smallSet();
    const AtlasImage fresh = buildAtlas(set, 1.0);
    struct Damage {
        const char* what;
        std::function<void(const fs::path& png, const fs::path& index)> apply;
    };
    std::vector<Damage> damages = {
        {"a key of other drawing code",
         [](const fs::path&, const fs::path& index) {
             std::string s = readFile(index);
             auto at = s.find("\nkey " + std::string(artCodeHash()) + "-");
             ASSERT_NE(at, std::string::npos) << "the index does not hold the code's hash";
             s.replace(at + 5, artCodeHash().size(), std::string(artCodeHash().size(), 'f'));
             writeFile(index, s);
         }},
        {"a cut-off picture",
         [](const fs::path& png, const fs::path&) {
             std::string s = readFile(png);
             writeFile(png, s.substr(0, s.size() / 2));
         }},
        {"a flipped byte in the picture",
         [](const fs::path& png, const fs::path&) {
             std::string s = readFile(png);
             s[s.size() / 2] ^= 0x5A;
             writeFile(png, s);
         }},
        {"a missing picture", [](const fs::path& png, const fs::path&) { fs::remove(png); }},
        {"an empty index", [](const fs::path&, const fs::path& index) { writeFile(index, ""); }},
        {"a cut-off index",
         [](const fs::path&, const fs::path& index) {
             std::string s = readFile(index);
             writeFile(index, s.substr(0, s.size() - 10));
         }},
        {"a sprite outside the picture",
         [](const fs::path&, const fs::path& index) {
             std::string s = readFile(index);
             s.replace(s.find("\nsprite ") + 1, 0, "sprite piece/base/1 0 0 99999 10 0.5 0.5\n");
             writeFile(index, s);
         }},
        {"garbage in the index",
         [](const fs::path&, const fs::path& index) {
             writeFile(index, "bonbon-atlas 1\nsize -4 x\n\x01\x02\nend\n");
         }},
        {"a picture of another size",
         [](const fs::path&, const fs::path& index) {
             std::string s = readFile(index);
             auto at = s.find("size ");
             s.replace(at, s.find('\n', at) - at, "size 4 4");
             writeFile(index, s);
         }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        test::TempDir dir;
        (void)loadOrBuildSprites(dir.path(), "set", set, 1.0);
        d.apply(dir / "set.png", dir / "set.index");
        auto damaged = loadAtlas(dir.path(), "set");
        EXPECT_FALSE(damaged && damaged.value().key == fresh.key);
        log::Capture capture;
        LoadedAtlas again = loadOrBuildSprites(dir.path(), "set", set, 1.0);
        EXPECT_TRUE(again.drawn);
        expectSameAtlas(again.atlas, fresh);
        again.finishCacheWrite();
        auto reread = loadAtlas(dir.path(), "set");
        ASSERT_TRUE(reread) << reread.error();
        expectSameAtlas(reread.value(), fresh);
    }
}

TEST(ArtAtlas, AnUnwritableCacheFolderStillGivesTheAtlasAndLogsOneError) {
    test::TempDir dir;
    auto blocked = dir / "file-not-folder";
    writeFile(blocked, "x");
    log::Capture capture;
    LoadedAtlas loaded = loadOrBuildSprites(blocked / "cache", "set", smallSet(), 1.0);
    EXPECT_EQ(loaded.atlas.sprites.size(), smallSet().size());
    loaded.finishCacheWrite();
    int errors = 0;
    for (const auto& line : capture.lines()) {
        errors += line.level == log::Level::Error;
    }
    EXPECT_EQ(errors, 1);
}

TEST(ArtMapParts, TablesNodePlacesAndPicture) {
    int total = 0;
    constexpr int kParts = 120;
    for (int i = 0; i < kParts; ++i) {
        total += mapPartNodeCount(i == 0 ? 0 : (i - 1) % 21 + 1);
    }
    EXPECT_EQ(total, 1208);
    for (int t = 0; t < kMapPartTemplates; ++t) {
        SCOPED_TRACE(t);
        auto places = mapPartNodePlaces(t);
        ASSERT_EQ(static_cast<int>(places.size()), mapPartNodeCount(t));
        double half = mapPartHeight(t) / 2;
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_LT(std::fabs(places[i].x), kMapWidthUnits / 2 - 0.5);
            EXPECT_LT(std::fabs(places[i].y), half);
            if (i > 0) {
                // Along the path, lowest level first, about one step apart.
                double step =
                    std::hypot(places[i].x - places[i - 1].x, places[i].y - places[i - 1].y);
                EXPECT_GT(step, 0.8);
                EXPECT_GE(places[i].y, places[i - 1].y - 1.0);
            }
        }
        EXPECT_LT(places.front().y, places.back().y);
    }
    test::TempDir dir;
    AtlasImage part = loadOrBuildMapPart(dir.path(), 7, 0.5).atlas;
    const SpriteRect* r = part.find("map/part/07");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->w, pixelsAt(static_cast<int>(kMapWidthUnits * kMapUnitPixels), 0.5));
    EXPECT_EQ((part.pixel(r->x + r->w / 2, r->y + r->h / 2) >> 24), 255u);
    expectSameAtlas(loadOrBuildMapPart(dir.path(), 7, 0.5).atlas, part);
}

}  // namespace
}  // namespace bonbon::art
