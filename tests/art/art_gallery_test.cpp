// Writes the art's contact sheets into the build folder so that people can look at the
// sprites: art-gallery-d1.png (everything at density 1, 60 px cells), one sheet per family at
// density 2 (art-gallery-piece.png, -blocker, -board, -fx, -font, -banner, -ui, -map) and the
// pieces at 160 and 40 px cells (art-gallery-piece-160px.png, -40px) and the 22 map parts at
// density 0.3 (art-gallery-map-parts.png), and the board sample at 60 and 40 px cells with
// the 60 px one also as seen in greyscale and by deuteranopes and protanopes
// (art-board-sample-60px-greyscale.png, -deuteranopia, -protanopia). Checks that they were
// written and decode.
#include <cairo.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "art/board_sample.h"
#include "art/gallery.h"
#include "tests/art/art_colour.h"

namespace bonbon::art {
namespace {

std::filesystem::path buildFolder() {
    const char* bin = std::getenv("BONBON_BIN_DIR");
    return bin != nullptr ? std::filesystem::path(bin).parent_path()
                          : std::filesystem::temp_directory_path();
}

TEST(ArtGallery, SheetsAreWrittenAndDecode) {
    struct Sheet {
        std::string file;
        double density;
        std::string prefix;
    };
    std::vector<Sheet> sheets = {{"art-gallery-d1.png", 1.0, ""},
                                 {"art-gallery-piece-160px.png", 160.0 / 60.0, "piece/"},
                                 {"art-gallery-piece-40px.png", 40.0 / 60.0, "piece/"},
                                 {"art-gallery-map-parts.png", 0.3, "map/part/"}};
    for (const char* family : {"piece", "blocker", "board", "fx", "font", "banner", "ui", "map"}) {
        sheets.push_back(
            {fmt::format("art-gallery-{0}.png", family), 2.0, fmt::format("{0}/", family)});
    }
    for (const Sheet& s : sheets) {
        auto path = buildFolder() / s.file;
        auto written = renderGallery(path, s.density, s.prefix);
        ASSERT_TRUE(written) << written.error();
        cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
        EXPECT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS) << path;
        EXPECT_GT(cairo_image_surface_get_width(back), 100);
        cairo_surface_destroy(back);
    }
    EXPECT_FALSE(renderGallery(buildFolder() / "never.png", 1.0, "no-such-family/"));
    for (auto [file, density] : {std::pair{"art-board-sample-60px.png", 1.0},
                                 std::pair{"art-board-sample-40px.png", 40.0 / 60.0}}) {
        auto written = renderBoardSample(buildFolder() / file, density);
        EXPECT_TRUE(written) << written.error();
    }
    for (auto v : {test::Vision::Greyscale, test::Vision::Deuteranopia, test::Vision::Protanopia}) {
        auto out =
            buildFolder() / fmt::format("art-board-sample-60px-{0}.png", test::visionName(v));
        EXPECT_TRUE(test::writeAsSeen(buildFolder() / "art-board-sample-60px.png", out, v)) << out;
    }
    EXPECT_FALSE(test::writeAsSeen(buildFolder() / "never.png", buildFolder() / "never-seen.png",
                                   test::Vision::Greyscale));
}

}  // namespace
}  // namespace bonbon::art
