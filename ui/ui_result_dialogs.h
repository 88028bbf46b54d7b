// The dialogs at a level's end: the won dialog (the stars appear one after the other, earned
// ones with a sound and a burst; the score; Next and back to the map; Retry is hidden since
// nothing wires it) and the lost dialog (the score, why the level was lost, Retry and back to
// the map).
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/routine.h"
#include "ui/dialog_manager.h"
#include "ui/ui_dialog.h"

namespace bonbon {

class UISuccess : public UIDialog {
  public:
    static constexpr float kStarStep = 0.2f;

    explicit UISuccess(DialogManager& dm);
    inline static UISuccess* instance = nullptr;

    Visual* txtLevel;
    Visual* txtScore;
    std::array<Visual*, 3> stars{};
    std::string spriteStarOn = "ui/star/open";
    std::string spriteStarOff = "ui/star/closed";
    std::array<Visual*, 3> starEffects{};
    SoundId clipStar = 0;
    int star = 0;
    ClickAble* btnNext;
    ClickAble* btnReturn;
    ClickAble* btnRetry;

    void init() { instance = this; }
    void setData(int star, int score, int level, const std::string& levelname);
    // Each show: the stars hidden, then shown one by one.
    float fadeIn() override;

  private:
    Routine showStars();
    DialogManager* dm_;
};

class UIFailed : public UIDialog {
  public:
    explicit UIFailed(DialogManager& dm);
    inline static UIFailed* instance = nullptr;

    Visual* txtLevel;
    Visual* txtScore;
    Visual* txtReason;
    ClickAble* btnRetry;
    ClickAble* btnReturn;

    void init() { instance = this; }
    void setData(int score, int level, const std::string& levelname);
    // Why the level was lost: a term (terms::kReasonMoveout…).
    void setReason(std::string_view term);
    // The reason term of an end code (1 time out, 2 no moves, 3 pepper burst, 5 no swap).
    static std::string_view reasonTerm(int overCode);
};

}  // namespace bonbon
