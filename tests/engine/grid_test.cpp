/*
 * Pins down how a cell orders its stacked pieces, which values a new cell and a new board context
 * start with, and how a lookup by position treats holes and coordinates outside the board. The
 * stacking cases run from a table of arrivals and expected results. The context tests fill the
 * cell storage by hand, so they depend on its column by column layout.
 */
#include "engine/grid.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/element.h"
#include "engine/m3_context.h"

namespace bonbon {
namespace {

// Pieces with their rule objects, owned by the test.
class Pieces {
  public:
    // The type must have a behaviour kind, since the optional is dereferenced unchecked. The
    // returned pointer stays valid while this object lives: growing the vector moves the owning
    // pointers, not the pieces.
    Element* make(int type) {
        auto& e = store_.emplace_back(std::make_unique<Element>(type));
        e->setBehaviour(createBehaviour(*behaviourKindForType(type)));
        return e.get();
    }

  private:
    std::vector<std::unique_ptr<Element>> store_;
};

std::vector<int> typesOf(const Grid& g) {
    std::vector<int> out;
    for (const Element* e : g.elements) {
        out.push_back(e->type);
    }
    return out;
}

TEST(Grid, StackKeepsLayerOrder) {
    namespace T = ElementType;
    constexpr int Base = ElementTypeCore::Base;
    struct Case {
        const char* what;
        std::vector<int> arrivals;
        std::vector<int> stack;  // lowest first
    };
    // In the last case the lock arrives fourth but ends on top: MultiBlock comes later, yet its
    // lower order puts it beneath the lock and after the three equals already there.
    const std::vector<Case> cases = {
        {"a piece dropped onto ice goes above the ice", {T::Ice, Base}, {T::Ice, Base}},
        {"ice added under a piece goes below it", {Base, T::Ice}, {T::Ice, Base}},
        {"a lock goes above the piece", {Base, T::Lock}, {Base, T::Lock}},
        {"a piece under a lock goes below the lock", {T::Lock, Base}, {Base, T::Lock}},
        {"marmalade covers the piece, lock on top",
         {T::Lock, T::Marm, Base, T::Ice},
         {T::Ice, Base, T::Marm, T::Lock}},
        {"equal orders keep arrival order",
         {T::Marm, T::Block, T::Choco, T::Lock, T::MultiBlock},
         {T::Marm, T::Block, T::Choco, T::MultiBlock, T::Lock}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the grid so that the pieces outlive the cell that points to them.
        Pieces pieces;
        Grid g;
        EXPECT_EQ(g.top(), nullptr);
        for (int type : c.arrivals) {
            g.insertByOrder(pieces.make(type));
        }
        EXPECT_EQ(typesOf(g), c.stack);
        EXPECT_EQ(g.top()->type, c.stack.back());
    }
}

TEST(Grid, StartsAsANewCell) {
    Grid g;
    EXPECT_EQ(g.pathDirectionX, 0);
    EXPECT_EQ(g.pathDirectionY, -1);
    EXPECT_EQ(g.pathNext, nullptr);
    EXPECT_EQ(g.pathPrev, nullptr);
    EXPECT_EQ(g.pathNext_2, nullptr);
    EXPECT_FALSE(g.pathDirection_2);
    EXPECT_TRUE(g.elements.empty());
    EXPECT_TRUE(g.cannonOutput.empty());
    EXPECT_FALSE(g.cannon);
}

TEST(M3Context, DataAtGridOutsideTheBoardIsNone) {
    M3Context ctx;
    ctx.width = 3;
    ctx.height = 2;
    ctx.cells.resize(6);
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 2; ++row) {
            if (col == 1 && row == 0) {
                continue;  // a hole
            }
            // Cells are stored column by column, so with height 2 the cell (2, 1) sits at index 2
            // * 2 + 1 = 5, the last of the six.
            auto& g = ctx.cells[static_cast<std::size_t>(col * 2 + row)];
            g = std::make_unique<Grid>();
            g->col = col;
            g->row = row;
        }
    }
    ASSERT_NE(ctx.dataAtGrid(2, 1), nullptr);
    EXPECT_EQ(ctx.dataAtGrid(2, 1)->col, 2);
    EXPECT_EQ(ctx.dataAtGrid(2, 1)->row, 1);
    EXPECT_EQ(ctx.dataAtGrid(Vector2Int{0, 1}), ctx.dataAtGrid(0, 1));
    EXPECT_EQ(ctx.dataAtGrid(1, 0), nullptr);
    // Each coordinate needs its own range check before indexing: (3, 0) would give index 6, one
    // past the end, and (0, -1) would give -1.
    const Vector2Int outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {-1, -1}, {3, 2}, {2, 5}};
    for (Vector2Int p : outside) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_EQ(ctx.dataAtGrid(p), nullptr);
    }
    // Before any board is built nothing is a cell.
    M3Context empty;
    // The size is set but the cell storage is still empty, so a position within the size must also
    // give null.
    empty.width = 2;
    empty.height = 2;
    EXPECT_EQ(empty.dataAtGrid(0, 0), nullptr);
}

TEST(M3Context, InitialValues) {
    M3Context ctx;
    EXPECT_EQ(ctx.colorNum, 6);
    // Compared by bits because the value is one float step below 0.975f, whose pattern is
    // 0x3F79999A; writing the literal instead would fail here.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(ctx.CellWidth), 0x3F799999u);
    EXPECT_NE(ctx.CellWidth, 0.975f);
    EXPECT_EQ(ctx.SlashCD, 0.2f);
    EXPECT_EQ(ctx.SlashCDLine, 0.2f);
    EXPECT_EQ(ctx.SlashCDWrap, 0.7f);
    EXPECT_EQ(ctx.SlashCDWrap2, 0.4f);
    EXPECT_EQ(ctx.StopCD, 0.2f);
    EXPECT_EQ(ctx.MoveAcc, 31.25f);
    EXPECT_EQ(ctx.MoveMax, 0.875f);
    EXPECT_EQ(ctx.slashingCol.size(), 9u);
    EXPECT_EQ(ctx.slashingRow.size(), 12u);
    // Unseeded generators act as seeded with 5489.
    EXPECT_EQ(ctx.randCandy.genrand_int32(), 3499211612u);
    // Getting the same first value again shows that the two generators keep separate state:
    // drawing from one must not advance the other.
    EXPECT_EQ(ctx.randOther.genrand_int32(), 3499211612u);
}

}  // namespace
}  // namespace bonbon
