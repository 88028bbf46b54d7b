// What the level HUD forwards to the level controller (implemented by it).
#pragma once

namespace bonbon {

class UILevelDelegate {
  public:
    virtual ~UILevelDelegate() = default;

    // The pause button.
    virtual void UILevel_onClickPause() = 0;
    // A prop button (0 hammer, 1 free swap, 2 cross).
    virtual void UILevel_onSelectProp(int index) = 0;
};

}  // namespace bonbon
