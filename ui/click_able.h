// The small controls every screen uses: ClickAble (a button: a touch down presses it, a touch
// up on it clicks it), ClickText (a clickable line of text), ChangeImageSprite (an image with
// alternative pictures), the callback types of the interface, and TouchSurface, which finds the
// control under a touch in one screen's tree.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/geometry.h"
#include "platform/sprite_atlas.h"
#include "platform/visual.h"
#include "ui/touch_chain.h"

namespace bonbon {

class ClickAble;
class UIDialog;

using ClickCallback = std::function<void(ClickAble&)>;
using CallbackOnShow = std::function<void(UIDialog&)>;
using CallbackOnClose = std::function<void(UIDialog&)>;
using CallbackClickText = std::function<void(int)>;

// The topmost touchable visual of the subtree `root` under a scene point (the platform's hit
// test taken from a subtree, with the transforms of the root's ancestors applied).
Visual* hitWithin(const Visual& root, Vec2 scenePoint);

class ClickAble {
  public:
    explicit ClickAble(Visual& visual) : visual(&visual) {}

    Visual* visual;
    ClickCallback onClick;
    // Runs before onClick (the dialog stack closes a close button's own dialog first).
    ClickCallback beforeClick;
    int id = 0;
    SoundId clickSound = 0;
    bool hasSound = true;
    // The pressed look: the face sprite while held (none: only the press scale).
    const Sprite* normalSprite = nullptr;
    const Sprite* pressedSprite = nullptr;
    Visual* face = nullptr;  // the visual whose sprite changes (default: `visual`)
    // The label that sinks with a pressed face, and by how much (local units).
    Visual* label = nullptr;
    float pressedDrop = 0;

    // Where click sounds play; set by the sound manager at start-up.
    inline static Audio* audio = nullptr;
    inline static SourceId audioSource = 0;
    inline static SoundId defaultClickSound = 0;
    // The game's sound manager plays the click instead, when set (so the sound switch and
    // the scenario's sound events cover clicks too).
    inline static std::function<void(const ClickAble&)> playClick;

    // Touch down: the "Pressed" trigger of its animation player and the pressed look.
    void press();
    // The finger left or lifted: the normal look again.
    void release();
    // Logs "click {0}", plays the click sound (unless hasSound is false) and calls onClick.
    void click();
    bool pressed() const { return pressed_; }

  private:
    bool pressed_ = false;
    Vec2 restScale_{1, 1};
};

class ClickText {
  public:
    explicit ClickText(Visual& visual) : visual(&visual) {}
    Visual* visual;
    CallbackClickText cb;
    int index = 0;
    // Logs "click " followed by the text shown and calls cb(index).
    void click();
};

class ChangeImageSprite {
  public:
    explicit ChangeImageSprite(Visual& visual) : visual(&visual) {}
    Visual* visual;
    std::vector<const Sprite*> sprites;
    int index = 0;
    // Shows sprites[i] (an index outside the list is logged and changes nothing).
    void change(int i);
};

// The controls of one screen and the touch that is pressing one of them. A touch down on a
// control presses it; the touch up clicks it when it is still over the same control.
class TouchSurface {
  public:
    // A control on `visual`, which becomes touchable over `area` (local units; empty: its sprite).
    ClickAble& add(Visual& visual, RectF area = {});
    ClickText& addText(Visual& visual, RectF area);
    // The control whose visual is `v` or an ancestor of it, or nullptr.
    ClickAble* find(const Visual* v) const;
    ClickText* findText(const Visual* v) const;
    // Delivers a touch whose topmost touchable visual under the finger is `hit` (may be null).
    void touch(TouchStep phase, Visual* hit);
    // Lets go of a pressed control without clicking it.
    void cancel();
    const std::vector<std::unique_ptr<ClickAble>>& controls() const { return buttons_; }

  private:
    std::vector<std::unique_ptr<ClickAble>> buttons_;
    std::vector<std::unique_ptr<ClickText>> texts_;
    ClickAble* pressed_ = nullptr;
    ClickText* pressedText_ = nullptr;
};

}  // namespace bonbon
