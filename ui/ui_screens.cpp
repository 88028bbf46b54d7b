/*
 * Builds the whole interface under one root and refits it to the camera. The members are built in
 * the order the struct declares them, so the root must stay ahead of the dialog manager and the
 * manager ahead of the dialogs that take it. layout has to run again whenever the camera's view
 * changes.
 */
#include "ui/ui_screens.h"

namespace bonbon {

namespace {
Visual& makeRoot(Visual& sceneRoot) {
    Visual& r = sceneRoot.createChild("ui");
    r.setSortingLayer(UiScreens::kSortingLayer);
    return r;
}
}  // namespace

UiScreens::UiScreens(Visual& sceneRoot, Tweens& tweens, Scheduler& gameScheduler,
                     Scheduler& levelScheduler, const UiKit& kit)
    : root(&makeRoot(sceneRoot)),
      dm(*root, tweens, gameScheduler, kit),
      hud(*root, tweens, levelScheduler, kit),
      money(*root, tweens, kit),
      coins(*root, tweens, gameScheduler, kit),
      enter(dm),
      pause(dm),
      success(dm),
      failed(dm),
      continueOffer(dm),
      watchAd(dm),
      alert(dm),
      alert1(dm),
      note(dm),
      price(dm),
      levelList(dm, UILevelList::catalogueEpisodes()) {
    // Under the dialogs: the HUD, the money bar, the fly-in.
    hud.root->setSiblingIndex(0);
    money.root->setSiblingIndex(1);
    coins.root->setSiblingIndex(2);
    chain.add(dm);
    chain.add(money);
    chain.add(hud);
}

void UiScreens::layout(const Camera& camera) {
    float s = ui::designScale(camera);
    root->setScale({s, s});
    Vec3 p = root->localPosition();
    root->setLocalPosition({camera.position.x, camera.position.y, p.z});
    float h = ui::visibleDesignHeight(camera);
    hud.layout(h);
    dm.cover({camera.visibleWidth() / s, h});
    // Here -h / 2 is the bottom edge: a height of 1280 puts the bar at -640 + 84 = -556.
    money.place({moneyAt.x, -h / 2 + moneyAt.y});
}

}  // namespace bonbon
