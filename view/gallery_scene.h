// The art gallery in the window (`bonbon --gallery`): every catalogue sprite on a card with its
// name, grouped by family in a grid that scrolls with the mouse wheel or a drag, under a row of
// stages playing the animated states (a primed wrapped piece, the hint glow, a line streak, a
// pooled burst, stars being earned, a pepper countdown, a map part panning by).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/sprite_atlas.h"
#include "platform/sprite_text.h"

namespace bonbon {

class GalleryScene {
  public:
    // Lays the gallery out in `scene` with the sprites of `atlas`, in the catalogue's order.
    // `mapPart` (may be null) names the map part sprite found in `mapAtlas`.
    GalleryScene(Scene& scene, const SpriteAtlas& atlas, const SpriteAtlas* mapAtlas,
                 const std::string& mapPart);
    ~GalleryScene();
    GalleryScene(const GalleryScene&) = delete;
    GalleryScene& operator=(const GalleryScene&) = delete;

    // One frame: scrolling from the wheel and the first touch, the cycles of the stages, and
    // only the cards in view shown.
    void frame(double dt, const Input& input);
    // Scrolls to `units` below the top (clamped to the content).
    void scrollTo(float units);
    float scroll() const { return scroll_; }
    // Height of everything laid out, in scene units.
    float contentHeight() const { return contentHeight_; }
    // Cards laid out (one per sprite, the map part included).
    std::size_t cardCount() const { return cards_.size(); }

  private:
    struct Card {
        Visual* visual;
        float top, bottom;  // in the sheet's space
    };
    float layOutStages(float top);
    float layOutFamily(const std::string& family, const std::vector<std::string>& names, float top);
    float layOutMapPart(float top);
    Visual& addCard(float x, float top, float w, float h, const std::string& label);
    void placeSprite(Visual& v, const Sprite* s, Vec2 centre, float maxW, float maxH);
    void restartStars();
    void fireBurst();
    void anchor();

    Scene* scene_;
    const SpriteAtlas* atlas_;
    const SpriteAtlas* mapAtlas_;
    std::string mapPart_;
    Visual* sheet_ = nullptr;
    std::vector<Card> cards_;
    float scroll_ = 0;
    float contentHeight_ = 0;

    // The stages that run on timers.
    Visual* burstStage_ = nullptr;
    PoolTemplate burst_;
    double burstClock_ = 0;
    std::vector<Visual*> stars_;
    double starClock_ = 0;
    std::unique_ptr<SpriteText> countdown_;
    int countdownValue_ = 0;
    double countdownClock_ = 0;
    Visual* warning_ = nullptr;
    Visual* streak_ = nullptr;
    Visual* streakHead_ = nullptr;
    float streakStartX_ = 0;
    double streakClock_ = 0;
};

}  // namespace bonbon
