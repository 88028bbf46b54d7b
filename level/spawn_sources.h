// Where the special pieces of a level come from: each source keeps its piece type topped up
// to the level's maximum and adds one more every few moves, by queueing spawn requests that
// the spawners serve (`LevelLogic::M3_spawnElement`). The sub-logics call these from their
// events; the ingredients are the level controller's own (`addDropRequest`).
//
//   type        level start        counted move (interval)     other
//   licorice    licoMax - count    licoSpawnRate: one          removed: waits for next move
//   pepper      to pepperMax       pepperSpawnRate: one        any piece stops: to pepperMax
//   gift        to mysteryCandyMax mysteryCandyRate: one       removed: to mysteryCandyMax
//   chameleon   to chameleonMax    chameleonRate: one          removed: to chameleonMax
//   key         keySpwanToMax      mulockCandyRate or top-up   -
//
// "count" is the pieces on the board (in cells and falling), "to max" queues until count plus
// queued requests of the type reach the maximum. An interval adds one piece without a cap.
#pragma once

namespace bonbon {

struct Element;
struct SpawnRequest;
class LevelLogic;

class SpawnSources {
  public:
    explicit SpawnSources(LevelLogic* common_) : common(common_) {}

    // ---- the queue ----
    // Appends a request for `type` (a pepper's carries its starting countdown) and returns it.
    SpawnRequest& addSpawnRequest(int type);
    // Queues `type` until the pieces on the board plus the queued ones reach `max`.
    void spawnToMax(int type, int max);
    // Whether the move just counted is one of every `rate` moves (never when `rate` <= 0).
    bool isSpawnMove(int rate) const;

    // ---- licorice ----
    // Level start: licoMax - (licorice on the board) requests, once.
    void licoLevelStart();
    // After a counted move: one more every licoSpawnRate moves.
    void licoMoveCountAdd();
    // A licorice left the board: it comes back no earlier than the next move.
    void licoRemoved();

    // ---- peppers ----
    // Level start and every piece that stops moving: up to pepperMax.
    void pepperTopUp();
    // After a counted move (after the countdown): one more every pepperSpawnRate moves.
    void pepperMoveCountAdd();

    // ---- gifts ----
    // Level start and a removed gift (after its content is out): up to mysteryCandyMax.
    void giftTopUp();
    void giftMoveCountAdd();

    // ---- chameleons ----
    // Level start and a removed chameleon: up to chameleonMax.
    void chameleonTopUp();
    void chameleonMoveCountAdd();

    // ---- keys ----
    // The largest layer count among the mulocks on top of their cells (0 without one).
    int mulockSpawnMax() const;
    // Keys up to min(mulockSpawnMax, mulockCandyMax); nothing while no mulock is left.
    void keySpwanToMax();
    // After a counted move: one key every mulockCandyRate moves while the keys on the board
    // and queued are fewer than the mulocks' layers; otherwise the top-up.
    void keyMoveCountAdd();

    LevelLogic* common = nullptr;

  private:
    int countWithQueued(int type) const;
};

}  // namespace bonbon
