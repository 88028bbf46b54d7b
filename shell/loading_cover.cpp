/*
 * Builds the curtain and the sweet under one root, so that a single alpha and active flag fade,
 * show and hide both.
 */
#include "shell/loading_cover.h"

namespace bonbon {

namespace {
constexpr Color kCurtain = Color::rgba8(0x3A, 0x1C, 0x44);
constexpr float kSweetSize = 120;
}  // namespace

LoadingCover::LoadingCover(Visual& parent, Tweens& tweens, const UiKit& kit) : tweens_(&tweens) {
    root = &parent.createChild("loading");
    curtain_ = &kit.image(*root, "curtain", SpriteAtlas::kWhite, {0, 0});
    curtain_->setColor(kCurtain);
    // A sweet in the middle, so the curtain reads as the game's and not as a dead screen.
    kit.image(*root, "sweet", "piece/base/3", {0, 0}, kSweetSize);
    root->setActive(false);
}

void LoadingCover::cover(Vec2 designSize) {
    // Scale is the wanted size over the sprite's own: 720 units from a 4-unit sprite gives 180.
    if (const Sprite* s = curtain_->sprite()) {
        const Vec2 px = s->sizeInUnits();
        curtain_->setScale({designSize.x / px.x, designSize.y / px.y});
    }
}

void LoadingCover::fadeIn(float seconds) {
    // Both fades drive the same alpha, so an earlier one is dropped first.
    tweens_->kill(*root);
    root->setActive(true);
    // The last sibling index is the child count less one.
    root->setSiblingIndex(static_cast<int>(root->parent()->childCount()) - 1);
    root->setAlpha(0);
    tweens_->fade(*root, 1, seconds);
}

void LoadingCover::fadeOut(float seconds) {
    tweens_->kill(*root);
    tweens_->fade(*root, 0, seconds).onComplete([this] { root->setActive(false); });
}

void LoadingCover::hide() {
    tweens_->kill(*root);
    root->setActive(false);
}

}  // namespace bonbon
