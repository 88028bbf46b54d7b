// A pair of ints: board positions and gate directions.
#pragma once

#include <compare>

namespace bonbon {

struct Vector2Int {
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(const Vector2Int&, const Vector2Int&) = default;
    friend constexpr auto operator<=>(const Vector2Int&, const Vector2Int&) = default;
    constexpr Vector2Int operator+(const Vector2Int& o) const { return {x + o.x, y + o.y}; }
};

}  // namespace bonbon
