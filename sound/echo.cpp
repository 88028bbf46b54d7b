/*
 * Each process() call reads both rings at one shared position, low-passes what it read, writes the
 * feedback crosswise into those slots and then advances.
 */
#include "sound/echo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sound/signal.h"

namespace bonbon::sound {

// The minimum of one slot keeps left_[pos_] valid for a zero delay; both rings need equal length
// because they share pos_.
Echo::Echo(const EchoSettings& settings)
    : left_(std::max<std::size_t>(1, samplesOf(settings.delaySeconds)), 0.0F),
      right_(left_.size(), 0.0F),
      feedback_(settings.feedback),
      dampCoef_(1.0 - std::exp(-2.0 * std::numbers::pi * settings.dampingHz / kSampleRate)) {}

void Echo::process(float inLeft, float inRight, float& outLeft, float& outRight) {
    // Read before the slot is overwritten: it was filled left_.size() calls ago.
    float dl = left_[pos_];
    float dr = right_[pos_];
    lowL_ += dampCoef_ * (dl - lowL_);
    lowR_ += dampCoef_ * (dr - lowR_);
    // The input enters on the left; every repeat crosses to the other side (ping-pong).
    left_[pos_] = static_cast<float>(0.5 * (inLeft + inRight) + feedback_ * lowR_);
    right_[pos_] = static_cast<float>(feedback_ * lowL_);
    pos_ = pos_ + 1 == left_.size() ? 0 : pos_ + 1;
    outLeft = dl;
    outRight = dr;
}

}  // namespace bonbon::sound
