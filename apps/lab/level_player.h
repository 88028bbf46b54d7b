// Plays a level headless the way the game does: a frame loop of 1/60 s (touch events, the
// level's tick, then its routines), moves fed through the idle state's touch handlers by a
// scripted finger, props armed through the HUD's prop button, and a game-controller stand-in
// that grants props and specs by level number. Used by `bonbon-lab play` and the level
// benchmark. Header-only so that both can use it.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform_random.h"
#include "base/result.h"
#include "base/routine.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "level/level_logic.h"
#include "level/level_state_idle.h"
#include "view/headless/headless_input.h"
#include "view/headless/headless_presenter.h"

namespace bonbon::lab {

// A level file is played as this level for what depends on the level number (the last one:
// every prop and spec open).
inline constexpr int kFileLevelNo = 1010;
// Seconds of one headless frame.
inline constexpr float kPlayFrame = 1.0f / 60.0f;
// Frames a drag takes from the start cell's centre to the neighbour's.
inline constexpr int kDragFrames = 4;
// Frames the level may take to become idle again before the run gives up (ten minutes).
inline constexpr int kSettleFrameCap = 60 * 600;
// The longest thinking time `play --think` takes, in seconds (a minute per move).
inline constexpr double kMaxThinkSeconds = 60.0;

// Whole headless frames in `seconds` of thinking (rounded to the nearest frame).
inline int thinkFrames(double seconds) {
    return static_cast<int>(std::lround(seconds / static_cast<double>(kPlayFrame)));
}

// A thinking time as `--think` takes it: a decimal number of seconds from 0 to
// kMaxThinkSeconds, or nothing.
inline std::optional<double> parseThinkSeconds(std::string_view s) {
    double v = 0.0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !(v >= 0.0) ||
        v > kMaxThinkSeconds) {
        return std::nullopt;
    }
    return v;
}

// One scripted move.
struct PlayMove {
    enum class Kind { Swap, Hammer, Cross, Free };
    Kind kind = Kind::Swap;
    Vector2Int from;
    Vector2Int to;
    std::string text;
};

namespace detail {

inline std::optional<Vector2Int> parseCell(std::string_view s) {
    const auto comma = s.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    auto number = [](std::string_view t) -> std::optional<int> {
        int v = 0;
        const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc() || end != t.data() + t.size()) {
            return std::nullopt;
        }
        return v;
    };
    const auto c = number(s.substr(0, comma));
    const auto r = number(s.substr(comma + 1));
    if (!c || !r) {
        return std::nullopt;
    }
    return Vector2Int{*c, *r};
}

inline std::optional<PlayMove> parseMove(std::string_view s) {
    PlayMove m;
    m.text = std::string(s);
    std::string_view rest = s;
    if (const auto at = s.find('@'); at != std::string_view::npos) {
        const std::string_view prop = s.substr(0, at);
        rest = s.substr(at + 1);
        if (prop == "hammer" || prop == "cross") {
            m.kind = prop == "hammer" ? PlayMove::Kind::Hammer : PlayMove::Kind::Cross;
            const auto cell = parseCell(rest);
            if (!cell) {
                return std::nullopt;
            }
            m.from = *cell;
            return m;
        }
        if (prop != "free") {
            return std::nullopt;
        }
        m.kind = PlayMove::Kind::Free;
    }
    const auto gt = rest.find('>');
    if (gt == std::string_view::npos) {
        return std::nullopt;
    }
    const auto a = parseCell(rest.substr(0, gt));
    const auto b = parseCell(rest.substr(gt + 1));
    if (!a || !b || std::abs(a->x - b->x) + std::abs(a->y - b->y) != 1) {
        return std::nullopt;
    }
    m.from = *a;
    m.to = *b;
    return m;
}

}  // namespace detail

// The moves of a `;`-separated list, or the first one that is not a move.
inline Result<std::vector<PlayMove>> parseMoves(std::string_view list) {
    std::vector<PlayMove> moves;
    std::size_t start = 0;
    while (start <= list.size() && !list.empty()) {
        const auto end = std::min(list.find(';', start), list.size());
        const std::string_view item = list.substr(start, end - start);
        if (!item.empty()) {
            auto m = detail::parseMove(item);
            if (!m) {
                return Error{fmt::format(
                    "move {0} '{1}' is not c,r>c,r (neighbours), hammer@c,r, cross@c,r or "
                    "free@c,r>c,r",
                    moves.size() + 1, item)};
            }
            moves.push_back(*m);
        }
        start = end + 1;
    }
    return moves;
}

// The game controller's answers that depend on the level number: every prop is open from
// its level on, and its uses grow with the level number up to a cap. Props and specs are
// always paid for.
class LabLevelDelegate final : public LevelDelegate {
  public:
    static constexpr std::array<int, 3> PropOpenLevel{1, 11, 21};
    static constexpr std::array<int, 3> PropBase{2, 2, 1};
    static constexpr std::array<int, 3> PropAdd{50, 50, 100};
    static constexpr std::array<int, 3> PropMax{19, 19, 9};

    explicit LabLevelDelegate(int level_) : level(level_) {}

    void Level_over(int code) override { overs.push_back(code); }
    void Level_pause() override {}
    void Level_addMoney() override {}
    void Level_enableInput(bool) override {}
    bool Level_usePropRequest(int) override { return true; }
    void Level_usePropDone(int) override { ++propsUsed; }
    void Level_usePropCanel(int) override {}
    int Level_getMoney() override { return 0; }
    void Level_useSpecDone(const std::vector<int>&) override {}
    bool Level_openProp(int index) override {
        return level >= PropOpenLevel[static_cast<std::size_t>(index)];
    }
    int Level_propMaxCount(int index) override {
        const auto i = static_cast<std::size_t>(index);
        return std::min(PropMax[i], PropBase[i] + level / PropAdd[i]);
    }
    bool Level_addTime() override { return true; }

    int level;
    std::vector<int> overs;
    int propsUsed = 0;
};

// What a move did, once the level was idle again or over.
struct MoveReport {
    int move = 0;
    const PlayMove* input = nullptr;
    bool accepted = false;
};

// FNV-1a, 64 bits, over the ints fed to it (each as four bytes, lowest first).
class StateHash {
  public:
    void add(int v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) {
            h_ ^= (u >> shift) & 0xFFu;
            h_ *= Prime;
        }
    }
    std::string hex() const { return fmt::format("{:016x}", h_); }

  private:
    static constexpr std::uint64_t Offset = 0xcbf29ce484222325ull;
    static constexpr std::uint64_t Prime = 0x100000001b3ull;
    std::uint64_t h_ = Offset;
};

// Score, move count, end code, then every cell in scan order: its piece count and each
// piece's type, colour and hits left, bottom first.
inline std::string stateHash(const LevelContext& ctx) {
    StateHash h;
    h.add(ctx.score);
    h.add(ctx.moveCount);
    h.add(ctx.overCode);
    for (const Grid* g : ctx.gridSequence) {
        h.add(static_cast<int>(g->elements.size()));
        for (const Element* e : g->elements) {
            h.add(e->type);
            h.add(e->color);
            h.add(e->slashCount);
        }
    }
    return h.hex();
}

class LevelPlayer {
  public:
    LevelPlayer(PresenterTiming timing, std::uint32_t seed, int asLevel)
        : random(seed), dele(asLevel), presenter(timing, &logic.ctx, &scheduler) {
        logic.init(&presenter, &dele, LevelScreen{&scheduler, &random, &input, nullptr, nullptr});
    }

    // Starts the level; false (with the message logged) when its board cannot be built.
    bool start(LevelMeta* meta, std::array<bool, SpecKindCount> specs) {
        return static_cast<bool>(logic.startLevel(meta, specs));
    }

    // One frame: the level, then its routines.
    void frame() {
        logic.tick(kPlayFrame);
        scheduler.advance(kPlayFrame);
        ++frames;
        if (logic.ctx.state == LevelStateID::Slashing) {
            sawSlashing_ = true;
        }
    }

    bool over() const { return logic.ctx.state == LevelStateID::None; }
    // The level waits in a state that has no object (it cannot go on).
    bool stuck() const { return !over() && logic.state(logic.ctx.state) == nullptr; }

    // Frames until the level is idle or over (or cannot go on); false at the frame cap.
    bool settle() {
        for (int i = 0; i < kSettleFrameCap; ++i) {
            if (logic.ctx.state == LevelStateID::Idle || over() || stuck()) {
                return true;
            }
            frame();
        }
        return false;
    }

    // The player thinks before a move: `frames` idle frames in which the clock runs and
    // nothing is touched. Stops early once the level leaves the idle state (a timed level
    // runs out of time).
    void think(int frames) {
        for (int i = 0; i < frames && logic.ctx.state == LevelStateID::Idle; ++i) {
            frame();
        }
    }

    // Plays one move from `Idle`; true when the level took it (the board changed).
    bool play(const PlayMove& m) {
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
            if (!logic.ctx.propSelect[static_cast<std::size_t>(prop)]) {
                return false;
            }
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
        if (!sawSlashing_ && logic.ctx.propSelect[Prop::FreeSwap]) {
            logic.canelSelectProp(Prop::FreeSwap);
        }
        return sawSlashing_;
    }

    // The first swap the engine would take, rows from the bottom, each cell with its right
    // then its upper neighbour: the move of the benchmarks' scripted player. False when none.
    bool firstSwap(PlayMove& move) {
        const LevelContext& c = logic.ctx;
        for (int row = 0; row < c.height; ++row) {
            for (int col = 0; col < c.width; ++col) {
                for (const Vector2Int d : {Vector2Int{1, 0}, Vector2Int{0, 1}}) {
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

    LevelContext& ctx() { return logic.ctx; }

    Scheduler scheduler;
    StdPlatformRandom random;
    HeadlessInput input;
    LabLevelDelegate dele;
    LevelLogic logic;
    HeadlessPresenter presenter;
    long frames = 0;

  private:
    std::vector<Element*> swapScratch_;

    ScreenPoint centre(Vector2Int cell) const {
        const float w = logic.ctx.CellWidth;
        return input.worldToScreen(
            {(static_cast<float>(cell.x) + 0.5f) * w, (static_cast<float>(cell.y) + 0.5f) * w, 0});
    }
    // A tap: down on the cell's centre, a frame, up.
    void touch(LevelStateIdle& idle, Vector2Int cell) {
        const ScreenPoint p = centre(cell);
        input.press(p);
        idle.onTouchDown(p);
        frame();
        input.release();
        idle.onTouchUp(p);
        settle();
    }
    // A drag: down on the start cell's centre, the finger over to the neighbour's centre in
    // a few frames, up.
    void drag(LevelStateIdle& idle, Vector2Int from, Vector2Int to) {
        const ScreenPoint a = centre(from);
        const ScreenPoint b = centre(to);
        input.press(a);
        idle.onTouchDown(a);
        frame();
        for (int i = 1; i <= kDragFrames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(kDragFrames);
            input.moveTo({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, kPlayFrame);
            frame();
        }
        input.release();
        idle.onTouchUp(b);
    }

    bool sawSlashing_ = false;
};

}  // namespace bonbon::lab
