// The price list: what the three boosters bought before a level and the three props used in
// a level cost.
#pragma once

#include <array>

#include "ui/dialog_manager.h"
#include "ui/ui_dialog.h"

namespace bonbon {

class UIPrice : public UIDialog {
  public:
    explicit UIPrice(DialogManager& dm);
    inline static UIPrice* shared = nullptr;

    std::array<Visual*, 3> txtSpecs{};
    std::array<Visual*, 3> txtProps{};

    void init() { shared = this; }
    void setData(const std::array<int, 3>& priceSpecs, const std::array<int, 3>& priceProps);
};

}  // namespace bonbon
