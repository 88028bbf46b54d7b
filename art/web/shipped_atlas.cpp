// The art of the browser build: the atlases the desktop's bonbon-lab drew, shipped beside the
// page in web-art/ (scripts/web-art.sh), instead of drawing them with Cairo. The start-up
// atlas is fetched before the game starts (the page's start-up script puts it into the cache
// folder); a map part is fetched when the map's part worker first asks for it. PNG pages are
// decoded here, premultiplied as the desktop's reader leaves them.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <emscripten/threading.h>
#include <fmt/format.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "art/atlas_builder.h"
#include "art/atlas_png.h"
#include "art/map_part_path.h"
#include "art/map_parts.h"
#include "base/log.h"
#include "platform/atomic_file.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include "stb_image.h"

namespace bonbon::art {

namespace {

// Where the page keeps the shipped art, relative to index.html.
constexpr std::string_view kShippedUrl = "web-art/";

// Fetches web-art/<name> into `dir` unless it is there already. Only a worker thread may
// wait for the network; on the page's main thread a missing file stays missing.
Status fetchShipped(const std::filesystem::path& dir, const std::string& name) {
    std::error_code ec;
    if (std::filesystem::exists(dir / name, ec)) {
        return {};
    }
    if (emscripten_is_main_browser_thread()) {
        return Error{fmt::format("{0}: not shipped with the page", name)};
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
    const std::string url = std::string(kShippedUrl) + name;
    emscripten_fetch_t* fetch = emscripten_fetch(&attr, url.c_str());
    if (fetch == nullptr) {
        return Error{fmt::format("{0}: cannot be fetched", url)};
    }
    Status out;
    if (fetch->status != 200) {
        out = Error{fmt::format("{0}: HTTP status {1}", url, fetch->status)};
    } else {
        const auto* data = reinterpret_cast<const std::uint8_t*>(fetch->data);
        std::filesystem::create_directories(dir, ec);
        out = writeFileAtomically(dir / name, Bytes(data, data + fetch->numBytes));
    }
    emscripten_fetch_close(fetch);
    return out;
}

LoadedAtlas loadShipped(const std::filesystem::path& dir, const std::string& name) {
    LoadedAtlas out;
    for (const std::string& file : {name + ".index", atlasPageFileName(name, 0)}) {
        if (Status s = fetchShipped(dir, file); !s) {
            return out;  // an empty atlas: the map logs the part as not loaded and tries later
        }
    }
    auto loaded = loadAtlas(dir, name);
    if (loaded) {
        out.atlas = std::move(loaded.value());
    }
    return out;
}

}  // namespace

Result<Bytes> encodeAtlasPage(const AtlasPage&) {
    return Error{"the browser build writes no atlas"};
}

Result<AtlasPage> decodeAtlasPage(const Bytes& png, const std::string& what) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
    if (rgba == nullptr) {
        return Error{fmt::format("{0}: cannot decode: {1}", what, stbi_failure_reason())};
    }
    AtlasPage page;
    page.width = w;
    page.height = h;
    page.pixels.resize(static_cast<std::size_t>(w) * h);
    const stbi_uc* p = rgba;
    for (std::uint32_t& px : page.pixels) {
        const std::uint32_t a = p[3];
        auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        px = a << 24 | pre(p[0]) << 16 | pre(p[1]) << 8 | pre(p[2]);
        p += 4;
    }
    stbi_image_free(rgba);
    return page;
}

LoadedAtlas loadOrBuild(const std::filesystem::path& cacheDir, double density) {
    LoadedAtlas out;
    auto loaded = loadAtlas(cacheDir, atlasCacheName(density));
    if (loaded) {
        out.atlas = std::move(loaded.value());
    } else {
        log::error("the sprite atlas was not shipped with the page: {0}", loaded.error());
    }
    return out;
}

LoadedAtlas loadOrBuildMapPart(const std::filesystem::path& cacheDir, int part, int,
                               double density) {
    return loadShipped(cacheDir, mapPartCacheName(part, density));
}

void LoadedAtlas::finishCacheWrite() {}

}  // namespace bonbon::art
