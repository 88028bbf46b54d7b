#include "engine/grid.h"

#include <cstddef>
#include <iterator>

#include "engine/element.h"

namespace bonbon {

namespace {

// A piece without a rule object (never made by the factory) sits with the ordinary pieces.
int orderOf(const Element& e) {
    return e.order();
}

}  // namespace

std::size_t Grid::insertByOrder(Element* e) {
    const int order = orderOf(*e);
    auto at = elements.begin();
    while (at != elements.end() && orderOf(**at) <= order) {
        ++at;
    }
    const auto index = static_cast<std::size_t>(std::distance(elements.begin(), at));
    elements.insert(at, e);
    restack();
    return index;
}

void Grid::eraseAt(std::size_t index) {
    elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(index));
    restack();
}

void Grid::restack() {
    stackOpen_ = elements.empty() || orderOf(*elements.back()) < 0;
}

}  // namespace bonbon
