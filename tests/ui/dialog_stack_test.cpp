// The dialog stack's rules: order of dialogs and backdrops, pop, clearInstant, the touch
// gate, clicks on closing dialogs, double pushes, and who receives a touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "platform/headless/headless_audio.h"
#include "ui/ui_alerts.h"
#include "ui/ui_offer_dialogs.h"
#include "ui_harness.h"

namespace bonbon::test {
namespace {

// The stack's children as letters: a dialog by its class name, "bg" for a backdrop, hidden
// dialogs in brackets.
std::vector<std::string> children(const DialogManager& dm) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < dm.dialogsContainer->childCount(); ++i) {
        const Visual& c = dm.dialogsContainer->child(i);
        if (c.name() == "blackBottom") {
            out.push_back("bg");
        } else {
            out.push_back(c.active() ? c.name() : "(" + c.name() + ")");
        }
    }
    return out;
}

class DialogStack : public ::testing::Test {
  protected:
    UiWorld w;
    UIAlert1 a{w.dm};
    UIContinue b{w.dm};
    int levelPauses = 0;

    struct PauseCounter : UILevelDelegate {
        int* n;
        explicit PauseCounter(int* c) : n(c) {}
        void UILevel_onClickPause() override { ++*n; }
        void UILevel_onSelectProp(int) override {}
    } pauses{&levelPauses};

    void SetUp() override { w.hud.setDelegate(&pauses); }
};

TEST_F(DialogStack, PushOverPushStacksBackdropsAndPopClosesOnlyTheTop) {
    w.dm.push(a);
    w.dm.push(b);
    EXPECT_EQ(children(w.dm), (std::vector<std::string>{"bg", "UIAlert1", "bg", "UIContinue"}));
    EXPECT_EQ(w.dm.openDialogNames(), (std::vector<std::string>{"UIAlert1", "UIContinue"}));
    w.run(0.4);
    EXPECT_NEAR(DialogManager::backdropOpacity(w.dm.dialogsContainer->child(0)),
                DialogManager::kBackdropAlpha, 1e-4);

    w.dm.pop();
    EXPECT_TRUE(w.dm.isClosing(b));
    EXPECT_TRUE(w.dm.isOpen(a));
    w.run(0.55);
    EXPECT_EQ(children(w.dm), (std::vector<std::string>{"(UIContinue)", "bg", "UIAlert1"}));
    EXPECT_TRUE(w.dm.hasActiveDialog());

    // A stays usable.
    int yes = 0;
    a.btnYes->onClick = [&](ClickAble&) { ++yes; };
    EXPECT_EQ(w.tap("UIAlert1.btnYes"), &w.dm);
    EXPECT_EQ(yes, 1);

    w.dm.pop();
    w.run(0.55);
    EXPECT_EQ(children(w.dm), (std::vector<std::string>{"(UIAlert1)", "(UIContinue)"}));
    EXPECT_FALSE(w.dm.hasActiveDialog());
}

TEST_F(DialogStack, CloseCallbackFiresAtTheStartOfTheCloseAndTheHideHalfASecondLater) {
    std::vector<std::string> events;
    b.onShow = [&](UIDialog& d) { events.push_back("show " + d.className()); };
    b.onClose = [&](UIDialog& d) { events.push_back("close " + d.className()); };
    w.dm.push(b);
    w.dm.pop();
    EXPECT_EQ(events, (std::vector<std::string>{"show UIContinue", "close UIContinue"}));
    w.run(0.45);
    EXPECT_TRUE(b.root().active());
    w.run(0.1);
    EXPECT_FALSE(b.root().active());
}

TEST_F(DialogStack, AFullScreenDialogGetsNoBackdropAndItsPopDestroysNone) {
    w.dm.push(a);
    b.isFullScreen = true;
    w.dm.push(b);
    EXPECT_EQ(children(w.dm), (std::vector<std::string>{"bg", "UIAlert1", "UIContinue"}));
    w.dm.pop();
    w.run(0.6);
    EXPECT_EQ(children(w.dm), (std::vector<std::string>{"(UIContinue)", "bg", "UIAlert1"}));
}

// A backdrop darkens in steps of its own pictures and lightens from wherever it stands when its
// dialog closes; the window never tints or fades it (stretching a tinted, faded picture over
// the whole screen costs the software renderer twice as much).
TEST_F(DialogStack, ABackdropFadesThroughItsDrawnStepsWithoutBeingTintedOrFaded) {
    w.dm.push(a);
    Visual& bg = *w.dm.dialogsContainer->findChild("blackBottom");
    auto drawnAsItStands = [](const Visual& v) {
        Color c = v.color();
        return c.r == 1 && c.g == 1 && c.b == 1 && (c.a == 1 || c.a == 0);
    };
    float last = DialogManager::backdropOpacity(bg);
    EXPECT_EQ(last, 0);
    for (int f = 0; f < 12; ++f) {  // 0.2 s of its 0.4 s fade
        w.run(kFrame);
        float now = DialogManager::backdropOpacity(bg);
        EXPECT_GE(now, last);
        EXPECT_TRUE(drawnAsItStands(bg));
        last = now;
    }
    EXPECT_GT(last, 0.1f);
    EXPECT_LT(last, DialogManager::kBackdropAlpha - 0.1f);
    VisualRef ref = bg.ref();
    w.dm.pop();
    for (int f = 0; f < 12 && ref.get() != nullptr; ++f) {
        w.run(kFrame);
        if (const Visual* v = ref.get()) {
            float now = DialogManager::backdropOpacity(*v);
            EXPECT_LE(now, last);
            EXPECT_TRUE(drawnAsItStands(*v));
            last = now;
        }
    }
    EXPECT_EQ(last, 0);
}

TEST_F(DialogStack, BackdropsAndTheBlockerCoverTheScreenAndLittleMore) {
    // A tall screen shows 720 × 1600 design pixels.
    w.dm.cover({720, 1600});
    w.dm.push(a);
    auto extent = [](const Visual& v) {
        Vec2 n = v.sprite()->sizeInUnits();
        return Vec2{n.x * v.scale().x, n.y * v.scale().y};
    };
    const Visual* backdrop = w.dm.dialogsContainer->findChild("blackBottom");
    ASSERT_NE(backdrop, nullptr);
    for (const Visual* v : {backdrop, static_cast<const Visual*>(w.dm.blockInput)}) {
        ASSERT_NE(v->sprite(), nullptr);
        Vec2 e = extent(*v);
        EXPECT_GE(e.x, 720);
        EXPECT_LE(e.x, 760);
        EXPECT_GE(e.y, 1600);
        EXPECT_LE(e.y, 1640);
    }
    // A touch anywhere on that screen is the stack's while a dialog is open.
    w.dm.clearInstant();
    w.dm.enableTouch(false);
    Vec2 corner = w.root.worldTransform().apply({-355, 795});
    EXPECT_EQ(w.tapAt(corner), &w.dm);
}

TEST_F(DialogStack, ClearInstantHidesEverythingWithoutCallbacksAndForgetsPendingHides) {
    int closes = 0;
    a.onClose = [&](UIDialog&) { ++closes; };
    w.dm.push(a);
    w.dm.push(b);
    w.dm.pop();
    w.dm.clearInstant();
    EXPECT_EQ(children(w.dm), (std::vector<std::string>{"(UIAlert1)", "(UIContinue)"}));
    EXPECT_EQ(closes, 0);
    // Opened again at once: the old pending hide of B must not close it.
    w.dm.push(b);
    w.run(0.6);
    EXPECT_TRUE(w.dm.isOpen(b));
}

TEST_F(DialogStack, PushingAnOpenDialogDoesNothingAndPushingAClosingOneKeepsItUp) {
    int shows = 0;
    b.onShow = [&](UIDialog&) { ++shows; };
    w.dm.push(b);
    w.dm.push(b);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(children(w.dm), (std::vector<std::string>{"(UIAlert1)", "bg", "UIContinue"}));

    // Pause, Resume, Pause again within the closing time: up and usable.
    w.dm.pop();
    w.run(0.2);
    w.dm.push(b);
    EXPECT_EQ(shows, 2);
    w.run(1.0);
    EXPECT_TRUE(w.dm.isOpen(b));
    int pays = 0;
    b.btnContin->onClick = [&](ClickAble&) { ++pays; };
    w.tap("UIContinue.btnContin");
    EXPECT_EQ(pays, 1);
}

TEST_F(DialogStack, AClosingDialogIgnoresClicksAndTheTouchGoesToTheReceiverBelow) {
    int pays = 0;
    b.btnContin->onClick = [&](ClickAble&) { ++pays; };
    w.dm.push(b);
    // A double tap on Continue: the first closes the dialog, the second finds it closing.
    b.btnContin->onClick = [&](ClickAble&) {
        ++pays;
        w.dm.pop();
    };
    w.tap("UIContinue.btnContin");
    TouchReceiver* second = w.tap("UIContinue.btnContin");
    EXPECT_EQ(pays, 1);
    EXPECT_NE(second, &w.dm);

    // With a dialog under it, that dialog takes the touch instead.
    w.run(0.6);
    w.dm.push(a);
    w.dm.push(b);
    w.dm.pop();
    EXPECT_EQ(w.tapAt({0, 0}), &w.dm);
    EXPECT_TRUE(w.dm.isOpen(a));
}

TEST_F(DialogStack, ACloseButtonClosesItsOwnDialogFirstThenRunsItsHandler) {
    // Nobody wired it: the stack's own handler closes the dialog.
    w.dm.push(b);
    w.tap("UIContinue.close");
    EXPECT_TRUE(w.dm.isClosing(b));
    w.run(0.6);

    // Wired: the handler keeps its place and sees its dialog already closing, and a dialog
    // it opens stays open.
    bool sawClosing = false;
    b.btnClose->onClick = [&](ClickAble&) {
        sawClosing = w.dm.isClosing(b);
        w.dm.push(a);
    };
    w.dm.push(b);
    w.tap("UIContinue.close");
    EXPECT_TRUE(sawClosing);
    w.run(0.6);
    EXPECT_EQ(w.dm.openDialogNames(), (std::vector<std::string>{"UIAlert1"}));
}

TEST_F(DialogStack, TheTouchGateSwallowsEveryTouchWhileClosed) {
    struct Case {
        std::vector<bool> calls;
        bool blocked;
    };
    for (const Case& c : {Case{{true, true}, false}, Case{{false, true}, false},
                          Case{{true, false}, true}, Case{{false}, true}}) {
        for (bool v : c.calls) {
            w.dm.enableTouch(v);
        }
        EXPECT_EQ(w.dm.blockInput->active(), c.blocked);
        EXPECT_EQ(w.dm.touchEnabled(), !c.blocked);
    }
    // Closed during a screen change: neither a dialog's button nor the HUD hears a tap.
    int yes = 0;
    a.btnYes->onClick = [&](ClickAble&) { ++yes; };
    w.dm.push(a);
    w.dm.enableTouch(false);
    EXPECT_EQ(w.tap("UIAlert1.btnYes"), &w.dm);
    EXPECT_EQ(yes, 0);
    w.dm.clearInstant();
    EXPECT_EQ(w.tap("UILevel.btnExit"), &w.dm);
    EXPECT_EQ(levelPauses, 0);
    w.dm.enableTouch(true);
    EXPECT_EQ(w.tap("UILevel.btnExit"), &w.hud);
    EXPECT_EQ(levelPauses, 1);
}

TEST_F(DialogStack, ATouchReachesOnlyTheTopReceiver) {
    // Under an open dialog the HUD's pause button is out of reach.
    w.dm.push(a);
    EXPECT_EQ(w.tap("UILevel.btnExit"), &w.dm);
    EXPECT_EQ(levelPauses, 0);
    // Closing: the pause button works again at once.
    w.dm.pop();
    EXPECT_EQ(w.tap("UILevel.btnExit"), &w.hud);
    EXPECT_EQ(levelPauses, 1);
    // Nothing of the interface under the finger: the touch belongs to the board.
    EXPECT_EQ(w.tapAt({0, 0}), nullptr);
}

TEST_F(DialogStack, AHeldButtonLooksPressedAndATouchLiftedOffItClicksNothing) {
    UIAlert quit(w.dm);
    int yes = 0;
    quit.btnYes->onClick = [&](ClickAble&) { ++yes; };
    w.dm.push(quit);
    Visual* button = findNamed(w.root, "UIAlert.btnYes");
    Visual* face = button->findChild("face");
    Visual* label = button->findChild("label");
    float labelY = label->localPosition().y;
    Vec2 at = button->position().xy();
    ASSERT_EQ(face->sprite()->name, "ui/button/pink");
    w.chain.dispatch(TouchStep::Down, at);
    EXPECT_TRUE(quit.btnYes->pressed());
    EXPECT_EQ(face->sprite()->name, "ui/button/pink_pressed");
    EXPECT_LT(button->scale().x, 1);
    EXPECT_LT(label->localPosition().y, labelY);  // the label sinks with the face
    w.chain.dispatch(TouchStep::Up, {at.x, at.y + 400});
    EXPECT_FALSE(quit.btnYes->pressed());
    EXPECT_EQ(face->sprite()->name, "ui/button/pink");
    EXPECT_FLOAT_EQ(button->scale().x, 1);
    EXPECT_FLOAT_EQ(label->localPosition().y, labelY);
    EXPECT_EQ(yes, 0);
}

TEST(ClickAbleSound, PlaysItsOwnOrTheDefaultSoundUnlessSilencedAndCallsItsHandler) {
    HeadlessAudio audio;
    SoundId tick = audio.addSound(PcmSound{});
    SoundId own = audio.addSound(PcmSound{});
    ClickAble::audio = &audio;
    ClickAble::audioSource = 3;
    ClickAble::defaultClickSound = tick;
    Visual v("btn");
    struct Case {
        SoundId own;
        bool hasSound;
        bool handler;
        std::vector<SoundId> played;
        int calls;
    };
    for (const Case& c : {Case{0, true, true, {tick}, 1}, Case{own, true, true, {own}, 1},
                          Case{own, false, true, {}, 1}, Case{0, true, false, {tick}, 0}}) {
        std::size_t before = audio.played().size();
        ClickAble b(v);
        b.clickSound = c.own;
        b.hasSound = c.hasSound;
        int calls = 0;
        if (c.handler) {
            b.onClick = [&](ClickAble&) { ++calls; };
        }
        log::Capture logs;
        b.click();
        std::vector<SoundId> played;
        for (std::size_t i = before; i < audio.played().size(); ++i) {
            EXPECT_EQ(audio.played()[i].source, 3u);
            played.push_back(audio.played()[i].sound);
        }
        EXPECT_EQ(played, c.played);
        EXPECT_EQ(calls, c.calls);
        EXPECT_TRUE(logs.has("click btn"));
    }
    ClickAble::audio = nullptr;
}

TEST(DialogSounds, OpeningAndClosingClipsPlayOnTheStacksSource) {
    UiWorld w;
    HeadlessAudio audio;
    w.dm.setSound(&audio, 4);
    UIAlert1 a(w.dm);
    a.clipFadeIn = audio.addSound(PcmSound{});
    a.clipFadeOut = audio.addSound(PcmSound{});
    w.dm.push(a);
    w.dm.pop();
    ASSERT_EQ(audio.played().size(), 2u);
    EXPECT_EQ(audio.played()[0].sound, a.clipFadeIn);
    EXPECT_EQ(audio.played()[1].sound, a.clipFadeOut);
    EXPECT_EQ(audio.played()[1].source, 4u);
}

}  // namespace
}  // namespace bonbon::test
