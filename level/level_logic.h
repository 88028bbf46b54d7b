// The controller of one level. It owns the level's context, the engine and the piece
// factory, runs the eight states of the level, fans the engine's events out to the
// sub-logics, counts the goals and decides when the level has ended. It is the engine's
// delegate and the HUD's; it reports to the game controller through `LevelDelegate`.
// One instance serves every level of the level screen: `init` once, `startLevel` per run.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "engine/level_codes.h"
#include "engine/level_context.h"
#include "engine/m3_core.h"
#include "engine/m3_delegate.h"
#include "engine/m3_rule.h"
#include "engine/m3_shuffle.h"
#include "engine/util.h"
#include "level/element_creator.h"
#include "level/level_delegate.h"
#include "level/level_performer.h"
#include "level/level_screen.h"
#include "level/level_sub_logic.h"
#include "level/spawn_sources.h"
#include "level/ui_level_delegate.h"

namespace bonbon {

class LevelState;
class LevelStateIdle;
class LevelStateSlashDone;

// The states that have an object (`Init` to `Over`).
constexpr int LevelStateCount = 8;
// Prop indices.
namespace Prop {
constexpr int Hammer = 0;
constexpr int FreeSwap = 1;
constexpr int Cross = 2;
}  // namespace Prop
// Pre-level booster indices.
namespace Spec {
constexpr int Line = 0;
constexpr int Wrap = 1;
constexpr int Delux = 2;
}  // namespace Spec

// Points an order item adds to its piece's cell.
namespace OrderScore {
constexpr int Colour = 100;
constexpr int Special = 1000;
constexpr int SpecialPair = 5000;
}  // namespace OrderScore

// The name of a state (`LevelStateID`), as logged and printed by the tools.
std::string_view levelStateName(int id);
// The name of an end code (`OverCode`).
std::string_view overCodeName(int code);

class LevelLogic final : public M3Delegate, public UILevelDelegate {
  public:
    LevelLogic();
    ~LevelLogic() override;
    LevelLogic(const LevelLogic&) = delete;
    LevelLogic& operator=(const LevelLogic&) = delete;

    // Wires the engine, the factory, the states and the sub-logics to the board view, the game
    // controller and the level screen's parts (scheduler and random source required).
    void init(LevelPerformer* performer_, LevelDelegate* dele_, const LevelScreen& screen_);
    // Starts (or restarts) the level `meta` (kept by the caller for the run) with the chosen
    // pre-level boosters. A description the board cannot be built from is refused: the
    // message is logged and returned, and the level stays at `None`.
    Status startLevel(LevelMeta* meta, std::array<bool, SpecKindCount> useSpec);
    // Takes every piece handed out back to the factory, their visuals released.
    void reclaimPieces();
    // One frame of `delta` seconds.
    void tick(float delta);
    // Logs the change, stores `id` and begins that state.
    void toState(int id);
    // Leaves the pause.
    void resume();
    bool isOver() const { return ctx.overCode != OverCode::None; }

    // ---- goals and end (level/goals.cpp) ----
    // Sets `overCode` when the level has ended.
    void checkComplete();
    // The timed mode's end check.
    void checkClassicComplete();
    bool allTargetDone() const;
    // Counts one order item `id` for piece `e`, adding `score` to its cell; false when the
    // order does not list `id`.
    bool checkTarget(int id, Element* e, int score);
    // Counts the order item of a special-pair swap.
    void onSwitchSpec(Element* e1, Element* e2);
    // Stars earned by the score: 0 to 3.
    int getStar() const;
    // The goal's short text for a game mode.
    std::string targetTxt(int gameMode) const;
    // Resumes a lost level after a continue was bought.
    void addExtraToContinue();
    // One counted move.
    void addMoveCount();

    // ---- props (level/goals.cpp) ----
    void touchProp(int index);
    void canelSelectProp(int index);
    void onUseProp(int index);

    // ---- spawning ----
    // Queues the next ingredient kind, if any is left.
    void addDropRequest();
    // Queues ingredients up to the level's maximum on the board.
    void spawnDropToMax();

    // ---- M3Delegate ----
    void M3_onRemoveElement(Element* e) override;
    Element* M3_spawnElement(Grid* grid) override;
    void M3_onMoveStop(Element* e) override;
    void M3_destroyElement(Element* e) override;
    int M3_randColor() override;
    bool M3_cannonCanSpawn(Grid* cannon) override;
    void M3_fishTarget(std::vector<Grid*>& ret) override;
    void M3_fishTargetSpec(std::vector<Grid*>& ret) override;
    void M3_onSlash(Element* e) override;

    // ---- UILevelDelegate ----
    void UILevel_onClickPause() override;
    void UILevel_onSelectProp(int index) override;

    // The global touch gate, when the screen has one.
    void enableTouch(bool v);
    // The goal counters changed: tells the HUD.
    void updateTargets();
    // The state object of `id` (`Init` to `Over`), null for `None` or one not built.
    LevelState* state(int id) const;
    // The first sub-logic of class `T`, or null.
    template <typename T>
    T* findSubLogic() const {
        for (const auto& l : subLogics) {
            if (auto* found = dynamic_cast<T*>(l.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // Shoots a key from `start` at every mulock of `mulocks`; each shot is a routine that
    // keeps the board busy until it has hit (level/key_logic.cpp).
    void keyToTargets(const std::vector<Element*>& mulocks, Grid* start);
    // The state that receives the board's touches.
    LevelStateIdle& idle() const;
    LevelStateSlashDone& slashDone() const;

    LevelContext ctx;
    M3Rule rule;
    M3Core m3;
    LevelPerformer* performer = nullptr;
    LevelDelegate* dele = nullptr;
    ElementCreator creator;
    // The top-ups and interval rules of licorice, peppers, gifts, chameleons and keys.
    SpawnSources spawns{this};
    M3Shuffle shuffle;
    std::array<std::unique_ptr<LevelState>, LevelStateCount> states;
    std::vector<std::unique_ptr<LevelSubLogic>> subLogics;
    // Order code of a special-pair swap, by the two pieces' type codes.
    std::array<std::array<int, 7>, 7> switchHandlers{};

    LevelScreen screen;
    Util util;
    // Continue amounts of the game's settings.
    int extraTime = 30;
    int extraMove = 5;
    // The goal texts in Chinese (the game's language setting).
    bool chineseText = false;

  private:
    void fillSwitchHandlers();
    // Blows up a cleared cake once its routine's presentation wait completes.
    Routine cakeBomb(std::array<Element*, 4> parts);
    // The first queued request a spawner may serve now: of any type when `outputs` is empty,
    // else of a listed type; -1 for none.
    int findRequest(const std::vector<int>& outputs) const;
};

}  // namespace bonbon
