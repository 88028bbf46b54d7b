// The base of every pop-up screen: a root visual (named after the dialog's class) holding a
// panel and its widgets, an optional close button, the full-screen flag, the opening and
// closing sounds and the show and close callbacks. Dialogs exist from start-up, hidden; the
// dialog stack shows, hides and reorders them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio.h"
#include "platform/tween.h"
#include "platform/visual.h"
#include "ui/click_able.h"
#include "ui/ui_kit.h"

namespace bonbon {

class UIDialog {
  public:
    // Seconds the stack waits for the closing animation.
    static constexpr float kCloseSeconds = 0.5f;

    // A hidden dialog named `className` built under `parent` (normally the stack's container).
    UIDialog(std::string className, Visual& parent, Tweens& tweens, const UiKit& kit);
    virtual ~UIDialog() = default;
    UIDialog(const UIDialog&) = delete;
    UIDialog& operator=(const UIDialog&) = delete;

    const std::string& className() const { return className_; }
    Visual& root() const { return *root_; }

    ClickAble* btnClose = nullptr;
    bool isFullScreen = false;
    SoundId clipFadeIn = 0;
    SoundId clipFadeOut = 0;
    bool hasFadeInSound = true;   // not consulted: the clips' presence decides
    bool hasFadeOutSound = true;  // likewise
    CallbackOnShow onShow;
    CallbackOnClose onClose;
    // The widgets that take touches.
    TouchSurface touches;

    // The opening animation (the panel pops up and settles); 0: it runs by itself.
    virtual float fadeIn();
    // The closing animation ("Close": the panel swells and shrinks away); the seconds to wait
    // for it.
    virtual float fadeOut();
    virtual void close() {}
    virtual void onClickClose(ClickAble&) { close(); }
    // The length of clip `name` of `anim`, or 0 with "no find clip {0} in animator {1}" logged.
    static float getClipTime(const Animator& anim, std::string_view name, std::string_view owner);
    void initBlock() {}

  protected:
    // The close button `Class.close` at `pos` (design pixels), the round "×".
    ClickAble& addCloseButton(Vec2 pos);
    // The panel every widget sits on.
    Visual& panel() const { return *panel_; }
    // The panel of `size` design pixels with a title ribbon showing `term` (none when empty).
    void buildPanel(Vec2 size, std::string titleTerm);
    // The full name of a widget: "Class.field".
    std::string widgetName(std::string_view field) const {
        return className_ + "." + std::string(field);
    }

    UiKit kit_;
    Tweens* tweens_;
    Visual* title_ = nullptr;

  private:
    std::string className_;
    Visual* root_;
    Visual* panel_;
};

}  // namespace bonbon
