// The general dialogs: UIAlert asks yes or no (its close button answers no), UIAlert1 tells
// something with one button, UINote invites the player to the game's social page. Their texts
// are terms the game controller sets each time it fills them.
#pragma once

#include <string>
#include <string_view>

#include "ui/dialog_manager.h"
#include "ui/ui_dialog.h"

namespace bonbon {

class UIAlert : public UIDialog {
  public:
    explicit UIAlert(DialogManager& dm);

    Visual* txtTip;
    Visual* txtYes;
    Visual* txtNo;
    ClickAble* btnYes;

    // The question's term and the two answers' terms.
    void setData(std::string_view tip, std::string_view yes, std::string_view no);
    // The term of the text shown (the scenario's "tip").
    const std::string& tipTerm() const { return txtTip->text()->term; }
};

class UIAlert1 : public UIDialog {
  public:
    explicit UIAlert1(DialogManager& dm);

    Visual* txtTip;
    Visual* txtYes;
    ClickAble* btnYes;

    // The notice's term and its button's term.
    void setData(std::string_view tip, std::string_view yes);
    // As setData, with "#money#" in the tip's text replaced by `money`.
    void setDataMoney(std::string_view tip, std::string_view yes, int money);
    const std::string& tipTerm() const { return txtTip->text()->term; }
};

class UINote : public UIDialog {
  public:
    explicit UINote(DialogManager& dm);
    Visual* txtTip;
    ClickAble* btnSend;
};

}  // namespace bonbon
