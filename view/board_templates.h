// The visual templates of the board view: one pooled template per kind of piece, cell
// marker and effect, each a small tree of named children ("main", "main/sprite", "shine",
// "plus5", "wheel", "txt", "leaf", "star", "main/icon1"…), and the sprite sets the view swaps
// into them by colour or by layers left. Built once from the drawn atlas; the pool keeps the
// prototypes and hands out reset copies.
#pragma once

#include <array>
#include <memory>

#include "platform/animator.h"
#include "platform/sprite_atlas.h"
#include "platform/visual_pool.h"

namespace bonbon {

// Colours a piece can have on the board.
inline constexpr int kViewColours = 6;
// Digit children of a score pop-up (the largest score of one cell has seven digits).
inline constexpr int kScoreDigits = 7;
// Digit children of a pepper's countdown.
inline constexpr int kPepperDigits = 2;
// Spawner clouds by number of icons shown: 0..3.
inline constexpr int kCloudKinds = 4;
// Colour sprites of portal and gate markers.
inline constexpr int kPortalColours = 6;
// Praise banners: [0]..[4] combo grades, [5] bonus, [6] shuffle.
inline constexpr int kEncoKinds = 7;

// Offsets of the cake's eight slices from its centre, clockwise from the upper left: where
// its "part_" children sit and where a lost slice's crumbs fly from.
inline constexpr std::array<Vec2, 8> cakePartPositions{{{-0.61f, 0.25f},
                                                        {-0.26f, 0.64f},
                                                        {0.25f, 0.62f},
                                                        {0.61f, 0.27f},
                                                        {0.61f, -0.25f},
                                                        {0.26f, -0.63f},
                                                        {-0.25f, -0.63f},
                                                        {-0.6f, -0.25f}}};

using ColourSprites = std::array<const Sprite*, kViewColours>;
using DigitSprites = std::array<const Sprite*, 10>;

struct BoardTemplates {
    // ---- pieces (index colour − 1 where an array)
    std::array<PoolTemplate, kViewColours> pfbBase{}, pfbRow{}, pfbCol{}, pfbWrap{};
    std::array<PoolTemplate, 3> pfbDrop{};
    PoolTemplate pfbPepper, pfbGift, pfbFish, pfbDelux, pfbLock, pfbChoco, pfbMarm, pfbLico,
        pfbStone, pfbChocoCreator, pfbCoconut, pfbFlowerBlock, pfbCarbin, pfbCakebomb;
    std::array<PoolTemplate, 2> pfbIce{};     // by layers left − 1
    std::array<PoolTemplate, 5> pfbStacks{};  // [0] the block, [1]..[4] its hit bursts
    // ---- cells and markers
    std::array<PoolTemplate, kCloudKinds> pfbCloud{};
    PoolTemplate pfbBasket, pfbPortalIn, pfbPathArrow, pfbBg, pfbBgAlt, pfbEdge, pfbSelect;
    // ---- pop-ups and effects
    PoolTemplate pfbScore, pfbShine, pfbBombTip, pfbBanner;
    PoolTemplate pfbNibBomb, pfbSlashRow, pfbWrapLine, pfbFxFish1, pfbSlash9_2, pfbDeluxBomb,
        pfbDeluxDeluxBomb, pfbDeluxBeam, pfbPepperBomb, pfbGiftBomb, pfbFxCakePart, pfbBreak;
    std::array<PoolTemplate, 2> pfbSlash9{}, pfbSlash9_3{};  // [0] normal, [1] large

    // ---- sprite sets
    ColourSprites spriteWrap{}, spriteBomb9{}, spriteGrft{}, spriteFish{}, spriteKey{},
        spritePepper{}, spriteBurst{}, spriteWheel{};
    std::array<const Sprite*, 4> spriteLeaf{};         // multi-layer leaf, index layers − 2
    std::array<const Sprite*, 3> spriteFlowerBlock{};  // index 3 − layers left
    std::array<const Sprite*, 3> spriteCarbin{};       // index layers left − 1
    const Sprite* spriteLico = nullptr;
    const Sprite* spriteDrop = nullptr;
    const Sprite* spriteEdge[4]{};         // top, right, bottom, left
    const Sprite* spriteCornerOuter[4]{};  // tl, tr, br, bl
    const Sprite* spriteCornerInner[4]{};
    std::array<const Sprite*, kPortalColours> spriteClouds{};
    std::array<const Sprite*, kEncoKinds> spriteEnco{};
    std::array<DigitSprites, kViewColours + 1> scoreFonts{};  // index colour, 0 colourless
    // The sweets' own colours (sparks of a burst take them), index colour − 1.
    std::array<Color, kViewColours> sweetColours{};
    DigitSprites pepperFont{};
    // Shards of a breaking blocker: ice, lock, licorice, chocolate, marmalade, stone.
    std::array<const Sprite*, 6> spriteShards{};
    const Sprite* shardOf(int type) const;
    // Frame thickness of the board's edge in scene units.
    float edgeThickness = 0.2f;
};

// Registers every template with `pool` from the sprites of `atlas`, pieces drawn `cellWidth`
// wide, and pre-creates the pooled counts of the board view.
BoardTemplates buildBoardTemplates(VisualPool& pool, const SpriteAtlas& atlas, float cellWidth);

// The piece animation states "idle", "appear", "breath", "click" and, for blockers, "bomb",
// and the rolling coconut's "coconut_trig".
std::shared_ptr<const AnimatorController> pieceAnimations();

}  // namespace bonbon
