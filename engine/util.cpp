/*
 * Forwards each draw to a separate picker for cells and for pieces, so picking pieces leaves the
 * last returned list of cells valid.
 */
#include "engine/util.h"

namespace bonbon {

const std::vector<Grid*>& Util::randFromList(const std::vector<Grid*>& cells, int count,
                                             MTRandom& rand) {
    return cellPicker_.pick(cells, count, rand);
}

const std::vector<Element*>& Util::randElement(const std::vector<Element*>& pieces, int count,
                                               MTRandom& rand) {
    return piecePicker_.pick(pieces, count, rand);
}

}  // namespace bonbon
