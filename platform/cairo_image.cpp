/*
 * Copies the pixels of a Cairo image surface into an Image. ARGB32 goes through the premultiplied
 * conversion of Image, while RGB24 has no alpha to undo and is copied here channel by channel.
 * Other input is logged and yields an empty Image.
 */
#include "platform/cairo_image.h"

#include "base/log.h"

namespace bonbon {

Image imageFromCairo(cairo_surface_t* surface) {
    if (surface == nullptr || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        log::error("cairo surface is not a usable image surface");
        return {};
    }
    cairo_surface_flush(surface);
    cairo_format_t format = cairo_image_surface_get_format(surface);
    int w = cairo_image_surface_get_width(surface);
    int h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (format == CAIRO_FORMAT_ARGB32) {
        return Image::fromPremultipliedBgra(data, w, h, stride);
    }
    if (format == CAIRO_FORMAT_RGB24) {
        Image out(w, h);
        for (int y = 0; y < h; ++y) {
            // Rows are stride bytes apart, which may exceed w * 4.
            const unsigned char* in = data + static_cast<std::size_t>(y) * stride;
            for (int x = 0; x < w; ++x, in += 4) {
                std::uint8_t* o = out.texel(x, y);
                // An RGB24 pixel takes four bytes, in little-endian memory blue, green, red and an
                // unused one, so alpha is set to opaque.
                o[0] = in[2];
                o[1] = in[1];
                o[2] = in[0];
                o[3] = 255;
            }
        }
        return out;
    }
    log::error("cairo surface format {0} is not supported", static_cast<int>(format));
    return {};
}

}  // namespace bonbon
