/*
 * Checks the text board reader from both sides: one 3 x 3 drawing that covers the cell notations
 * is compared with the resulting cells, and a set of malformed strings must each throw. The
 * drawing lists the top row first while board rows count from the bottom, so its first line is
 * read back at row 2.
 */
#include "tests/engine/board_text.h"

#include <gtest/gtest.h>

namespace bonbon {
namespace {

using test::boardFromText;

TEST(BoardText, ReadsCellsLayersAndFlags) {
    const LevelMeta m = boardFromText(R"(
        r^      Ice+g  -^
        .       b:Row  MultiBlock*3
        y+Lock  ?      Drop! )");
    EXPECT_EQ(m.width, 3);
    EXPECT_EQ(m.height, 3);
    EXPECT_EQ(m.colorNum, 6);
    EXPECT_EQ(m.grid(0, 1), nullptr);

    const GridMeta* topLeft = m.grid(0, 2);
    ASSERT_NE(topLeft, nullptr);
    EXPECT_EQ(topLeft->col, 0);
    EXPECT_EQ(topLeft->row, 2);
    EXPECT_TRUE(topLeft->isCannon);
    // The braces give colour, type and hits left, in that order.
    EXPECT_EQ(topLeft->elements, (std::vector<ElementMeta>{{1, ElementTypeCore::Base, 1}}));

    EXPECT_EQ(m.grid(1, 2)->elements,
              (std::vector<ElementMeta>{{0, ElementType::Ice, 1}, {2, ElementTypeCore::Base, 1}}));
    // The trailing ^ is stripped before the - is recognised, so the cell exists with no pieces,
    // unlike the null cell of a dot.
    EXPECT_TRUE(m.grid(2, 2)->elements.empty());
    EXPECT_TRUE(m.grid(2, 2)->isCannon);
    EXPECT_EQ(m.grid(1, 1)->elements, (std::vector<ElementMeta>{{3, ElementTypeCore::Row, 1}}));
    EXPECT_EQ(m.grid(2, 1)->elements, (std::vector<ElementMeta>{{0, ElementType::MultiBlock, 3}}));
    EXPECT_EQ(m.grid(0, 0)->elements,
              (std::vector<ElementMeta>{{4, ElementTypeCore::Base, 1}, {0, ElementType::Lock, 1}}));
    EXPECT_EQ(m.grid(1, 0)->elements, (std::vector<ElementMeta>{{0, ElementTypeCore::Base, 1}}));
    EXPECT_TRUE(m.grid(2, 0)->isExit);
    EXPECT_FALSE(m.grid(2, 0)->isCannon);
    EXPECT_EQ(m.grid(2, 0)->elements, (std::vector<ElementMeta>{{0, ElementType::Drop, 1}}));
}

TEST(BoardText, RejectsMalformedDrawings) {
    EXPECT_THROW(boardFromText(""), std::invalid_argument);
    EXPECT_THROW(boardFromText("r g\nr"), std::invalid_argument);
    EXPECT_THROW(boardFromText("x"), std::invalid_argument);
    EXPECT_THROW(boardFromText("Lico"), std::invalid_argument);
    // The empty layer after the plus is still parsed, and no type has an empty name.
    EXPECT_THROW(boardFromText("r+"), std::invalid_argument);
    EXPECT_THROW(boardFromText("MultiBlock*z"), std::invalid_argument);
}

}  // namespace
}  // namespace bonbon
