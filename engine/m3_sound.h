// The level's sound effects as the engine and the board view play them. Slot order.
#pragma once

namespace bonbon {

class M3Sound {
  public:
    virtual ~M3Sound() = default;

    virtual void baseBomb() = 0;  // 0. nothing plays it
    virtual void baseFall() = 0;  // 1. once in a tick in which a moving train stopped
    virtual void swap() = 0;      // 2. the swap animation
    virtual void swapBack() = 0;  // 3. the swap animation going back
    virtual void fish() = 0;      // 4. a fish set off or swapped with a special
};

}  // namespace bonbon
