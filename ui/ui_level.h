// The level HUD: the score with its progress bar and three star marks, the moves or time
// left, up to four goal slots (or the score goal), the three prop buttons with their counts,
// locks and the armed-prop marker, the pause button, the level name, the praise banner and the
// star-score tip. Fed by the board view and the level rules (LevelHud); the pause and prop
// buttons go to the level controller through UILevelDelegate.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/routine.h"
#include "level/level_screen.h"
#include "level/ui_level_delegate.h"
#include "platform/tween.h"
#include "platform/visual.h"
#include "ui/click_able.h"
#include "ui/digit_text.h"
#include "ui/touch_chain.h"
#include "ui/ui_kit.h"

namespace bonbon {

class UILevel : public LevelHud, public TouchReceiver {
  public:
    static constexpr float progressMax = 471.25f;
    // The bar climbs at most this many HUD units a second.
    static constexpr float kBarSpeed = 120;
    static constexpr int kGoalSlots = 4;
    static constexpr float kBannerSeconds = 1.3f;
    static constexpr float kStarTipSeconds = 1;

    // The HUD under `parent` (the interface root, in design pixels), hidden until shown with
    // the level; its routines run on the level screen's `scheduler`.
    UILevel(Visual& parent, Tweens& tweens, Scheduler& scheduler, const UiKit& kit);
    ~UILevel() override;

    inline static UILevel* instance = nullptr;

    int scoreMax = 0;
    int score = 0;
    std::vector<int> starScores{0, 0, 0};
    UILevelDelegate* del = nullptr;
    Visual* propTip = nullptr;

    // ---- widgets (the numbers are rows of digit sprites: DigitText::shown reads them)
    Visual* root;
    Visual* top;     // the upper bar
    Visual* bottom;  // the lower bar, moved up for the advert banner
    Visual* txtCurScore;
    Visual* progress;     // the bar's track; star marks and the moving end are its children
    Visual* imgProgress;  // the bar's moving end
    Visual* fill;         // the coloured part behind it
    std::array<Visual*, 3> stars{};
    Visual* txtStarScore;
    Visual* txtlastMoveCount;
    Visual* txtMode;
    Visual* groupTarget;
    std::array<Visual*, kGoalSlots> targetImages{};
    std::array<Visual*, kGoalSlots> targetCountCur{};
    std::array<Visual*, kGoalSlots> targetCountTotal{};
    std::array<Visual*, kGoalSlots> ticks{};
    Visual* groupTargetScore;
    Visual* txtTargetScore;
    std::array<ClickAble*, 3> props{};
    std::array<Visual*, 3> propsLock{};
    std::array<Visual*, 3> propCount{};
    Visual* pfbPropTip;
    Visual* imgTip;
    ClickAble* btnExit;
    Visual* txtLevelName;

    // Wires the buttons, stores `instance`, hides the banner and the star tip.
    void init();
    // Anchors the bars to the top and bottom of a screen showing `designHeight` design pixels.
    void layout(float designHeight);
    // Whether star mark i is open (its "open" trigger has fired since the last reset).
    bool starOpen(int i) const { return starOpened_[static_cast<std::size_t>(i)]; }
    // The bar's current length in HUD units.
    float barX() const { return imgProgress->localPosition().x; }
    // One frame: the bar climbs towards the score.
    void update(double dt);

    // ---- LevelHud
    void setDelegate(UILevelDelegate* d) override { del = d; }
    void updateTargetCollect(const std::vector<int>& now, const std::vector<int>& total) override;
    void propTipOn(int index) override;
    void propTipOff() override;
    void setPropCount(int index, int count) override;
    void setPropOpen(int index, bool open) override { openProp(open, index); }
    void reset() override;
    void setScore(int v) override;
    void setStarScores(const std::vector<int>& scores) override;
    void setMode(int time) override;
    void setLastMove(int v) override;
    void setTime(int countdown) override;
    void initTargetScore(int count) override;
    void initTargetCollect(const std::vector<int>& nums, const std::vector<std::string>& icons,
                           float scale) override;
    void setLevelName(const std::string& name) override;
    void enco(const std::string& sprite) override;

    void openProp(bool open, int i);
    void adapt(float adHeight);
    // "{0:D2}:{1:D2}" of the minutes and seconds of `countdown`.
    static std::string formatTime(int countdown);

    // ---- TouchReceiver: the HUD's bars and buttons
    bool takes(Vec2 scenePoint) override;
    void touch(TouchStep phase, Vec2 scenePoint) override;

  private:
    void build();
    void onClickExit();
    void onClickProp(ClickAble& prop);
    void onClickStar(ClickAble& star);
    void openStar(int i);
    Routine showBanner(const Sprite* sp);
    Routine hideStarScore(std::uint32_t token);
    // The Chinese banner for an English one when the Chinese table is selected.
    const Sprite* bannerFor(const std::string& name) const;
    // A number widget `name` at `pos`: digit sprites `height` design pixels high.
    DigitText& digits(std::optional<DigitText>& slot, Visual& parent, std::string name, Vec2 pos,
                      float height, DigitText::Colour colour = DigitText::Colour::White,
                      TextAlign align = TextAlign::Center);
    // Places goal slot i's count and total as one "now/total" centred under its icon at x.
    void placeGoalCounts(std::size_t i, float x);

    Tweens* tweens_;
    Scheduler* scheduler_;
    UiKit kit_;
    TouchSurface touches_;
    std::optional<DigitText> score_, moves_, targetScore_, starScore_;
    std::array<std::optional<DigitText>, kGoalSlots> goalNow_, goalTotal_;
    std::array<std::optional<DigitText>, 3> propCount_;
    std::array<float, kGoalSlots> goalX_{};
    std::array<bool, 3> starOpened_{};
    std::array<ClickAble*, 3> starButtons_{};
    std::uint32_t starTipToken_ = 0;
    float bottomRest_ = 0;
    float adOffset_ = 0;
    float designHeight_ = ui::kDesignHeight;
};

}  // namespace bonbon
