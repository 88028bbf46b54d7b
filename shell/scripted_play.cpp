/*
 * Feeds a list of moves to a level screen as touches, frame by frame, and prints a line for each
 * move tried and a result line at the end. The caller puts each frame of the screen between
 * beforeFrame, which supplies the touches, and afterFrame, which advances the step. A swap goes
 * through Press, Drag and Settle, while a tap goes from Press straight to Settle. Ending a move
 * starts the next one at once, so Wait lasts only until the level is first ready.
 */
#include "shell/scripted_play.h"

#include "game/play_report.h"
#include "level/level_state_idle.h"
#include "view/headless/level_player.h"

namespace bonbon {

ScriptedPlay::ScriptedPlay(WindowLevelScreen& screen, std::vector<PlayMove> moves,
                           std::function<void(const std::string&)> print)
    : screen_(&screen), moves_(std::move(moves)), print_(std::move(print)) {
    // The level may be waiting for the player before the first frame.
    if (ready()) {
        // With an empty move list this prints the result line inside the constructor, so done()
        // can be true before any frame.
        next();
    }
}

bool ScriptedPlay::ready() const {
    const LevelContext& c = screen_->logic.ctx;
    return c.state == LevelStateID::Idle || screen_->over() || screen_->stuck();
}

// The centre of a cell on screen (a cell off the board lies where it would be).
ScreenPoint ScriptedPlay::centre(Vector2Int cell) const {
    const float w = screen_->logic.ctx.CellWidth;
    const Vec3 board = screen_->view.gridLayer->position();
    const Vec2 s =
        screen_->scene().camera.sceneToScreen({board.x + (static_cast<float>(cell.x) + 0.5f) * w,
                                               board.y + (static_cast<float>(cell.y) + 0.5f) * w});
    return {s.x, s.y};
}

void ScriptedPlay::next() {
    LevelLogic& logic = screen_->logic;
    while (true) {
        // ready() also holds for a level that is over or stuck, so the state is checked again:
        // unless it is Idle, the run ends with moves left over.
        if (move_ >= moves_.size() || logic.ctx.state != LevelStateID::Idle) {
            finish();
            return;
        }
        const PlayMove& m = moves_[move_];
        sawSlashing_ = false;
        tap_ = false;
        prop_ = -1;
        if (m.kind == PlayMove::Kind::Swap) {
            break;
        }
        const int prop = m.kind == PlayMove::Kind::Hammer  ? Prop::Hammer
                         : m.kind == PlayMove::Kind::Cross ? Prop::Cross
                                                           : Prop::FreeSwap;
        bool armed = screen_->dele.Level_openProp(prop);
        if (armed) {
            logic.UILevel_onSelectProp(prop);
            // Opening the prop is not enough: the move goes ahead only if the logic then marks it
            // as selected.
            armed = logic.ctx.propSelect[static_cast<std::size_t>(prop)];
        }
        if (armed) {
            prop_ = prop;
            tap_ = prop != Prop::FreeSwap;
            break;
        }
        // The prop cannot be had: the move does nothing.
        print_(moveLine(logic.ctx, static_cast<int>(move_) + 1, m.text, false).dump());
        ++move_;
    }
    step_ = Step::Press;
}

const Input& ScriptedPlay::beforeFrame(double dt) {
    finger_.beginFrame();
    if (move_ < moves_.size()) {
        const PlayMove& m = moves_[move_];
        if (step_ == Step::Press) {
            const ScreenPoint p = centre(m.from);
            finger_.press(0, {p.x, p.y});
        } else if (step_ == Step::Drag) {
            const ScreenPoint a = centre(m.from);
            const ScreenPoint b = centre(m.to);
            // Runs from 1/kDragFrames on the first drag frame to 1 on the last, which puts the
            // finger on the target cell's centre.
            const float t = static_cast<float>(dragFrame_) / static_cast<float>(kDragFrames);
            finger_.move(0, {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    finger_.endFrame(dt);
    return finger_;
}

void ScriptedPlay::afterFrame() {
    LevelLogic& logic = screen_->logic;
    // Sampled once a frame, so a move is reported as having slashed only if some frame ends in
    // that state before the move does.
    if (logic.ctx.state == LevelStateID::Slashing) {
        sawSlashing_ = true;
    }
    switch (step_) {
        case Step::Wait:
            if (ready()) {
                next();
            }
            return;
        case Step::Press:
            if (!tap_) {
                step_ = Step::Drag;
                dragFrame_ = 1;
                return;
            }
            break;
        case Step::Drag:
            if (++dragFrame_ <= kDragFrames) {
                return;
            }
            break;
        case Step::Settle:
            // At the frame cap the move ends even if the board is still busy, and next() then ends
            // the run unless the state is Idle.
            if (!ready() && ++settleFrames_ < kSettleFrameCap) {
                return;
            }
            endMove();
            return;
        default:
            return;
    }
    // The finger lifts between frames, where the headless player lifts it.
    const PlayMove& m = moves_[move_];
    const ScreenPoint up = centre(tap_ ? m.from : m.to);
    finger_.release(0, {up.x, up.y});
    logic.idle().onTouchUp(up);
    settleFrames_ = 0;
    step_ = Step::Settle;
    // A release that starts nothing leaves the level ready, so the move ends without spending a
    // frame.
    if (ready()) {
        endMove();
    }
}

void ScriptedPlay::endMove() {
    LevelLogic& logic = screen_->logic;
    const PlayMove& m = moves_[move_];
    // A prop that hit nothing, or a free swap that was not taken, goes back to the player.
    if (!sawSlashing_) {
        if (tap_ && logic.ctx.state == LevelStateID::Idle) {
            logic.canelSelectProp(prop_);
        } else if (!tap_ && logic.ctx.propSelect[Prop::FreeSwap]) {
            logic.canelSelectProp(Prop::FreeSwap);
        }
    }
    print_(moveLine(logic.ctx, static_cast<int>(move_) + 1, m.text, sawSlashing_).dump());
    ++move_;
    step_ = Step::Wait;
    next();
}

void ScriptedPlay::finish() {
    print_(resultLine(screen_->logic.ctx, screen_->logic.getStar()).dump());
    step_ = Step::Done;
}

}  // namespace bonbon
