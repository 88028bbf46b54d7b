// The level list of the developer tools: a scrolling list with one line per catalogue level,
// "<episode>_<place>_<number>", grouped by episode; tapping a line reports the level's 0-based
// index (choosing line i opens level i + 1).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/dialog_manager.h"
#include "ui/ui_dialog.h"

namespace bonbon {

class UILevelList : public UIDialog {
  public:
    static constexpr float kLineHeight = 100;

    // `episodeCounts`: the catalogue's levels per episode, in order.
    UILevelList(DialogManager& dm, std::vector<int> episodeCounts);
    inline static UILevelList* instance = nullptr;

    std::function<void(int)> callbackSelectLevel;
    Visual* content;  // the scrolled node holding the lines
    float contentHeight = 0;

    // The first show: logs "level list start", builds the lines, stores `instance`.
    float fadeIn() override;
    void initLevels();
    Visual& createText(const std::string& str, Visual& parent, int index);
    void onSelectLevel(int index);
    // Scrolls to `offset` design pixels below the top (clamped); only lines in view are shown.
    void scrollTo(float offset);
    float scroll() const { return scroll_; }
    // One frame of scrolling: `wheelSteps` notches of the wheel and a drag of the first touch
    // by `dragDesign` design pixels upwards.
    void frame(float wheelSteps, float dragDesign);
    // The levels per episode of the game's catalogue: 10, 10, then 15 each, 1010 in all.
    static std::vector<int> catalogueEpisodes();

  private:
    std::vector<int> episodes_;
    std::vector<Visual*> lines_;
    bool built_ = false;
    float scroll_ = 0;
    float viewHeight_ = ui::kDesignHeight;
};

}  // namespace bonbon
