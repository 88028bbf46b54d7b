// Digits and banners: the score pop-up digits in seven colours (0 colourless, 1..6 the sweet
// colours), the pepper countdown digits, the map's level-number digits and the praise banners
// (five combo grades, bonus, shuffle) in English ("banner/combo/2") and Chinese
// ("banner/zh/combo/2"). The banners are in the rounded display face (display_text.h); the
// digits keep DejaVu Sans.
#include <fmt/format.h>

#include <array>

#include "art/display_text.h"
#include "art/sprite_catalogue.h"
#include "art/sweet_shapes.h"

namespace bonbon::art {

namespace {

// Digit sprite sizes at density 1.
constexpr int kScoreDigitW = 26, kScoreDigitH = 36;
constexpr int kSmallDigitW = 20, kSmallDigitH = 28;
constexpr int kBannerW = 360, kBannerH = 96;

// The praise texts, strongest last, then the bonus and shuffle banners.
constexpr std::array<const char*, 7> kBannerTexts = {
    "Good!", "Sweet!", "Great!", "Delicious!", "Sensational!", "Bonus Time!", "Shuffle!"};
constexpr std::array<const char*, 7> kBannerTextsChinese = {
    "不错！", "甜蜜！", "太棒了！", "好美味！", "超级棒！", "奖励时间！", "重新洗牌！"};
constexpr std::array<const char*, 7> kBannerNames = {"combo/0", "combo/1", "combo/2", "combo/3",
                                                     "combo/4", "bonus",   "shuffle"};
constexpr std::array<unsigned, 7> kBannerHex = {0xFFB020, 0xFF6FB5, 0x34C6F4, 0x7BE05A,
                                                0xB07CFF, 0xFFD320, 0x2FB4F0};

void drawDigit(cairo_t* cr, double w, double h, int digit, Rgb top, Rgb bottom, Rgb line) {
    outlinedText(cr, fmt::format("{0}", digit), w / 2, h * 0.48, h * 0.62, top, bottom, line,
                 h * 0.055);
}

void drawBanner(cairo_t* cr, double w, double h, int k, bool chinese) {
    Rgb c = hex(kBannerHex[k]);
    // A ribbon behind the word with folded ends.
    auto ribbon = [w, h](cairo_t* r) {
        cairo_new_sub_path(r);
        cairo_move_to(r, w * 0.02, h * 0.3);
        cairo_line_to(r, w * 0.98, h * 0.3);
        cairo_line_to(r, w * 0.93, h * 0.55);
        cairo_line_to(r, w * 0.98, h * 0.8);
        cairo_line_to(r, w * 0.02, h * 0.8);
        cairo_line_to(r, w * 0.07, h * 0.55);
        cairo_close_path(r);
    };
    Gloss g;
    g.outline = 2.5;
    g.shadowDy = 3;
    g.highlight = 0.4;
    glossyFill(cr, ribbon, c, w / 2, h * 0.55, h * 0.5, g);
    rays(cr, w / 2, h / 2, 0, h * 0.5, 14, h * 0.16, {1, 1, 1}, 0.35);
    std::string text = chinese ? kBannerTextsChinese[k] : kBannerTexts[k];
    double size = fitDisplayText(cr, text, h * (chinese ? 0.62 : 0.7), w * 0.84);
    displayText(cr, text, w / 2, h * 0.54, size, {1, 1, 1}, shade(c, 0.5), shade(c, -0.62),
                h * 0.05);
}

}  // namespace

void addTextSprites(std::vector<SpriteSpec>& out) {
    for (int c = 0; c <= kColourCount; ++c) {
        Rgb body = c == 0 ? hex(0xFFF4C0) : shade(sweetColour(c), 0.15);
        Rgb top = shade(body, 0.6), line = shade(body, -0.65);
        for (int d = 0; d <= 9; ++d) {
            out.push_back(pixelSprite(
                fmt::format("font/score/{0}/{1}", c, d), kScoreDigitW, kScoreDigitH,
                [=](cairo_t* cr, double w, double h) { drawDigit(cr, w, h, d, top, body, line); }));
        }
    }
    for (int d = 0; d <= 9; ++d) {
        out.push_back(
            pixelSprite(fmt::format("font/pepper/{0}", d), kSmallDigitW, kSmallDigitH,
                        [d](cairo_t* cr, double w, double h) {
                            drawDigit(cr, w, h, d, {1, 1, 1}, hex(0xFFE6E0), hex(0x3A0A10));
                        }));
        out.push_back(
            pixelSprite(fmt::format("font/level/{0}", d), kSmallDigitW, kSmallDigitH,
                        [d](cairo_t* cr, double w, double h) {
                            drawDigit(cr, w, h, d, {1, 1, 1}, hex(0xFFF0D8), hex(0x6A3A18));
                        }));
    }
    for (bool chinese : {false, true}) {
        for (size_t k = 0; k < kBannerTexts.size(); ++k) {
            out.push_back(
                pixelSprite(fmt::format("banner/{0}{1}", chinese ? "zh/" : "", kBannerNames[k]),
                            kBannerW, kBannerH, [k, chinese](cairo_t* cr, double w, double h) {
                                drawBanner(cr, w, h, static_cast<int>(k), chinese);
                            }));
        }
    }
}

}  // namespace bonbon::art
