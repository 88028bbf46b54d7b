// The screens around the player's coins: the money bar (count, shake, map and level colours,
// the get-coins button), the coin fly-in that shows a reward, and the map's overlay (note
// button and lower bar; it builds no coin widgets of its own: the money bar serves the map).
#pragma once

#include <cstdint>
#include <optional>

#include "base/routine.h"
#include "platform/audio.h"
#include "platform/tween.h"
#include "platform/visual.h"
#include "ui/click_able.h"
#include "ui/digit_text.h"
#include "ui/touch_chain.h"
#include "ui/ui_kit.h"

namespace bonbon {

class UIMoney : public TouchReceiver {
  public:
    UIMoney(Visual& parent, Tweens& tweens, const UiKit& kit);

    Visual* root;
    Visual* txtCount;  // the count in digit sprites, as the HUD's numbers
    Visual* imgBg;
    Color colorMap = Color::rgba8(0x4A, 0x2A, 0x5A, 0xD0);
    Color colorLevel = Color::rgba8(0x2A, 0x4A, 0x7A, 0xD0);
    ClickAble* btnAdd;

    void setMoney(int count, bool ani);
    void mapMode();
    void levelMode();
    void adapt(float adHeight);
    // Places the bar at `pos` (design pixels of the interface root).
    void place(Vec2 pos);
    int shown() const { return shown_; }

    bool takes(Vec2 scenePoint) override;
    void touch(TouchStep phase, Vec2 scenePoint) override;

  private:
    Tweens* tweens_;
    UiKit kit_;
    TouchSurface touches_;
    Visual* countFit_;  // scales a long count down to the room it has, under the count's shake
    std::optional<DigitText> count_;
    Vec2 rest_{};
    float adOffset_ = 0;
    int shown_ = 0;
};

class UIGetCoin {
  public:
    static constexpr float kShowSeconds = 2;

    UIGetCoin(Visual& parent, Tweens& tweens, Scheduler& scheduler, const UiKit& kit);

    Visual* root;
    Visual* count;
    SoundId clipSound = 0;
    // Where the sound plays (none: silent).
    Audio* audio = nullptr;
    SourceId source = 0;

    // Shows "+coin" for 2 s with a sound; a second reward restarts it.
    void flow(int coin);
    void hide();

  private:
    Routine hideLater(std::uint32_t token);
    Tweens* tweens_;
    Scheduler* scheduler_;
    std::uint32_t token_ = 0;
};

class UIMap {
  public:
    UIMap(Visual& parent, const UiKit& kit, TouchSurface& touches);
    inline static UIMap* instance = nullptr;

    ClickAble* btnNote;
    Visual* bottom;

    // Stores `instance`; hides the note button for the Chinese edition.
    void init(bool chinese);
    // Places the lower bar at `y` (design pixels of the interface root) without the banner.
    void place(float y);
    void adapt(float adHeight);

  private:
    float rest_ = 0;
    float adOffset_ = 0;
};

// The coin count of the map screen, kept for the game controller.
struct UICoin {
    inline static UICoin* shared = nullptr;
    int count = 0;
};

}  // namespace bonbon
