/*
 * Drives a level in fixed steps with a scripted finger in place of a player. Time passes through
 * `frame`, which steps the rules, then the scheduler, and notes in `sawSlashing_` when the level
 * is in Slashing; `settle` and `think` repeat it. `play` clears that note, turns a move into a tap
 * or a drag, lets the level settle and answers from the note. A move is meant to begin in Idle, so
 * a fresh start needs a `settle` before the first `play`.
 */
#include "view/headless/level_player.h"

#include <charconv>
#include <cmath>

#include "engine/element.h"
#include "engine/grid.h"

namespace bonbon {

int thinkFrames(double seconds) {
    // Rounding absorbs the error of the float frame length: 0.5 s divides to just under 30, which
    // a plain cast would cut to 29.
    return static_cast<int>(std::lround(seconds / static_cast<double>(kPlayFrame)));
}

std::optional<double> parseThinkSeconds(std::string_view s) {
    double v = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // `from_chars` stops at the first character it can't use, so the `end` test refuses "5s". The
    // negated comparison also refuses NaN, and infinity fails the upper limit.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !(v >= 0.0) ||
        v > kMaxThinkSeconds) {
        return std::nullopt;
    }
    return v;
}

// The presenter and the logic keep pointers into this object, so it has to stay at one address for
// its whole life.
LevelPlayer::LevelPlayer(PresenterTiming timing, std::uint32_t seed, int asLevel)
    : random(seed), dele(asLevel), presenter(timing, &logic.ctx, &scheduler) {
    logic.init(&presenter, &dele, LevelScreen{&scheduler, &random, &input, nullptr, nullptr});
}

bool LevelPlayer::start(const LaunchedLevel& level, std::array<bool, SpecKindCount> specs) {
    meta_ = level.fresh();
    return start(&meta_, specs);
}

bool LevelPlayer::start(LevelMeta* meta, std::array<bool, SpecKindCount> specs) {
    return static_cast<bool>(logic.startLevel(meta, specs));
}

void LevelPlayer::frame() {
    logic.tick(kPlayFrame);
    scheduler.advance(kPlayFrame);
    ++frames;
    if (logic.ctx.state == LevelStateID::Slashing) {
        sawSlashing_ = true;
    }
}

bool LevelPlayer::settle() {
    for (int i = 0; i < kSettleFrameCap; ++i) {
        // Tested before the frame, so a level that is already idle costs no frame and leaves the
        // clock alone.
        if (logic.ctx.state == LevelStateID::Idle || over() || stuck() ||
            (stopAtOutcome && logic.ctx.overCode != OverCode::None)) {
            return true;
        }
        frame();
    }
    return false;
}

void LevelPlayer::think(int count) {
    for (int i = 0; i < count && logic.ctx.state == LevelStateID::Idle; ++i) {
        frame();
    }
}

bool LevelPlayer::play(const PlayMove& m) {
    // Cleared first, or the previous move's slashing would count as success for this one.
    sawSlashing_ = false;
    auto& idle = logic.idle();
    if (m.kind != PlayMove::Kind::Swap) {
        const int prop = m.kind == PlayMove::Kind::Hammer  ? Prop::Hammer
                         : m.kind == PlayMove::Kind::Cross ? Prop::Cross
                                                           : Prop::FreeSwap;
        if (!dele.Level_openProp(prop)) {
            return false;
        }
        logic.UILevel_onSelectProp(prop);
        // Selecting reports nothing back, so the context's flag tells whether the prop was really
        // armed.
        if (!logic.ctx.propSelect[static_cast<std::size_t>(prop)]) {
            return false;
        }
        // Hammer and Cross need one cell and ignore `m.to`; a free swap goes on to the drag below.
        if (prop != Prop::FreeSwap) {
            touch(idle, m.from);
            if (!sawSlashing_ && logic.ctx.state == LevelStateID::Idle) {
                logic.canelSelectProp(prop);  // nothing to hit: the player takes it back
            }
            return sawSlashing_;
        }
    }
    drag(idle, m.from, m.to);
    settle();
    // A free swap that changed nothing is still armed here and would otherwise carry over into the
    // next move.
    if (!sawSlashing_ && logic.ctx.propSelect[Prop::FreeSwap]) {
        logic.canelSelectProp(Prop::FreeSwap);
    }
    return sawSlashing_;
}

bool LevelPlayer::firstSwap(PlayMove& move) {
    const LevelContext& c = logic.ctx;
    for (int row = 0; row < c.height; ++row) {
        for (int col = 0; col < c.width; ++col) {
            for (const Vector2Int d : {Vector2Int{1, 0}, Vector2Int{0, 1}}) {
                // At the last column or row the neighbour lies one past the board; the engine's
                // check gets it as it is.
                logic.m3.checkSwapAble(col, row, col + d.x, row + d.y, swapScratch_);
                if (!swapScratch_.empty()) {
                    move.kind = PlayMove::Kind::Swap;
                    move.from = {col, row};
                    move.to = {col + d.x, row + d.y};
                    return true;
                }
            }
        }
    }
    return false;
}

ScreenPoint LevelPlayer::centre(Vector2Int cell) const {
    const float w = logic.ctx.CellWidth;
    // Half a cell is added to reach the middle: cell (2, 3) gives the world point (2.5 w, 3.5 w).
    return input.worldToScreen(
        {(static_cast<float>(cell.x) + 0.5f) * w, (static_cast<float>(cell.y) + 0.5f) * w, 0});
}

// Settles before it returns, whereas `drag` leaves that to its caller.
void LevelPlayer::touch(LevelStateIdle& idle, Vector2Int cell) {
    const ScreenPoint p = centre(cell);
    input.press(p);
    idle.onTouchDown(p);
    frame();
    input.release();
    idle.onTouchUp(p);
    settle();
}

void LevelPlayer::drag(LevelStateIdle& idle, Vector2Int from, Vector2Int to) {
    const ScreenPoint a = centre(from);
    const ScreenPoint b = centre(to);
    input.press(a);
    idle.onTouchDown(a);
    frame();
    for (int i = 1; i <= kDragFrames; ++i) {
        // With four frames `t` runs 0.25, 0.5, 0.75, 1, so the finger has reached `b` before it is
        // lifted.
        const float t = static_cast<float>(i) / static_cast<float>(kDragFrames);
        input.moveTo({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, kPlayFrame);
        frame();
    }
    input.release();
    idle.onTouchUp(b);
}

}  // namespace bonbon
