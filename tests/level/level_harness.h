// A level controller wired for tests: a level drawn as text (tests/engine/board_text.h), the
// headless presenter, a scripted finger, a recording game controller, HUD and touch gate, and
// a frame loop of 1/60 s that ticks the level and then advances its scheduler.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/platform_random.h"
#include "base/routine.h"
#include "engine/board_invariants.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "level/level_logic.h"
#include "level/level_state_idle.h"
#include "tests/engine/board_text.h"
#include "view/headless/headless_input.h"
#include "view/headless/headless_presenter.h"

namespace bonbon::test {

// A 5 x 5 board with spawners on the top row, no run of three and a possible move (the green
// pair of row 1 and the green of row 0).
constexpr std::string_view kQuietBoard = R"(
    b^ y^ o^ p^ b^
    y  o  p  b  y
    o  p  b  y  o
    g  g  r  b  p
    y  b  g  b  y )";

inline constexpr float kLevelFrame = 1.0f / 60.0f;

class RecordingLevelDelegate : public LevelDelegate {
  public:
    void Level_over(int code) override { overs.push_back(code); }
    void Level_pause() override { ++pauses; }
    void Level_addMoney() override {}
    void Level_enableInput(bool v) override { inputs.push_back(v); }
    bool Level_usePropRequest(int index) override {
        requests.push_back(index);
        return grantProps;
    }
    void Level_usePropDone(int index) override { propsDone.push_back(index); }
    void Level_usePropCanel(int index) override { propsCanceled.push_back(index); }
    int Level_getMoney() override { return 0; }
    void Level_useSpecDone(const std::vector<int>& specs) override { specsDone.push_back(specs); }
    bool Level_openProp(int) override { return true; }
    int Level_propMaxCount(int) override { return propMax; }
    bool Level_addTime() override { return clockRuns; }

    std::vector<int> overs;
    int pauses = 0;
    std::vector<bool> inputs;
    std::vector<int> requests;
    std::vector<int> propsDone;
    std::vector<int> propsCanceled;
    std::vector<std::vector<int>> specsDone;
    bool grantProps = true;
    int propMax = 3;
    bool clockRuns = true;
};

class RecordingHud : public LevelHud {
  public:
    void setDelegate(UILevelDelegate* d) override { delegate = d; }
    void updateTargetCollect(const std::vector<int>& n, const std::vector<int>& t) override {
        now = n;
        total = t;
        ++updates;
    }
    void propTipOn(int index) override { tip = index; }
    void propTipOff() override { tip = -1; }
    void setPropCount(int index, int count) override {
        counts[static_cast<std::size_t>(index)] = count;
    }
    void setPropOpen(int, bool) override {}

    UILevelDelegate* delegate = nullptr;
    std::vector<int> now, total;
    int updates = 0;
    int tip = -1;
    std::array<int, 3> counts{};
};

class RecordingGate : public TouchGate {
  public:
    void enableTouch(bool v) override { open = v; }
    bool open = false;
};

// Counts the events a sub-logic hears.
class CountingSubLogic : public LevelSubLogic {
  public:
    void onRoundFirstSlashDone() override { ++rounds; }
    void onMoveCountAdd() override { ++moves; }
    void onLevelStart() override { ++starts; }
    int rounds = 0, moves = 0, starts = 0;
};

class LevelHarness {
  public:
    explicit LevelHarness(LevelMeta m, PresenterTiming timing = PresenterTiming::Instant,
                          std::uint32_t seed = 1)
        : meta(std::move(m)), random(seed), presenter(timing, &logic.ctx, &scheduler) {
        if (meta.scoreTargets.empty()) {
            meta.scoreTargets = {0, 0, 0};
        }
        if (meta.randomSeeds.empty()) {
            meta.randomSeeds = {7};
        }
        auto counter = std::make_unique<CountingSubLogic>();
        sub = counter.get();
        logic.subLogics.push_back(std::move(counter));
        logic.init(&presenter, &dele, LevelScreen{&scheduler, &random, &input, &hud, &gate});
    }

    void start(std::array<bool, 3> specs = {}) { ASSERT_TRUE(logic.startLevel(&meta, specs)); }

    // One frame: input already set by the caller, then the level, then the routines. The
    // board's invariants must hold after it (pieces carried by a gate are out of every cell
    // for the slide, so they are not checked then).
    void frame() {
        logic.tick(kLevelFrame);
        scheduler.advance(kLevelFrame);
        if (logic.slashDone().moving.empty() || logic.ctx.state != LevelStateID::SlashDone) {
            EXPECT_TRUE(invariants.check(logic.ctx)) << invariants.failure();
        }
    }
    // Frames until the level is in `state` (or over); false when it never got there.
    bool runUntil(int state, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (logic.ctx.state == state) {
                return true;
            }
            frame();
        }
        return logic.ctx.state == state;
    }
    int state() const { return logic.ctx.state; }
    LevelStateIdle& idle() { return logic.idle(); }
    Grid* cell(int c, int r) const { return logic.ctx.dataAtGrid(c, r); }
    Element* top(int c, int r) const { return cell(c, r) != nullptr ? cell(c, r)->top() : nullptr; }

    // The screen point of a cell's centre, shifted by (dx, dy) cells.
    ScreenPoint centre(int c, int r, float dx = 0, float dy = 0) const {
        const float w = logic.ctx.CellWidth;
        return input.worldToScreen({(c + 0.5f + dx) * w, (r + 0.5f + dy) * w, 0.0f});
    }
    void touchDown(ScreenPoint p) {
        input.press(p);
        idle().onTouchDown(p);
    }
    void touchUp() {
        const ScreenPoint p = input.position();
        input.release();
        idle().onTouchUp(p);
    }
    // Moves the finger to `p` in `frames` equal steps, one frame each.
    void moveFinger(ScreenPoint p, int frames) {
        const ScreenPoint from = input.position();
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            input.moveTo({from.x + (p.x - from.x) * t, from.y + (p.y - from.y) * t}, kLevelFrame);
            frame();
        }
    }
    // The game's drag: down on the centre of (c1, r1), over to (c2, r2) in four frames, up.
    void drag(int c1, int r1, int c2, int r2) {
        touchDown(centre(c1, r1));
        frame();
        moveFinger(centre(c2, r2), 4);
        touchUp();
    }

    LevelMeta meta;
    Scheduler scheduler;
    StdPlatformRandom random;
    HeadlessInput input;
    RecordingLevelDelegate dele;
    RecordingHud hud;
    RecordingGate gate;
    LevelLogic logic;
    HeadlessPresenter presenter;
    CountingSubLogic* sub = nullptr;
    BoardInvariants invariants;
};

}  // namespace bonbon::test
