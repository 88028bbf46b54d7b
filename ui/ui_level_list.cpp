/*
 * Builds one long column of text lines under a content node and scrolls by moving that node. The
 * constructor makes only the frame; the first fadeIn() creates the lines through initLevels(),
 * which sets contentHeight and then calls scrollTo(). After that frame() turns wheel and drag into
 * a new offset for scrollTo(). A tapped line reaches the callback through onSelectLevel().
 */
#include "ui/ui_level_list.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/log.h"
#include "leveldata/level_config.h"
#include "ui/ui_terms.h"

namespace bonbon {

namespace {
constexpr float kFontSize = 50;
constexpr float kTitleBand = 150;
constexpr float kWheelStep = 200;
constexpr int kFirstEpisodes = 2;
constexpr int kFirstEpisodeLevels = 10;
constexpr int kEpisodeLevels = 15;
}  // namespace

UILevelList::UILevelList(DialogManager& dm, std::vector<int> episodeCounts)
    : UIDialog("UILevelList", *dm.dialogsContainer, dm.tweens(), dm.kit()),
      episodes_(std::move(episodeCounts)) {
    isFullScreen = true;
    Visual& p = panel();
    // A dusk-toned background, so that the white lines read well.
    Visual& bg = kit_.image(p, "bg", "ui/background", {0, 0}, ui::kDesignWidth * 1.2f);
    bg.setColor({0.42f, 0.26f, 0.5f, 1});

    p.setTouchable(
        true, {-ui::kDesignWidth, -ui::kDesignHeight, 2 * ui::kDesignWidth, 2 * ui::kDesignHeight});
    content = &p.createChild("content");
    kit_.image(p, "titleRibbon", "ui/dialog/title", {0, ui::kDesignHeight / 2 - 70}, 500);
    kit_.termLabel(p, "txtTitle", std::string(terms::kLevels), {0, ui::kDesignHeight / 2 - 64},
                   ui::titleStyle(50, {400, 70}));
    addCloseButton({ui::kDesignWidth / 2 - 60, ui::kDesignHeight / 2 - 64});
}

// Cuts the level count into episodes, the last one taking what is left. With 1010 levels, 10 + 10
// leaves 990, or 66 episodes of 15, so the result has 68 entries.
std::vector<int> UILevelList::catalogueEpisodes() {
    std::vector<int> out;
    int left = LevelConfig::kLevelCount;
    for (int e = 0; left > 0; ++e) {
        int n = std::min(left, e < kFirstEpisodes ? kFirstEpisodeLevels : kEpisodeLevels);
        out.push_back(n);
        left -= n;
    }
    return out;
}

float UILevelList::fadeIn() {
    if (!built_) {
        built_ = true;
        log::info("level list start");
        initLevels();
        instance = this;
    }
    return UIDialog::fadeIn();
}

// The index g runs on across episodes: with counts 10, 10, 15 the first line of episode 3 has g =
// 20 and reads "3_1_21". Lines are appended to lines_, so this must run once; built_ ensures that
// in fadeIn().
void UILevelList::initLevels() {
    int g = 0;
    for (std::size_t e = 0; e < episodes_.size(); ++e) {
        for (int n = 1; n <= episodes_[e]; ++n, ++g) {
            createText(fmt::format("{0}_{1}_{2}", e + 1, n, g + 1), *content, g);
        }
    }
    contentHeight = kLineHeight * static_cast<float>(g);
    // Clamps against contentHeight, so it has to follow the line above.
    scrollTo(0);
}

Visual& UILevelList::createText(const std::string& str, Visual& parent, int index) {
    Visual& v = parent.createChild(str);
    TextStyle s;
    s.size = kFontSize;
    s.color = Color::white();
    s.face = FontFace::Sans;
    s.align = TextAlign::Center;
    v.setText(str, s);
    Visual& row = kit_.image(v, "row", "ui/dialog/row", {0, 0}, ui::kDesignWidth * 0.8f);
    row.setColor({0.6f, 0.4f, 0.7f, 0.5f});
    row.setLocalPosition({0, 0, 0.1f});  // behind its text
    // The text a little nearer than its row card (which sits at the panel's depth).
    v.setLocalPosition({0, -(index + 0.5f) * kLineHeight, -0.1f});
    ClickText& t = touches.addText(
        v, {-ui::kDesignWidth / 2, -kLineHeight / 2, ui::kDesignWidth, kLineHeight});
    t.index = index;
    t.cb = [this](int i) { onSelectLevel(i); };
    // The place in lines_ must equal the line's index, because scrollTo() derives its height from
    // that place alone.
    lines_.push_back(&v);
    return v;
}

void UILevelList::onSelectLevel(int index) {
    log::info("select level {0}", index);
    if (callbackSelectLevel) {
        callbackSelectLevel(index);
    }
}

void UILevelList::scrollTo(float offset) {
    float view = viewHeight_ - kTitleBand;
    // At the largest offset the last line's bottom edge meets the lower screen edge. A list
    // shorter than the view gets the range 0 to 0 and stays put.
    scroll_ = std::clamp(offset, 0.0f, std::max(0.0f, contentHeight - view));
    float top = viewHeight_ / 2 - kTitleBand;
    content->setLocalPosition({0, top + scroll_, 0});
    // Only the lines in view are shown (and drawn).
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        float y = top + scroll_ - (static_cast<float>(i) + 0.5f) * kLineHeight;
        lines_[i]->setActive(y < top + kLineHeight && y > -viewHeight_ / 2 - kLineHeight);
    }
}

void UILevelList::frame(float wheelSteps, float dragDesign) {
    // A wheel step of +1 moves 200 pixels, two lines, back towards the top.
    float delta = -wheelSteps * kWheelStep + dragDesign;
    if (delta != 0) {
        scrollTo(scroll_ + delta);
    }
}

}  // namespace bonbon
