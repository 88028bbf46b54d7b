/*
 * Draws a price list of two sections with three rows each, boosters above and props below. One
 * local lambda builds both sections and stores each row's price label in txtSpecs or txtProps. The
 * labels read "0" until setData() writes the numbers into them, which it can do again whenever
 * prices change.
 */
#include "ui/ui_price.h"

#include <fmt/format.h>

#include "ui/ui_terms.h"

namespace bonbon {

namespace {
constexpr Vec2 kPanel{640, 900};
constexpr float kSpecsTitleY = 290;
constexpr float kPropsTitleY = -50;
constexpr float kRowGap = 84;
constexpr float kIconX = -220;
constexpr float kNameX = -160;
constexpr float kCoinX = 150;
constexpr float kPriceX = 184;
constexpr float kIcon = 72;
// Icons, names and prices are matched by position, so reordering one array means reordering the
// others: entry 0 is the line booster here and the hammer among the props.
constexpr std::array<const char*, 3> kSpecIcons = {"ui/booster/line", "ui/booster/wrapped",
                                                   "ui/booster/colour_bomb"};
constexpr std::array<const char*, 3> kPropIcons = {"ui/prop/hammer", "ui/prop/free_swap",
                                                   "ui/prop/cross"};
constexpr std::array kSpecNames = {terms::kLineBooster, terms::kWrappedBooster,
                                   terms::kColourBombBooster};
constexpr std::array kPropNames = {terms::kHammer, terms::kFreeSwap, terms::kCross};
}  // namespace

UIPrice::UIPrice(DialogManager& dm)
    : UIDialog("UIPrice", *dm.dialogsContainer, dm.tweens(), dm.kit()) {
    buildPanel(kPanel, std::string(terms::kPrices));
    Visual& p = panel();
    // Fills prices as it goes, and field serves as the name prefix, giving names such as
    // "txtSpecsRow0" and "UIPrice.txtSpecs[0]".
    auto section = [&](float top, std::string_view title, const auto& icons, const auto& names,
                       std::array<Visual*, 3>& prices, const char* field) {
        kit_.termLabel(p, fmt::format("{0}Title", field), std::string(title), {0, top},
                       ui::bodyStyle(34, {540, 50}));
        for (int i = 0; i < 3; ++i) {
            auto k = static_cast<std::size_t>(i);
            // Rows go down from the title: a top of 290 puts them at 210, 126 and 42, and a top of
            // -50 at -130, -214 and -298, within the panel's lower edge at -450.
            float y = top - 80 - i * kRowGap;
            kit_.image(p, fmt::format("{0}Row{1}", field, i), "ui/dialog/row", {0, y}, 560);
            kit_.image(p, fmt::format("{0}Icon{1}", field, i), icons[k], {kIconX, y}, kIcon);
            TextStyle name = ui::bodyStyle(30, {290, 44});
            name.align = TextAlign::Left;
            kit_.termLabel(p, fmt::format("{0}Name{1}", field, i), std::string(names[k]),
                           {kNameX, y}, name);
            kit_.image(p, fmt::format("{0}Coin{1}", field, i), "ui/coin", {kCoinX, y}, 40);
            TextStyle price = ui::bodyStyle(34);
            // Left alignment fixes the start of the number at kPriceX, so longer prices grow to
            // the right, away from the coin.
            price.align = TextAlign::Left;
            prices[k] =
                &kit_.label(p, fmt::format("UIPrice.{0}[{1}]", field, i), "0", {kPriceX, y}, price);
        }
    };
    section(kSpecsTitleY, terms::kBoostersBefore, kSpecIcons, kSpecNames, txtSpecs, "txtSpecs");
    section(kPropsTitleY, terms::kPropsInLevel, kPropIcons, kPropNames, txtProps, "txtProps");
    addCloseButton({kPanel.x / 2 - 34, kPanel.y / 2 - 40});
    init();
}

// Both arrays use the row order of the icon tables. The label pointers are set in the constructor,
// so every slot is filled by the time this can be called.
void UIPrice::setData(const std::array<int, 3>& priceSpecs, const std::array<int, 3>& priceProps) {
    for (std::size_t i = 0; i < 3; ++i) {
        UiKit::setPlain(*txtSpecs[i], fmt::format("{0}", priceSpecs[i]));
        UiKit::setPlain(*txtProps[i], fmt::format("{0}", priceProps[i]));
    }
}

}  // namespace bonbon
