// Checks a level description for what would break the game once the level is played: piece
// codes the board does not know, an unknown game mode, too few colours, broken cakes, portals
// and gates that lead nowhere, boards too large for the engine's per-column and per-row flags.
// Both level-file readers call it last.
#pragma once

#include <string_view>

#include "base/result.h"
#include "engine/level_meta.h"

namespace bonbon {

// Largest board the engine can hold.
constexpr int kMaxBoardWidth = 9;
constexpr int kMaxBoardHeight = 12;

// Refuses a board narrower or lower than one cell or larger than 9 x 12. Readers call it
// before they create the grid, so that a wild size never reaches an allocation.
Status checkBoardSize(int width, int height);

// Refuses a game mode outside 0-4 (a mode the level end does not know would be won at the
// first calm board). `key` names where the value came from ("gameMode").
Status checkGameMode(int gameMode, std::string_view key);

// Refuses a colour count outside 2-6: with one colour every refill matches again, so a board
// with a spawner never comes to rest. `key` names where the value came from ("colorNum",
// "numberOfColours").
Status checkColorNum(int colorNum, std::string_view key);

// Refuses, with a one-line message naming the cell and the fault, a description holding:
// a board of the wrong size; a piece type outside 0-25 or equal to 17 (`Wrap2`, which only
// arises in play); a colour outside 0-6; a game mode or colour count refused above; fewer
// than three score targets; a cake piece that does not join a complete 2 x 2 cake; a cake piece in
// a spawn pool; a portal end, or a gate target, without a cell; a portal whose two ends are one
// cell, or whose entrance or exit is already another portal's; a gate without a unit direction.
Status checkLevelMeta(const LevelMeta& meta);

}  // namespace bonbon
