// Piece type codes, movement states and the type names used by tools and test boards.
// The integer codes are stored in level files and saved games: never renumber them.
#pragma once

#include <optional>
#include <string_view>

namespace bonbon {

// Ordinary and special pieces.
namespace ElementTypeCore {
constexpr int Base = 0;      // ordinary coloured piece
constexpr int Row = 1;       // line piece that clears its row
constexpr int Col = 2;       // line piece that clears its column
constexpr int Wrap = 3;      // wrapped piece (explodes twice)
constexpr int Delux = 4;     // colour bomb (no colour)
constexpr int Fish = 5;      // fish (hits cells chosen by the level rules)
constexpr int Wrap2 = 17;    // wrapped piece after its first explosion
constexpr int Coconut = 19;  // coconut (rolls when triggered)
}  // namespace ElementTypeCore

// Blockers and the other pieces.
namespace ElementType {
constexpr int Ice = 6;            // layer under a piece
constexpr int Choco = 7;          // chocolate
constexpr int Marm = 8;           // marmalade covering a piece
constexpr int Lock = 9;           // lock over a piece
constexpr int Block = 10;         // stone block
constexpr int Licorice = 11;      // licorice (falls, stops line sweeps)
constexpr int Pepper = 12;        // pepper bomb with a move countdown (coloured)
constexpr int Drop = 13;          // ingredient to bring down
constexpr int TimeFill = 14;      // coloured piece that gives extra time
constexpr int MultiBlock = 15;    // multi-layer block
constexpr int ChocoCreator = 16;  // chocolate source
constexpr int Gift = 18;          // gift piece (coloured)
constexpr int Chameleon = 20;     // piece with two colours
constexpr int Cakebomb = 21;      // cake bomb
constexpr int FlowerBlock = 22;   // flower block
constexpr int Lucky = 23;         // lucky piece (coloured)
constexpr int Mulock = 24;        // lock opened by keys
constexpr int Key = 25;           // key piece (coloured)
}  // namespace ElementType

// The highest type code in use.
constexpr int MaxElementType = 25;

// Movement state of a piece (`Element::state`).
namespace ElementState {
constexpr int Idle = 0;     // at rest in its cell
constexpr int Moving = 1;   // travelling along a path
constexpr int Arrive = 2;   // just landed this tick; never taken into a match
constexpr int Stoping = 3;  // landed, in its stop cool-down
}  // namespace ElementState

// The specials: line pieces, wrapped piece, colour bomb, fish and coconut.
constexpr bool isSpecialType(int type) {
    return (type >= ElementTypeCore::Row && type <= ElementTypeCore::Fish) ||
           type == ElementTypeCore::Coconut;
}

// The seven core types: `Base` and the specials (`Wrap2` is not one).
constexpr bool isCoreType(int type) {
    return type == ElementTypeCore::Base || isSpecialType(type);
}

// The constant's name of a type code ("Base", "Licorice" ...); empty for an unused code.
std::string_view elementTypeName(int type);

// The type code of a constant's name, exactly as spelled by `elementTypeName`.
std::optional<int> elementTypeFromName(std::string_view name);

}  // namespace bonbon
