#include "engine/m3_shuffle.h"

#include "base/log.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "engine/m3_context.h"
#include "engine/m3_core.h"
#include "engine/m3_rule.h"
#include "engine/piece_colors.h"

namespace bonbon {

namespace {

// Recolourings or board-wide refreshes tried before a move is forced.
constexpr int kShuffleAttempts = 10;
// A cell's match is retested at most this many times the colour count.
constexpr int kRecolourPerColour = 3;
// Extra draws allowed for the odd colour of the forced pattern to differ from the line's.
constexpr int kOddColourRedraws = 10;

bool shufflable(const Element* e) {
    return e != nullptr && e->behaviour != nullptr && e->behaviour->canShuffle() &&
           e->behaviour->canMatch();
}

}  // namespace

void M3Shuffle::init(M3Core* m3_, PieceColors* creator_) {
    m3 = m3_;
    creator = creator_;
    ctx = m3->ctx;
    rule = m3->rule;
    slashTest.clear();
    line3.clear();
    shuffled_.clear();
    leftoverTest_.clear();
    matchLeft_ = false;
}

void M3Shuffle::refreshCandyColor(Element* e) {
    const int c = creator->randColor();
    log::info("change candy color {0}=>{1}", e->color, c);
    e->color = c;
    if (e->type == ElementType::Chameleon) {
        creator->randColor2(e);
    }
}

void M3Shuffle::removeMatchesAt(const Grid* cell, Element* piece, bool respectPreset) {
    const int tries = kRecolourPerColour * ctx->colorNum;
    for (int i = 0; i < tries; ++i) {
        rule->checkMatch(cell, slashTest);
        if (slashTest.empty()) {
            return;
        }
        Element* leader = slashTest.front();
        if (respectPreset && leader->presetColor != 0) {
            // Runs of preset colours are queued for the first tick by the level start.
            return;
        }
        refreshCandyColor(piece != nullptr ? piece : leader);
    }
    // Out of tries: look once more (drawing nothing) whether the last colour broke the run.
    rule->checkMatch(cell, leftoverTest_);
    if (!leftoverTest_.empty()) {
        matchLeft_ = true;
    }
}

// Rows from the top, left to right: the board's scan order.
void M3Shuffle::removeMatchesInit() {
    matchLeft_ = false;
    for (Grid* g : ctx->gridSequence) {
        removeMatchesAt(g, nullptr, true);
    }
}

void M3Shuffle::removeMatchesInit(const std::vector<Element*>& pieces) {
    matchLeft_ = false;
    for (Element* e : pieces) {
        removeMatchesAt(e->grid, e, false);
    }
}

void M3Shuffle::ensureSwapableWhenInit() {
    // 1. Up to ten rounds of search, refresh of every free colour and match removal.
    bool found = false;
    for (int round = 0; round < kShuffleAttempts; ++round) {
        m3->findPossibleSwap(ctx->possibleMove);
        found = !ctx->possibleMove.empty();
        if (found) {
            break;
        }
        log::info("refresh all");
        for (Grid* g : ctx->gridSequence) {
            Element* e = rule->findElementCanMatch(g);
            if (e != nullptr && e->presetColor == 0) {
                refreshCandyColor(e);
            }
        }
        removeMatchesInit();
    }
    // 2. Search again after the last refresh; force a move if there is still none. 3. Log it.
    if (!found) {
        m3->findPossibleSwap(ctx->possibleMove);
    }
    finishShuffle();
}

const std::vector<Element*>& M3Shuffle::shuffle() {
    // 1. The shufflable top pieces, in scan order.
    shuffled_.clear();
    for (Grid* g : ctx->gridSequence) {
        Element* e = g->top();
        if (shufflable(e)) {
            shuffled_.push_back(e);
        }
    }
    // 2. Up to ten recolourings, each with its match removal, until a move exists.
    for (int attempt = 0; attempt < kShuffleAttempts; ++attempt) {
        for (Element* e : shuffled_) {
            refreshCandyColor(e);
        }
        removeMatchesInit(shuffled_);
        m3->findPossibleSwap(ctx->possibleMove);
        if (!ctx->possibleMove.empty()) {
            break;
        }
    }
    // 3-4. Force a move if there is still none; log the move.
    finishShuffle();
    return shuffled_;
}

void M3Shuffle::finishShuffle() {
    if (ctx->possibleMove.empty()) {
        manualSwapable();
        addGridsToCheck();
    } else if (!slashTest.empty() || matchLeft_) {
        // A match the removal could not break is cleared by the engine when play starts.
        addGridsToCheck();
    }
    printMovable();
}

void M3Shuffle::manualSwapable() {
    checkGrids();
    m3->findPossibleSwap(ctx->possibleMove);
}

bool M3Shuffle::checkGrids() {
    for (int row = 0; row < ctx->height; ++row) {
        for (int col = 0; col < ctx->width; ++col) {
            if (checkGrid(col, row)) {
                return true;
            }
        }
    }
    return false;
}

// Beside each piece of the line (above, then below), then past its far end.
bool M3Shuffle::checkGrid(int x, int y) {
    if (row3(x, y)) {
        for (int i = 0; i < 3; ++i) {
            if (refreshWith(x + i, y, x + i, y + 1) || refreshWith(x + i, y, x + i, y - 1)) {
                return true;
            }
        }
        if (refreshWith(x + 2, y, x + 3, y)) {
            return true;
        }
    }
    if (col3(x, y)) {
        for (int i = 0; i < 3; ++i) {
            if (refreshWith(x, y + i, x + 1, y + i) || refreshWith(x, y + i, x - 1, y + i)) {
                return true;
            }
        }
        if (refreshWith(x, y + 2, x, y + 3)) {
            return true;
        }
    }
    return false;
}

bool M3Shuffle::row3(int x, int y) {
    line3.clear();
    for (int i = 0; i < 3; ++i) {
        Element* e = findShuffle(x + i, y);
        if (e == nullptr) {
            line3.clear();
            return false;
        }
        line3.push_back(e);
    }
    return true;
}

bool M3Shuffle::col3(int x, int y) {
    line3.clear();
    for (int i = 0; i < 3; ++i) {
        Element* e = findShuffle(x, y + i);
        if (e == nullptr) {
            line3.clear();
            return false;
        }
        line3.push_back(e);
    }
    return true;
}

bool M3Shuffle::refreshWith(int x1, int y1, int x2, int y2) {
    Element* s = findShuffle(x2, y2);
    if (s == nullptr) {
        return false;
    }
    const int c = creator->randColor();
    int c2 = creator->randColor();
    for (int i = 0; i < kOddColourRedraws && c2 == c; ++i) {
        c2 = creator->randColor();
    }
    s->color = c;
    for (Element* e : line3) {
        const bool odd = e->grid->col == x1 && e->grid->row == y1;
        e->color = odd ? c2 : c;
    }
    return true;
}

Element* M3Shuffle::findShuffle(int x, int y) const {
    const Grid* g = ctx->dataAtGrid(x, y);
    if (g == nullptr) {
        return nullptr;
    }
    Element* e = g->top();
    if (!shufflable(e) || e->presetColor != 0) {
        return nullptr;
    }
    return e;
}

void M3Shuffle::addGridsToCheck() {
    for (Grid* g : ctx->gridSequence) {
        m3->addGridToCheck(g);
    }
}

void M3Shuffle::printMovable() const {
    for (const Element* e : ctx->possibleMove) {
        log::info("movable grid ({0}, {1})", e->grid->col, e->grid->row);
    }
}

}  // namespace bonbon
