#include "art/atlas_image.h"

#include <cairo.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace bonbon::art {

namespace {

constexpr std::string_view kIndexMagic = "bonbon-atlas 1";

std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

struct ReadCursor {
    const std::string* bytes;
    size_t at = 0;
};

cairo_status_t readFromString(void* closure, unsigned char* data, unsigned int length) {
    auto* cur = static_cast<ReadCursor*>(closure);
    if (cur->bytes->size() - cur->at < length) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::memcpy(data, cur->bytes->data() + cur->at, length);
    cur->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// Writes bytes to `path` through a temporary file in the same folder and a rename.
Result<bool> writeAtomically(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::path tmp = path;
    tmp += fmt::format(".tmp-{0}", ::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(tmp, ignored);
            return Error{fmt::format("{0}: cannot write the file", tmp.string())};
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return Error{fmt::format("{0}: cannot move the file into place", path.string())};
    }
    return true;
}

Result<std::string> readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Error{fmt::format("{0}: cannot open", path.string())};
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

const SpriteRect* AtlasImage::find(const std::string& name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
}

Result<bool> saveAtlas(const AtlasImage& atlas, const std::filesystem::path& dir,
                       const std::string& base) {
    if (atlas.width <= 0 || atlas.height <= 0 ||
        atlas.pixels.size() != static_cast<size_t>(atlas.width) * atlas.height) {
        return Error{"atlas to save has no picture"};
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        return Error{fmt::format("{0}: cannot create the cache folder", dir.string())};
    }
    // Cairo only reads the pixels here; the cast does not lead to a write.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(atlas.pixels.data()));
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        data, CAIRO_FORMAT_ARGB32, atlas.width, atlas.height, atlas.width * 4);
    std::string png;
    cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendToString, &png);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        return Error{fmt::format("cannot encode the atlas: {0}", cairo_status_to_string(status))};
    }
    std::string index =
        fmt::format("{0}\nkey {1}\ndensity {2}\nsize {3} {4}\npng {5} {6:016x}\n", kIndexMagic,
                    atlas.key, atlas.density, atlas.width, atlas.height, png.size(), fnv1a(png));
    for (const auto& [name, r] : atlas.sprites) {
        index += fmt::format("sprite {0} {1} {2} {3} {4} {5} {6}\n", name, r.x, r.y, r.w, r.h,
                             r.pivotX, r.pivotY);
    }
    index += "end\n";
    auto wrotePng = writeAtomically(dir / (base + ".png"), png);
    if (!wrotePng) {
        return wrotePng;
    }
    return writeAtomically(dir / (base + ".index"), index);
}

Result<AtlasImage> loadAtlas(const std::filesystem::path& dir, const std::string& base) {
    auto indexPath = dir / (base + ".index");
    auto indexText = readWhole(indexPath);
    if (!indexText) {
        return Error{indexText.error()};
    }
    auto bad = [&](std::string_view what) {
        return Error{fmt::format("{0}: {1}", indexPath.string(), what)};
    };
    std::istringstream in(indexText.value());
    std::string line;
    if (!std::getline(in, line) || line != kIndexMagic) {
        return bad("not an atlas index");
    }
    AtlasImage atlas;
    size_t pngSize = 0;
    std::string pngHash;
    bool ended = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (tag == "key") {
            words >> atlas.key;
        } else if (tag == "density") {
            words >> atlas.density;
        } else if (tag == "size") {
            words >> atlas.width >> atlas.height;
        } else if (tag == "png") {
            words >> pngSize >> pngHash;
        } else if (tag == "sprite") {
            std::string name;
            SpriteRect r;
            words >> name >> r.x >> r.y >> r.w >> r.h >> r.pivotX >> r.pivotY;
            if (words.fail() || r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 ||
                r.x + r.w > atlas.width || r.y + r.h > atlas.height) {
                return bad(fmt::format("bad sprite line \"{0}\"", line));
            }
            atlas.sprites[name] = r;
        } else if (tag == "end") {
            ended = true;
            break;
        } else {
            return bad(fmt::format("unknown line \"{0}\"", line));
        }
        if (words.fail()) {
            return bad(fmt::format("bad line \"{0}\"", line));
        }
    }
    if (!ended) {
        return bad("index is cut short");
    }
    if (atlas.width <= 0 || atlas.height <= 0) {
        return bad("no atlas size");
    }
    auto pngPath = dir / (base + ".png");
    auto png = readWhole(pngPath);
    if (!png) {
        return Error{png.error()};
    }
    if (png.value().size() != pngSize || fmt::format("{0:016x}", fnv1a(png.value())) != pngHash) {
        return Error{fmt::format("{0}: picture does not match its index", pngPath.string())};
    }
    ReadCursor cursor{&png.value()};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readFromString, &cursor);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::string why = cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return Error{fmt::format("{0}: cannot decode: {1}", pngPath.string(), why)};
    }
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
    cairo_surface_flush(argb);
    int w = cairo_image_surface_get_width(argb), h = cairo_image_surface_get_height(argb);
    if (w != atlas.width || h != atlas.height) {
        cairo_surface_destroy(argb);
        return Error{fmt::format("{0}: picture is {1}×{2}, its index says {3}×{4}",
                                 pngPath.string(), w, h, atlas.width, atlas.height)};
    }
    atlas.pixels.resize(static_cast<size_t>(w) * h);
    const unsigned char* src = cairo_image_surface_get_data(argb);
    int stride = cairo_image_surface_get_stride(argb);
    for (int y = 0; y < h; ++y) {
        std::memcpy(&atlas.pixels[static_cast<size_t>(y) * w],
                    src + static_cast<size_t>(y) * stride, static_cast<size_t>(w) * 4);
    }
    cairo_surface_destroy(argb);
    return atlas;
}

}  // namespace bonbon::art
