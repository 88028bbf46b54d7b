/*
 * Shows a loading picture over the scene until the game is ready. The constructor builds it on a
 * canvas of its own, and frame() refits it after a resize and takes it down once the scene is
 * loaded, the hold has passed and loading is done. A null loadingCanvas means the picture is gone;
 * remove(), fit() and frame() then return at once.
 */
#include "shell/boot.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/log.h"
#include "shell/shell_terms.h"
#include "ui/ui_kit.h"

namespace bonbon {

namespace {
constexpr int kSweets = 5;
constexpr float kSweetSize = 96;
constexpr float kSweetGap = 112;
constexpr float kHop = 28;
constexpr float kHopSeconds = 0.35f;
}  // namespace

Boot::Boot(Scene& scene, const SpriteAtlas& atlas, Localization& loc) : scene_(&scene), loc_(&loc) {
    loadingCanvas = &scene.root.createChild("boot");
    loadingCanvas->setSortingLayer(kSortingLayer);
    UiKit kit{&atlas, &loc};
    background_ = &kit.image(*loadingCanvas, "bg", "ui/background", {0, 0});
    content_ = &loadingCanvas->createChild("content");
    kit.termLabel(*content_, "title", std::string(shell_terms::kTitle), {0, 220},
                  ui::titleStyle(96, {680, 160}));
    // A row of sweets hopping one after the other.
    for (int i = 0; i < kSweets; ++i) {
        // Centres the row on 0: with five sweets and a gap of 112 the positions run from -224 to
        // 224.
        const float x = (static_cast<float>(i) - (kSweets - 1) / 2.0f) * kSweetGap;
        Visual& sweet = kit.image(*content_, fmt::format("sweet{0}", i),
                                  fmt::format("piece/base/{0}", i + 1), {x, 0}, kSweetSize);
        // Each sweet starts 0.12 s after its left neighbour, the fifth at 0.48 s, which makes the
        // hop travel along the row.
        scene.tweens.move(sweet, {x, kHop, 0}, kHopSeconds)
            .delay(0.12f * static_cast<float>(i))
            .ease(Ease::InOutSine)
            .loops(-1);
    }
    kit.termLabel(*content_, "loading", std::string(shell_terms::kLoading), {0, -140},
                  ui::titleStyle(44, {600, 80}));
    loc.attach(*loadingCanvas);
    fit();
}

// The scene and the localization must outlive this object if the picture still stands, since
// remove() uses both.
Boot::~Boot() {
    remove();
}

void Boot::remove() {
    if (loadingCanvas == nullptr) {
        return;
    }
    // Texts are detached and tweens killed while the canvas still exists, because both steps need
    // its objects.
    loc_->detach(*loadingCanvas);
    for (std::size_t i = 0; i < content_->childCount(); ++i) {
        scene_->tweens.kill(content_->child(i));
    }
    loadingCanvas->destroy();
    // Clearing the pointer makes a second call harmless, such as the destructor's after frame()
    // has already removed the picture.
    loadingCanvas = nullptr;
}

void Boot::fit() {
    if (loadingCanvas == nullptr) {
        return;
    }
    const Camera& camera = scene_->camera;
    const float s = ui::designScale(camera);
    loadingCanvas->setScale({s, s});
    loadingCanvas->setLocalPosition({camera.position.x, camera.position.y, -5});
    if (const Sprite* bg = background_->sprite()) {
        // The picture covers the screen, keeping its proportions.
        const Vec2 size = bg->sizeInUnits();
        // The background sits inside the scaled canvas, so the view is divided by s first. With s
        // 1, a 1000 by 2000 picture in a 1200 by 1900 view takes the larger of 1.2 and 0.95; the
        // excess height hangs over the edges.
        const float k =
            std::max(camera.visibleWidth() / s / size.x, camera.visibleHeight() / s / size.y);
        background_->setScale({k, k});
    }
}

void Boot::frame(bool sceneLoaded, bool loadingDone) {
    if (loadingCanvas == nullptr) {
        return;
    }
    if (scene_->resized) {
        fit();
    }
    if (!sceneLoaded) {
        return;
    }
    // The hold counts calls made after the scene has loaded, so the picture stays for those frames
    // even when loading is already done.
    if (heldFrames_ < kHoldFrames) {
        ++heldFrames_;
        return;
    }
    if (!loadingDone) {
        return;
    }
    log::info("boot done");
    remove();
}

}  // namespace bonbon
