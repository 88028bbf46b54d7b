/*
 * Turns the state of a level into text for a terminal, and a typed line back into a command. For
 * the board, each cell's stack of elements is folded into a CellText, which is then painted and
 * joined into rows of fixed width. The status line combines the goal, the threats, the moves or
 * time left and the score. A typed line is trimmed, lowered and rewritten into the notation
 * parseMove() reads, and the cells of the move are then checked against the same LevelContext.
 * Nothing is kept between calls, and the level is only read.
 */
#include "apps/lab/text_board.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <vector>

#include "engine/behaviour.h"
#include "engine/element_type.h"
#include "engine/level_meta.h"

namespace bonbon::lab {
namespace {

// Letters of the colours 1..6 (red, orange, yellow, green, blue, purple).
constexpr std::string_view kColourLetters = "ROYGBP";
// ANSI foreground of the colours 1..6.
constexpr std::array<std::string_view, 6> kColourAnsi{"1;31", "1;38;5;208", "1;33",
                                                      "1;32", "1;34",       "1;35"};
constexpr std::string_view kBlockerAnsi = "38;5;180";  // stone, licorice, chocolate, cakes
constexpr std::string_view kIceAnsi = "1;36";
constexpr std::string_view kCoverAnsi = "1;97";
constexpr std::string_view kMarkAnsi = "2";
constexpr std::string_view kBombAnsi = "1;97;45";
// Characters of one drawn cell: mark, cover, two for the piece, floor, and a space.
constexpr int kCellChars = 6;
// Width of the row number column on the left.
constexpr int kRowLabelChars = 4;
// The largest layer or countdown drawn as a digit.
constexpr int kMaxDigit = 9;

// The layers of one cell, each with its own place, so that ice, a lock and a piece can show
// together. Unset layers stay spaces and still take up their column: a red row piece under a lock
// on double ice is drawn as ` #R-= `. The colour views refer to constants in this file, so copies
// of the struct stay valid.
struct CellText {
    char mark = ' ';
    char cover = ' ';
    std::array<char, 2> piece{' ', ' '};
    char floor = ' ';
    std::string_view pieceAnsi;
    std::string_view coverAnsi;
};

char colourLetter(int colour) {
    // Colours count from 1 and the letters from 0, so 3 gives index 2, `Y`. Colours outside 1..6
    // become a dot instead of reading past the string.
    return colour >= 1 && colour <= static_cast<int>(kColourLetters.size())
               ? kColourLetters[static_cast<std::size_t>(colour - 1)]
               : '.';
}

std::string_view colourAnsi(int colour) {
    // An unknown colour gives an empty view, which paint() takes as "leave uncoloured".
    return colour >= 1 && colour <= static_cast<int>(kColourAnsi.size())
               ? kColourAnsi[static_cast<std::size_t>(colour - 1)]
               : std::string_view();
}

char digit(int n) {
    // Negative counts are raised to 0 first; otherwise -1 would give the character before '0' in
    // the character set.
    return n > kMaxDigit ? '+' : static_cast<char>('0' + std::max(n, 0));
}

// A coloured piece: its colour letter and the kind symbol.
void colouredPiece(CellText& t, const Element& e, char symbol) {
    t.piece = {colourLetter(e.color), symbol};
    t.pieceAnsi = colourAnsi(e.color);
}

// A blocker that stands alone in its cell: two letters, or a letter and its layers.
void blockerPiece(CellText& t, char a, char b) {
    t.piece = {a, b};
    t.pieceAnsi = kBlockerAnsi;
}

// Puts one piece of a cell's stack into its text.
void addElement(CellText& t, const Element& e) {
    namespace C = ElementTypeCore;
    namespace T = ElementType;
    // Pieces and blockers share the `piece` field, so a later element of the stack overwrites an
    // earlier one there. Ice and covers write to fields of their own and leave the piece readable.
    switch (e.type) {
        case C::Base:
            colouredPiece(t, e, ' ');
            break;
        case C::Row:
            colouredPiece(t, e, '-');
            break;
        case C::Col:
            colouredPiece(t, e, '|');
            break;
        case C::Wrap:
            colouredPiece(t, e, '+');
            break;
        case C::Wrap2:
            colouredPiece(t, e, '*');
            break;
        case C::Fish:
            colouredPiece(t, e, 'f');
            break;
        case C::Coconut:
            colouredPiece(t, e, 'c');
            break;
        case C::Delux:
            t.piece = {'@', '@'};
            t.pieceAnsi = kBombAnsi;
            break;
        case T::TimeFill:
            colouredPiece(t, e, 't');
            break;
        case T::Gift:
            colouredPiece(t, e, 'g');
            break;
        case T::Lucky:
            colouredPiece(t, e, '?');
            break;
        case T::Key:
            colouredPiece(t, e, 'k');
            break;
        case T::Pepper: {
            // The kind is tested before the cast because static_cast does no check at run time. A
            // pepper without that behaviour is drawn with countdown 0.
            const auto* p = e.behaviour && e.behaviour->kind() == BehaviourKind::Pepper
                                ? static_cast<const Pepper*>(e.behaviour.get())
                                : nullptr;
            colouredPiece(t, e, digit(p ? p->countdown : 0));
            break;
        }
        case T::Chameleon:
            // Both characters are needed for the two colours, so there is no kind symbol; the pair
            // is painted in the first colour.
            t.piece = {colourLetter(e.color), colourLetter(e.color2)};
            t.pieceAnsi = colourAnsi(e.color);
            break;
        case T::Drop:
            // An ingredient of subtype 2 reads `I2`, the same spelling goalText() uses for its
            // target.
            t.piece = {'I', digit(e.subType)};
            t.pieceAnsi = kCoverAnsi;
            break;
        case T::Ice:
            t.floor = e.slashCount > 1 ? '=' : '~';
            break;
        case T::Lock:
            t.cover = '#';
            break;
        case T::Marm:
            t.cover = 'm';
            break;
        case T::Mulock:
            t.cover = '&';
            break;
        case T::Choco:
            blockerPiece(t, 'C', 'C');
            break;
        case T::ChocoCreator:
            blockerPiece(t, 'C', 'F');
            break;
        case T::Block:
            blockerPiece(t, '[', ']');
            break;
        case T::Licorice:
            blockerPiece(t, 'L', 'L');
            break;
        case T::MultiBlock:
            // The digit is the count still held by the element: `slashCount` 3 gives `M3`.
            blockerPiece(t, 'M', digit(e.slashCount));
            break;
        case T::Cakebomb:
            blockerPiece(t, 'K', digit(e.slashCount));
            break;
        case T::FlowerBlock:
            blockerPiece(t, 'F', digit(e.slashCount));
            break;
        default:
            blockerPiece(t, '?', '?');
            break;
    }
}

CellText cellText(const Grid& g) {
    CellText t;
    // The dot needs an empty stack. A cell holding nothing but ice gets no dot, just its floor
    // sign. Holes don't come here, since drawBoard() handles them.
    if (g.elements.empty()) {
        t.piece = {'.', ' '};
    }
    for (const Element* e : g.elements) {
        addElement(t, *e);
    }
    // Set after the loop, so the three kinds of cover share one colour without each case naming
    // it.
    if (t.cover != ' ') {
        t.coverAnsi = kCoverAnsi;
    }
    // One mark per cell; an exit or a portal matters more to the player than a spawner.
    if (g.isExit) {
        t.mark = '_';
    } else if (g.portalOut) {
        t.mark = 'o';
    } else if (g.portalIn) {
        t.mark = ':';
    } else if (g.isCannon) {
        t.mark = 'v';
    }
    return t;
}

std::string paint(std::string_view text, std::string_view ansi, TextStyle style) {
    // Blank text is returned without escape codes, which would add bytes to the line and show
    // nothing.
    if (style == TextStyle::Plain || ansi.empty() ||
        text.find_first_not_of(' ') == std::string_view::npos) {
        return std::string(text);
    }
    // The codes take no room on the screen, so columns line up in both styles. `R-` with `1;31`
    // becomes the escape for bold red, `R-`, and the reset that keeps the colour from running into
    // the next cell.
    return fmt::format("\x1b[{0}m{1}\x1b[0m", ansi, text);
}

std::string renderCell(const CellText& t, TextStyle style) {
    // The order of these calls is the column layout. With the closing space it makes 1+1+2+1+1 = 6
    // visible characters, which must stay equal to kCellChars and to the step in columnNumbers().
    std::string out = paint(std::string(1, t.mark), kMarkAnsi, style);
    out += paint(std::string(1, t.cover), t.coverAnsi, style);
    out += paint(std::string_view(t.piece.data(), 2), t.pieceAnsi, style);
    out += paint(std::string(1, t.floor), t.floor == ' ' ? "" : kIceAnsi, style);
    return out + ' ';
}

std::string columnNumbers(const LevelContext& ctx) {
    std::string line(kRowLabelChars, ' ');
    for (int c = 0; c < ctx.width; ++c) {
        // Two spaces and a field of four match the six characters of a cell. The two spaces skip
        // the mark and the cover, so the number stands over the piece's first letter: column 3
        // starts at offset 4+18+2 = 24.
        line += fmt::format("  {0:<4}", c);
    }
    // Drops the padding after the last number; a board of width 0 leaves an empty line.
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

std::string_view orderItemName(int item) {
    // An item number without a case reads as "item", so the goal still has a word before its
    // count.
    switch (item) {
        case OrderItem::Color1:
            return "red";
        case OrderItem::Color2:
            return "orange";
        case OrderItem::Color3:
            return "yellow";
        case OrderItem::Color4:
            return "green";
        case OrderItem::Color5:
            return "blue";
        case OrderItem::Color6:
            return "purple";
        case OrderItem::Wrap:
            return "wrapped";
        case OrderItem::Line:
            return "line";
        case OrderItem::Delux:
            return "colour bomb";
        case OrderItem::LineLine:
            return "line+line";
        case OrderItem::LineWrap:
            return "line+wrapped";
        case OrderItem::LineDelux:
            return "line+bomb";
        case OrderItem::DeluxDelux:
            return "bomb+bomb";
        case OrderItem::WrapDelux:
            return "wrapped+bomb";
        case OrderItem::WrapWrap:
            return "wrapped+wrapped";
        default:
            return "item";
    }
}

int targetAt(const std::vector<int>& v, std::size_t i) {
    // A missing entry counts as 0, which lets callers walk one list and look up another that may
    // be shorter.
    return i < v.size() ? v[i] : 0;
}

// What can lose the level or eat the board besides the moves running out: peppers and their
// nearest countdown, spreading chocolate.
std::string threatText(const LevelContext& ctx) {
    int peppers = 0;
    int nearest = 0;
    bool chocolate = false;
    // Grids and elements are dereferenced unchecked, so neither list may hold a null pointer.
    for (const Grid* g : ctx.gridSequence) {
        for (const Element* e : g->elements) {
            if (e->behaviour && e->behaviour->kind() == BehaviourKind::Pepper) {
                const int left = static_cast<const Pepper*>(e->behaviour.get())->countdown;
                // `nearest` starts at 0, so the first pepper has to set it; std::min alone would
                // stay at 0. Countdowns 5, 3, 7 give 5, 3, 3. The count goes up afterwards, so
                // this test sees the peppers before this one.
                nearest = peppers == 0 ? left : std::min(nearest, left);
                ++peppers;
            }
            // Once true it stays true. A fountain is enough, even with no chocolate on the board
            // yet.
            chocolate =
                chocolate || e->type == ElementType::Choco || e->type == ElementType::ChocoCreator;
        }
    }
    std::vector<std::string> parts;
    if (peppers > 0) {
        // Two peppers with countdowns 1 and 4 read "clear 2 peppers before one bursts (1 move to
        // the nearest)".
        parts.push_back(fmt::format(
            "clear {0} before {1} ({2} move{3} to the nearest)",
            peppers == 1 ? "the pepper" : fmt::format("{0} peppers", peppers),
            peppers == 1 ? "it bursts" : "one bursts", nearest, nearest == 1 ? "" : "s"));
    }
    if (chocolate) {
        parts.emplace_back("chocolate spreads after every move that clears none");
    }
    std::string out;
    for (const auto& p : parts) {
        // The parentheses matter: without them `+ p` would bind to the second string alone, and
        // the first part would be lost.
        out += (out.empty() ? "" : "; ") + p;
    }
    return out;
}

// The goal part of the status: what is to be done and how far it is.
std::string goalText(const LevelContext& ctx) {
    // `ctx.meta` must be set; it is not tested here or in statusText().
    const LevelMeta& meta = *ctx.meta;
    const int scoreTarget = meta.scoreTargets.empty() ? 0 : meta.scoreTargets.front();
    std::vector<std::string> parts;
    switch (meta.gameMode) {
        case GameMode::LightUp:
            // This mode reads slot 0 of both lists: 12 now and 40 in total give "ice cleared
            // 12/40".
            parts.push_back(fmt::format("ice cleared {0}/{1}", targetAt(ctx.targetsNow, 0),
                                        targetAt(ctx.targetsTotal, 0)));
            break;
        case GameMode::DropDown:
            // The totals decide how many goals there are, and the other lists are matched by
            // index. Kind 2 with 1 of 3 delivered reads "ingredient I2 down 1/3".
            for (std::size_t i = 0; i < ctx.targetsTotal.size(); ++i) {
                const int kind = i < meta.ingredientsType.size() ? meta.ingredientsType[i] : 0;
                parts.push_back(fmt::format("ingredient I{0} down {1}/{2}", kind,
                                            targetAt(ctx.targetsNow, i), ctx.targetsTotal[i]));
            }
            break;
        case GameMode::Order:
            for (std::size_t i = 0; i < ctx.targetsTotal.size(); ++i) {
                // The order list may be absent, so it is tested before its size is; without an
                // entry the item is 0.
                const int item =
                    meta.orderItem && i < meta.orderItem->size() ? (*meta.orderItem)[i] : 0;
                parts.push_back(fmt::format("{0} {1}/{2}", orderItemName(item),
                                            targetAt(ctx.targetsNow, i), ctx.targetsTotal[i]));
            }
            break;
        default:
            break;
    }
    // Reached by modes without a case above, and also by ingredient and order levels whose target
    // list is empty. The first score target is then the goal.
    if (parts.empty()) {
        parts.push_back(fmt::format("reach {0} points", scoreTarget));
    }
    std::string out = "Goal: ";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        out += (i ? ", " : "") + parts[i];
    }
    const std::string threats = threatText(ctx);
    return threats.empty() ? out : out + "; " + threats;
}

}  // namespace

std::string drawBoard(const LevelContext& ctx, TextStyle style) {
    const std::string numbers = columnNumbers(ctx);
    std::string out = numbers + '\n';
    // Rows run from the highest down because row 0 is at the bottom; a height of 9 prints 8 to 0.
    for (int r = ctx.height - 1; r >= 0; --r) {
        // Three digits and a space fill the four characters of kRowLabelChars, so the cells start
        // where columnNumbers() expects them.
        out += fmt::format("{0:>3} ", r);
        for (int c = 0; c < ctx.width; ++c) {
            const Grid* g = ctx.dataAtGrid(c, r);
            // A null grid is a hole. It is filled with a cell's width of spaces to keep the cells
            // to its right in their columns.
            out += g ? renderCell(cellText(*g), style) : std::string(kCellChars, ' ');
        }
        out += fmt::format(" {0}\n", r);
    }
    return out + numbers + '\n';
}

std::string boardLegend(TextStyle style) {
    // The colour row is built with the board's own letters and colours and follows them. The text
    // below is fixed, so a symbol changed in addElement() or cellText() has to be changed there by
    // hand.
    std::string colours;
    constexpr std::array<std::string_view, 6> names{"red",   "orange", "yellow",
                                                    "green", "blue",   "purple"};
    for (int c = 1; c <= static_cast<int>(names.size()); ++c) {
        colours += fmt::format("{0}{1} {2}", c > 1 ? "  " : "",
                               paint(std::string(1, colourLetter(c)), colourAnsi(c), style),
                               names[static_cast<std::size_t>(c - 1)]);
    }
    return "Colours: " + colours +
           "\n"
           "Pieces (after the colour letter): - row line  | column line  + wrapped  * wrapped "
           "(once more)\n"
           "  f fish  c coconut  t time  g gift  ? lucky  k key  1-9 pepper (moves left, > more "
           "than 9)\n"
           "  XY chameleon (colours X and Y)  @@ colour bomb  I1 ingredient of kind 1\n"
           "Blockers: [] stone  LL licorice  CC chocolate  CF chocolate fountain  M3 block "
           "(3 layers)\n"
           "  K2 cake (2 hits)  F2 flower (2 hits)\n"
           "Before a piece: # lock  m marmalade  & key lock.   After it: ~ ice  = double ice\n"
           "Cell marks: v spawner  _ exit  o portal entrance  : portal exit; blank: a hole\n"
           "  . an empty cell (a piece is on its way)\n";
}

std::string statusText(const LevelContext& ctx) {
    const LevelMeta& meta = *ctx.meta;
    // Timed levels show seconds, the others moves. The difference is held at 0 once the count
    // passes the limit: limit 25 with 24 used gives "1 move left", with 26 used "0 moves left".
    const std::string left =
        meta.gameMode == GameMode::Classic
            ? fmt::format("{0} s left", ctx.timeLast)
            : fmt::format("{0} move{1} left", std::max(meta.moveLimit - ctx.moveCount, 0),
                          meta.moveLimit - ctx.moveCount == 1 ? "" : "s");
    std::string stars;
    for (std::size_t i = 0; i < meta.scoreTargets.size(); ++i) {
        // The first pass opens the bracket and later ones add a slash: 1000 and 2000 become "
        // (stars at 1000/2000". The bracket is closed below when there was at least one target.
        stars += fmt::format("{0}{1}", i ? "/" : " (stars at ", meta.scoreTargets[i]);
    }
    if (!stars.empty()) {
        stars += ')';
    }
    return fmt::format("{0} | {1} | score {2}{3}\n", goalText(ctx), left, ctx.score, stars);
}

std::string commandHelp() {
    return "Commands: c,r>c,r or c,r left|right|up|down swaps (column, row; row 0 at the "
           "bottom)\n"
           "  hammer c,r  cross c,r  free c,r>c,r   props\n"
           "  ? hint   b board   h help and legend   q quit\n";
}

namespace {

std::string trimmed(std::string_view s) {
    // The cast is needed because std::isspace is undefined for negative values, which a plain char
    // can have for bytes outside ASCII.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) {
        s.remove_prefix(1);
    }
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) {
        s.remove_suffix(1);
    }
    return std::string(s);
}

std::optional<Vector2Int> direction(std::string_view word) {
    // Up adds to y, in line with drawBoard(), where higher rows stand above. Words are compared in
    // lower case, so the caller must have lowered them.
    if (word == "left") {
        return Vector2Int{-1, 0};
    }
    if (word == "right") {
        return Vector2Int{1, 0};
    }
    if (word == "up") {
        return Vector2Int{0, 1};
    }
    if (word == "down") {
        return Vector2Int{0, -1};
    }
    return std::nullopt;
}

// Rewrites the typed swap `c,r DIR` as `c,r>c,r`; anything else is returned as it is.
std::string withTarget(const std::string& swap) {
    // `3,4 right` splits at the first space into the cell 3,4 and the step 1,0, and comes back as
    // `3,4>4,4`.
    const auto space = swap.find(' ');
    if (space == std::string::npos) {
        return swap;
    }
    const auto cell = parseMoveCell(swap.substr(0, space));
    const auto d = direction(trimmed(swap.substr(space + 1)));
    // If either half is not understood the text goes back untouched, leaving parseMove() to judge
    // it.
    if (!cell || !d) {
        return swap;
    }
    // The target is not checked against the board here: `0,0 left` gives `0,0>-1,0`.
    return fmt::format("{0},{1}>{2},{3}", cell->x, cell->y, cell->x + d->x, cell->y + d->y);
}

// The message for a cell the move names that is not one to play on, if any.
std::optional<std::string> cellFault(Vector2Int cell, const LevelContext& ctx) {
    // Bounds come before the lookup below, so dataAtGrid() is asked about cells inside the board
    // only. On a board 9 wide, column 9 is already outside.
    if (cell.x < 0 || cell.y < 0 || cell.x >= ctx.width || cell.y >= ctx.height) {
        return fmt::format("{0},{1} is outside the board (columns 0-{2}, rows 0-{3})", cell.x,
                           cell.y, ctx.width - 1, ctx.height - 1);
    }
    if (ctx.dataAtGrid(cell) == nullptr) {
        return fmt::format("{0},{1} is a hole", cell.x, cell.y);
    }
    return std::nullopt;
}

}  // namespace

TextCommand parseTextCommand(std::string_view line, const LevelContext& ctx) {
    TextCommand cmd;
    std::string text = trimmed(line);
    // Lowers the working copy alone; `line` keeps the player's spelling for the error message and
    // the move's text.
    for (char& ch : text) {
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    // A blank line gives back the command as constructed, with no error text.
    if (text.empty()) {
        return cmd;
    }
    if (text == "q" || text == "quit") {
        cmd.kind = TextCommand::Kind::Quit;
        return cmd;
    }
    if (text == "?" || text == "hint") {
        cmd.kind = TextCommand::Kind::Hint;
        return cmd;
    }
    if (text == "h" || text == "help") {
        cmd.kind = TextCommand::Kind::Help;
        return cmd;
    }
    if (text == "b" || text == "board") {
        cmd.kind = TextCommand::Kind::Board;
        return cmd;
    }
    // `hammer c,r` and friends become the play list's `hammer@c,r`.
    std::string spelled;
    const auto space = text.find(' ');
    // Without a space `find` gives npos, and substr(0, npos) is the whole text, so a bare `hammer`
    // is still recognised.
    const std::string first = text.substr(0, space);
    if (first == "hammer" || first == "cross" || first == "free") {
        // The test for npos is required: substr() throws when it starts beyond the end of the
        // string.
        const std::string rest = space == std::string::npos ? "" : trimmed(text.substr(space));
        // Of the three props `free` alone has a target, so it also accepts a direction: `free 2,2
        // up` becomes `free@2,2>2,3`, while `hammer 3,4` becomes `hammer@3,4`.
        spelled = first + "@" + (first == "free" ? withTarget(rest) : rest);
    } else {
        spelled = withTarget(text);
    }
    const auto move = parseMove(spelled);
    if (!move) {
        cmd.kind = TextCommand::Kind::Bad;
        cmd.error = fmt::format(
            "'{0}' is not a command: type c,r>c,r or c,r right (left, up, down), hammer c,r, "
            "cross c,r, free c,r>c,r, ? for a hint, h for help, q to quit",
            trimmed(line));
        return cmd;
    }
    // The other moves name a single cell, so `to` is left out of the check for them.
    const bool twoCells = move->kind == PlayMove::Kind::Swap || move->kind == PlayMove::Kind::Free;
    for (const Vector2Int cell :
         twoCells ? std::vector{move->from, move->to} : std::vector{move->from}) {
        // The cells are checked in order and the first fault ends the parse, so a bad start is
        // reported before a bad target.
        if (auto fault = cellFault(cell, ctx)) {
            cmd.kind = TextCommand::Kind::Bad;
            cmd.error = *fault;
            return cmd;
        }
    }
    cmd.kind = TextCommand::Kind::Move;
    cmd.move = *move;
    // Set after the copy so that the move carries what was typed, `3,4 right`, and not the
    // rewritten `3,4>4,4`.
    cmd.move.text = trimmed(line);
    return cmd;
}

}  // namespace bonbon::lab
