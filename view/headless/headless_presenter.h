// The presenter that draws nothing, for tests, the bot and the developer tools. It keeps every
// duty the rules rely on: it hands out visual handles (cheap position records), returns the
// presentation waits, raises `switchDone` after a swap animation, places visuals, and
// `updateTime` keeps the context's `timeLast`. `Instant` completes every wait at once; `Timed`
// gives each wait the length the game's views have, so a game replays identically headless.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "base/routine.h"
#include "engine/m3_performer.h"
#include "engine/m3_sound.h"
#include "level/level_performer.h"

namespace bonbon {

class LevelContext;
struct Element;
struct Grid;

enum class PresenterTiming { Instant, Timed };

// Lengths of the presentation waits of the game's views, seconds.
namespace PresenterWaits {
constexpr double Swap = 0.25;
constexpr double DeluxPerUnit = 0.125;  // per board unit to the farthest target
constexpr double DeluxBase = 0.5;
constexpr double DeluxDelux = 1.0;
constexpr double FishUnitsPerSecond = 15.0;
constexpr double CakeBomb = 1.0;

// How long a colour bomb holds the rules: per board unit to its farthest target, plus the
// base (the base alone without targets).
double deluxEmitSeconds(const Element* center, const std::vector<Element*>& targets);
// How long a fish flies from `start` to `end` (none without both).
double fishSeconds(const Grid* start, const Grid* end);
}  // namespace PresenterWaits

// What a headless visual is: where it was placed last.
struct VisualRecord {
    Vector3 pos;
    bool live = false;
};

// Keeps the whole seconds left of a timed level in the context's `timeLast` (the rules read
// it), storing them only when they change: what every board view's `updateTime` does.
void updateTimeLast(LevelContext* ctx);

// Counts the sounds played.
class HeadlessSound final : public M3Sound {
  public:
    void baseBomb() override { ++baseBombs; }
    void baseFall() override { ++baseFalls; }
    void swap() override { ++swaps; }
    void swapBack() override { ++swapBacks; }
    void fish() override { ++fishes; }

    int baseBombs = 0;
    int baseFalls = 0;
    int swaps = 0;
    int swapBacks = 0;
    int fishes = 0;
};

class HeadlessPresenter : public LevelPerformer {
  public:
    // `ctx` is read by `updateTime`; `scheduler` gives the timed waits (unused when instant).
    HeadlessPresenter(PresenterTiming timing, LevelContext* ctx, Scheduler* scheduler);
    HeadlessPresenter(const HeadlessPresenter&) = delete;
    HeadlessPresenter& operator=(const HeadlessPresenter&) = delete;

    // ---- M3Performer ----
    Wait fishEmit(Grid* start, Grid* end) override;
    void startMove(Element*) override {}
    VisualHandle createElement(Element* e) override;
    void removeShadow(Element* e) override;
    void createShadow(Element* e) override;
    void updateMask() override {}
    void removeDrop(Element*) override {}
    void combineChain(Element*, const std::vector<Element*>&) override {}
    void stop(Element*) override {}
    void addScore(Vector3, int, int, float) override {}
    void updateScore() override {}
    void slash(Element*) override {}
    void slashRow(Vector3, int) override {}
    void slashCol(Vector3, int) override {}
    void slashWrap(Element*, int) override {}
    void slashWrap2(Element*, int) override {}
    void slashLineWrap_1(Element*) override {}
    void slashLineWrap_2(Element*) override {}
    void updateTime() override;
    void updateMoveCount() override {}
    Wait deluxEmit(Element* center, const std::vector<Element*>& es, int color,
                   int protoType) override;
    Wait deluxDelux(Element* d1, Element* d2) override;
    void deluxEmitDone(Element*) override {}
    void triggerCannon(Grid*) override {}
    void changeToSpec(Element*) override {}
    M3Sound& sound() override { return sound_; }
    void tick() override {}
    VisualHandle trigCoconut(Grid* grid) override;
    void coconutMove(VisualHandle, Vector2Int) override {}
    void placeVisual(VisualHandle visual, Vector3 pos) override;

    // ---- LevelPerformer ----
    // Animates the exchange (or the exchange and return) of two pieces; `switchDone` is
    // raised once when it ends: at once when instant, after 0.25 s when timed.
    void swapElement(Element* e1, Element* e2, bool back) override;
    void initLevel() override;
    void createAndLayoutElement(Element* e) override;
    // Gives a visual back for reuse (when the level rules destroy a piece).
    void releaseVisual(VisualHandle visual) override;
    void removeElement(Element* e) override;
    void specCreated(int) override {}
    void updateMaskGate() override {}
    void appear(Element*) override {}
    void updatePepperCount(Element*) override {}
    void chameleonChangeColor(Element*) override {}
    void tipSelect(Grid*) override {}
    void untipSelect() override {}
    void tipSwap(const std::vector<Element*>& swap) override {
        ++hints;
        lastHint = swap;
    }
    void stopTipSwitch(const std::vector<Element*>&) override {}
    void pointerUp(Element*) override {}
    void enco(int) override {}
    void encoShuffle() override {}
    void encoBonus() override { ++bonusShown; }
    void bonusSpec(Element*) override { ++bonusSpecs; }
    void shuffleColor(Element*) override {}
    // The cake bomb's effect; the level goes on when the wait completes.
    Wait cakeBomb(const std::array<Element*, 4>& cakes) override;
    void pepperBomb(Element*) override {}
    void startMoveGate(Element*) override {}
    void stopMoveGate(Element*) override {}
    // Places the visual at the end of its slide.
    void slideVisual(VisualHandle visual, Vector3 from, Vector3 to, float seconds) override;
    // The board layer sits at the world origin: a cell is the point divided by the cell
    // width, rounded down.
    Vector2Int worldPointToGrid(Vector3 world) const override;

    // Hints played so far.
    int hints = 0;
    std::vector<Element*> lastHint;  // the pieces of the last hint shown
    // Bonus announcements and bonus conversions shown so far.
    int bonusShown = 0;
    int bonusSpecs = 0;

    // Where a visual was placed last.
    static Vector3 positionOf(VisualHandle visual);
    // Visuals handed out and not given back.
    int liveVisuals() const { return live_; }
    const HeadlessSound& headlessSound() const { return sound_; }

  private:
    Wait waitFor(double seconds);
    VisualHandle newVisual(Vector3 pos);

    PresenterTiming timing_;
    LevelContext* ctx_;
    Scheduler* scheduler_;
    HeadlessSound sound_;
    std::vector<std::unique_ptr<VisualRecord>> records_;
    std::vector<VisualRecord*> free_;
    int live_ = 0;
};

}  // namespace bonbon
