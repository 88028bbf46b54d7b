// Pictures drawn with Cairo become sprite images: Cairo keeps premultiplied pixels, the display
// blends straight alpha, so the conversion happens here, once, on the way into an atlas.
#pragma once

#include <cairo.h>

#include "platform/image.h"

namespace bonbon {

// The pixels of an image surface (ARGB32 or RGB24) as straight-alpha RGBA. Flushes the surface
// first. An unsupported format or a surface in error gives an empty image.
Image imageFromCairo(cairo_surface_t* surface);

}  // namespace bonbon
