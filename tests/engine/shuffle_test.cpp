// Start-up match removal, the level-start guarantee, the recolouring shuffle and the forced
// pattern, on drawn boards. Colours come from the level's seeded generators through the
// palette draws, except where a scripted colour source pins what the recolourings give.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/log.h"
#include "engine/m3_shuffle.h"
#include "engine/piece_colors.h"
#include "tests/engine/test_board.h"

namespace bonbon {
namespace {

using test::TestBoard;

LevelMeta withColours(LevelMeta meta, int colorNum) {
    meta.colorNum = colorNum;
    return meta;
}

// A drawn board at level start: both generators seeded with `seed` (when not 0), the palette
// filled, the shuffle wired to the palette draws (or to `source` when given).
class ShuffleBoard : public TestBoard {
  public:
    explicit ShuffleBoard(std::string_view text, std::uint32_t seed = 0, int colorNum = 6,
                          PieceColors* source = nullptr)
        : TestBoard(withColours(test::boardFromText(text), colorNum), PresenterTiming::Instant,
                    seed) {
        if (seed != 0) {
            ctx.randOther.setSeed(seed);
        }
        for (int c = 1; c <= ctx.colorNum; ++c) {
            ctx.colorForRandom.push_back(c);
        }
        palette.ctx = &ctx;
        shuffle.init(&core, source != nullptr ? source : &palette);
    }

    // The pieces at `cells` keep their colour as the level file's own.
    void preset(std::initializer_list<Vector2Int> cells) {
        for (Vector2Int p : cells) {
            Element* e = top(p.x, p.y);
            e->presetColor = e->color;
        }
    }
    void presetAll() {
        for (Grid* g : ctx.gridSequence) {
            for (Element* e : g->elements) {
                e->presetColor = e->color;
            }
        }
    }

    // Cells whose matching piece is in a run of three, as "(c, r)" in scan order.
    std::vector<std::string> matchingCells() {
        std::vector<std::string> out;
        std::vector<Element*> chain;
        for (Grid* g : ctx.gridSequence) {
            rule.checkMatch(g, chain);
            if (!chain.empty()) {
                out.push_back(at(g));
            }
        }
        return out;
    }

    // The cells of `possibleMove`, in its order.
    std::vector<std::string> moveCells() const {
        std::vector<std::string> out;
        for (const Element* e : ctx.possibleMove) {
            out.push_back(at(e->grid));
        }
        return out;
    }

    bool allCellsQueued() const { return ctx.gridsToCheck == ctx.gridSequence; }

    static std::string at(const Grid* g) { return fmt::format("({}, {})", g->col, g->row); }

    PaletteColors palette;
    M3Shuffle shuffle;
};

// Colours handed out in a fixed cycle; second colours are left alone.
class CyclingColors : public PieceColors {
  public:
    explicit CyclingColors(std::vector<int> cycle_) : cycle(std::move(cycle_)) {}
    int randColor() override { return cycle[draws++ % cycle.size()]; }
    void randColor2(Element*) override {}

    std::vector<int> cycle;
    std::size_t draws = 0;
};

int countLines(const log::Capture& log, std::string_view prefix) {
    return static_cast<int>(
        std::count_if(log.lines().begin(), log.lines().end(),
                      [&](const log::Capture::Line& l) { return l.text.rfind(prefix, 0) == 0; }));
}

// A full board of random ordinary pieces.
std::string randomBoardText(int width, int height) {
    std::string text;
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            text += "? ";
        }
        text += "\n";
    }
    return text;
}

TEST(PaletteColors, DrawThePaletteEntryAndASecondColourThatDiffers) {
    LevelContext ctx;
    ctx.colorNum = 4;
    ctx.colorForRandom = {3, 1, 4, 2};
    ctx.randCandy.setSeed(11);
    ctx.randOther.setSeed(12);
    MTRandom candy(11);
    MTRandom other(12);
    PaletteColors colors(&ctx);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(colors.randColor(), ctx.colorForRandom[candy.nextUint(4)]);
        Element e;
        e.color = 1 + i % 4;
        colors.randColor2(&e);
        const auto k = other.nextUint(4);
        const int drawn = ctx.colorForRandom[k];
        EXPECT_EQ(e.color2, drawn == e.color ? ctx.colorForRandom[(k + 1) % 4] : drawn);
        EXPECT_NE(e.color2, e.color);
    }
}

TEST(PaletteColors, AShortPaletteIsLoggedAndDrawsStayInStep) {
    LevelContext ctx;
    ctx.colorNum = 6;
    ctx.randCandy.setSeed(3);
    MTRandom candy(3);
    PaletteColors colors(&ctx);
    log::Capture log;
    const int expected = static_cast<int>(candy.nextUint(6)) + 1;
    EXPECT_EQ(colors.randColor(), expected);
    EXPECT_TRUE(
        log.hasError("colour palette has 0 entries, no entry " + std::to_string(expected - 1)));
}

TEST(StartRemoval, RecoloursTheFirstPieceOfAMatchWithDrawsFromRandCandy) {
    // Three reds in a row: the first cell's piece is recoloured until it differs; the cells
    // after it then have no match and draw nothing.
    constexpr std::uint32_t kSeed = 20;
    ShuffleBoard b("r r r", kSeed);
    MTRandom ref(kSeed);
    log::Capture log;
    b.shuffle.removeMatchesInit();

    std::vector<std::string> expectedLines;
    int color = 1;
    do {
        const int next = static_cast<int>(ref.nextUint(6)) + 1;
        expectedLines.push_back("change candy color " + std::to_string(color) + "=>" +
                                std::to_string(next));
        color = next;
    } while (color == 1);
    EXPECT_EQ(b.top(0, 0)->color, color);
    ASSERT_EQ(static_cast<int>(log.lines().size()), static_cast<int>(expectedLines.size()));
    for (std::size_t i = 0; i < expectedLines.size(); ++i) {
        EXPECT_EQ(log.lines()[i].text, expectedLines[i]);
    }
    EXPECT_EQ(b.ctx.randCandy.genrand_int32(), ref.genrand_int32());
    EXPECT_TRUE(b.shuffle.slashTest.empty());
}

TEST(StartRemoval, TriesEachCellAtMostThreeTimesTheColourCount) {
    // With one colour nothing can break the run: every cell is retried 3 times, the board
    // keeps its match, and the level start queues every cell so that play clears it.
    ShuffleBoard b("r r r", 5, 1);
    MTRandom ref(5);
    log::Capture log;
    b.shuffle.removeMatchesInit();
    EXPECT_EQ(countLines(log, "change candy color 1=>1"), 9);
    for (int i = 0; i < 9; ++i) {
        ref.genrand_int32();
    }
    EXPECT_EQ(b.ctx.randCandy.genrand_int32(), ref.genrand_int32());
    EXPECT_EQ(b.matchingCells().size(), 3u);

    b.shuffle.ensureSwapableWhenInit();
    EXPECT_FALSE(b.ctx.possibleMove.empty());
    EXPECT_TRUE(b.allCellsQueued());
}

TEST(StartRemoval, NeverChangesPresetColours) {
    // A preset red run at the top stays as it is; the random pieces around it lose their
    // matches. (The level start queues the cells of preset pieces for the first tick.)
    std::string text = "r r r ? ? ? ? ? ?\n" + randomBoardText(9, 11);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        ShuffleBoard b(text, seed);
        b.preset({{0, 11}, {1, 11}, {2, 11}});
        // Pieces that happen to continue the preset run may be recoloured, not the run.
        log::Capture quiet;
        b.shuffle.removeMatchesInit();
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(b.top(col, 11)->color, 1);
        }
        for (const std::string& cell : b.matchingCells()) {
            EXPECT_TRUE(cell == "(0, 11)" || cell == "(1, 11)" || cell == "(2, 11)") << cell;
        }
        b.shuffle.ensureSwapableWhenInit();
        EXPECT_FALSE(b.ctx.possibleMove.empty());
        for (int col = 0; col < 3; ++col) {
            EXPECT_EQ(b.top(col, 11)->color, 1);
        }
    }
}

TEST(StartRemoval, QueuesEveryCellWhenTheRemovalLeftAMatch) {
    // The last test of the removal decides for a preset run; a run that no recolouring could
    // break is found wherever it is.
    struct Case {
        const char* name;
        const char* board;
        int colorNum;
        bool presetRow;  // the red row is preset
        bool queued;
    };
    const Case cases[] = {
        {"a preset run before the last cell", R"(
            r r r
            g b y
            b y g
            g g b )",
         6, true, false},
        {"a preset run at the last cell", R"(
            b y g
            g b g
            g g b
            r r r )",
         6, true, true},
        {"a run one colour cannot break, above cells that never match", R"(
            r     r     r
            Block Block Block )",
         1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShuffleBoard b(c.board, 6, c.colorNum);
        if (c.presetRow) {
            for (Grid* g : b.ctx.gridSequence) {
                if (Element* e = g->top(); e->color == 1) {
                    e->presetColor = 1;
                }
            }
        }
        log::Capture quiet;
        b.shuffle.removeMatchesInit();
        b.shuffle.ensureSwapableWhenInit();
        EXPECT_EQ(countLines(quiet, "refresh all"), 0);
        EXPECT_FALSE(b.ctx.possibleMove.empty());
        EXPECT_EQ(b.matchingCells().size(), 3u);
        EXPECT_EQ(b.allCellsQueued(), c.queued);
        EXPECT_EQ(b.ctx.gridsToCheck.empty(), !c.queued);
    }
}

TEST(StartRemoval, ListedPiecesAreRecolouredEvenWithAPresetColour) {
    ShuffleBoard b("r r r", 9);
    b.presetAll();
    log::Capture log;
    b.shuffle.removeMatchesInit();
    EXPECT_EQ(countLines(log, "change candy color"), 0);
    EXPECT_EQ(b.matchingCells().size(), 3u);

    b.shuffle.removeMatchesInit({b.top(1, 0)});
    EXPECT_GE(countLines(log, "change candy color 1=>"), 1);
    EXPECT_NE(b.top(1, 0)->color, 1);
    EXPECT_TRUE(b.matchingCells().empty());
}

TEST(LevelStart, LeavesNoMatchAndAMove) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        ShuffleBoard b(randomBoardText(9, 12), seed);
        log::Capture quiet;
        b.shuffle.removeMatchesInit();
        EXPECT_TRUE(b.matchingCells().empty());
        b.shuffle.ensureSwapableWhenInit();
        EXPECT_FALSE(b.ctx.possibleMove.empty());
        // Nothing was left over, so nothing waits for a match check.
        EXPECT_TRUE(b.ctx.gridsToCheck.empty());
        EXPECT_TRUE(b.matchingCells().empty());
    }
}

TEST(LevelStart, RefreshesTheFreeColoursUntilAMoveExists) {
    // No move on this board: the level start refreshes every colour but the preset blue
    // pieces, row by row from the top, until one exists.
    const char* noMove = R"(
        r g r g
        b y b y
        r g r g
        b y b y )";
    ShuffleBoard b(noMove, 4);
    b.preset({{0, 0}, {2, 0}});
    ASSERT_TRUE(b.matchingCells().empty());
    b.core.findPossibleSwap(b.ctx.possibleMove);
    ASSERT_TRUE(b.ctx.possibleMove.empty());
    log::Capture log;
    b.shuffle.ensureSwapableWhenInit();
    const int rounds = countLines(log, "refresh all");
    EXPECT_GE(rounds, 1);
    EXPECT_LE(rounds, 10);
    EXPECT_GE(countLines(log, "change candy color"), 14 * rounds);
    EXPECT_FALSE(b.ctx.possibleMove.empty());
    EXPECT_EQ(b.top(0, 0)->color, 3);
    EXPECT_EQ(b.top(2, 0)->color, 3);
    EXPECT_EQ(countLines(log, "movable grid"), static_cast<int>(b.ctx.possibleMove.size()));
}

TEST(LevelStart, ASeededLevelStartsTheSameWayEveryTime) {
    auto start = [](std::uint32_t seed) {
        auto b = std::make_unique<ShuffleBoard>(randomBoardText(9, 12), seed);
        log::Capture quiet;
        b->shuffle.removeMatchesInit();
        b->shuffle.ensureSwapableWhenInit();
        return b;
    };
    for (std::uint32_t seed : {1u, 77u, 123456u}) {
        auto first = start(seed);
        auto second = start(seed);
        EXPECT_EQ(first->picture(), second->picture());
        EXPECT_EQ(first->moveCells(), second->moveCells());
        EXPECT_EQ(first->ctx.randCandy.genrand_int32(), second->ctx.randCandy.genrand_int32());
        EXPECT_EQ(first->ctx.randOther.genrand_int32(), second->ctx.randOther.genrand_int32());
    }
}

TEST(LevelStart, PinnedSeededStart) {
    // Seed 7 on a 5 x 4 board of random pieces whose chameleon starts in a match: the draws
    // of the fill, the removal (randCandy, and randOther for the chameleon's second colour),
    // one refresh of the whole board (the first board has no move) and the move found.
    ShuffleBoard b(R"(
        ?           ? ? ? ?
        y:Chameleon y y ? ?
        ?           ? ? ? ?
        ?           ? ? ? ? )",
                   7);
    b.top(0, 2)->color2 = 2;
    log::Capture log;
    b.shuffle.removeMatchesInit();
    b.shuffle.ensureSwapableWhenInit();
    EXPECT_EQ(countLines(log, "refresh all"), 1);
    EXPECT_EQ(countLines(log, "change candy color"), 21);
    EXPECT_EQ(b.picture(), test::normalisePicture(R"(
        y           o o b y
        y:Chameleon o b p p
        r           r g b r
        g           g o o p )"));
    EXPECT_EQ(b.top(0, 2)->color2, 5);
    EXPECT_EQ(b.moveCells(), (std::vector<std::string>{"(2, 1)", "(1, 0)", "(0, 0)"}));
    EXPECT_TRUE(b.ctx.gridsToCheck.empty());
}

TEST(Shuffle, RecoloursOnlyTheShufflableTopPiecesInPlace) {
    const char* text = R"(
        r       g:Gift  b:Lucky  y:Pepper
        r:Row   Delux   g:Chameleon  b+Lock
        Ice+y   Block   o:TimeFill   p:Key )";
    ShuffleBoard b(text, 31);
    b.presetAll();
    std::vector<std::vector<Element*>> stacks;
    for (Grid* g : b.ctx.gridSequence) {
        stacks.push_back(g->elements);
    }
    std::vector<int> colors;
    std::vector<int> colors2;
    for (Grid* g : b.ctx.gridSequence) {
        for (Element* e : g->elements) {
            colors.push_back(e->color);
            colors2.push_back(e->color2);
        }
    }
    log::Capture quiet;
    const std::vector<Element*> list = b.shuffle.shuffle();

    // Ordinary pieces, gifts, lucky pieces and pepper bombs on top of their cells, preset
    // colours included, in scan order.
    EXPECT_EQ(list, (std::vector<Element*>{b.top(0, 2), b.top(1, 2), b.top(2, 2), b.top(3, 2),
                                           b.top(0, 0)}));
    std::size_t i = 0;
    std::size_t k = 0;
    for (Grid* g : b.ctx.gridSequence) {
        EXPECT_EQ(g->elements, stacks[i++]);  // nothing moved
        for (Element* e : g->elements) {
            const bool listed = std::find(list.begin(), list.end(), e) != list.end();
            if (!listed) {
                EXPECT_EQ(e->color, colors[k]) << ShuffleBoard::at(g);
            }
            EXPECT_EQ(e->color2, colors2[k]) << ShuffleBoard::at(g);
            ++k;
        }
    }
    EXPECT_GE(countLines(quiet, "change candy color"), 5);
}

TEST(Shuffle, FindsAMoveAndLeavesNoMatchOnAFullBoard) {
    // Every colour cycles with period 4 along rows and columns: no move anywhere.
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        ShuffleBoard b(test::calmBoardText(9, 12, false), seed);
        b.core.findPossibleSwap(b.ctx.possibleMove);
        ASSERT_TRUE(b.ctx.possibleMove.empty());
        log::Capture quiet;
        const auto& list = b.shuffle.shuffle();
        EXPECT_EQ(list.size(), 108u);
        EXPECT_FALSE(b.ctx.possibleMove.empty());
        if (b.ctx.gridsToCheck.empty()) {
            EXPECT_TRUE(b.matchingCells().empty());
        }
    }
}

TEST(Shuffle, ForcesTheMoveWhenTenRecolouringsFail) {
    // Stones leave one line of three and the cell above its first piece. The recolourings
    // give 1, 2, 3, 4 in scan order every time, which never makes a move.
    const char* text = R"(
        r Block Block Block
        g b     y     Block )";
    CyclingColors cycle({1, 2, 3, 4});
    ShuffleBoard b(text, 0, 6, &cycle);
    log::Capture log;
    b.shuffle.shuffle();
    // 10 attempts of 4 pieces, then the line's colour and the odd colour.
    EXPECT_EQ(cycle.draws, 42u);
    EXPECT_EQ(b.picture(), test::normalisePicture(R"(
        r Block Block Block
        g r     r     Block )"));
    EXPECT_EQ(b.moveCells(), (std::vector<std::string>{"(0, 1)", "(1, 0)", "(2, 0)"}));
    EXPECT_TRUE(log.has("movable grid (0, 1)"));
    EXPECT_TRUE(log.has("movable grid (2, 0)"));
    EXPECT_TRUE(b.allCellsQueued());
}

TEST(Shuffle, TheOddColourIsRedrawnAtMostTenTimes) {
    // The colour source keeps answering red: the line still succeeds, all red.
    const char* text = R"(
        g Block Block
        g b     y )";
    CyclingColors red({1});
    ShuffleBoard b(text, 0, 6, &red);
    ASSERT_TRUE(b.shuffle.row3(0, 0));
    EXPECT_TRUE(b.shuffle.refreshWith(0, 0, 0, 1));
    EXPECT_EQ(red.draws, 12u);
    EXPECT_EQ(b.picture(), test::normalisePicture(R"(
        r Block Block
        r r     r )"));
}

TEST(Shuffle, ForcedPatternDrawsTheLineColourThenTheOddColour) {
    ShuffleBoard b(R"(
        ? ? ?
        ? ? ? )",
                   41);
    MTRandom ref = b.ctx.randCandy;
    ASSERT_TRUE(b.shuffle.row3(0, 0));
    ASSERT_TRUE(b.shuffle.refreshWith(0, 0, 0, 1));
    const int c = static_cast<int>(ref.nextUint(6)) + 1;
    int c2 = static_cast<int>(ref.nextUint(6)) + 1;
    for (int i = 0; i < 10 && c2 == c; ++i) {
        c2 = static_cast<int>(ref.nextUint(6)) + 1;
    }
    EXPECT_EQ(b.top(0, 1)->color, c);
    EXPECT_EQ(b.top(0, 0)->color, c2);
    EXPECT_EQ(b.top(1, 0)->color, c);
    EXPECT_EQ(b.top(2, 0)->color, c);
    EXPECT_EQ(b.ctx.randCandy.genrand_int32(), ref.genrand_int32());
}

TEST(Shuffle, ForcedPatternTriesItsCellsInOrder) {
    // Which cell gives the missing piece (`s`) and which piece of the line gets the odd
    // colour; the first success of the scan from the bottom row wins.
    struct Case {
        const char* name;
        const char* board;
        Vector2Int s;
        Vector2Int odd;
    };
    const Case cases[] = {
        {"at (0, 0) the cell above the first piece comes first",
         R"(
            ? ? ?
            ? ? ? )",
         {0, 1},
         {0, 0}},
        {"below a piece before above the next",
         R"(
            Block Block Block
            ?     ?     ?
            ?     Block Block )",
         {0, 0},
         {0, 1}},
        {"above the third piece",
         R"(
            Block Block ?
            ?     ?     ? )",
         {2, 1},
         {2, 0}},
        {"past the end of the row",
         R"(
            Block Block Block Block
            ?     ?     ?     ? )",
         {3, 0},
         {2, 0}},
        {"beside a column",
         R"(
            ? ?
            ? Block
            ? Block )",
         {1, 2},
         {0, 2}},
        {"past the top of a column",
         R"(
            ?
            ?
            ?
            ? )",
         {0, 3},
         {0, 2}},
        {"a preset piece is not used",
         R"(
            r:Gift b     ?
            ?      ?     ? )",
         {1, 1},
         {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShuffleBoard b(c.board, 3);
        if (Element* e = b.top(0, 1); e != nullptr && e->type == ElementType::Gift) {
            e->presetColor = e->color;
        }
        log::Capture quiet;
        b.shuffle.manualSwapable();
        Element* s = b.top(c.s.x, c.s.y);
        Element* odd = b.top(c.odd.x, c.odd.y);
        ASSERT_EQ(b.shuffle.line3.size(), 3u);
        for (const Element* e : b.shuffle.line3) {
            EXPECT_EQ(e->color, e == odd ? odd->color : s->color);
        }
        EXPECT_NE(odd->color, s->color);
        std::vector<Element*> chain;
        b.core.checkSwapAble(std::min(c.s.x, c.odd.x), std::min(c.s.y, c.odd.y),
                             std::max(c.s.x, c.odd.x), std::max(c.s.y, c.odd.y), chain);
        EXPECT_GE(chain.size(), 3u);
        EXPECT_FALSE(b.ctx.possibleMove.empty());
    }
}

TEST(Shuffle, ReportsNoMoveWhenNothingCanBeForced) {
    struct Case {
        const char* name;
        const char* board;
    };
    const Case cases[] = {
        {"no shufflable neighbours in line", R"(
            r     Block g
            Block b     Block
            y     Block r )"},
        {"a line of three with no cell beside it", R"(
            Block Block Block
            r     g     b
            Block Block Block )"},
        {"a line of three whose neighbours cannot be recoloured", R"(
            Choco r+Marm Block
            r     g      b
            Block Choco  Block )"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShuffleBoard b(c.board, 8);
        log::Capture log;
        const auto& list = b.shuffle.shuffle();
        EXPECT_FALSE(list.empty());
        EXPECT_TRUE(b.ctx.possibleMove.empty());
        EXPECT_TRUE(b.allCellsQueued());
        EXPECT_EQ(countLines(log, "movable grid"), 0);
    }
}

TEST(LevelStart, ReportsNoMoveWhenEveryColourIsPreset) {
    // Nothing may be recoloured: ten refreshes change nothing and nothing can be forced.
    const char* text = R"(
        r g b
        g b r )";
    ShuffleBoard b(text, 2);
    b.presetAll();
    log::Capture log;
    b.shuffle.removeMatchesInit();
    b.shuffle.ensureSwapableWhenInit();
    EXPECT_EQ(countLines(log, "refresh all"), 10);
    EXPECT_EQ(countLines(log, "change candy color"), 0);
    EXPECT_TRUE(b.ctx.possibleMove.empty());
    EXPECT_EQ(b.picture(), test::normalisePicture(text));
}

TEST(Shuffle, AChameleonRecolouredGetsANewSecondColour) {
    ShuffleBoard b("g:Chameleon", 13);
    Element* e = b.top(0, 0);
    e->color2 = 1;
    MTRandom candy(13);
    MTRandom other(13);
    log::Capture log;
    b.shuffle.refreshCandyColor(e);
    const int c = static_cast<int>(candy.nextUint(6)) + 1;
    const auto k = other.nextUint(6);
    const int c2 =
        static_cast<int>(k) + 1 == c ? static_cast<int>((k + 1) % 6) + 1 : static_cast<int>(k) + 1;
    EXPECT_EQ(e->color, c);
    EXPECT_EQ(e->color2, c2);
    EXPECT_TRUE(log.has("change candy color 2=>" + std::to_string(c)));
}

}  // namespace
}  // namespace bonbon
