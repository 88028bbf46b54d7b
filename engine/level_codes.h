// The level's state and end codes, kept in the level state (`LevelContext::state`,
// `LevelContext::overCode`). The values are reported to the game controller and the tools.
#pragma once

namespace bonbon {

// States of the level state machine.
namespace LevelStateID {
constexpr int Init = 0;
constexpr int Idle = 1;
constexpr int Swap = 2;
constexpr int Slashing = 3;
constexpr int Bonus = 4;
constexpr int SlashDone = 5;
constexpr int Shuffle = 6;
constexpr int Over = 7;
constexpr int None = 8;
}  // namespace LevelStateID

// Why a level ended; `None` while it runs.
namespace OverCode {
constexpr int None = 0;
constexpr int Timeout = 1;
constexpr int Moveout = 2;
constexpr int Bomb = 3;
constexpr int Win = 4;
constexpr int NoShuffle = 5;
}  // namespace OverCode

}  // namespace bonbon
