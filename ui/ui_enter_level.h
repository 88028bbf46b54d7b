// The level entry dialog: the level's name, its goal with the mode's icon, the stars earned
// so far, the three boosters to buy (each open or locked, chosen or not), Play, the price list
// and the free-coins advert.
#pragma once

#include <array>
#include <string>

#include "ui/dialog_manager.h"
#include "ui/ui_dialog.h"

namespace bonbon {

// Implemented by the game controller.
class UIEnterLevelDelegate {
  public:
    virtual ~UIEnterLevelDelegate() = default;
    // The player chose booster `index`: true when it is paid for from the held-back coins.
    virtual bool UIEnterLevel_useProp(int index) = 0;
    // The player unchose it: its price goes back.
    virtual void UIEnterLevel_cancelProp(int index) = 0;
    virtual void onTouchPlay(int level) = 0;
    // Whether booster `index` is open at this level.
    virtual bool openSpec(int index) = 0;
};

class UIEnterLevel : public UIDialog {
  public:
    static constexpr int SpecCount = 3;
    static constexpr int kModes = 5;

    explicit UIEnterLevel(DialogManager& dm);
    inline static UIEnterLevel* shared = nullptr;

    Visual* txtLevel;
    Visual* txtTarget;
    Visual* targetIcon;
    std::array<std::string, kModes> spriteTargets;
    std::array<Visual*, 3> stars{};
    std::string spriteStarOpen = "ui/star/open";
    std::string spriteStarClose = "ui/star/closed";
    std::array<ClickAble*, SpecCount> btnUse{};
    std::array<Visual*, SpecCount> useSpecImage{};
    std::string spriteUsePropOn = "ui/booster/chosen";
    std::string spriteUsePropOff = "ui/booster/choose";
    std::array<Visual*, SpecCount> btnLock{};
    std::array<Visual*, SpecCount> txtPrice{};
    std::array<bool, SpecCount> useSpec{};
    ClickAble* btnPlay;
    ClickAble* btnHelp;
    ClickAble* btnWatchAd;
    int level = 0;
    UIEnterLevelDelegate* del = nullptr;

    // Stores `shared`, wires the boosters and Play, unchooses every booster.
    void init();
    void setData(int star, const std::string& target, int targetId, int level,
                 const std::string& levelname);
    void resetSpecs();
    // The booster prices shown under the buttons.
    void setPrices(const std::array<int, SpecCount>& prices);
    void adapt(float h);

    void onTouchSpec(ClickAble& btn);
    void onTouchPlay();

  private:
    void showChosen(int i, bool on);
};

}  // namespace bonbon
