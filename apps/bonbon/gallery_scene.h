// The art gallery in the window (`bonbon --gallery`): every catalogue sprite on a card with its
// name, grouped by family in a grid that scrolls with the mouse wheel or a drag, under a row of
// stages playing the animated states (a primed wrapped piece, the hint glow, a line streak, a
// pooled burst, stars being earned, a pepper countdown, a map part panning by). With the game's
// sounds at hand, a last section lists every clip and music track by name; tapping a card
// plays it.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/sprite_atlas.h"
#include "platform/sprite_text.h"
#include "sound/sound_bank.h"

namespace bonbon {

class GalleryScene {
  public:
    // Lays the gallery out in `scene` with the sprites of `atlas`, in the catalogue's order.
    // `mapPart` (may be null) names the map part sprite found in `mapAtlas`; `sounds` (may be
    // null: no sounds section) plays the sound cards.
    GalleryScene(Scene& scene, const SpriteAtlas& atlas, const SpriteAtlas* mapAtlas,
                 const std::string& mapPart, SoundBank* sounds = nullptr);
    ~GalleryScene();
    GalleryScene(const GalleryScene&) = delete;
    GalleryScene& operator=(const GalleryScene&) = delete;

    // One frame: scrolling from the wheel and the first touch, a tap on a sound card playing
    // it, the cycles of the stages, and only the cards in view shown.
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
    float layOutSounds(float top);
    // Plays the sound of the card under a tap at `screen`, if any.
    void tapAt(Vec2 screen);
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

    SoundBank* sounds_ = nullptr;
    // Sound cards and the music tracks among them, by card.
    std::map<const Visual*, std::string> soundCards_;
    std::set<std::string> tracks_;
    Vec2 pressedAt_;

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
