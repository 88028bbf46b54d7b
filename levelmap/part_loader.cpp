#include "levelmap/part_loader.h"

#include <fmt/format.h>
#include <malloc.h>

#include "art/map_parts.h"
#include "base/log.h"

#include <algorithm>

namespace bonbon {
namespace {

// Part pictures are drawn at 60 pixels a design unit at density 1, like every sprite.
constexpr float kPixelsPerUnit = 60.0f;
// A picture is uploaded in strips of this many design units, one strip a frame.
constexpr float kStripUnits = 2.5f;
// Rows a strip reaches into each neighbour.
constexpr int kOverlapRows = 1;

}  // namespace

PartLoader::PartLoader(PartPictures pictures) : pictures_(std::move(pictures)) {}

PartLoader::~PartLoader() {
    jobs_.stop();
}

Wait PartLoader::load(int part, int fab, const AssetPackage& package, Done done) {
    Wait wait = Wait::pending();
    const std::string* json = package.file(partTemplateName(fab) + ".json");
    ++pending_;
    if (json == nullptr) {
        std::lock_guard lock(mutex_);
        Finished f;
        f.job = Job{part, fab, {}, std::move(done), wait};
        f.tmpl = Error{fmt::format("package {0} holds no part template {1}", package.name,
                                   partTemplateName(fab))};
        finished_.push_back(std::move(f));
        return wait;
    }
    jobs_.push(Job{part, fab, *json, std::move(done), wait});
    return wait;
}

// On the worker: nothing here logs (the log belongs to the main thread).
void PartLoader::work(Job& job) {
    Finished f;
    f.job = std::move(job);
    f.tmpl = readPartTemplate(f.job.json, f.job.fab);
    if (f.tmpl && pictures_.store != nullptr) {
        art::LoadedAtlas drawn =
            art::loadOrBuildMapPart(pictures_.cacheDir, f.job.part, f.job.fab, pictures_.density);
        drawn.finishCacheWrite();
        const art::AtlasImage& a = drawn.atlas;
        const art::SpriteRect* found = a.sprites.size() == 1 ? &a.sprites.begin()->second : nullptr;
        const art::AtlasPage* page =
            found && found->page >= 0 && found->page < static_cast<int>(a.pages.size())
                ? &a.pages[static_cast<std::size_t>(found->page)]
                : nullptr;
        if (page != nullptr &&
            page->pixels.size() == static_cast<std::size_t>(page->width) * page->height) {
            // The picture's own rectangle without the atlas's padding, in strips.
            const art::SpriteRect& r = *found;
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(page->pixels.data());
            int strip =
                std::max(1, static_cast<int>(kStripUnits * kPixelsPerUnit * pictures_.density));
            f.pictureHeight = r.h;
            f.stripPixels = strip;
            // Each strip also holds the row beyond each of its ends (the picture's edge rows
            // repeated at its top and bottom), so that neighbouring strips and parts overlap
            // by a row and no row is left half covered when the map stops between pixels.
            for (int y = 0; y < r.h; y += strip) {
                int h = std::min(strip, r.h - y);
                int from = std::max(0, y - kOverlapRows), to = std::min(r.h, y + h + kOverlapRows);
                Image img = Image::fromPremultipliedBgra(
                    bytes + (static_cast<std::size_t>(r.y + from) * page->width + r.x) * 4, r.w,
                    to - from, page->width * 4);
                std::size_t rowBytes = static_cast<std::size_t>(r.w) * 4;
                if (from == y) {  // the picture's top: its first row once more
                    std::vector<std::uint8_t> row(img.rgba.begin(), img.rgba.begin() + rowBytes);
                    img.rgba.insert(img.rgba.begin(), row.begin(), row.end());
                    ++img.height;
                }
                if (to == y + h) {  // the picture's foot: its last row once more
                    std::vector<std::uint8_t> row(img.rgba.end() - rowBytes, img.rgba.end());
                    img.rgba.insert(img.rgba.end(), row.begin(), row.end());
                    ++img.height;
                }
                f.strips.push_back(std::move(img));
            }
        } else {
            f.pictureError = fmt::format("map part {0} has no picture", f.job.part);
        }
    }
    {
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(f));
    }
    // The decoded picture and its copies are gone again: hand the freed memory back, here on
    // the worker, so that the pictures of parts passed long ago do not stay resident.
    malloc_trim(0);
}

bool PartLoader::uploadNext(Finished& f) {
    if (f.uploaded >= f.strips.size()) {
        return true;
    }
    if (!f.part.atlas) {
        f.part.atlas = std::make_unique<SpriteAtlas>();
    }
    std::size_t i = f.uploaded++;
    const Image& img = f.strips[i];
    float ppu = static_cast<float>(kPixelsPerUnit * pictures_.density);
    std::string name = fmt::format("{0}/{1}", art::mapPartSpriteName(f.job.part), i);
    Sprite s{name, 0, RectI{0, 0, img.width, img.height}, ppu, Vec2{0.5f, 0.5f}};
    if (Status st = f.part.atlas->addPage(*pictures_.store, img, {s}); !st) {
        log::error("map part {0}: {1}", f.job.part, st.error());
    } else {
        // Strips are cut from the top, all but the last one strip high; the part's centre is
        // the picture's middle.
        int top = static_cast<int>(i) * f.stripPixels;
        float rows = static_cast<float>(img.height - 2 * kOverlapRows);
        float centreY = (f.pictureHeight / 2.0f - top - rows / 2.0f) / ppu;
        f.part.strips.push_back({f.part.atlas->find(name), centreY});
    }
    f.strips[i] = Image();  // the texture holds the pixels now
    return f.uploaded >= f.strips.size();
}

void PartLoader::handOver(Finished& f, Result<LoadedPart> result) {
    --pending_;
    if (f.job.done) {
        f.job.done(std::move(result));
    }
    f.job.wait.complete();
}

void PartLoader::pump(bool all) {
    std::deque<Finished> arrived;
    {
        std::lock_guard lock(mutex_);
        arrived.swap(finished_);
    }
    for (auto& f : arrived) {
        if (!f.tmpl) {
            handOver(f, Error{f.tmpl.error()});
            continue;
        }
        f.part.tmpl = std::move(f.tmpl.value());
        if (!f.pictureError.empty()) {
            log::error("{0}", f.pictureError);
        }
        uploading_.push_back(std::move(f));
    }
    // One strip a frame; a part without a picture is handed over at once.
    bool uploadedOne = false;
    while (!uploading_.empty()) {
        Finished& f = uploading_.front();
        if (!f.strips.empty() && f.uploaded < f.strips.size()) {
            if (uploadedOne && !all) {
                break;
            }
            uploadNext(f);
            uploadedOne = true;
            if (f.uploaded < f.strips.size() && !all) {
                break;
            }
            if (f.uploaded < f.strips.size()) {
                continue;
            }
        }
        std::sort(
            f.part.strips.begin(), f.part.strips.end(),
            [](const PictureStrip& a, const PictureStrip& b) { return a.centreY < b.centreY; });
        Finished ready = std::move(f);
        uploading_.pop_front();
        handOver(ready, std::move(ready.part));
    }
}

}  // namespace bonbon
