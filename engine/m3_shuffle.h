// Keeps the board playable by recolouring pieces: removes the matches a freshly filled board
// starts with, makes sure a level starts with a possible move, and recolours the shufflable
// pieces when the board runs out of moves, forcing a move when ten recolourings fail.
// Pieces never change places here, only colours; every colour comes from the piece colour
// draws (`randCandy`), so a seeded level starts the same way every time.
#pragma once

#include <vector>

namespace bonbon {

struct Element;
struct Grid;
class M3Context;
class M3Core;
class M3Rule;
class PieceColors;

class M3Shuffle {
  public:
    // Takes the board state and rules from `m3_`; colours come from `creator_`.
    void init(M3Core* m3_, PieceColors* creator_);

    // ---- level start ----
    // Board-wide match removal: every cell, top row first, recolours its matching piece until
    // it matches no more (at most 3 x colorNum times); a match led by a preset colour stays.
    void removeMatchesInit();
    // Match removal for the listed pieces, in order (preset colours are recoloured too).
    void removeMatchesInit(const std::vector<Element*>& pieces);
    // Makes sure a move exists: up to ten board-wide recolourings, then the forced pattern.
    // Leaves the move in `possibleMove`, and every cell queued for a match check when a match
    // is left on the board.
    void ensureSwapableWhenInit();

    // ---- during play ----
    // Recolours every shufflable piece until a move exists (ten attempts, then the forced
    // pattern); refreshes `possibleMove`. Returns the recoloured pieces in scan order, valid
    // until the next shuffle. An empty `possibleMove` afterwards means no move can be made.
    const std::vector<Element*>& shuffle();
    // A new random colour for `e` (possibly its old one); a chameleon also gets a new second
    // colour.
    void refreshCandyColor(Element* e);

    // ---- forcing a move ----
    // Recolours three shufflable pieces in line and a neighbour so that one swap lines them
    // up, then searches for the move.
    void manualSwapable();
    // Tries `checkGrid` on every cell, rows from the bottom; true at the first success.
    bool checkGrids();
    // Forces a move around the three pieces from (x, y) rightwards, else upwards.
    bool checkGrid(int x, int y);
    // Fills `line3` with the shufflable pieces at (x, y), (x + 1, y), (x + 2, y), or empties it
    // when one of them is not shufflable; true when filled.
    bool row3(int x, int y);
    // The same for (x, y), (x, y + 1), (x, y + 2).
    bool col3(int x, int y);
    // Makes the piece at (x2, y2) the missing piece of `line3`: it and the line get one colour
    // except the line's piece at (x1, y1), so swapping the two lines up three. False when no
    // shufflable piece is at (x2, y2).
    bool refreshWith(int x1, int y1, int x2, int y2);
    // The top piece at (x, y) when the cell exists and the piece has no preset colour, may be
    // shuffled and can match; else null.
    Element* findShuffle(int x, int y) const;

    // Queues every cell, in scan order, for a match check.
    void addGridsToCheck();
    // Logs the cells of `possibleMove`.
    void printMovable() const;

    M3Context* ctx = nullptr;
    M3Rule* rule = nullptr;
    M3Core* m3 = nullptr;
    PieceColors* creator = nullptr;
    std::vector<Element*> slashTest;  // the last match test of a removal pass
    std::vector<Element*> line3;      // the three pieces of the forced pattern

  private:
    // Tests `cell`'s match into `slashTest` and recolours until it is gone; `respectPreset`
    // stops at a match led by a preset colour, `piece` (when set) is recoloured instead of the
    // match's first piece. Notes in `matchLeft_` a run that every try left standing.
    void removeMatchesAt(const Grid* cell, Element* piece, bool respectPreset);
    // After the recolourings and the last search: forces a move when none was found, queues
    // every cell when a pattern was forced or a removal pass left a match on the board, and
    // logs the move.
    void finishShuffle();

    std::vector<Element*> shuffled_;
    std::vector<Element*> leftoverTest_;
    // The most recent removal pass ran out of tries on some cell whose run still stands. The
    // last test of the pass (`slashTest`) only tells of the last cell tested.
    bool matchLeft_ = false;
};

}  // namespace bonbon
