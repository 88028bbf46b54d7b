// A reference to a visual (a piece, its portal shadow, a spawner marker, a rolling coconut)
// created and owned by the presentation. The engine only stores it and hands it back.
#pragma once

namespace bonbon {

struct VisualHandle {
    void* ptr = nullptr;  // the presentation's own object; never dereferenced by the engine

    explicit operator bool() const { return ptr != nullptr; }
    friend bool operator==(const VisualHandle&, const VisualHandle&) = default;
};

}  // namespace bonbon
