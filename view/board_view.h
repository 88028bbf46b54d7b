// The board view of the window: the level screen's presentation of the board. It builds the
// visual board of a level (cell tiles and the board's frame, spawner clouds, exit baskets,
// portal and gate markers, the board mask), draws every piece (piece_views.cpp), shows the
// clearing and special effects (board_effects.cpp), animates swaps and hints, pops up scores
// and praise, and plays the level's sounds.
//
// What the rules rely on is kept exactly as the headless `timed` presenter keeps it: every
// wait that gates the rules (swap, colour-bomb emission, two colour bombs, fish, cake bomb)
// is a routine or `after(t)` on the level screen's scheduler with the same lengths, and tweens
// only draw the motion; so a game played here and the same moves played headless end in the
// same state. Visuals come from the scene's pool and go back to it; the engine holds them
// through handles that turn empty once a visual is gone, so a second release does nothing.
// Cosmetic choices (turns of a broken blocker, the idle pose, sound variants) draw from a
// random source of the view's own.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "base/platform_random.h"
#include "base/routine.h"
#include "level/level_performer.h"
#include "level/level_screen.h"
#include "platform/scene.h"
#include "view/board_templates.h"
#include "view/level_sound.h"

namespace bonbon {

class LevelContext;
class SoundManager;

class BoardView final : public LevelPerformer {
  public:
    // Fish fly this many board units per second.
    static constexpr float fishSpeed = 15.0f;
    // Combo thresholds of the praise grades 0..4.
    static constexpr std::array<int, 5> encoCombs{3, 5, 6, 7, 8};

    BoardView(Scene& scene, const BoardTemplates& templates, Scheduler& scheduler,
              PlatformRandom& cosmetic, SoundManager& sound);
    ~BoardView() override;
    BoardView(const BoardView&) = delete;
    BoardView& operator=(const BoardView&) = delete;

    // Once, when the level scene is built: the layers, the shared instance, the scene hidden.
    void init(LevelContext* ctx);
    static BoardView* G;
    // Shows or hides the level scene.
    void setActive(bool v);
    // The level HUD the board view pushes score, moves, time, goals and praise to (set by the
    // game controller; none: the board alone).
    LevelHud* ui = nullptr;

    // ---- M3Performer
    Wait fishEmit(Grid* start, Grid* end) override;
    void startMove(Element* e) override;
    VisualHandle createElement(Element* e) override;
    void removeShadow(Element* e) override;
    void createShadow(Element* e) override;
    void updateMask() override;
    void removeDrop(Element* e) override;
    void combineChain(Element* center, const std::vector<Element*>& others) override;
    void stop(Element* e) override;
    void addScore(Vector3 pos, int score, int color, float d) override;
    void updateScore() override;
    void slash(Element* e) override;
    void slashRow(Vector3 pos, int color) override;
    void slashCol(Vector3 pos, int color) override;
    void slashWrap(Element* data, int scale) override;
    void slashWrap2(Element* data, int scale) override;
    void slashLineWrap_1(Element* center) override;
    void slashLineWrap_2(Element* center) override;
    void updateTime() override;
    void updateMoveCount() override;
    Wait deluxEmit(Element* center, const std::vector<Element*>& es, int color,
                   int protoType) override;
    Wait deluxDelux(Element* d1, Element* d2) override;
    void deluxEmitDone(Element* e) override;
    void triggerCannon(Grid* cannon) override;
    void changeToSpec(Element* e) override;
    M3Sound& sound() override { return levelSound; }
    void tick() override;
    VisualHandle trigCoconut(Grid* grid) override;
    void coconutMove(VisualHandle obj, Vector2Int direction) override;
    void placeVisual(VisualHandle visual, Vector3 pos) override;

    // ---- LevelPerformer
    void swapElement(Element* e1, Element* e2, bool back) override;
    void initLevel() override;
    void createAndLayoutElement(Element* e) override;
    void releaseVisual(VisualHandle visual) override;
    void removeElement(Element* e) override;
    void specCreated(int type) override;
    void updateMaskGate() override;
    void appear(Element* e) override;
    void updatePepperCount(Element* pepper) override;
    void chameleonChangeColor(Element* e) override;
    void tipSelect(Grid* grid) override;
    void untipSelect() override;
    void tipSwap(const std::vector<Element*>& possibleMove) override;
    void stopTipSwitch(const std::vector<Element*>& possibleMove) override;
    void pointerUp(Element* e) override;
    void enco(int combo) override;
    void encoShuffle() override;
    void encoBonus() override;
    void bonusSpec(Element* e) override;
    void shuffleColor(Element* e) override;
    Wait cakeBomb(const std::array<Element*, 4>& cakes) override;
    void pepperBomb(Element* pepper) override;
    void startMoveGate(Element* e) override;
    void stopMoveGate(Element* e) override;
    void slideVisual(VisualHandle visual, Vector3 from, Vector3 to, float seconds) override;
    Vector2Int worldPointToGrid(Vector3 world) const override;

    // ---- piece operations of the level rules
    // Re-creates `e`'s visual at the same place (a new kind, colour or layer count).
    void changeElement(Element* e);
    // Cross-fades `e`'s "main" to the animation state `name` at once.
    void playAni(Element* e, std::string_view name);
    // Empties the board's layers (every pooled visual goes back) and hides the marker.
    void reset();
    // Places the board for the camera (at the level's start and after a resize).
    void layoutBoard();

    // The board mask's image (opaque but for the cells pieces slide in or out through) and
    // whether it is applied: only while a moving piece lies outside the opaque part.
    const AlphaImage& boardMask() const;
    bool maskApplied() const { return maskOn_; }

    // The visual behind a handle, or nullptr once it is gone.
    Visual* visualOf(VisualHandle h) const;
    // Handles handed out and not released.
    int liveHandles() const { return liveHandles_; }

    // ---- layers (all board layers lie in `contentLayer`)
    Visual* contentLayer = nullptr;
    Visual* gridLayer = nullptr;
    Visual* staticLayer = nullptr;
    Visual* maskLayer = nullptr;
    Visual* moveLayer = nullptr;
    // Moving pieces that lie (partly) where the mask hides, under the masked layer for as long
    // as they do; the mask is cut down to the cells they cover, since the window draws a
    // masked layer in a pass of its own over its whole area.
    Visual* moveLayerMasked = nullptr;
    Visual* maskLayerGate = nullptr;
    Visual* moveLayerGate = nullptr;
    Visual* scoreLayer = nullptr;
    Visual* selectTip = nullptr;

    LevelSound levelSound;
    // Room kept for an advert banner at the bottom, scene units.
    float bannerHeight = 0;
    // What the HUD shows (kept without a HUD too).
    int shownScore = 0;
    int shownMoves = 0;

  private:
    // The HUD at a level's start.
    void initUI();
    bool timeShown_ = false;
    struct Slot {
        VisualRef ref;
        bool inUse = false;
    };
    VisualHandle handleOf(Visual* v);
    void freeSlot(VisualHandle h);
    Visual* spawn(PoolTemplate t, Visual& parent);
    Visual* spawnFor(PoolTemplate t, Visual& parent, double seconds);
    void wrapBlast(const std::array<PoolTemplate, 2>& templates, const Grid& g, int scale,
                   float grow, float fadeAfter);
    // A board point (cell units in board space) as a local position in the board's layers.
    static Vec3 at(Vector3 p, float dz = 0) { return {p.x, p.y, p.z + dz}; }
    float cellWidth() const;
    float pieceZ(const Element* e) const;

    // ---- board building (board_view.cpp)
    void initMask();
    void addBoardFrame();
    void addJiantou(Grid* g);
    void initPortals();
    void initGates();
    void addCakebomb(Grid* g, Element* e);
    Routine swapDone(Element* e1, Element* e2, std::function<void()> done);
    void showBanner(int index);

    // ---- pieces (piece_views.cpp)
    Visual* makePieceVisual(Element* e);
    void setPepperDigits(Visual& v, int count);
    void addShine(Visual& v);
    void removeShine(Visual& v);

    // ---- effects (board_effects.cpp)
    void createHengxiao(PoolTemplate t, Vector3 pos, Vec2 direction);
    void burstAt(PoolTemplate t, Vector3 pos, double seconds, int color = -1);
    void shineAt(Grid* g);
    Routine changeToColorRound(Element* spec, VisualRef visual);
    Routine delayShake(Element* e, double delay, int protoType);
    Routine deluxDoneAfter(double seconds);
    Routine deluxDeluxRoutine(VisualRef a, VisualRef b);
    Routine cakeBombRoutine(std::array<Element*, 4> cakes, VisualHandle h, VisualRef obj,
                            Vector3 center);
    Routine beamRoutine(Vector3 from, Vector3 to, double delay);

    Scene* scene_;
    const BoardTemplates* t_;
    Scheduler* scheduler_;
    PlatformRandom* cosmetic_;
    SoundManager* sm_;
    LevelContext* ctx_ = nullptr;
    Visual* root_ = nullptr;  // the level scene's own node

    std::deque<Slot> slots_;
    std::vector<Slot*> freeSlots_;
    int liveHandles_ = 0;
    // Cuts the mask down to the cells of `box` (board units) and applies it; an empty box
    // takes the mask off.
    void applyMask(RectF box);
    // Whether a piece at `pos` lies wholly on the opaque part of the mask.
    bool underOpaqueMask(Vector3 pos) const;

    std::vector<Visual*> tmpList;
    AlphaImage boardMask_;
    Vec2 maskSize_;
    int maskBlock_ = 98;             // texels per cell
    std::vector<RectF> openBlocks_;  // board units
    bool maskOn_ = false;
    RectF maskBox_;  // what the masked pieces cover this tick, board units
    int burstsThisTick_ = 0;
    // The spawner clouds' handles, held by the cells of one level run.
    std::vector<VisualHandle> cannonHandles_;
    std::vector<Element*> tmpTargets_;
};

}  // namespace bonbon
