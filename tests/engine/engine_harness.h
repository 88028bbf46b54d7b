// The engine wired up for tests and benchmarks, without a test framework: a level drawn as
// text (board_text.h) built into a LevelContext and filled with pieces, a delegate whose
// spawners emit pieces from a scripted list of colour letters or from the level's
// `randCandy`, and a headless presenter that records what it was told. `TestBoard`
// (test_board.h) adds the test assertions.
#pragma once

#include <cstdint>

#include <deque>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform_random.h"
#include "engine/board_invariants.h"
#include "engine/element.h"
#include "engine/level_context.h"
#include "engine/m3_core.h"
#include "engine/m3_delegate.h"
#include "engine/m3_rule.h"
#include "tests/engine/board_text.h"
#include "view/headless/headless_presenter.h"

namespace bonbon::test {

// Seconds of one headless frame.
inline constexpr float kFrame = 1.0f / 60.0f;

// Owns the pieces and answers the engine's questions.
class TestDelegate : public M3Delegate {
  public:
    // A new piece of `type` and `color` in no cell, with its rule object.
    Element* newPiece(int type, int color, int slashCount = 1) {
        Element* e = nullptr;
        if (!freePieces.empty()) {
            e = freePieces.back();
            freePieces.pop_back();
        } else {
            e = &pieces.emplace_back();
        }
        if (auto old = e->reset(type, slashCount)) {
            spareBehaviours.push_back(std::move(old));
        }
        e->color = color;
        if (auto kind = behaviourKindForType(type)) {
            e->setBehaviour(takeBehaviour(*kind));
        }
        return e;
    }

    // ---- M3Delegate ----
    void M3_onRemoveElement(Element* e) override {
        removed.push_back(e);
        if (onRemove) {
            onRemove(e);
        }
    }
    Element* M3_spawnElement(Grid*) override {
        if (!script.empty()) {
            const int color = colourOfLetter(script.front());
            script.erase(script.begin());
            return newPiece(ElementTypeCore::Base, color);
        }
        if (randomRefill && ctx != nullptr) {
            return newPiece(ElementTypeCore::Base, ctx->randCandy.nextInt(ctx->colorNum) + 1);
        }
        return nullptr;
    }
    void M3_onMoveStop(Element*) override { ++moveStops; }
    void M3_destroyElement(Element* e) override {
        ++destroyed;
        if (presenter != nullptr) {
            presenter->releaseVisual(e->visual);
            presenter->releaseVisual(e->shadow);
        }
        if (auto old = e->reset()) {
            spareBehaviours.push_back(std::move(old));
        }
        freePieces.push_back(e);
    }
    int M3_randColor() override { return randColor; }
    bool M3_cannonCanSpawn(Grid*) override { return !script.empty() || randomRefill; }
    void M3_fishTarget(std::vector<Grid*>& ret) override { targetsOf(fishTargets, ret); }
    void M3_fishTargetSpec(std::vector<Grid*>& ret) override { targetsOf(fishSpecTargets, ret); }
    void M3_onSlash(Element* e) override { slashed.push_back(e); }

    std::function<void(Element*)> onRemove;   // what the level rules do on a removal
    int randColor = 1;                        // the colour a colour bomb set off strikes
    std::vector<Vector2Int> fishTargets;      // cells a fish set off flies to
    std::vector<Vector2Int> fishSpecTargets;  // cells a fish swapped with a special flies to
    std::string script;                       // colour letters the spawners emit, in order
    bool randomRefill = false;  // once the script is used up, emit pieces of random colour
    LevelContext* ctx = nullptr;
    HeadlessPresenter* presenter = nullptr;
    std::vector<Element*> removed;
    std::vector<Element*> slashed;
    int moveStops = 0;
    int destroyed = 0;
    std::deque<Element> pieces;
    std::vector<Element*> freePieces;

  private:
    void targetsOf(const std::vector<Vector2Int>& cells, std::vector<Grid*>& ret) const {
        ret.clear();
        for (Vector2Int c : cells) {
            if (Grid* g = ctx != nullptr ? ctx->dataAtGrid(c) : nullptr) {
                ret.push_back(g);
            }
        }
    }
    std::unique_ptr<ElementBehaviour> takeBehaviour(BehaviourKind kind) {
        for (auto it = spareBehaviours.begin(); it != spareBehaviours.end(); ++it) {
            if (*it && (*it)->kind() == kind) {
                auto b = std::move(*it);
                spareBehaviours.erase(it);
                return b;
            }
        }
        return createBehaviour(kind);
    }
    std::vector<std::unique_ptr<ElementBehaviour>> spareBehaviours;
};

// The headless presenter, also noting the hits and merges it is told of.
class RecordingPresenter : public HeadlessPresenter {
  public:
    using HeadlessPresenter::HeadlessPresenter;
    void slash(Element* e) override {
        slashes.push_back(e);
        slashedTypes.push_back(e->type);
        if (e->grid != nullptr) {
            slashedCells.push_back({e->grid->col, e->grid->row});
        }
    }
    void slashRow(Vector3, int color) override { rowSweeps.push_back(color); }
    void slashCol(Vector3, int color) override { colSweeps.push_back(color); }
    void slashWrap(Element*, int scale) override { wrapBlasts.push_back(scale); }
    void slashWrap2(Element*, int scale) override {
        secondBlasts.push_back(scale);
        if (onSecondBlast) {
            onSecondBlast();
        }
    }
    void changeToSpec(Element* e) override { changed.push_back(e); }
    void deluxEmitDone(Element* e) override { struck.push_back(e); }
    void combineChain(Element* center, const std::vector<Element*>& others) override {
        combined.push_back(center);
        merged.insert(merged.end(), others.begin(), others.end());
    }
    void addScore(Vector3 pos, int score, int, float delay) override {
        popups.push_back({pos, score, delay});
    }
    void stop(Element*) override { ++stops; }

    struct Popup {
        Vector3 pos;
        int score;
        float delay;
    };
    std::vector<Element*> slashes;
    std::vector<int> slashedTypes;         // types at the time of the hit (pieces are recycled)
    std::vector<Vector2Int> slashedCells;  // cells of the hit pieces
    std::vector<int> rowSweeps;            // colours of the row sweeps shown
    std::vector<int> colSweeps;            // colours of the column sweeps shown
    std::vector<int> wrapBlasts;           // radii of first wrapped blasts
    std::vector<int> secondBlasts;         // radii of second wrapped blasts
    std::function<void()> onSecondBlast;   // called at each second blast
    std::vector<Element*> changed;         // pieces turned into specials
    std::vector<Element*> struck;          // pieces struck by a colour bomb
    std::vector<Element*> combined;
    std::vector<Element*> merged;
    std::vector<Popup> popups;
    int stops = 0;
};

// Rows of blank-separated words, one line per row: the shape `picture()` returns.
inline std::string normalisePicture(std::string_view text) {
    std::string out;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string row;
        for (std::string w; words >> w;) {
            row += (row.empty() ? "" : " ") + w;
        }
        if (!row.empty()) {
            out += row + "\n";
        }
    }
    return out;
}

// A full `width` x `height` board of ordinary pieces without a run of three (neighbours
// always differ), spawners on the top row when `spawners` is set.
inline std::string calmBoardText(int width, int height, bool spawners) {
    std::string text;
    for (int row = height - 1; row >= 0; --row) {
        for (int col = 0; col < width; ++col) {
            text += kColourLetters[static_cast<std::size_t>((col + 2 * row) % 4)];
            text += spawners && row == height - 1 ? "^ " : " ";
        }
        text += "\n";
    }
    return text;
}

class EngineHarness {
  public:
    // Builds and fills the board; `seed` (when not 0) seeds `randCandy` first, which colours
    // the pieces drawn as '?'. `status` tells whether the board could be built.
    explicit EngineHarness(LevelMeta m, PresenterTiming timing = PresenterTiming::Instant,
                           std::uint32_t seed = 0)
        : meta(std::move(m)), presenter(timing, &ctx, &scheduler) {
        ctx.meta = &meta;
        if (seed != 0) {
            ctx.randCandy.setSeed(seed);
        }
        status = ctx.init();
        del.ctx = &ctx;
        del.presenter = &presenter;
        core.init(&ctx, &rule, &presenter, &del, &scheduler, &platformRandom);
        if (status.ok()) {
            fill();
        }
    }

    Grid* cell(int col, int row) const { return ctx.dataAtGrid(col, row); }
    Element* top(int col, int row) const {
        Grid* g = cell(col, row);
        return g != nullptr ? g->top() : nullptr;
    }

    // Exchanges the pieces of two cells and queues both for a match check, as the swap state
    // does after an accepted swap.
    void swap(Vector2Int a, Vector2Int b) {
        rule.switchCandy(top(a.x, a.y), top(b.x, b.y));
        core.addGridToCheck(cell(a.x, a.y));
        core.addGridToCheck(cell(b.x, b.y));
    }

    // The first pair of neighbours (rows from the bottom, right neighbour before upper) whose
    // swap makes a chain; false when there is none. Special swaps are left out.
    bool findMatchingSwap(Vector2Int& a, Vector2Int& b) {
        for (int row = 0; row < ctx.height; ++row) {
            for (int col = 0; col < ctx.width; ++col) {
                for (Vector2Int d : {Vector2Int{1, 0}, Vector2Int{0, 1}}) {
                    core.checkSwapAble(col, row, col + d.x, row + d.y, scratch_);
                    if (scratch_.size() >= 3) {
                        a = {col, row};
                        b = {col + d.x, row + d.y};
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // A special was hit and waits for its effect, holding its cell.
    bool specialHeld() const {
        for (const Grid* g : ctx.gridSequence) {
            if (g->locking) {
                return true;
            }
        }
        return false;
    }

    // One engine tick and one frame of the routines.
    void step(float delta = kFrame) {
        core.tick(delta);
        scheduler.advance(delta);
    }

    // The resting pieces in the drawing's syntax (moving pieces are not shown).
    std::string picture() const {
        std::string out;
        for (int row = ctx.height - 1; row >= 0; --row) {
            std::string line;
            for (int col = 0; col < ctx.width; ++col) {
                if (col > 0) {
                    line += ' ';
                }
                line += cellText(cell(col, row));
            }
            out += line;
            out += '\n';
        }
        return out;
    }

    LevelMeta meta;
    Status status;
    LevelContext ctx;
    Scheduler scheduler;
    StdPlatformRandom platformRandom{1};
    RecordingPresenter presenter;
    TestDelegate del;
    M3Rule rule;
    M3Core core;
    BoardInvariants invariants;

  private:
    std::vector<Element*> scratch_;

    void fill() {
        for (int col = 0; col < ctx.width; ++col) {
            for (int row = 0; row < ctx.height; ++row) {
                const GridMeta* gm = meta.grid(col, row);
                if (gm == nullptr) {
                    continue;
                }
                for (const ElementMeta& em : gm->elements) {
                    int color = em.color;
                    if (color == 0 && em.type == ElementTypeCore::Base) {
                        color = ctx.randCandy.nextInt(ctx.colorNum) + 1;
                    }
                    Element* e = del.newPiece(em.type, color, em.slashCount);
                    rule.addElement(cell(col, row), e);
                    e->visual = presenter.createElement(e);
                }
            }
        }
    }

    static std::string layerText(const Element* e) {
        std::string out;
        if (e->type == ElementTypeCore::Base) {
            return std::string(1, e->color >= 1 && e->color <= 6
                                      ? kColourLetters[static_cast<std::size_t>(e->color - 1)]
                                      : '?');
        }
        if (e->color >= 1 && e->color <= 6) {
            out += kColourLetters[static_cast<std::size_t>(e->color - 1)];
            out += ':';
        }
        out += elementTypeName(e->type);
        if (e->slashCount != 1) {
            out += '*';
            out += std::to_string(e->slashCount);
        }
        return out;
    }

    std::string cellText(const Grid* g) const {
        if (g == nullptr) {
            return ".";
        }
        std::string out;
        for (const Element* e : g->elements) {
            if (!out.empty()) {
                out += '+';
            }
            out += layerText(e);
        }
        if (out.empty()) {
            out += '-';
        }
        if (g->isCannon) {
            out += '^';
        }
        if (g->isExit) {
            out += '!';
        }
        return out;
    }
};

}  // namespace bonbon::test
