// The state hash of a level run: FNV-1a, 64 bits, over the score, the move count, the end
// code and every cell's stack (piece count, then each piece's type, colour and hits left,
// bottom first) in scan order, as 16 lower-case hex digits. Two runs with the same hash ended
// in the same state; the lab, the game window and the tests print and compare it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/level_context.h"

namespace bonbon {

// FNV-1a, 64 bits, over the ints fed to it (each as four bytes, lowest first).
class StateHash {
  public:
    void add(int v);
    std::string hex() const;

  private:
    static constexpr std::uint64_t Offset = 0xcbf29ce484222325ull;
    static constexpr std::uint64_t Prime = 0x100000001b3ull;
    std::uint64_t h_ = Offset;
};

std::string stateHash(const LevelContext& ctx);

}  // namespace bonbon
