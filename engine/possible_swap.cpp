// The search for the best available swap (the hint, and the test whether any move is left).
#include <algorithm>
#include <array>

#include "engine/element.h"
#include "engine/grid.h"
#include "engine/m3_context.h"
#include "engine/m3_core.h"
#include "engine/m3_rule.h"

namespace bonbon {

namespace {

int specialCount(const std::vector<Element*>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Element* e) {
        return e->type != ElementTypeCore::Base;
    }));
}

}  // namespace

void M3Core::checkSwapAble(int col1, int row1, int col2, int row2, std::vector<Element*>& result) {
    result.clear();
    if (col2 >= ctx->width || row2 >= ctx->height) {
        return;
    }
    Element* a = rule->findMovableElement(ctx->dataAtGrid(col1, row1));
    Element* b = rule->findMovableElement(ctx->dataAtGrid(col2, row2));
    if (a == nullptr || b == nullptr) {
        return;
    }
    if (canSwitchSpec(a, b)) {
        result.push_back(a);
        result.push_back(b);
        return;
    }
    rule->checkSwapAblle(a, b, result);
}

// Every pair with the right and the upper neighbour, rows from the bottom; a move with more
// specials wins, among moves of ordinary pieces only a longer one; earlier pairs win ties.
void M3Core::findPossibleSwap(std::vector<Element*>& result) {
    searchSwaps(result, false);
}

bool M3Core::anyPossibleSwap() {
    searchSwaps(tmpAnySwap_, true);
    return !tmpAnySwap_.empty();
}

const std::vector<Element*>& M3Core::hintSwap() {
    if (ctx->possibleMove.empty()) {
        findPossibleSwap(ctx->possibleMove);
    }
    return ctx->possibleMove;
}

void M3Core::searchSwaps(std::vector<Element*>& result, bool firstOnly) {
    result.clear();
    for (int row = 0; row < ctx->height; ++row) {
        for (int col = 0; col < ctx->width; ++col) {
            for (const auto& d : {std::array<int, 2>{1, 0}, std::array<int, 2>{0, 1}}) {
                checkSwapAble(col, row, col + d[0], row + d[1], tmpForPossibleSwap);
                if (tmpForPossibleSwap.empty()) {
                    continue;
                }
                const int a = specialCount(result);
                const int b = specialCount(tmpForPossibleSwap);
                const bool better =
                    (a == 0 && b == 0) ? tmpForPossibleSwap.size() > result.size() : b > a;
                if (better) {
                    result = tmpForPossibleSwap;
                }
                if (firstOnly) {
                    return;
                }
            }
        }
    }
}

}  // namespace bonbon
