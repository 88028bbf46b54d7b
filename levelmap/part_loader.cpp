#include "levelmap/part_loader.h"

#include <fmt/format.h>

#include "art/map_parts.h"
#include "base/log.h"

namespace bonbon {
namespace {

// Part pictures are drawn at 60 pixels a design unit at density 1, like every sprite.
constexpr float kPixelsPerUnit = 60.0f;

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
        if (a.pixels.size() == static_cast<std::size_t>(a.width) * a.height &&
            a.sprites.size() == 1) {
            // Only the picture's own rectangle, without the atlas's padding.
            const art::SpriteRect& r = a.sprites.begin()->second;
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(a.pixels.data());
            f.picture = Image::fromPremultipliedBgra(
                bytes + (static_cast<std::size_t>(r.y) * a.width + r.x) * 4, r.w, r.h, a.width * 4);
        } else {
            f.pictureError = fmt::format("map part {0} has no picture", f.job.part);
        }
    }
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(f));
}

void PartLoader::pump() {
    std::deque<Finished> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(finished_);
    }
    for (auto& f : done) {
        --pending_;
        Result<LoadedPart> result = Error{""};
        if (!f.tmpl) {
            result = Error{f.tmpl.error()};
        } else {
            LoadedPart part;
            part.tmpl = std::move(f.tmpl.value());
            if (!f.pictureError.empty()) {
                log::error("{0}", f.pictureError);
            } else if (pictures_.store != nullptr && f.picture.width > 0) {
                std::string name = art::mapPartSpriteName(f.job.part);
                auto atlas = std::make_unique<SpriteAtlas>();
                Sprite s{name, 0, RectI{0, 0, f.picture.width, f.picture.height},
                         static_cast<float>(kPixelsPerUnit * pictures_.density), Vec2{0.5f, 0.5f}};
                if (Status st = atlas->addPage(*pictures_.store, f.picture, {s}); !st) {
                    log::error("map part {0}: {1}", f.job.part, st.error());
                } else {
                    part.picture = atlas->find(name);
                    part.atlas = std::move(atlas);
                }
            }
            result = std::move(part);
        }
        if (f.job.done) {
            f.job.done(std::move(result));
        }
        f.job.wait.complete();
    }
}

}  // namespace bonbon
