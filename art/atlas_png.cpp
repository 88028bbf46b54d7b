/*
 * Converts atlas pages to and from PNG bytes held in memory, with Cairo doing the coding and two
 * callbacks standing in for a file. Encoding wraps the page's own pixels in a surface and collects
 * what Cairo writes; decoding feeds Cairo from a cursor, brings the picture to ARGB32 and copies
 * it into a tightly packed page. Cairo failures come back as an Error carrying its status text.
 */
#include "art/atlas_png.h"

#include <cairo.h>
#include <fmt/format.h>

#include <cstring>

namespace bonbon::art {

namespace {

cairo_status_t appendToBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<Bytes*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

struct ReadCursor {
    const Bytes* bytes;
    size_t at = 0;
};

cairo_status_t readFromBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* cur = static_cast<ReadCursor*>(closure);
    // `at` never passes the size, so the subtraction cannot wrap, as `at + length` might. With 10
    // bytes and `at` 8, a request for 4 fails (2 < 4) and nothing is copied.
    if (cur->bytes->size() - cur->at < length) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(data, cur->bytes->data() + cur->at, length);
    cur->at += length;
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Result<Bytes> encodeAtlasPage(const AtlasPage& page) {
    // Cairo only reads the pixels here; the cast does not lead to a write.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(page.pixels.data()));
    // The surface borrows the pixels, so `page` must outlive it and hold width × height words.
    // Rows are packed: 100 pixels give a stride of 400 bytes.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        data, CAIRO_FORMAT_ARGB32, page.width, page.height, page.width * 4);
    Bytes png;
    cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendToBytes, &png);
    cairo_surface_destroy(surface);
    // A surface that could not be created reports its error through the write too, so this one
    // check covers both.
    if (status != CAIRO_STATUS_SUCCESS) {
        return Error{fmt::format("cannot encode the atlas: {0}", cairo_status_to_string(status))};
    }
    return png;
}

Result<AtlasPage> decodeAtlasPage(const Bytes& png, const std::string& what) {
    ReadCursor cursor{&png};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readFromBytes, &cursor);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::string why = cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return Error{fmt::format("{0}: cannot decode: {1}", what, why)};
    }
    // `argb` is the one surface still owned from here on; the conversion below releases the
    // original once it is painted.
    cairo_surface_t* argb = surface;
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        // A picture without alpha comes back as RGB24; paint it into ARGB32.
        argb =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                       cairo_image_surface_get_height(surface));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Cairo requires a flush before the pixel memory is read directly.
    cairo_surface_flush(argb);
    AtlasPage page;
    page.width = cairo_image_surface_get_width(argb);
    page.height = cairo_image_surface_get_height(argb);
    page.pixels.resize(static_cast<size_t>(page.width) * page.height);
    const unsigned char* src = cairo_image_surface_get_data(argb);
    int stride = cairo_image_surface_get_stride(argb);
    // Copied row by row, since Cairo chooses the stride of its own surfaces, while the page has no
    // padding.
    for (int y = 0; y < page.height; ++y) {
        std::memcpy(&page.pixels[static_cast<size_t>(y) * page.width],
                    src + static_cast<size_t>(y) * stride, static_cast<size_t>(page.width) * 4);
    }
    cairo_surface_destroy(argb);
    return page;
}

}  // namespace bonbon::art
