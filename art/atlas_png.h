// The pictures of a saved atlas as PNG files. The desktop encodes and decodes them with Cairo
// (art/atlas_png.cpp); the browser build, which only reads the atlases it ships, decodes them
// with its own reader (art/web/).
#pragma once

#include <string>

#include "art/atlas_image.h"
#include "base/result.h"
#include "platform/atomic_file.h"

namespace bonbon::art {

// The PNG file of one page.
Result<Bytes> encodeAtlasPage(const AtlasPage& page);
// One page from its PNG file, premultiplied as the atlas keeps it; errors name `what`.
Result<AtlasPage> decodeAtlasPage(const Bytes& png, const std::string& what);

}  // namespace bonbon::art
