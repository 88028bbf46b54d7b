/*
 * Maps board coordinates to a cell pointer, with null for no cell.
 */
#include "engine/m3_context.h"

namespace bonbon {

Grid* M3Context::dataAtGrid(int col, int row) const {
    // Unchecked, (2, 9) at height 9 would give index 27, which is cell (3, 0).
    if (col < 0 || row < 0 || col >= width || row >= height) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(col) * static_cast<std::size_t>(height) +
                       static_cast<std::size_t>(row);
    // Covers `cells` holding fewer than width * height entries.
    return index < cells.size() ? cells[index].get() : nullptr;
}

}  // namespace bonbon
