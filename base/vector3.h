// Three floats: points in board and scene units.
#pragma once

namespace bonbon {

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
};

}  // namespace bonbon
