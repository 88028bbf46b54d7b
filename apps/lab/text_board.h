// The terminal face of a level for `bonbon-lab text`: the board drawn as text (a coloured
// letter per colour, a symbol per kind of piece and blocker, column and row numbers around
// it, row 0 at the bottom), its legend, the goals line, and the parsing of what the player
// types.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/level_context.h"
#include "view/headless/level_player.h"

namespace bonbon::lab {

// How the text is drawn: ANSI colours, or plain letters only.
enum class TextStyle { Plain, Ansi };

// The board with column numbers above and below and row numbers on both sides.
std::string drawBoard(const LevelContext& ctx, TextStyle style);

// What every letter and symbol of the board means.
std::string boardLegend(TextStyle style);

// The goals, the moves or seconds left and the score, in one or two lines.
std::string statusText(const LevelContext& ctx);

// The commands a player can type.
std::string commandHelp();

// One line the player typed.
struct TextCommand {
    enum class Kind { Move, Hint, Quit, Help, Board, Empty, Bad };
    Kind kind = Kind::Empty;
    PlayMove move;
    std::string error;  // for `Bad`: what was wrong, one line
};

// Reads one line: `c,r>c,r`, `c,r left|right|up|down`, `hammer c,r`, `cross c,r`,
// `free c,r>c,r` (or `free c,r DIR`), `?`, `q`, `h`, `b`. Cells are checked against the board.
TextCommand parseTextCommand(std::string_view line, const LevelContext& ctx);

}  // namespace bonbon::lab
