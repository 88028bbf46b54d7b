// The pause dialog: the music and sound switches, Resume (the way back: there is no close
// button), Restart and Quit.
#pragma once

#include <functional>
#include <string>

#include "ui/dialog_manager.h"
#include "ui/ui_dialog.h"

namespace bonbon {

class UIPause : public UIDialog {
  public:
    explicit UIPause(DialogManager& dm);
    inline static UIPause* shared = nullptr;

    ClickAble* btnQuit;
    ClickAble* btnReset;
    ClickAble* btnResume;
    Visual* txtTitle;
    ClickAble* btnMusicOn;
    ClickAble* btnSoundOn;
    std::string spriteMusicOn = "ui/music/on";
    std::string spriteMusicOff = "ui/music/off";
    std::string spriteSoundOn = "ui/sound/on";
    std::string spriteSoundOff = "ui/sound/off";
    std::function<void(bool)> onMusicOn;
    std::function<void(bool)> onSoundOn;

    // Stores `shared`, hides the dialog, wires the two switches.
    void init();
    void setMusicOn(bool v);
    void setSoundOn(bool v);
    bool musicShownOn() const { return musicOn_; }
    bool soundShownOn() const { return soundOn_; }
    float fadeIn() override;

    void onClickMusicOn();
    void onClickSoundOn();

  private:
    bool musicOn_ = true;
    bool soundOn_ = true;
    bool started_ = false;
};

}  // namespace bonbon
