// Moves played in the window as `bonbon-lab play` plays them headless: each move once the level
// is idle, through a finger of its own that presses on a cell's centre and drags to the
// neighbour's over the same frames (or taps a cell for the hammer and the cross), and the same
// lines printed after each move and at the end. So the same level, seed and moves end in the
// same state hash in the window and headless.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "level/play_move.h"
#include "platform/input.h"
#include "shell/level_screen_window.h"

namespace bonbon {

class ScriptedPlay {
  public:
    // `print` receives each line (one JSON object, no newline).
    ScriptedPlay(WindowLevelScreen& screen, std::vector<PlayMove> moves,
                 std::function<void(const std::string&)> print);

    // Before a frame of `dt` seconds: the finger's touches for it.
    const Input& beforeFrame(double dt);
    // After the frame: the move's progress, lines printed when a move or the run is done.
    void afterFrame();
    // Every move played, the board calm again (or the level over) and the last line printed.
    bool done() const { return step_ == Step::Done; }

  private:
    enum class Step { Wait, Press, Drag, Settle, Done };
    // The level is idle (or cannot go on): the next move starts, or the run ends.
    void next();
    void finish();
    // The level is calm after the move: its line, then the next move.
    void endMove();
    ScreenPoint centre(Vector2Int cell) const;
    bool ready() const;

    WindowLevelScreen* screen_;
    std::vector<PlayMove> moves_;
    std::function<void(const std::string&)> print_;
    Input finger_;
    Step step_ = Step::Wait;
    std::size_t move_ = 0;
    int dragFrame_ = 0;
    int settleFrames_ = 0;
    bool tap_ = false;
    bool sawSlashing_ = false;
    int prop_ = -1;
};

}  // namespace bonbon
