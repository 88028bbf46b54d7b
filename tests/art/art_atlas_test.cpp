// The atlas: shelf packing without overlaps, every sprite drawn inside its rectangle, the hash
// of the drawing code that keys the cache, and the cache in the cache folder: round trip, key
// change, damaged files, unwritable folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "art/atlas_builder.h"
#include "art/atlas_image.h"
#include "art/map_parts.h"
#include "art/sprite_catalogue.h"
#include "art/sprite_sheet.h"
#include "base/log.h"
#include "tests/support/code_hash.h"
#include "tests/support/temp_dir.h"

namespace bonbon::art {
namespace {

namespace fs = std::filesystem;

// Tests the sprite atlas from packing to cache, mostly with real files in temporary folders. Sizes
// go through the packer, sprites are drawn into page images, and these are saved as one index and
// one picture per page, then loaded and compared whole. The damage tests share a pattern: write a
// good cache, spoil one thing with a small function, and check that loading refuses it or that
// drawing starts again. A loaded atlas may still be writing its cache, so tests that read the
// files afterwards first wait for that write or let the object go.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// Replaces the whole content. The stream is a temporary, so the file is flushed and closed when
// the statement ends and the next call can read it.
void writeFile(const fs::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << s;
}

// True when two rectangles on one page are closer than the gap on both axes. With a gap of 2, a
// rectangle at x 2 of width 60 leaves x 64 free for a neighbour (64 < 64 is false), while x 63
// would count as an overlap. Rectangles on different pages never overlap.
bool overlapsWithGap(const PackedRect& a, const PackedRect& b, int gap) {
    return a.page == b.page && a.x < b.x + b.w + gap && b.x < a.x + a.w + gap &&
           a.y < b.y + b.h + gap && b.y < a.y + a.h + gap;
}

// Uses the same rounding, pixelsAt, that the density test below expects of the placed sprites, and
// keeps the catalogue's order.
std::vector<std::pair<int, int>> catalogueSizes(double density) {
    std::vector<std::pair<int, int>> sizes;
    for (const auto& s : spriteCatalogue()) {
        sizes.emplace_back(pixelsAt(s.width, density), pixelsAt(s.height, density));
    }
    return sizes;
}

// Every rect inside its page and apart from the others there; no page larger than the limit
// unless it holds one sprite larger than a page, alone; no page left empty; and no more pages
// than the case needs.
TEST(ArtAtlas, ShelfPackingKeepsEveryRectInsideItsPageAndApart) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sizes;
        int maxPage;
        int pages;  // how many the sizes need, or 0 for "not checked"
    };
    // An oversized sprite takes a page of its own, so the 5000-pixel cases need two: one for it
    // and one for the two small sprites. Fifty squares at nine a page fill five pages and leave
    // five for a sixth. With a limit of 130 the 120-pixel square still fits (2 + 120 + 2 = 124),
    // but the 180 by 96 sprite does not and must end up alone.
    const std::vector<Case> cases = {
        {"one sprite", {{10, 10}}, kMaxAtlasPage, 1},
        {"mixed sizes",
         {{60, 60}, {60, 60}, {120, 120}, {12, 60}, {60, 12}, {360, 96}, {26, 36}},
         kMaxAtlasPage,
         1},
        {"wider than a page", {{5000, 20}, {30, 30}, {40, 40}}, kMaxAtlasPage, 2},
        {"taller than a page, among others", {{30, 30}, {20, 5000}, {40, 40}}, kMaxAtlasPage, 2},
        {"the catalogue at density 2", catalogueSizes(2.0), kMaxAtlasPage, 1},
        {"the catalogue at density 3", catalogueSizes(3.0), kMaxAtlasPage, 2},
        // 2 + 3 × (60 + 2) = 188: nine squares a page.
        {"fifty squares on small pages", std::vector<std::pair<int, int>>(50, {60, 60}), 200, 6},
        {"mixed sizes on small pages",
         {{60, 60}, {60, 60}, {120, 120}, {12, 60}, {60, 12}, {180, 96}, {26, 36}},
         130,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PackedPages packed = packShelves(c.sizes, kAtlasPadding, c.maxPage);
        const auto& rects = packed.rects;
        // The rectangles come back in the order of the sizes, one for each. The loop below indexes
        // both lists together, so a wrong count has to stop the test here.
        ASSERT_EQ(rects.size(), c.sizes.size());
        if (c.pages > 0) {
            EXPECT_EQ(packed.pageSizes.size(), static_cast<size_t>(c.pages));
        }
        std::vector<int> onPage(packed.pageSizes.size(), 0);
        for (size_t i = 0; i < rects.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rects[i].w, c.sizes[i].first);
            EXPECT_EQ(rects[i].h, c.sizes[i].second);
            ASSERT_GE(rects[i].page, 0);
            ASSERT_LT(rects[i].page, static_cast<int>(packed.pageSizes.size()));
            ++onPage[static_cast<size_t>(rects[i].page)];
            auto [pw, ph] = packed.pageSizes[static_cast<size_t>(rects[i].page)];
            // The padding is kept towards the page's edges too, not just between sprites: a 10 by
            // 10 sprite alone needs a page of at least 14 by 14.
            EXPECT_GE(rects[i].x, kAtlasPadding);
            EXPECT_GE(rects[i].y, kAtlasPadding);
            EXPECT_LE(rects[i].x + rects[i].w + kAtlasPadding, pw);
            EXPECT_LE(rects[i].y + rects[i].h + kAtlasPadding, ph);
            // The overlap test is symmetric, so each pair is looked at once.
            for (size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(overlapsWithGap(rects[i], rects[j], kAtlasPadding))
                    << "rects " << i << " and " << j;
            }
        }
        for (size_t p = 0; p < packed.pageSizes.size(); ++p) {
            SCOPED_TRACE(p);
            EXPECT_GT(onPage[p], 0) << "an empty page";
            auto [pw, ph] = packed.pageSizes[p];
            // One side over the limit is enough to make a page oversized, and that is allowed only
            // for a sprite that shares it with nothing.
            if (pw > c.maxPage || ph > c.maxPage) {
                EXPECT_EQ(onPage[p], 1) << "an oversized page holds more than its one sprite";
            }
        }
    }
}

// In the built atlas every sprite has opaque pixels in its rectangle, and the gaps between
// rectangles stay empty, on one page as on many.
TEST(ArtAtlas, BuiltAtlasHasEverySpriteInItsRectangleAndEmptyGaps) {
    for (int maxPage : {kMaxAtlasPage, 1024}) {
        SCOPED_TRACE(maxPage);
        AtlasImage atlas = buildAtlas(spriteCatalogue(), 1.0, maxPage);
        ASSERT_EQ(atlas.sprites.size(), spriteCatalogue().size());
        // Compares two truths: the full limit must give exactly one page, and 1024 must give more
        // than one. Without the second half the small limit would not exercise several pages at
        // all.
        EXPECT_EQ(atlas.pages.size() > 1, maxPage < kMaxAtlasPage);
        std::vector<std::vector<bool>> covered;
        for (const AtlasPage& page : atlas.pages) {
            // One flag per pixel, row by row, so pixel x, y is at y * width + x. The sprite loop
            // sets the flags and the gap check after it reads them.
            covered.emplace_back(static_cast<size_t>(page.width) * page.height, false);
        }
        for (const auto& [name, r] : atlas.sprites) {
            // A sprite translucent all over by design must cover its whole rectangle.
            bool veil = translucentByDesign(name);
            int opaque = 0, faint = 0;
            const AtlasPage& page = atlas.pages[static_cast<size_t>(r.page)];
            for (int y = r.y; y < r.y + r.h; ++y) {
                for (int x = r.x; x < r.x + r.w; ++x) {
                    std::uint32_t a = page.pixel(x, y) >> 24;
                    // The top byte of a pixel is its alpha. From 160 of 255 it counts as opaque
                    // here, so a sprite drawn only as a faint trace does not pass.
                    opaque += a >= 160;
                    faint += a > 0;
                    covered[static_cast<size_t>(r.page)][static_cast<size_t>(y) * page.width + x] =
                        true;
                }
            }
            if (veil) {
                EXPECT_EQ(faint, r.w * r.h) << name;
            } else {
                EXPECT_GT(opaque, 0) << name;
            }
        }
        int stray = 0;
        for (size_t p = 0; p < atlas.pages.size(); ++p) {
            const AtlasPage& page = atlas.pages[p];
            for (int y = 0; y < page.height; ++y) {
                for (int x = 0; x < page.width; ++x) {
                    // Compares the whole pixel with zero, so a gap pixel that has colour but no
                    // alpha is stray as well.
                    stray += !covered[p][static_cast<size_t>(y) * page.width + x] &&
                             page.pixel(x, y) != 0;
                }
            }
        }
        EXPECT_EQ(stray, 0);
    }
}

// A few small sprites, so that the cache cases below build in no time.
std::vector<SpriteSpec> smallSet() {
    std::vector<SpriteSpec> out;
    // The result follows this list's order, not the catalogue's. A name that the catalogue lacks
    // is left out silently, so renaming one of these sprites shrinks the set.
    for (const char* name : {"piece/base/1", "piece/row/5", "blocker/ice/2", "ui/coin"}) {
        for (const auto& s : spriteCatalogue()) {
            if (s.name == name) {
                out.push_back(s);
            }
        }
    }
    return out;
}

// Density is not compared here; the round trip test checks it separately. The page count is
// asserted first because the loop indexes both atlases. That assertion leaves only this helper,
// and the calling test goes on.
void expectSameAtlas(const AtlasImage& a, const AtlasImage& b) {
    ASSERT_EQ(a.pages.size(), b.pages.size());
    for (size_t p = 0; p < a.pages.size(); ++p) {
        EXPECT_EQ(a.pages[p].width, b.pages[p].width) << "page " << p;
        EXPECT_EQ(a.pages[p].height, b.pages[p].height) << "page " << p;
        // Compared inside EXPECT_TRUE so that a failure does not print every pixel of both pages.
        EXPECT_TRUE(a.pages[p].pixels == b.pages[p].pixels) << "pixels differ on page " << p;
    }
    EXPECT_EQ(a.key, b.key);
    EXPECT_EQ(a.sprites, b.sprites);
}

double totalPixels(const AtlasImage& atlas) {
    double n = 0;
    for (const AtlasPage& page : atlas.pages) {
        n += static_cast<double>(page.width) * page.height;
    }
    return n;
}

// All cases save under one name in one folder, so each save also has to replace the files of the
// case before it. The last one splits the same sprites over several pages.
TEST(ArtAtlas, SavedAtlasLoadsBackEqual) {
    test::TempDir dir;
    struct Case {
        double density;
        int maxPage;
    };
    for (Case c : {Case{1.0, kMaxAtlasPage}, Case{1.5, kMaxAtlasPage}, Case{1.0, 1024}}) {
        SCOPED_TRACE(testing::Message() << c.density << " " << c.maxPage);
        AtlasImage built = buildAtlas(spriteCatalogue(), c.density, c.maxPage);
        auto saved = saveAtlas(built, dir.path(), "round");
        ASSERT_TRUE(saved) << saved.error();
        auto loaded = loadAtlas(dir.path(), "round");
        ASSERT_TRUE(loaded) << loaded.error();
        expectSameAtlas(built, loaded.value());
        EXPECT_EQ(loaded.value().density, c.density);
    }
    // No temporary files are left behind.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << entry.path();
    }
}

TEST(ArtAtlas, LoadOrBuildDrawsOnceThenLoadsTheCache) {
    test::TempDir dir;
    auto cache = dir / "cache" / "bonbon-trail";
    // The folder is two levels deep and neither exists yet, so the call has to create both. The
    // loaded atlas is a temporary that dies with this statement, and the next lines need the index
    // on disk by then, without a call to finishCacheWrite.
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
    // Summed over the pages, because a larger atlas may grow by pages rather than by page size.
    EXPECT_GT(totalPixels(other), totalPixels(first));
}

// The names of the sprite lines of an index, in file order.
std::vector<std::string> indexedSprites(const fs::path& index) {
    std::vector<std::string> names;
    std::istringstream in(readFile(index));
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("sprite ")) {
            // The name starts after the seven characters of "sprite " and runs to the next space.
            // In "sprite ui/coin 0 ..." that space is at 14, so 14 - 7 = 7 characters are taken.
            names.push_back(line.substr(7, line.find(' ', 7) - 7));
        }
    }
    return names;
}

// The largest densities need more than one texture: every page stays within what a GPU takes,
// every catalogue sprite is there exactly once, at its size, apart from the others, and every
// page comes back from the cache pixel for pixel. Density 1 fits one page.
TEST(ArtAtlas, LargeDensitiesAreSplitIntoPagesThatSurviveTheCache) {
    for (double density : {1.0, 3.0, kMaxDensity}) {
        SCOPED_TRACE(density);
        test::TempDir dir;
        LoadedAtlas first = loadOrBuild(dir.path(), density);
        // Each density has a folder of its own, so nothing can come from a cache yet. If it did,
        // the comparison at the end would set one cached copy against another.
        ASSERT_TRUE(first.drawn);
        const AtlasImage& atlas = first.atlas;
        if (density == 1.0) {
            EXPECT_EQ(atlas.pages.size(), 1u);
        } else {
            EXPECT_GE(atlas.pages.size(), 2u);
        }
        for (const AtlasPage& page : atlas.pages) {
            EXPECT_LE(page.width, kMaxAtlasPage);
            EXPECT_LE(page.height, kMaxAtlasPage);
        }
        ASSERT_EQ(atlas.sprites.size(), spriteCatalogue().size());
        std::vector<PackedRect> placed;
        for (const SpriteSpec& spec : spriteCatalogue()) {
            const SpriteRect* r = atlas.find(spec.name);
            ASSERT_NE(r, nullptr) << spec.name;
            EXPECT_EQ(r->w, pixelsAt(spec.width, density)) << spec.name;
            EXPECT_EQ(r->h, pixelsAt(spec.height, density)) << spec.name;
            // Filled in catalogue order, so that an index into this list also finds the sprite's
            // name for the failure message below.
            placed.push_back({r->page, r->x, r->y, r->w, r->h});
        }
        for (size_t i = 0; i < placed.size(); ++i) {
            for (size_t j = i + 1; j < placed.size(); ++j) {
                ASSERT_FALSE(overlapsWithGap(placed[i], placed[j], kAtlasPadding))
                    << spriteCatalogue()[i].name << " and " << spriteCatalogue()[j].name;
            }
        }
        // The write may still be running after loadOrBuild returns. The index is read from disk
        // next, so it has to be complete first.
        first.finishCacheWrite();
        auto names = indexedSprites(dir / (atlasCacheName(density) + ".index"));
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected;
        for (const SpriteSpec& spec : spriteCatalogue()) {
            expected.push_back(spec.name);
        }
        std::sort(expected.begin(), expected.end());
        // Both lists are sorted but keep duplicates, so a sprite indexed twice fails just as a
        // missing one does.
        EXPECT_EQ(names, expected) << "each sprite is indexed exactly once";
        LoadedAtlas second = loadOrBuild(dir.path(), density);
        EXPECT_FALSE(second.drawn) << "the cache was not read back";
        expectSameAtlas(second.atlas, atlas);
    }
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
    // The code's hash comes first in the key, followed by a dash. The stale cache case below finds
    // and replaces it by that shape.
    EXPECT_TRUE(key.starts_with(std::string(artCodeHash()) + "-")) << key;
}

// The hash of the drawing code is that of the art sources as they are now: a header the build
// made from older sources would let a changed recipe show a stale sprite.
TEST(ArtCodeHash, IsTheHashOfTheArtSourcesAsTheyAreNow) {
    test::TempDir scratch;
    EXPECT_TRUE(test::looksLikeCodeHash(artCodeHash())) << artCodeHash();
    // Not the hash of an empty folder.
    EXPECT_NE(artCodeHash(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // The left side was fixed when the program was built; the right side is computed from the
    // folder during the test. They differ when sources were edited but the hash was not made
    // again.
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
    // The new .cpp is empty, so only its name can change the hash, and the renamed file keeps its
    // content for the same reason. Rewriting a file with the same bytes touches its time stamp
    // alone, which must not count.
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
        // A fresh folder for each case, so that every change starts from the same three files and
        // none builds on the one before.
        test::TempDir folder;
        writeFile(folder / "a.cpp", "int a = 1;\n");
        writeFile(folder / "b.h", "#pragma once\n");
        writeFile(folder / "notes.txt", "notes");
        std::string before = test::scriptCodeHash(folder.path(), scratch.path());
        // If hashing failed alike before and after, the two equal results would pass the cases
        // that expect no change.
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
    // Drawn directly, without any cache folder, so it is an independent reference for what each
    // damaged cache must turn back into.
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
             // The match starts at the line break, so the hash begins five characters on, after
             // "\nkey ". The replacement has the same length and leaves the rest of the key alone:
             // the index stays well formed and is wrong only in its key.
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
             // An exclusive or with a value other than zero changes the byte whatever it was, and
             // the file keeps its length.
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
             // Inserts a line before the first sprite line, as position + 1 skips the line break
             // and a length of 0 replaces nothing. After the name come page, x, y, width and
             // height, so this sprite is 99999 pixels wide.
             s.replace(s.find("\nsprite ") + 1, 0, "sprite piece/base/1 0 0 0 99999 10 0.5 0.5\n");
             writeFile(index, s);
         }},
        {"a sprite on a page that is not there",
         [](const fs::path&, const fs::path& index) {
             std::string s = readFile(index);
             // Pages count from 0 and this small set fits on one, so page 1 does not exist. The
             // rectangle itself is harmless, which leaves the page number as the fault.
             s.replace(s.find("\nsprite ") + 1, 0, "sprite piece/base/1 1 0 0 10 10 0.5 0.5\n");
             writeFile(index, s);
         }},
        {"garbage in the index",
         [](const fs::path&, const fs::path& index) {
             writeFile(index, "bonbon-atlas 2\npage -4 x\n\x01\x02\nend\n");
         }},
        {"no page in the index",
         [](const fs::path&, const fs::path& index) {
             std::string s = readFile(index);
             auto at = s.find("\npage ");
             // Removes the line with the break before it and keeps the break after it, so the
             // neighbouring lines stay apart. The search starts at + 1 to pass over the break that
             // was just found.
             s.erase(at, s.find('\n', at + 1) - at);
             writeFile(index, s);
         }},
        {"a picture of another size",
         [](const fs::path&, const fs::path& index) {
             std::string s = readFile(index);
             auto at = s.find("page ");
             // Finds the space after the second number: the inner search stops after the width,
             // the outer one after the height. "page 512 256 ..." becomes "page 4 4 ...", and the
             // rest of the line stays as it was.
             auto sizeEnd = s.find(' ', s.find(' ', at + 5) + 1);
             s.replace(at, sizeEnd - at, "page 4 4");
             writeFile(index, s);
         }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        test::TempDir dir;
        (void)loadOrBuildSprites(dir.path(), "set", set, 1.0);
        d.apply(dir / "set.png", dir / "set.index");
        auto damaged = loadAtlas(dir.path(), "set");
        // Loading may fail, or it may succeed with another key: the index with the replaced hash
        // is still readable, and only comparing keys shows that it is stale.
        EXPECT_FALSE(damaged && damaged.value().key == fresh.key);
        log::Capture capture;
        LoadedAtlas again = loadOrBuildSprites(dir.path(), "set", set, 1.0);
        EXPECT_TRUE(again.drawn);
        expectSameAtlas(again.atlas, fresh);
        // Waits for the new files before they are read back. The second load shows that the
        // damaged cache was replaced, not just passed over.
        again.finishCacheWrite();
        auto reread = loadAtlas(dir.path(), "set");
        ASSERT_TRUE(reread) << reread.error();
        expectSameAtlas(reread.value(), fresh);
    }
}

// A cache of several pages is refused when any page is missing, damaged or another page's,
// or when the index lists fewer pages than its sprites lie on.
TEST(ArtAtlas, ACacheWithABadPageIsRefused) {
    // 2 + 60 + 2 pixels a side: one sprite of the small set a page.
    constexpr int kPage = 70;
    const AtlasImage built = buildAtlas(smallSet(), 1.0, kPage);
    // With three pages or more, the second page and the last one are different files, so the cases
    // below damage different places.
    ASSERT_GE(built.pages.size(), 3u);
    struct Damage {
        const char* what;
        std::function<void(const fs::path& dir)> apply;
    };
    const std::vector<Damage> damages = {
        {"a missing second page", [](const fs::path& d) { fs::remove(d / "set-page2.png"); }},
        {"a cut-off last page",
         [&](const fs::path& d) {
             // The function takes an index from 0, while the file names count from 1: index 0 is
             // "set.png" and index 1 is "set-page2.png".
             auto last = d / atlasPageFileName("set", static_cast<int>(built.pages.size()) - 1);
             // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes keep a
             // readable size but no picture data.
             writeFile(last, readFile(last).substr(0, 40));
         }},
        {"two pages swapped",
         [](const fs::path& d) {
             // Goes through a third name, since renaming onto an existing file would replace it
             // and lose a page. Both pictures stay intact, so the load has to notice that each is
             // in the wrong place.
             fs::rename(d / "set.png", d / "swap");
             fs::rename(d / "set-page2.png", d / "set.png");
             fs::rename(d / "swap", d / "set-page2.png");
         }},
        {"the index's last page line gone",
         [](const fs::path& d) {
             std::string s = readFile(d / "set.index");
             // Searches from the end to find the last page line. The sprites on that page keep
             // their lines and now point past the pages listed.
             auto at = s.rfind("\npage ");
             s.erase(at, s.find('\n', at + 1) - at);
             writeFile(d / "set.index", s);
         }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        test::TempDir dir;
        auto saved = saveAtlas(built, dir.path(), "set");
        ASSERT_TRUE(saved) << saved.error();
        d.apply(dir.path());
        auto loaded = loadAtlas(dir.path(), "set");
        // Stricter than the test above: here the load itself must fail, not merely return another
        // key.
        EXPECT_FALSE(loaded) << "a damaged cache was read";
    }
}

// Saving an atlas of fewer pages under the same name removes the pages it no longer has.
TEST(ArtAtlas, ASmallerAtlasRemovesThePagesItNoLongerHas) {
    test::TempDir dir;
    const AtlasImage many = buildAtlas(smallSet(), 1.0, 70);
    const AtlasImage one = buildAtlas(smallSet(), 1.0);
    ASSERT_GE(many.pages.size(), 3u);
    ASSERT_EQ(one.pages.size(), 1u);
    ASSERT_TRUE(saveAtlas(many, dir.path(), "set"));
    for (size_t p = 0; p < many.pages.size(); ++p) {
        EXPECT_TRUE(fs::exists(dir / atlasPageFileName("set", static_cast<int>(p)))) << p;
    }
    ASSERT_TRUE(saveAtlas(one, dir.path(), "set"));
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    // The whole folder is compared, so a left-over page or temporary file fails too. Directory
    // order is unspecified, hence the sort.
    EXPECT_EQ(files, (std::vector<std::string>{"set.index", "set.png"}));
    auto loaded = loadAtlas(dir.path(), "set");
    ASSERT_TRUE(loaded) << loaded.error();
    expectSameAtlas(loaded.value(), one);
}

TEST(ArtAtlas, AnUnwritableCacheFolderStillGivesTheAtlasAndLogsOneError) {
    test::TempDir dir;
    // A regular file stands where a parent folder is needed, so creating the cache folder fails
    // for every user. Permission bits would not stop a privileged one.
    auto blocked = dir / "file-not-folder";
    writeFile(blocked, "x");
    log::Capture capture;
    LoadedAtlas loaded = loadOrBuildSprites(blocked / "cache", "set", smallSet(), 1.0);
    EXPECT_EQ(loaded.atlas.sprites.size(), smallSet().size());
    // The error may come from the write, so the lines are counted only after it has ended. Exactly
    // one is expected, not one for each file that could not be written.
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
        // Part 0 alone uses template 0; the others cycle through templates 1 to 21, so part 21
        // takes 21 and part 22 takes 1 again. The 119 parts after the first make five full cycles
        // and then templates 1 to 14.
        total += mapPartNodeCount(i == 0 ? 0 : (i - 1) % 21 + 1);
    }
    EXPECT_EQ(total, 1208);
    for (int t = 0; t < kMapPartTemplates; ++t) {
        SCOPED_TRACE(t);
        auto places = mapPartNodePlaces(t);
        ASSERT_EQ(static_cast<int>(places.size()), mapPartNodeCount(t));
        double half = mapPartHeight(t) / 2;
        for (size_t i = 0; i < places.size(); ++i) {
            // Places are measured from the part's centre, so half the width and half the height
            // are the limits. Sideways a further half unit stays free at each edge.
            EXPECT_LT(std::fabs(places[i].x), kMapWidthUnits / 2 - 0.5);
            EXPECT_LT(std::fabs(places[i].y), half);
            if (i > 0) {
                // Along the path, lowest level first, about one step apart.
                double step =
                    std::hypot(places[i].x - places[i - 1].x, places[i].y - places[i - 1].y);
                EXPECT_GT(step, 0.8);
                // The path may wind back by up to one unit between neighbours, but the check after
                // the loop still wants the last node above the first.
                EXPECT_GE(places[i].y, places[i - 1].y - 1.0);
            }
        }
        EXPECT_LT(places.front().y, places.back().y);
    }
    test::TempDir dir;
    AtlasImage part = loadOrBuildMapPart(dir.path(), 7, 0.5).atlas;
    const SpriteRect* r = part.find("map/part/07");
    ASSERT_NE(r, nullptr);
    // The full width is cut to a whole number before the density is applied, in the same order as
    // for a sprite's size, so the rounding agrees.
    EXPECT_EQ(r->w, pixelsAt(static_cast<int>(kMapWidthUnits * kMapUnitPixels), 0.5));
    EXPECT_EQ((part.spritePixel(*r, r->w / 2, r->h / 2) >> 24), 255u);
    // A second call on the same folder must give the same pixels, key and rectangles as the first.
    expectSameAtlas(loadOrBuildMapPart(dir.path(), 7, 0.5).atlas, part);
}

}  // namespace
}  // namespace bonbon::art
