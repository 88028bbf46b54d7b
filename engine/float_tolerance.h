// The engine's float comparison: cool-downs and train offsets count as reached when they are
// within a relative tolerance of their mark.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace bonbon {

// Relative part of the tolerance.
constexpr float kRelativeTolerance = 1e-6f;
// Floor of the tolerance, in multiples of the smallest positive normal float.
constexpr float kToleranceFloorSteps = 8.0f;

// |a - b| < max(1e-6 * max(|a|, |b|), 8 * smallest positive float).
inline bool nearlyEqual(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    const float tolerance = std::max(kRelativeTolerance * scale,
                                     kToleranceFloorSteps * std::numeric_limits<float>::min());
    return std::fabs(a - b) < tolerance;
}

}  // namespace bonbon
