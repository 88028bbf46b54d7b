// A move as a script names it, the way `bonbon-lab play --moves` and `bonbon --moves` take
// them: `c,r>c,r` drags the piece of the first cell onto its neighbour; `hammer@c,r`,
// `cross@c,r` and `free@c,r>c,r` arm a prop and use it. A move is data, so a game is its
// level, its seeds and its moves, and replays bit for bit.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "base/vector2int.h"

namespace bonbon {

// The largest column or row (either sign) a move may name: far beyond any board, small enough
// that no arithmetic on it overflows. A cell off the board is a move the level refuses.
inline constexpr int kMaxMoveCell = 999;

// One scripted move.
struct PlayMove {
    enum class Kind { Swap, Hammer, Cross, Free };
    Kind kind = Kind::Swap;
    Vector2Int from;
    Vector2Int to;
    std::string text;
};

// A cell as a move names it, `c,r`; nothing when it is not one.
std::optional<Vector2Int> parseMoveCell(std::string_view s);
// One move, `c,r>c,r` (neighbours), `hammer@c,r`, `cross@c,r` or `free@c,r>c,r`; nothing when
// it is not one.
std::optional<PlayMove> parseMove(std::string_view s);

// The moves of a `;`-separated list, or the first one that is not a move, named by its place
// and text.
Result<std::vector<PlayMove>> parseMoves(std::string_view list);

}  // namespace bonbon
