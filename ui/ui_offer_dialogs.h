// The offers after a lost level and for coins: the continue offer (extra moves or time, or
// the removal of a burst pepper bomb, for coins) and the advert offer (coins for a video).
#pragma once

#include <string>
#include <string_view>

#include "ui/dialog_manager.h"
#include "ui/ui_dialog.h"

namespace bonbon {

class UIContinue : public UIDialog {
  public:
    explicit UIContinue(DialogManager& dm);
    inline static UIContinue* instance = nullptr;

    Visual* txtTip;
    Visual* txtCost;
    ClickAble* btnContin;
    // The picture of what the continue gives, and its amount ("+5", "+30").
    Visual* imgExtra;
    Visual* txtExtra;

    void init() { instance = this; }
    // `tip` is a term (terms::kMoreMoves, terms::kMoreTime, terms::kRemoveBomb); a text that
    // is no term shows as it stands.
    void setData(std::string_view tip, int cost);
};

class UIWatchAd : public UIDialog {
  public:
    // The advert offer; a second one (the money bar's) is another instance with its own name.
    explicit UIWatchAd(DialogManager& dm, std::string className = "UIWatchAd");
    inline static UIWatchAd* instance = nullptr;

    Visual* txtTip;
    Visual* txtReward;
    ClickAble* btnAd;

    void init() { instance = this; }
    // The coins the advert pays.
    void setReward(int coins);
};

}  // namespace bonbon
