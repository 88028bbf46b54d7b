// A screenshot read back as straight RGB words (0xRRGGBB), rows from the top, for the tests
// of the window programs.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bonbon::test {

struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;

    std::uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

inline Shot readPng(const std::filesystem::path& path) {
    Shot shot;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        shot.width = cairo_image_surface_get_width(s);
        shot.height = cairo_image_surface_get_height(s);
        int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < shot.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (int x = 0; x < shot.width; ++x) {
                shot.rgb.push_back(row[x] & 0xFFFFFF);
            }
        }
    }
    cairo_surface_destroy(s);
    return shot;
}

}  // namespace bonbon::test
