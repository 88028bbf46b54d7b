// The five hand-made levels read back through the manual reader, are playable, and each
// holds what it is there to teach.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/element_type.h"
#include "leveldata/manual_reader.h"
#include "leveldata/playability.h"

namespace bonbon {
namespace {

LevelMeta readManual(const std::string& name) {
    std::ifstream in(std::string(BONBON_SOURCE_DATA_DIR) + "/levels/manual/" + name + ".json");
    const auto js = nlohmann::json::parse(in, nullptr, false);
    EXPECT_FALSE(js.is_discarded()) << name;
    LevelMeta meta;
    LevelMetaBuilderManual reader;
    const auto s = reader.build(meta, js);
    EXPECT_TRUE(s.ok()) << name << ": " << s.error();
    return meta;
}

int countType(const LevelMeta& m, int type) {
    int n = 0;
    for (const auto& g : m.grids) {
        for (const auto& e : g ? g->elements : std::vector<ElementMeta>{}) {
            n += e.type == type ? 1 : 0;
        }
    }
    return n;
}

int holes(const LevelMeta& m) {
    return static_cast<int>(std::count(m.grids.begin(), m.grids.end(), std::nullopt));
}

TEST(ManualLevels, AllArePlayableAndHoldNoPepper) {
    for (const char* name : {"g_1", "g_2", "g_3", "g_4", "g_5"}) {
        const LevelMeta m = readManual(name);
        EXPECT_TRUE(findPlayabilityProblems(m).empty()) << name;
        EXPECT_EQ(countType(m, ElementType::Pepper), 0) << name;
        for (const auto& pool : m.pools) {
            for (const auto& e : pool) {
                EXPECT_NE(e.type, ElementType::Pepper) << name;
            }
        }
        EXPECT_EQ(m.randomSeeds.size(), 1u) << name << " starts the same way every time";
    }
}

// g_2: the preset colour-1 piece above the gap in row 3 completes a run of four.
TEST(ManualLevels, SecondLevelSetsUpALinePiece) {
    const LevelMeta m = readManual("g_2");
    auto colour = [&](int c, int r) { return m.grid(c, r)->elements.at(0).color; };
    EXPECT_EQ(colour(1, 3), 1);
    EXPECT_EQ(colour(2, 3), 1);
    EXPECT_NE(colour(3, 3), 1);
    EXPECT_EQ(colour(4, 3), 1);
    EXPECT_EQ(colour(3, 4), 1);
}

// g_3: two neighbouring spawners deal a colour bomb each, and the top row's preset run
// clears both columns at once.
TEST(ManualLevels, ThirdLevelDealsAColourBombPair) {
    const LevelMeta m = readManual("g_3");
    const int top = m.height - 1;
    ASSERT_TRUE(m.grid(3, top)->isCannon && m.grid(4, top)->isCannon);
    ASSERT_FALSE(m.pools.empty());
    EXPECT_EQ(m.pools[static_cast<std::size_t>(3 * m.height + top)].at(0).type,
              ElementTypeCore::Delux);
    EXPECT_EQ(m.pools[static_cast<std::size_t>(4 * m.height + top)].at(0).type,
              ElementTypeCore::Delux);
    const int run = m.grid(3, top)->elements[0].color;
    EXPECT_EQ(m.grid(4, top)->elements[0].color, run);
    EXPECT_EQ(m.grid(5, top - 1)->elements[0].color, run);
    EXPECT_NE(m.grid(5, top)->elements[0].color, run);
}

// g_4: every cell under a hole has a cell diagonally above it to slide in from.
TEST(ManualLevels, FourthLevelIsFedDiagonallyUnderItsHoles) {
    const LevelMeta m = readManual("g_4");
    EXPECT_GT(holes(m), 0);
    int underHoles = 0;
    for (int c = 0; c < m.width; ++c) {
        for (int r = 0; r + 1 < m.height; ++r) {
            const GridMeta* g = m.grid(c, r);
            if (g == nullptr || g->isCannon || m.grid(c, r + 1) != nullptr) {
                continue;
            }
            ++underHoles;
            EXPECT_TRUE(m.grid(c - 1, r + 1) != nullptr || m.grid(c + 1, r + 1) != nullptr)
                << c << "," << r;
        }
    }
    EXPECT_GE(underHoles, 4);
}

TEST(ManualLevels, FifthLevelOrdersWithPresetSpecials) {
    const LevelMeta m = readManual("g_5");
    EXPECT_EQ(m.gameMode, GameMode::Order);
    ASSERT_TRUE(m.orderItem.has_value());
    EXPECT_NE(std::find(m.orderItem->begin(), m.orderItem->end(), OrderItem::LineWrap),
              m.orderItem->end());
    EXPECT_GT(countType(m, ElementTypeCore::Row) + countType(m, ElementTypeCore::Col), 0);
    EXPECT_GT(countType(m, ElementTypeCore::Wrap), 0);
}

}  // namespace
}  // namespace bonbon
