// The texts of the interface: every term the code shows is in both tables, and every text of
// every screen fits its box in both languages at the size it was laid out for (drawn with the
// window's fonts).
#include <gtest/gtest.h>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/sdl/sdl_text.h"
#include "ui/ui_alerts.h"
#include "ui/ui_enter_level.h"
#include "ui/ui_level_list.h"
#include "ui/ui_money.h"
#include "ui/ui_offer_dialogs.h"
#include "ui/ui_pause.h"
#include "ui/ui_price.h"
#include "ui/ui_result_dialogs.h"
#include "ui/ui_terms.h"
#include "ui_harness.h"

namespace bonbon::test {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

nlohmann::json table(const char* name) {
    return nlohmann::json::parse(
        readFile(fs::path(BONBON_SOURCE_DATA_DIR) / "text" / (std::string(name) + ".json")));
}

TEST(Terms, EveryTermTheInterfaceShowsIsInBothTables) {
    for (const char* name : {"English", "Chinese"}) {
        nlohmann::json t = table(name);
        for (std::string_view term : terms::kAll) {
            ASSERT_TRUE(t.contains(std::string(term))) << name << " lacks \"" << term << "\"";
            EXPECT_FALSE(t[std::string(term)].get<std::string>().empty()) << term;
        }
    }
}

TEST(Terms, TheInterfaceNamesTermsOnlyThroughItsTermList) {
    // A term written as a literal at a call that binds or looks up a term escapes the check
    // above; every such call must take a constant of ui_terms.h.
    // setTerm(visual, TERM), termLabel(parent, name, TERM, …), lookup(TERM), setReason(TERM),
    // button(…, TERM) as its last argument.
    std::regex literalTerm(
        R"re(setTerm\([^,;]+,\s*"|termLabel\([^,;]+,[^,;]+,\s*"|lookup\(\s*"|setReason\(\s*")re");
    std::regex buttonTerm(R"re(button\(([^();]|\([^()]*\))*,\s*"[^"]*"\s*\))re");
    fs::path ui = fs::path(BONBON_SOURCE_DATA_DIR).parent_path() / "ui";
    for (const auto& entry : fs::directory_iterator(ui)) {
        std::string code = readFile(entry.path());
        std::smatch m;
        EXPECT_FALSE(std::regex_search(code, m, literalTerm))
            << entry.path().filename() << ": " << m.str();
        EXPECT_FALSE(std::regex_search(code, m, buttonTerm))
            << entry.path().filename() << ": " << m.str();
    }
}

// Every text under `v` that has a box.
void boxedTexts(Visual& v, std::vector<Visual*>& out) {
    if (v.text() != nullptr && (v.text()->style.box.x > 0 || v.text()->style.box.y > 0)) {
        out.push_back(&v);
    }
    for (std::size_t i = 0; i < v.childCount(); ++i) {
        boxedTexts(v.child(i), out);
    }
}

class TextFit : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
        auto made = SdlText::create(renderer_);
        ASSERT_TRUE(made) << made.error();
        text_ = std::move(made.value());
    }
    void TearDown() override {
        text_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlText> text_;
};

TEST_F(TextFit, LongTextsFitTheirBoxesInBothLanguages) {
    // Drawn at the 540-pixel-wide window's scale (3/4 of a design pixel), a text may shrink to
    // fit its box but not below this share of its size.
    constexpr float kScreenScale = 540.0f / 720.0f;
    constexpr double kSmallest = 0.7;
    Localization loc = loadTables();
    UiWorld w(&loc);
    AllDialogs all(w.dm);
    for (std::string_view language : {Localization::kEnglish, Localization::kChinese}) {
        loc.select(language);
        // The longest texts each box shows.
        bool chinese = language == Localization::kChinese;
        all.enter.setData(2,
                          chinese ? "在25步内收集30个红心糖和12个绿糖"
                                  : "Collect 30 red hearts and 12 green cushions in 25 moves",
                          4, 1009, chinese ? "第1010关" : "Level 1010");
        all.won.setData(3, 1234567, 1009, chinese ? "第1010关" : "Level 1010");
        for (std::string_view reason : {terms::kReasonMoveout, terms::kReasonTimeout,
                                        terms::kReasonBomb, terms::kReasonNoShuffle}) {
            all.lost.setReason(reason);
            for (std::string_view tip : {terms::kMoreTime, terms::kMoreMoves, terms::kRemoveBomb}) {
                all.offer.setData(tip, 30);
                for (std::string_view a : {terms::kSureToQuit}) {
                    all.alert.setData(a, terms::kQuit, terms::kStay);
                }
                for (std::string_view n : {terms::kRating, terms::kRating2, terms::kNewVersion,
                                           terms::kNoAd, terms::kNoMoves}) {
                    all.notice.setDataMoney(n, terms::kUpdate, 400);
                    loc.refresh(w.root);
                    all.notice.setDataMoney(n, terms::kUpdate, 400);
                    std::vector<Visual*> texts;
                    boxedTexts(w.root, texts);
                    for (Visual* v : texts) {
                        const TextContent& t = *v->text();
                        // Design pixels per local unit of the text, then window pixels.
                        auto height = [](const Visual& x) {
                            return std::abs(x.worldTransform().apply({0, 1}).y -
                                            x.worldTransform().apply({0, 0}).y);
                        };
                        float scale = height(*v) / height(w.root) * kScreenScale;
                        int pixels = static_cast<int>(std::lround(t.style.size * scale));
                        ASSERT_GE(pixels, 12) << v->name();
                        SdlText::Fit fit = text_->fit(t, pixels);
                        EXPECT_GE(fit.size, pixels * kSmallest)
                            << language << " " << v->name() << ": '" << t.text << "' drawn at "
                            << fit.size << " of " << pixels << " px (" << fit.width << "x"
                            << fit.height << " in " << t.style.box.x * scale << "x"
                            << t.style.box.y * scale << ")";
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace bonbon::test
