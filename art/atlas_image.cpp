/*
 * Keeps an atlas on disk as a text index and one PNG per page, and reads it back. saveAtlas
 * encodes the pages, writes them, and writes the index last; the index records each page's size,
 * byte count and hash. loadAtlas parses the index, then has readPage load and check the pages in
 * parallel. A save that stops halfway leaves new pages beside an old index, which the checks
 * report as an error instead of mixing the two.
 */
#include "art/atlas_image.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <future>
#include <sstream>
#include <system_error>

#include "art/atlas_png.h"
#include "platform/atomic_file.h"

namespace bonbon::art {

namespace {

// The loader refuses any other first line, so a change to the line format needs a new value here.
constexpr std::string_view kIndexMagic = "bonbon-atlas 2";

// Used for both saving and loading. The value is compared as text, so both sides must print it as
// 16 hex digits with leading zeros.
std::uint64_t fnv1a(const Bytes& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}

// What the index says of one page's picture.
struct PageRecord {
    int width = 0, height = 0;
    size_t pngSize = 0;
    std::string pngHash;
};

// Reads and decodes one page, checking it against its record.
Result<AtlasPage> readPage(const std::filesystem::path& pngPath, const PageRecord& record) {
    auto png = readWholeFile(pngPath);
    if (!png) {
        return Error{png.error()};
    }
    // Checked before decoding, so a cut or altered file is refused without being decoded; the
    // cheap size test comes first.
    if (png.value().size() != record.pngSize ||
        fmt::format("{0:016x}", fnv1a(png.value())) != record.pngHash) {
        return Error{fmt::format("{0}: picture does not match its index", pngPath.string())};
    }
    auto page = decodeAtlasPage(png.value(), pngPath.string());
    if (!page) {
        return Error{page.error()};
    }
    // loadAtlas checks sprite rectangles against the recorded size, so the picture must really
    // have that size for them to lie inside it.
    if (page.value().width != record.width || page.value().height != record.height) {
        return Error{fmt::format("{0}: picture is {1}×{2}, its index says {3}×{4}",
                                 pngPath.string(), page.value().width, page.value().height,
                                 record.width, record.height)};
    }
    return page;
}

}  // namespace

// The pointer leads into the `sprites` map and holds only while that entry exists; an unknown name
// gives null.
const SpriteRect* AtlasImage::find(const std::string& name) const {
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
}

// Density 1.5 gives "sprites-d150".
std::string atlasCacheName(double density) {
    return fmt::format("sprites-d{0}", std::lround(density * 100));
}

// Page indices start at 0 but names count from 1: index 0 is "base.png", index 1 is
// "base-page2.png".
std::string atlasPageFileName(const std::string& base, int page) {
    return page == 0 ? base + ".png" : fmt::format("{0}-page{1}.png", base, page + 1);
}

Result<bool> saveAtlas(const AtlasImage& atlas, const std::filesystem::path& dir,
                       const std::string& base) {
    if (atlas.pages.empty()) {
        return Error{"atlas to save has no picture"};
    }
    // Every page is checked before the disk is touched.
    for (size_t i = 0; i < atlas.pages.size(); ++i) {
        const AtlasPage& page = atlas.pages[i];
        if (page.width <= 0 || page.height <= 0 ||
            page.pixels.size() != static_cast<size_t>(page.width) * page.height) {
            return Error{fmt::format("atlas to save has no picture on page {0}", i + 1)};
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        return Error{fmt::format("{0}: cannot create the cache folder", dir.string())};
    }
    std::string index =
        fmt::format("{0}\nkey {1}\ndensity {2}\n", kIndexMagic, atlas.key, atlas.density);
    // All pages are encoded before the first is written, so an encoding error leaves the existing
    // cache files as they were.
    std::vector<Bytes> pngs;
    for (const AtlasPage& page : atlas.pages) {
        auto png = encodeAtlasPage(page);
        if (!png) {
            return Error{png.error()};
        }
        // Page lines must come before sprite lines, because the loader checks each sprite against
        // the pages read so far.
        index += fmt::format("page {0} {1} {2} {3:016x}\n", page.width, page.height,
                             png.value().size(), fnv1a(png.value()));
        pngs.push_back(std::move(png.value()));
    }
    for (const auto& [name, r] : atlas.sprites) {
        // Fields are split at spaces on loading, so a sprite name must not contain any.
        index += fmt::format("sprite {0} {1} {2} {3} {4} {5} {6} {7}\n", name, r.page, r.x, r.y,
                             r.w, r.h, r.pivotX, r.pivotY);
    }
    // Lets the loader tell a complete index from one that was cut short.
    index += "end\n";
    for (size_t i = 0; i < pngs.size(); ++i) {
        Status wrote =
            writeFileAtomically(dir / atlasPageFileName(base, static_cast<int>(i)), pngs[i]);
        if (!wrote) {
            return Error{wrote.error()};
        }
    }
    Status wroteIndex =
        writeFileAtomically(dir / (base + ".index"), Bytes(index.begin(), index.end()));
    if (!wroteIndex) {
        return Error{wroteIndex.error()};
    }
    // Pages an earlier, larger atlas left behind.
    for (int i = static_cast<int>(pngs.size());; ++i) {
        // Going from four pages to two, this removes "-page3" and "-page4" and stops at the first
        // name that is not there. An error also ends the loop, and the save still counts as done.
        if (!std::filesystem::remove(dir / atlasPageFileName(base, i), ec)) {
            break;
        }
    }
    return true;
}

Result<AtlasImage> loadAtlas(const std::filesystem::path& dir, const std::string& base) {
    auto indexPath = dir / (base + ".index");
    auto indexBytes = readWholeFile(indexPath);
    if (!indexBytes) {
        return Error{indexBytes.error()};
    }
    auto bad = [&](std::string_view what) {
        return Error{fmt::format("{0}: {1}", indexPath.string(), what)};
    };
    std::istringstream in(std::string(indexBytes.value().begin(), indexBytes.value().end()));
    std::string line;
    if (!std::getline(in, line) || line != kIndexMagic) {
        return bad("not an atlas index");
    }
    AtlasImage atlas;
    std::vector<PageRecord> records;
    bool ended = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (tag == "key") {
            words >> atlas.key;
        } else if (tag == "density") {
            words >> atlas.density;
        } else if (tag == "page") {
            PageRecord r;
            words >> r.width >> r.height >> r.pngSize >> r.pngHash;
            if (words.fail() || r.width <= 0 || r.height <= 0) {
                return bad(fmt::format("bad page line \"{0}\"", line));
            }
            records.push_back(r);
        } else if (tag == "sprite") {
            std::string name;
            SpriteRect r;
            words >> name >> r.page >> r.x >> r.y >> r.w >> r.h >> r.pivotX >> r.pivotY;
            // A rectangle may touch the page edge: x 2 with width 98 passes on a page 100 wide. A
            // sprite line ahead of its page line fails, as its page is not in `records` yet.
            if (words.fail() || r.page < 0 || static_cast<size_t>(r.page) >= records.size() ||
                r.w <= 0 || r.h <= 0 || r.x < 0 || r.y < 0 ||
                r.x + r.w > records[static_cast<size_t>(r.page)].width ||
                r.y + r.h > records[static_cast<size_t>(r.page)].height) {
                return bad(fmt::format("bad sprite line \"{0}\"", line));
            }
            atlas.sprites[name] = r;
        } else if (tag == "end") {
            ended = true;
            break;
        } else {
            return bad(fmt::format("unknown line \"{0}\"", line));
        }
        // Catches `key` and `density` lines without a readable value; the page and sprite branches
        // have already tested theirs.
        if (words.fail()) {
            return bad(fmt::format("bad line \"{0}\"", line));
        }
    }
    if (!ended) {
        return bad("index is cut short");
    }
    if (records.empty()) {
        return bad("no pages");
    }
    // The pages decode side by side: decoding is most of a cached start.
    std::vector<std::future<Result<AtlasPage>>> decoding;
    for (size_t i = 0; i < records.size(); ++i) {
        // The first page is deferred, so it is decoded on this thread when its result is fetched,
        // and an atlas of one page starts no thread.
        decoding.push_back(std::async(i == 0 ? std::launch::deferred : std::launch::async, readPage,
                                      dir / atlasPageFileName(base, static_cast<int>(i)),
                                      records[i]));
    }
    std::string failure;
    // Results are taken in index order, so pages[i] is the page that sprites with page i refer to.
    // The loop runs on after a failure to collect the remaining results, and the first message is
    // the one reported.
    for (auto& d : decoding) {
        auto page = d.get();
        if (!page) {
            failure = failure.empty() ? page.error() : failure;
        } else {
            atlas.pages.push_back(std::move(page.value()));
        }
    }
    if (!failure.empty()) {
        return Error{failure};
    }
    return atlas;
}

}  // namespace bonbon::art
