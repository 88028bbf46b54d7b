/*
 * Pins down the rule objects that tell the engine how a piece behaves, and the piece that owns
 * them. A type code is mapped to a kind, the kind to a new object, and the object is attached to a
 * piece, whose type, hits left and firing state can change its answers. The table test follows
 * that path for one situation per row and turns the answers into short strings. The other tests
 * cover the separate Wrap2 object, the starting fields, the reset of a piece and the names of the
 * type codes.
 */
#include "engine/behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/element.h"
#include "engine/grid.h"

namespace bonbon {
namespace {

// The boolean answers of a rule object, as the short names of the operations that say yes.
std::string yesList(const ElementBehaviour& b) {
    // The order here fixes the order of the words in the result, and the tests compare whole
    // strings, so a new or moved operation means editing the expected text of the rows it touches.
    // An ingredient, for example, says yes to canMove alone and gives "move".
    const std::pair<const char*, bool> ops[] = {
        {"slash", b.canSlash()},
        {"drop", b.canChangeToDrop()},
        {"spec", b.canChangeToSpec()},
        {"shuffle", b.canShuffle()},
        {"match", b.canMatch()},
        {"move", b.canMove()},
        {"above", b.triggerAbove()},
        {"behind", b.triggerBehind()},
        {"byAbove", b.triggerByAbove()},
        {"byBehind", b.triggerByBehind()},
        {"side", b.triggerSide()},
        {"block", b.blockLineSlash()},
        {"choco", b.canBeEatenByChoco()},
        {"coco", b.canBeChangeByCoconunt()},
        {"swapCoco", b.canSwapWithCoconunt()},
        {"remove", b.canRemove()},
        {"combine", b.canCombineToSpec()},
    };
    std::string out;
    for (const auto& [name, yes] : ops) {
        if (yes) {
            // The separator goes before each word but the first, so there is no blank at either
            // end, and an object that refuses everything, such as a key lock, gives an empty
            // string.
            out += out.empty() ? "" : " ";
            out += name;
        }
    }
    return out;
}

// The side-hit kinds (0..4) the object takes, as digits.
std::string sideKinds(const ElementBehaviour& b) {
    std::string out;
    // The kinds are consecutive integers below 10, so the loop can count through them and each
    // fits one digit. A multi-layer block takes kinds 0 and 4 and gives "04".
    for (int kind = SideHit::Match; kind <= SideHit::Delux; ++kind) {
        if (b.triggerBySide(kind)) {
            out += static_cast<char>('0' + kind);
        }
    }
    return out;
}

// One situation: the state given to the piece before it is asked, then the expected answers. The
// hits and the firing state are inputs because they change the result: an ordinary piece gains
// "remove" at 0 hits left and loses "move" while trigging is set.
struct Case {
    const char* what;
    int type;
    int slashCount;
    bool trigging;
    const char* yes;  // operations answering true
    const char* sides;
    int order;
    // Three arguments tell a flat score from a growing one. Ice gives 1000, 1000 and 3000, so 0
    // counts like 1 and 3 gives three times as much, while a pepper gives 3000 each time.
    int score0, score1, score3;  // slashScore(0), slashScore(1), slashScore(3)
};

// Every class on its own type, and the cases where the piece's type, hits left or firing state
// change the answers.
const std::vector<Case> kCases = {
    {"ordinary piece", ElementTypeCore::Base, 1, false,
     "slash drop spec shuffle match move above behind side choco coco swapCoco combine", "", 0, 0,
     0, 0},
    {"ordinary piece with no hits left", ElementTypeCore::Base, 0, false,
     "slash drop spec shuffle match move above behind side choco coco swapCoco remove combine", "",
     0, 0, 0, 0},
    {"ordinary piece held by an effect", ElementTypeCore::Base, 1, true,
     "slash drop spec shuffle match above behind side choco coco swapCoco combine", "", 0, 0, 0, 0},
    {"line piece", ElementTypeCore::Row, 1, false, "slash match move above behind side swapCoco",
     "", 0, 0, 0, 0},
    {"firing wrapped piece", ElementTypeCore::Wrap, 1, true,
     "slash match above behind side swapCoco", "", 0, 0, 0, 0},
    {"wrapped piece turned Wrap2, still its first object, moves while firing",
     ElementTypeCore::Wrap2, 1, true, "slash match move above behind side swapCoco", "", 0, 0, 0,
     0},
    {"colour bomb", ElementTypeCore::Delux, 1, false, "slash move above behind side swapCoco", "",
     0, 0, 0, 0},
    {"coconut", ElementTypeCore::Coconut, 1, false, "slash move above behind side swapCoco", "", 0,
     0, 0, 0},
    {"fish", ElementTypeCore::Fish, 1, false, "slash match move above behind side swapCoco", "", 0,
     0, 0, 0},
    {"gift", ElementType::Gift, 1, false, "slash shuffle match move above behind side swapCoco", "",
     0, 0, 0, 0},
    {"lucky", ElementType::Lucky, 1, false, "slash shuffle match move above behind side swapCoco",
     "", 0, 0, 0, 0},
    {"chameleon", ElementType::Chameleon, 1, false,
     "slash spec match move above behind side choco coco swapCoco combine", "", 0, 0, 0, 0},
    {"key", ElementType::Key, 1, false, "slash match move above behind side swapCoco", "", 0, 0, 0,
     0},
    {"pepper", ElementType::Pepper, 1, false,
     "slash shuffle match move above behind side coco swapCoco combine", "", 0, 3000, 3000, 3000},
    {"time piece", ElementType::TimeFill, 1, false, "slash match move above behind side swapCoco",
     "", 0, 0, 0, 0},
    {"ice", ElementType::Ice, 1, false, "slash byAbove", "", -1, 1000, 1000, 3000},
    {"chocolate", ElementType::Choco, 1, false, "slash", "01234", 1, 20, 20, 20},
    {"marmalade", ElementType::Marm, 1, false, "slash byBehind", "0", 1, 20, 20, 20},
    {"lock", ElementType::Lock, 1, false, "slash byBehind", "", 2, 0, 0, 0},
    {"stone", ElementType::Block, 1, false, "slash", "0", 1, 20, 20, 20},
    {"licorice", ElementType::Licorice, 1, false, "slash move block", "0", 0, 20, 20, 20},
    {"ingredient", ElementType::Drop, 1, false, "move", "", 0, 10000, 10000, 10000},
    {"multi-layer block with layers left", ElementType::MultiBlock, 2, false, "slash", "04", 1, 0,
     0, 0},
    {"multi-layer block, last layer hit", ElementType::MultiBlock, 0, false, "slash remove", "04",
     1, 20, 20, 20},
    {"chocolate source", ElementType::ChocoCreator, 1, false, "", "", 1, 0, 0, 0},
    {"cake part with hits left", ElementType::Cakebomb, 1, false, "slash", "0", 1, 0, 0, 0},
    {"cake part cleared: not hit, never removed by a hit", ElementType::Cakebomb, 0, false, "", "",
     1, 0, 0, 0},
    {"flower block with layers left", ElementType::FlowerBlock, 3, false, "slash", "", 1, 0, 0, 0},
    {"flower block, last layer hit", ElementType::FlowerBlock, 0, false, "slash remove", "", 1, 20,
     20, 20},
    {"key lock", ElementType::Mulock, 1, false, "", "", 1, 0, 0, 0},
};

TEST(ElementBehaviour, AnswersOfEveryClass) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Element e(c.type, c.slashCount);
        e.trigging = c.trigging;
        // A Wrap2-typed piece keeps the object it had as a wrapped piece.
        const int classType = c.type == ElementTypeCore::Wrap2 ? ElementTypeCore::Wrap : c.type;
        auto kind = behaviourKindForType(classType);
        // A code without a rule object gives an empty optional, so this is asserted before the
        // value is read.
        ASSERT_TRUE(kind);
        // Attached before it is asked anything, since the answers depend on the piece's type, hits
        // and firing state. The piece owns the object from here on, so the reference below is
        // valid as long as e keeps it.
        e.setBehaviour(createBehaviour(*kind));
        const ElementBehaviour& b = *e.behaviour;
        EXPECT_EQ(yesList(b), c.yes);
        EXPECT_EQ(sideKinds(b), c.sides);
        EXPECT_EQ(b.order(), c.order);
        // The score can depend on the hits left as well as on the argument: a multi-layer block
        // gives 0 with 2 layers left and 20 with none.
        EXPECT_EQ(b.slashScore(0), c.score0);
        EXPECT_EQ(b.slashScore(1), c.score1);
        EXPECT_EQ(b.slashScore(3), c.score3);
    }
}

// A Wrap2 object is stricter than the first object that a Wrap2-typed piece may still hold. In the
// table above that one also says yes to slash, match, side and swapCoco; this one agrees just to
// move, above and behind.
TEST(ElementBehaviour, Wrap2BetweenItsExplosions) {
    Element e(ElementTypeCore::Wrap2, 2);
    e.trigging = true;
    // Made directly because no type code in the table below maps to this class, and because the
    // concrete type lets r be set without a cast.
    auto b = std::make_unique<Wrap2>();
    b->r = 2;
    e.setBehaviour(std::move(b));
    EXPECT_EQ(yesList(*e.behaviour), "move above behind");
    EXPECT_EQ(sideKinds(*e.behaviour), "");
    EXPECT_EQ(e.behaviour->order(), 0);
    EXPECT_EQ(e.behaviour->slashScore(2), 0);
    // The hits left decide removal: with 2 the list above has no "remove", and with 0 the same
    // object allows it although the piece is still firing.
    e.slashCount = 0;
    EXPECT_TRUE(e.behaviour->canRemove());
}

// Goes through the codes 0 to 25 and one value beyond each end. Code 17 has a type name but no
// rule object, and 26 and -1 show that an unknown code gives an empty optional rather than a
// default class.
TEST(ElementBehaviour, ClassOfEveryTypeCode) {
    using K = BehaviourKind;
    const std::vector<std::pair<int, std::optional<K>>> table = {
        {0, K::Colour},        {1, K::Colour},     {2, K::Colour},       {3, K::Colour},
        {4, K::Colour},        {5, K::Colour},     {6, K::Ice},          {7, K::Choco},
        {8, K::Marm},          {9, K::Lock},       {10, K::Block},       {11, K::Lico},
        {12, K::Pepper},       {13, K::Drop},      {14, K::TimeFill},    {15, K::MultiBlock},
        {16, K::ChocoCreator}, {17, std::nullopt}, {18, K::Colour},      {19, K::Colour},
        {20, K::Colour},       {21, K::Cakebomb},  {22, K::FlowerBlock}, {23, K::Colour},
        {24, K::Carbin},       {25, K::Colour},    {26, std::nullopt},   {-1, std::nullopt},
    };
    for (const auto& [type, kind] : table) {
        SCOPED_TRACE(type);
        EXPECT_EQ(behaviourKindForType(type), kind);
        // An empty optional must not be read, so the factory is tried for mapped codes alone.
        // Comparing kinds catches a factory branch that builds the wrong class.
        if (kind) {
            EXPECT_EQ(createBehaviour(*kind)->kind(), *kind);
        }
    }
    // Wrap2 does not occur among the kinds in the table, so its factory branch is checked by
    // itself.
    EXPECT_EQ(createBehaviour(K::Wrap2)->kind(), K::Wrap2);
}

// The static casts below rely on the factory returning the class that belongs to the kind; with
// another class they would be undefined behaviour.
TEST(ElementBehaviour, FieldsStartAtTheirInitialValues) {
    auto pepper = createBehaviour(BehaviourKind::Pepper);
    auto timeFill = createBehaviour(BehaviourKind::TimeFill);
    auto cake = createBehaviour(BehaviourKind::Cakebomb);
    auto wrap2 = createBehaviour(BehaviourKind::Wrap2);
    // Pepper and TimeFill are coloured pieces too.
    ASSERT_NE(dynamic_cast<Colour*>(pepper.get()), nullptr);
    ASSERT_NE(dynamic_cast<Colour*>(timeFill.get()), nullptr);
    EXPECT_EQ(static_cast<Pepper&>(*pepper).countdown, 0);
    // Unlike the other numbers checked here, this one starts above zero.
    EXPECT_EQ(static_cast<TimeFill&>(*timeFill).timefill, 5);
    EXPECT_EQ(static_cast<Cakebomb&>(*cake).part, 0);
    // The parts are plain pointers, so a null start is what tells a cake not yet linked to its
    // parts from a linked one.
    for (Element* p : static_cast<Cakebomb&>(*cake).parts) {
        EXPECT_EQ(p, nullptr);
    }
    EXPECT_EQ(static_cast<Wrap2&>(*wrap2).r, 0);
}

// Each field is first given a value that differs from its cleared one, so a field that reset
// forgets shows up as a failure. A new field of Element needs a line in both halves.
TEST(Element, ResetHandsBackTheRuleObjectAndClearsEveryField) {
    Element e(ElementType::Pepper, 1);
    Grid cell;
    Element other;
    e.setBehaviour(createBehaviour(BehaviourKind::Pepper));
    // Kept as a bare address, because ownership leaves the piece in reset and the test must show
    // that the same object comes out.
    ElementBehaviour* object = e.behaviour.get();
    ASSERT_EQ(object->e, &e);
    e.subType = 2;
    e.color = 3;
    e.color2 = 4;
    e.speed = 1.5f;
    e.offset = 0.5f;
    e.queueNext = &other;
    e.moveTarget = &cell;
    e.moveFrom = &cell;
    e.shadow.ptr = &cell;
    e.state = ElementState::Moving;
    e.grid = &cell;
    e.trigging = true;
    e.skipspec = true;
    e.presetColor = 3;
    e.visual.ptr = &cell;

    // The new type and hits are passed in, and the old rule object is handed to the caller, who
    // owns it from now on.
    auto old = e.reset(ElementType::MultiBlock, 3);

    EXPECT_EQ(old.get(), object);
    // The link back is cut, so an object kept for later does not point at a piece that has taken
    // another type.
    EXPECT_EQ(old->e, nullptr);
    // The piece has its new type but no rule object, so one must be attached with setBehaviour
    // before its rules are asked for.
    EXPECT_EQ(e.behaviour, nullptr);
    EXPECT_EQ(e.type, ElementType::MultiBlock);
    EXPECT_EQ(e.slashCount, 3);
    EXPECT_EQ(e.subType, 0);
    EXPECT_EQ(e.color, 0);
    EXPECT_EQ(e.color2, 0);
    EXPECT_EQ(e.speed, 0.0f);
    EXPECT_EQ(e.offset, 0.0f);
    EXPECT_EQ(e.queueNext, nullptr);
    EXPECT_EQ(e.moveTarget, nullptr);
    EXPECT_EQ(e.moveFrom, nullptr);
    EXPECT_FALSE(e.shadow);
    EXPECT_EQ(e.state, ElementState::Idle);
    EXPECT_EQ(e.grid, nullptr);
    EXPECT_FALSE(e.trigging);
    EXPECT_FALSE(e.skipspec);
    EXPECT_EQ(e.presetColor, 0);
    EXPECT_FALSE(e.visual);

    Element fresh;
    EXPECT_EQ(fresh.type, ElementTypeCore::Base);
    EXPECT_EQ(fresh.slashCount, 1);
}

// The name table must have no gaps and no duplicates: if two codes shared a name, both would come
// back as the same code and one comparison would fail.
TEST(ElementType, NamesRoundTrip) {
    for (int type = 0; type <= MaxElementType; ++type) {
        SCOPED_TRACE(type);
        ASSERT_FALSE(elementTypeName(type).empty());
        EXPECT_EQ(elementTypeFromName(elementTypeName(type)), type);
    }
    EXPECT_EQ(elementTypeName(ElementType::Licorice), "Licorice");
    EXPECT_EQ(elementTypeName(ElementTypeCore::Wrap2), "Wrap2");
    EXPECT_EQ(elementTypeName(26), "");
    // "Lico" is the name of a rule kind, not of a type, so the lookup gives no code.
    EXPECT_EQ(elementTypeFromName("Lico"), std::nullopt);
    // Specials in the engine's sense: Row..Fish and Coconut.
    std::string specials;
    // Collecting the codes as text checks both sides at once: a special that is missed and an
    // ordinary type that slips in each change the string. The blank after 19 comes from the loop.
    for (int type = 0; type <= MaxElementType; ++type) {
        if (isSpecialType(type)) {
            specials += std::to_string(type) + " ";
        }
    }
    EXPECT_EQ(specials, "1 2 3 4 5 19 ");
    // Being listed in ElementTypeCore is not enough to be a core type: Wrap2 is listed there and
    // is still rejected.
    EXPECT_TRUE(isCoreType(ElementTypeCore::Base));
    EXPECT_FALSE(isCoreType(ElementTypeCore::Wrap2));
}

}  // namespace
}  // namespace bonbon
