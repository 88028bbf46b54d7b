// Writes the art's contact sheets into the build folder (art-gallery-d1.png, and the pieces
// at density 2.67, i.e. 160 px cells, in art-gallery-pieces-160px.png) so that people can
// look at the sprites; checks that they were written and decode.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "view/art/gallery.h"

namespace bonbon::art {
namespace {

std::filesystem::path buildFolder() {
    const char* bin = std::getenv("BONBON_BIN_DIR");
    return bin != nullptr ? std::filesystem::path(bin).parent_path()
                          : std::filesystem::temp_directory_path();
}

TEST(ArtGallery, SheetsAreWrittenAndDecode) {
    struct Sheet {
        const char* file;
        double density;
        const char* prefix;
    };
    for (const Sheet& s : {Sheet{"art-gallery-d1.png", 1.0, ""},
                           Sheet{"art-gallery-pieces-160px.png", 160.0 / 60.0, "piece/"}}) {
        auto path = buildFolder() / s.file;
        auto written = renderGallery(path, s.density, s.prefix);
        ASSERT_TRUE(written) << written.error();
        cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
        EXPECT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS) << path;
        EXPECT_GT(cairo_image_surface_get_width(back), 100);
        cairo_surface_destroy(back);
    }
    EXPECT_FALSE(renderGallery(buildFolder() / "never.png", 1.0, "no-such-family/"));
}

}  // namespace
}  // namespace bonbon::art
