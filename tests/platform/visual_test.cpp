// The visual tree: names and paths, transforms between spaces, the hit test, the draw order.
#include <gtest/gtest.h>

#include "platform/draw_list.h"
#include "platform/hit_test.h"
#include "platform/sprite_text.h"
#include "platform/visual.h"

namespace bonbon {
namespace {

Sprite square(TextureId texture, int pixels = 100) {
    // At 100 pixels a unit the default square is one unit wide, and its centred pivot makes it
    // reach from -0.5 to 0.5 around the visual's position.
    return Sprite{"sq", texture, RectI{0, 0, pixels, pixels}, 100, {0.5f, 0.5f}};
}

TEST(Visual, ChildrenAreFoundByNameAndPath) {
    Visual cloud("pfbCloud");
    Visual& main = cloud.createChild("main");
    main.createChild("icon1");
    Visual& icon2 = main.createChild("icon2");
    // A path starts below the visual it is asked of, so "pfbCloud" is not part of it; the empty
    // path gives that visual itself.
    EXPECT_EQ(cloud.find("main/icon2"), &icon2);
    EXPECT_EQ(cloud.find("main"), &main);
    EXPECT_EQ(cloud.find("main/icon3"), nullptr);
    EXPECT_EQ(cloud.find("nothing/icon1"), nullptr);
    EXPECT_EQ(cloud.find(""), &cloud);
    auto copy = cloud.clone();
    EXPECT_NE(copy->find("main/icon2"), nullptr);
    // Clone copies the whole subtree: the same path leads to a different object.
    EXPECT_NE(copy->find("main/icon2"), &icon2);
}

TEST(Visual, TransformsComposeAndReparentingCanKeepTheScenePosition) {
    Visual root;
    Visual& content = root.createChild("contentLayer");
    content.setLocalPosition({-4, -5, 0});
    content.setScale({2, 2});
    Visual& piece = content.createChild("piece");
    piece.setLocalPosition({1, 1, -0.03f});
    // The parent's scale applies to x and y only: -4 + 2 × 1 = -2 and -5 + 2 × 1 = -3, while z
    // stays -0.03.
    EXPECT_EQ(piece.position(), (Vec3{-2, -3, -0.03f}));
    // The way back subtracts the position and divides by the scale: (0 + 4) / 2 = 2 and (0 + 5) /
    // 2 = 2.5.
    Vec2 local = content.sceneToLocal({0, 0});
    EXPECT_NEAR(local.x, 2, 1e-6);
    EXPECT_NEAR(local.y, 2.5, 1e-6);

    Visual& score = root.createChild("scoreLayer");
    piece.setParent(score, true);
    EXPECT_EQ(piece.parent(), &score);
    EXPECT_NEAR(piece.position().x, -2, 1e-6);
    EXPECT_NEAR(piece.position().y, -3, 1e-6);
    piece.setPosition({1, 2, 0});
    EXPECT_EQ(piece.localPosition(), (Vec3{1, 2, 0}));

    // A visual cannot move under its own child.
    Visual& inner = piece.createChild("inner");
    piece.setParent(inner);
    EXPECT_EQ(piece.parent(), &score);

    content.setActive(false);
    EXPECT_FALSE(content.activeInHierarchy());
    // The piece now hangs under scoreLayer, so switching off its former parent does not reach it.
    EXPECT_TRUE(piece.activeInHierarchy());
}

// The dialog stack: the last child is on top; a backdrop goes directly beneath its dialog.
TEST(Visual, SiblingOrderCanBeChangedAndVisualsDestroyed) {
    Visual container("dialogsContainer");
    Visual& pause = container.createChild("UIPause");
    Visual& alert = container.createChild("UIAlert");
    Visual& backdrop = container.createChild("blackBottom");
    // The backdrop moves from index 2 to the alert's index 1, which pushes the alert up to 2.
    backdrop.setSiblingIndex(alert.siblingIndex());
    auto names = [&] {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < container.childCount(); ++i) {
            out.push_back(container.child(i).name());
        }
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"UIPause", "blackBottom", "UIAlert"}));
    // An index past the end is clamped to the last place, here 2.
    pause.setSiblingIndex(99);
    EXPECT_EQ(names(), (std::vector<std::string>{"blackBottom", "UIAlert", "UIPause"}));
    EXPECT_EQ(pause.siblingIndex(), 2);
    // Taken before the destroy: `backdrop` is a plain reference and must not be used afterwards,
    // while the VisualRef turns false.
    VisualRef gone = backdrop.ref();
    backdrop.destroy();
    EXPECT_FALSE(gone);
    EXPECT_EQ(names(), (std::vector<std::string>{"UIAlert", "UIPause"}));
    EXPECT_EQ(container.siblingIndex(), -1);
}

TEST(HitTest, FindsTheTopmostTouchableVisual) {
    Sprite s = square(1);
    Visual root;
    Visual& map = root.createChild("map");
    Visual& node = map.createChild("node");
    node.setSprite(&s);
    node.setTouchable(true);
    Visual& over = root.createChild("button");
    over.setLocalPosition({0.3f, 0, -1});  // nearer
    // Around x = 0.3 this area covers 0.05 to 0.55, so the point (0.4, 0.1) lies in both the
    // button and the node, and the smaller z wins.
    over.setTouchable(true, RectF{-0.25f, -0.25f, 0.5f, 0.5f});
    Visual& untouchable = root.createChild("deco");
    untouchable.setSprite(&s);
    // The nearest visual of all, yet it is passed over because it is not touchable.
    untouchable.setLocalPosition({0, 0, -2});

    EXPECT_EQ(hitTest(root, {0.4f, 0.1f}), &over);
    EXPECT_EQ(hitTest(root, {-0.4f, 0.1f}), &node);
    EXPECT_EQ(hitTest(root, {2, 2}), nullptr);
    over.setActive(false);
    EXPECT_EQ(hitTest(root, {0.4f, 0.1f}), &node);
    // Rotated and scaled visuals test in their own space.
    node.setScale({2, 2});
    // The square is now 2 units wide and stands on a corner, reaching √2 ≈ 1.41 along the x axis:
    // 0.9 is inside, 1.5 outside.
    node.setRotation(45);
    EXPECT_EQ(hitTest(root, {0.9f, 0}), &node);
    EXPECT_EQ(hitTest(root, {1.5f, 0}), nullptr);
}

TEST(DrawList, SortsByLayerThenDepthThenTreeOrder) {
    Sprite a = square(1), b = square(2), c = square(3), d = square(4);
    Visual root;
    Visual& board = root.createChild("board");
    Visual& far = board.createChild("far");
    far.setSprite(&a);
    far.setLocalPosition({0, 0, 0});
    Visual& near = board.createChild("near");
    near.setSprite(&b);
    near.setLocalPosition({0, 0, -0.03f});
    Visual& ui = root.createChild("ui");
    ui.setSortingLayer(2);
    Visual& button = ui.createChild("button");
    button.setSprite(&c);
    // This z is the farthest in the scene, yet the button is drawn last: the layer set on its
    // parent counts before depth.
    button.setLocalPosition({0, 0, 5});
    Visual& later = board.createChild("sameDepthLater");
    later.setSprite(&d);
    later.setLocalPosition({0, 0, 0});

    Camera cam;
    DrawList list;
    list.build(root, cam);
    std::vector<TextureId> order;
    for (const auto& item : list.items()) {
        order.push_back(item.texture);
    }
    // Textures 1 and 4 share z = 0 and keep tree order, 2 is nearer and covers them, and 3 is on
    // the higher layer.
    EXPECT_EQ(order, (std::vector<TextureId>{1, 4, 2, 3}));
    // 540 × 960 pixels for a 16-unit-high view: 60 pixels a unit, the origin at (270, 480).
    EXPECT_FLOAT_EQ(list.items()[0].x, 270);
    EXPECT_FLOAT_EQ(list.items()[0].w, 60);

    DrawList again;
    again.build(root, cam);
    EXPECT_TRUE(again.samePicture(list));
    near.setAlpha(0.5f);
    again.build(root, cam);
    EXPECT_FALSE(again.samePicture(list));
    near.setAlpha(0);
    again.build(root, cam);
    EXPECT_EQ(again.items().size(), 3u);  // a transparent visual is skipped
}

// A score of 1234 shows four digits centred on the text's origin with the 4 rightmost.
TEST(SpriteText, LaysOutDigitsCentredLeastSignificantRightmost) {
    std::vector<Sprite> digits;
    for (int d = 0; d < 10; ++d) {
        digits.push_back(Sprite{std::to_string(d), 1, RectI{0, 0, d == 1 ? 20 : 40, 50}, 100});
    }
    Visual pop("pfbScore");
    SpriteText text(pop);
    std::array<const Sprite*, 10> fonts{};
    for (int d = 0; d < 10; ++d) {
        // The text works with pointers into `digits`, so they are taken only after the vector has
        // stopped growing.
        fonts[d] = &digits[d];
    }
    text.setFonts(fonts);
    text.xpadding = 0.1f;
    text.setUInt(1234);
    ASSERT_EQ(text.subRenders.size(), 4u);
    EXPECT_EQ(text.digs, (std::vector<int>{4, 3, 2, 1}));
    EXPECT_EQ(text.subRenders[0]->sprite(), &digits[4]);
    // Widths 0.4, 0.4, 0.4, 0.2 plus 3 gaps of 0.1: 1.7; the 4 is centred at 0.85 - 0.2.
    EXPECT_NEAR(text.subRenders[0]->localPosition().x, 0.65, 1e-5);
    // The 1 is 0.2 wide and leftmost: -0.85 + 0.1 = -0.75.
    EXPECT_NEAR(text.subRenders[3]->localPosition().x, -0.75, 1e-5);
    text.setUInt(7);
    EXPECT_TRUE(text.subRenders[0]->active());
    // A shorter number hides the surplus digit visuals instead of removing them, so indexes 1 to 3
    // still exist here.
    EXPECT_FALSE(text.subRenders[1]->active());
    EXPECT_FALSE(text.subRenders[3]->active());
    EXPECT_NEAR(text.subRenders[0]->localPosition().x, 0, 1e-6);
    text.setUInt(0);
    // Zero still has one digit to show, not an empty list.
    EXPECT_EQ(text.digs, (std::vector<int>{0}));
}

}  // namespace
}  // namespace bonbon
