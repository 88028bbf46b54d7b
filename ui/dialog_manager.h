// The dialog stack: every pop-up screen is shown through one DialogManager. The open dialogs
// are the children of one container in stack order (the last child on top); each ordinary
// dialog gets a dark backdrop directly beneath it; a pop closes the top dialog after its
// closing animation; a full-screen cover (the touch blocker) swallows every touch while the
// board is busy or the screen changes.
//
// Touches: the blocker, when shown, takes every touch; otherwise the topmost dialog that is
// shown and not closing takes every touch (its backdrop covers the screen), and only its own
// controls answer. A closing dialog ignores clicks and is no receiver: with nothing else open
// the touch goes on to the HUD or the board. Pushing a dialog that is open does nothing but
// log; pushing one that is closing cancels its pending hide.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/routine.h"
#include "level/level_screen.h"
#include "platform/audio.h"
#include "platform/tween.h"
#include "platform/visual.h"
#include "ui/touch_chain.h"
#include "ui/ui_dialog.h"
#include "ui/ui_kit.h"

namespace bonbon {

class DialogManager : public TouchGate, public TouchReceiver {
  public:
    static constexpr float kBackdropAlpha = 0.7f;
    static constexpr float kBackdropIn = 0.4f;
    static constexpr float kBackdropOut = 0.2f;
    static constexpr float kBackdropDestroy = 0.3f;
    // The drawn backdrop's fade steps ("ui/backdrop/1" … "ui/backdrop/12", the last at
    // kBackdropAlpha): each is shown as it stands, neither tinted nor faded by the window.
    static constexpr int kBackdropSteps = 12;

    // The stack's nodes under `parent` (the interface root, in design pixels); the fades run on
    // `tweens`, the closing routines on the game-wide `scheduler`.
    DialogManager(Visual& parent, Tweens& tweens, Scheduler& scheduler, const UiKit& kit);
    ~DialogManager() override;

    inline static DialogManager* shared = nullptr;

    Visual* dialogsContainer;
    Visual* fullScreenContainer;
    Visual* blackBottom;
    Visual* blockInput;

    // Stores `shared`; hides the backdrop template and the input blocker.
    void init();
    // Sizes the backdrops and the blocker to cover `designSize` (the design pixels the screen
    // shows): a cover much larger than the screen costs the software renderer dearly.
    void cover(Vec2 designSize);
    // Where the dialogs' opening and closing sounds play (none: silent).
    void setSound(Audio* audio, SourceId source) {
        audio_ = audio;
        source_ = source;
    }

    void push(UIDialog& dia);
    void pop();
    // Starts closing `dia` when it is open (wherever it is in the stack).
    void close(UIDialog& dia);
    void onClickClose(ClickAble& btn);
    void clearInstant();
    void enableTouch(bool v) override;
    bool hasActiveDialog() const;
    void onClickBlackBottom(Visual&) {}

    Tweens& tweens() const { return *tweens_; }
    Scheduler& scheduler() const { return *scheduler_; }
    const UiKit& kit() const { return kit_; }
    // Plays `clip` on the stack's sound source (nothing without one).
    void playClip(SoundId clip);
    // How dark backdrop `bg` is drawn: 0 (nothing) to kBackdropAlpha.
    static float backdropOpacity(const Visual& bg);

    // Whether `dia` is shown and not closing.
    bool isOpen(const UIDialog& dia) const;
    bool isClosing(const UIDialog& dia) const;
    bool touchEnabled() const { return !blockInput->active(); }
    // The open dialogs bottom first (closing ones included), by class name.
    std::vector<std::string> openDialogNames() const;
    // Hears every show and every start of a close (the scenario's dialog events).
    std::function<void(UIDialog&, bool shown)> listener;

    // ---- TouchReceiver: the blocker, then the top receiving dialog
    bool takes(Vec2 scenePoint) override;
    void touch(TouchStep phase, Vec2 scenePoint) override;

  private:
    struct Entry {
        UIDialog* dialog = nullptr;
        bool closing = false;
        std::uint32_t token = 0;  // bumped to cancel a pending hide
        VisualRef backdrop;
        std::optional<TweenHandle> backdropFade;
    };
    Entry* entryOf(const UIDialog& dia);
    const Entry* entryOf(const UIDialog& dia) const;
    Entry* entryOfRoot(const Visual* v);
    // The topmost shown dialog that is not closing.
    Entry* topReceiver();
    Routine popDelay(UIDialog* top, std::uint32_t token, float seconds);
    void startClose(Entry& e);
    // Shows backdrop `bg` at the drawn step nearest `opacity` (none at 0).
    void showBackdrop(Visual& bg, float opacity) const;
    // Fades backdrop `bg` from `from` to `to` in `seconds`.
    TweenHandle fadeBackdrop(Visual& bg, float from, float to, float seconds);

    Tweens* tweens_;
    Scheduler* scheduler_;
    UiKit kit_;
    Audio* audio_ = nullptr;
    SourceId source_ = 0;
    std::vector<Entry> entries_;
    UIDialog* touched_ = nullptr;  // the dialog holding the touch that is down
    bool blockerHolds_ = false;
};

}  // namespace bonbon
