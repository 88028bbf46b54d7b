/*
 * Builds the stock of visuals that the board view copies: buildBoardTemplates looks up sprites in
 * the atlas, puts together one prototype per piece, blocker, cell, marker, pop-up and effect,
 * hands each to the pool and keeps the returned ids in a BoardTemplates. Small helpers shape the
 * prototypes, and animated ones share the single controller from pieceAnimations. Child names such
 * as "main/sprite", "leaf", "part_0", "sparks" and "head", as well as the clip names, are looked
 * up as strings by the board view, so they must change on both sides together. Pre-creating
 * instances comes last, once the templates are registered.
 */
#include "view/board_templates.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

#include "art/sprite_catalogue.h"
#include "art/sweet_shapes.h"
#include "engine/element_type.h"

namespace bonbon {
namespace {

// Pre-created instances, as the board view expects to need them at once.
struct Preload {
    // Some counts follow from how effects are used: a cleared line takes two streaks, so 16 cover
    // eight lines at once, and 4 wide ones cover a single line-and-wrap blast. slash9 and slash9_3
    // are used twice, for the normal and the large template.
    int nibBomb = 20, slashRow = 16, slash9 = 16, slash9_2 = 16, slash9_3 = 16, delux = 4,
        deluxBomb = 4, deluxDelux = 1, shine = 45, wrapLine = 4, pepperBomb = 4, bg = 10;
};

// Animation lengths, seconds.
constexpr float kAppearSeconds = 0.3f;
constexpr float kBreathSeconds = 0.9f;
constexpr int kBreathSteps = 14;
constexpr float kBreathGrow = 0.1f;
constexpr float kClickSeconds = 0.25f;
constexpr float kBombSeconds = 0.45f;
constexpr float kTrigSeconds = 0.4f;

// Strings and keys come in by value and are moved on, so breathClip can pass the same key list to
// two tracks.
AnimTrack track(AnimChannel channel, std::vector<Keyframe> keys, std::string path = "") {
    AnimTrack t;
    t.path = std::move(path);
    t.channel = channel;
    t.keys = std::move(keys);
    return t;
}

AnimClip clip(std::string name, float length, bool loop, std::string next,
              std::vector<AnimTrack> tracks) {
    AnimClip c;
    c.name = std::move(name);
    c.length = length;
    c.loop = loop;
    c.next = std::move(next);
    c.tracks = std::move(tracks);
    return c;
}

// A landing: squashed down, springing up a little, back to rest (pivot at the centre, so the
// piece sinks as it flattens).
AnimClip appearClip() {
    // With 0.3 s the piece is flattest at 0.09 s, overshoots at 0.195 s and is at rest at 0.3 s.
    // The tracks share these times, so widening, flattening and sinking read as one movement, and
    // they end on the values "idle" holds, so there is no jump.
    const float t = kAppearSeconds;
    return clip(
        "appear", t, false, "idle",
        {track(AnimChannel::ScaleX, {{0, 1}, {t * 0.3f, 1.08f}, {t * 0.65f, 0.97f}, {t, 1}}),
         track(AnimChannel::ScaleY, {{0, 1}, {t * 0.3f, 0.88f}, {t * 0.65f, 1.04f}, {t, 1}}),
         track(AnimChannel::PosY, {{0, 0}, {t * 0.3f, -0.05f}, {t * 0.65f, 0.02f}, {t, 0}})});
}

// Breathing, in held steps: a calm board with a hint on it changes a few times a second only,
// so the window redraws it that often (each time only round the pieces that breathe).
AnimClip breathClip() {
    const float t = kBreathSeconds;
    std::vector<Keyframe> keys;
    for (int k = 0; k < kBreathSteps; ++k) {
        const float at = t * static_cast<float>(k) / kBreathSteps;
        // Rises from 0 to 1 and falls again over the loop: step 0 gives 0, step 7 gives 1 and step
        // 13 about 0.14, so the scale goes from 1 to 1.1 and back to about 1.014.
        const float up = 1.0f - std::abs(2.0f * static_cast<float>(k) / kBreathSteps - 1.0f);
        const float v = 1.0f + kBreathGrow * up;
        // A second key at the same time with the old value keeps the scale flat up to that moment,
        // then lets it jump. Without it the steps would blend into a smooth slope and change on
        // every frame.
        if (k > 0) {
            keys.push_back({at, keys.back().value});
        }
        keys.push_back({at, v});
    }
    // Holds the last step to the end of the clip; the loop then starts again at 1. A step lasts
    // 0.9 / 14, about 0.064 s.
    keys.push_back({t, keys.back().value});
    return clip("breath", t, true, "",
                {track(AnimChannel::ScaleX, keys), track(AnimChannel::ScaleY, keys)});
}

AnimClip clickClip() {
    // The piece is largest at 0.1 s while it rocks 8 degrees one way and 6 the other; every track
    // returns to rest by the end.
    const float t = kClickSeconds;
    return clip("click", t, false, "idle",
                {track(AnimChannel::ScaleX, {{0, 1}, {t * 0.4f, 1.2f}, {t, 1}}),
                 track(AnimChannel::ScaleY, {{0, 1}, {t * 0.4f, 1.2f}, {t, 1}}),
                 track(AnimChannel::Rotation, {{0, 0}, {t * 0.3f, 8}, {t * 0.7f, -6}, {t, 0}})});
}

// A blocker breaking: it swells and fades.
AnimClip bombClip() {
    // Ends fully transparent at 0.45 s. slash pools the visual at 0.5 s, so the clip has to stay
    // shorter than that.
    const float t = kBombSeconds;
    return clip("bomb", t, false, "",
                {track(AnimChannel::ScaleX, {{0, 1}, {t * 0.3f, 1.18f}, {t, 1.35f}}),
                 track(AnimChannel::ScaleY, {{0, 1}, {t * 0.3f, 1.18f}, {t, 1.35f}}),
                 track(AnimChannel::Alpha, {{0, 1}, {t * 0.3f, 0.9f}, {t, 0}})});
}

// The coconut set off: it spins up.
AnimClip trigClip() {
    // One full turn in 0.4 s. The end angle looks the same as the start, so the loop shows no
    // seam, and it runs until another clip is played.
    const float t = kTrigSeconds;
    return clip("coconut_trig", t, true, "", {track(AnimChannel::Rotation, {{0, 0}, {t, -360}})});
}

// A root with "main" (the animated node) and "main/sprite" (the picture, a cell wide).
std::unique_ptr<Visual> pieceProto(const std::string& name, const Sprite* sprite, float cell,
                                   bool animated = true) {
    // Scaling is split over three nodes: the root stays at 1 for the view's tweens, "main" belongs
    // to the animator and the picture carries the cell size. A pop or shrink of the root can
    // therefore run together with a clip without either overwriting the other.
    auto root = std::make_unique<Visual>(name);
    Visual& main = root->createChild("main");
    if (animated) {
        main.setAnimator(pieceAnimations());
    }
    Visual& pic = main.createChild("sprite");
    pic.setSprite(sprite);
    pic.setScale({cell, cell});
    return root;
}

// A child picture of the piece's "main", drawn over it.
Visual& overlay(Visual& root, const std::string& name, const Sprite* sprite, float cell,
                float z = -0.002f) {
    // Needs a root that already has "main", as pieceProto makes it; the result of the search is
    // used unchecked. Being under "main", the overlay moves with the piece's animation. Negative z
    // lies in front of the picture, positive z behind it.
    Visual& main = *root.findChild("main");
    Visual& v = main.createChild(name);
    v.setSprite(sprite);
    v.setScale({cell, cell});
    v.setLocalPosition({0, 0, z});
    return v;
}

// A plain picture scaled by `k`.
std::unique_ptr<Visual> pictureProto(const std::string& name, const Sprite* sprite, float k = 1) {
    auto root = std::make_unique<Visual>(name);
    root->setSprite(sprite);
    // Here the size sits on the root itself, unlike in pieceProto, so effects made from this have
    // to multiply the scale they are spawned with instead of setting a plain number.
    root->setScale({k, k});
    return root;
}

// Sparks thrown out of a burst.
ParticleSettings sparks(const Sprite* sprite, int count, float life, float speed, float size) {
    ParticleSettings p;
    p.sprite = sprite;
    p.count = count;
    p.startLifetime = life;
    // Sparks leave at between half and full speed and shrink to a fifth: a speed of 3.6 and a size
    // of 0.45 give 1.8 to 3.6 and an end size of 0.09.
    p.speedMin = speed * 0.5f;
    p.speedMax = speed;
    p.startSize = size;
    p.endSize = size * 0.2f;
    p.gravity = 2.5f;
    return p;
}

std::unique_ptr<Visual> withSparks(std::unique_ptr<Visual> root, const ParticleSettings& p,
                                   std::uint32_t seed) {
    // The board view finds this child by name to clear, tint or re-sprite the particles. Ownership
    // of the root passes through, so the call can wrap another prototype in place.
    Visual& s = root->createChild("sparks");
    s.setLocalPosition({0, 0, -0.01f});
    s.setParticles(p, seed);
    return root;
}

// The digits of a number: `n` digit children ("digit0" least significant first).
std::unique_ptr<Visual> digitsProto(const std::string& name, int n) {
    auto root = std::make_unique<Visual>(name);
    for (int i = 0; i < n; ++i) {
        // Digits start hidden and without a picture, so a fresh copy shows nothing until a number
        // is set.
        root->createChild(fmt::format("digit{0}", i)).setActive(false);
    }
    return root;
}

}  // namespace

const Sprite* BoardTemplates::shardOf(int type) const {
    // The indices must follow the order of the shards list in buildBoardTemplates. Types without a
    // shard of their own, MultiBlock among them, get the last entry, stone.
    switch (type) {
        case ElementType::Ice:
            return spriteShards[0];
        case ElementType::Lock:
            return spriteShards[1];
        case ElementType::Licorice:
            return spriteShards[2];
        case ElementType::Choco:
            return spriteShards[3];
        case ElementType::Marm:
            return spriteShards[4];
        default:
            return spriteShards[5];
    }
}

std::shared_ptr<const AnimatorController> pieceAnimations() {
    // A function-local static is built on the first call and then shared, so the pieces point to
    // one set of clips instead of holding copies.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->clips.push_back(
            clip("idle", 1.0f, true, "",
                 {track(AnimChannel::ScaleX, {{0, 1}}), track(AnimChannel::ScaleY, {{0, 1}}),
                  track(AnimChannel::PosY, {{0, 0}}), track(AnimChannel::Rotation, {{0, 0}}),
                  track(AnimChannel::Alpha, {{0, 1}})}));
        c->clips.push_back(appearClip());
        c->clips.push_back(breathClip());
        c->clips.push_back(clickClip());
        c->clips.push_back(bombClip());
        c->clips.push_back(trigClip());
        c->defaultState = "idle";
        return c;
    }();
    return controller;
}

BoardTemplates buildBoardTemplates(VisualPool& pool, const SpriteAtlas& atlas, float cell) {
    BoardTemplates t;
    // The pointers belong to the atlas and are kept in the templates, so the atlas has to outlive
    // them.
    auto sp = [&](const std::string& name) { return atlas.find(name); };
    auto reg = [&](const std::string& name, std::unique_ptr<Visual> proto) {
        return pool.registerTemplate(name, std::move(proto));
    };
    const Sprite* sparkle = sp("fx/sparkle");

    for (int c = 1; c <= kViewColours; ++c) {
        // Colours run from 1 in sprite names and from 0 in the arrays: colour 1 fills entry 0. The
        // board view subtracts 1 in the same way when it reads them.
        const auto i = static_cast<std::size_t>(c - 1);
        t.spriteWrap[i] = sp(fmt::format("piece/wrap/{0}", c));
        t.spriteBomb9[i] = sp(fmt::format("piece/wrap2/{0}", c));
        t.spriteGrft[i] = sp(fmt::format("piece/gift/{0}", c));
        t.spriteFish[i] = sp(fmt::format("piece/fish/{0}", c));
        t.spriteKey[i] = sp(fmt::format("piece/key/{0}", c));
        t.spritePepper[i] = sp(fmt::format("piece/pepper/{0}", c));
        t.spriteBurst[i] = sp(fmt::format("fx/burst/{0}", c));
        t.spriteWheel[i] = sp(fmt::format("piece/wheel/{0}", c));
        const art::Rgb rgb = art::sweetColour(c);
        t.sweetColours[i] = {static_cast<float>(rgb.r), static_cast<float>(rgb.g),
                             static_cast<float>(rgb.b), 1};

        auto base =
            pieceProto(fmt::format("pfbBase{0}", c), sp(fmt::format("piece/base/{0}", c)), cell);
        // Both overlays are part of the prototype from the start but hidden, so a plain sweet can
        // be given either mark without new nodes.
        overlay(*base, "plus5", sp("piece/plus5"), cell).setActive(false);
        overlay(*base, "wheel", sp(fmt::format("piece/wheel/{0}", c)), cell).setActive(false);
        t.pfbBase[i] = reg(fmt::format("pfbBase{0}", c), std::move(base));
        t.pfbRow[i] = reg(fmt::format("pfbRow{0}", c),
                          pieceProto("pfbRow", sp(fmt::format("piece/row/{0}", c)), cell));
        t.pfbCol[i] = reg(fmt::format("pfbCol{0}", c),
                          pieceProto("pfbCol", sp(fmt::format("piece/col/{0}", c)), cell));
        t.pfbWrap[i] =
            reg(fmt::format("pfbWrap{0}", c), pieceProto("pfbWrap", t.spriteWrap[i], cell));
    }
    for (int k = 0; k < 3; ++k) {
        t.pfbDrop[static_cast<std::size_t>(k)] =
            reg(fmt::format("pfbDrop{0}", k),
                pieceProto("pfbDrop", sp(fmt::format("piece/drop/{0}", k)), cell));
    }
    {
        auto pepper = pieceProto("pfbPepper", t.spritePepper[0], cell);
        // The digits hang under "main", so they follow the pepper's animation. They sit a little
        // below its centre and at -0.004, in front of the picture.
        Visual& txt = pepper->findChild("main")->addChild(digitsProto("txt", kPepperDigits));
        txt.setLocalPosition({0, -0.18f * cell, -0.004f});
        t.pfbPepper = reg("pfbPepper", std::move(pepper));
    }
    {
        auto gift = pieceProto("pfbGift", t.spriteGrft[0], cell);
        overlay(*gift, "star", sp("piece/lucky_star"), cell).setActive(false);
        t.pfbGift = reg("pfbGift", std::move(gift));
    }
    t.pfbFish = reg("pfbFish", pieceProto("pfbFish", t.spriteFish[0], cell));
    {
        auto delux = pieceProto("pfbDelux", sp("piece/delux"), cell);
        // The positive z puts the glow behind the bomb, and at 1.2 cells it shows round the edge.
        Visual& shine = overlay(*delux, "shine", sp("fx/wrap_glow"), cell * 1.2f, 0.004f);
        shine.setAlpha(0.8f);
        t.pfbDelux = reg("pfbDelux", std::move(delux));
    }
    t.pfbLock = reg("pfbLock", pieceProto("pfbLock", sp("blocker/lock"), cell));
    t.pfbChoco = reg("pfbChoco", pieceProto("pfbChoco", sp("blocker/choco"), cell));
    t.pfbMarm = reg("pfbMarm", pieceProto("pfbMarm", sp("blocker/marm"), cell));
    t.pfbLico = reg("pfbLico", pieceProto("pfbLico", sp("blocker/licorice"), cell));
    t.pfbStone = reg("pfbStone", pieceProto("pfbStone", sp("blocker/stone"), cell));
    t.pfbChocoCreator =
        reg("pfbChocoCreator", pieceProto("pfbChocoCreator", sp("blocker/choco_fountain"), cell));
    t.pfbCoconut = reg("pfbCoconut", pieceProto("pfbCoconut", sp("piece/coconut"), cell));
    // This and the next one have no fixed picture, since theirs depends on the hits left; slash
    // changes it from spriteFlowerBlock and spriteCarbin as hits land.
    t.pfbFlowerBlock = reg("pfbFlowerBlock", pieceProto("pfbFlowerBlock", nullptr, cell));
    t.pfbCarbin = reg("pfbCarbin", pieceProto("pfbCarbin", nullptr, cell));
    for (int k = 1; k <= 2; ++k) {
        t.pfbIce[static_cast<std::size_t>(k - 1)] =
            reg(fmt::format("pfbIce{0}", k),
                pieceProto("pfbIce", sp(fmt::format("blocker/ice/{0}", k)), cell));
    }
    {
        // Entry 0 is the block itself, an animated piece with a hidden leaf. Entries 1 to 4 are
        // plain pictures of a hit, which slash picks by the number of hits left.
        auto stack = pieceProto("pfbStacks0", sp("blocker/multi"), cell);
        overlay(*stack, "leaf", nullptr, cell).setActive(false);
        t.pfbStacks[0] = reg("pfbStacks0", std::move(stack));
        for (int k = 1; k <= 4; ++k) {
            t.pfbStacks[static_cast<std::size_t>(k)] =
                reg(fmt::format("pfbStacks{0}", k),
                    pictureProto("pfbStacksHit", sp(fmt::format("fx/multi_hit/{0}", k)), cell));
        }
    }
    for (int k = 2; k <= 5; ++k) {
        // Leaf pictures start at 2, so picture 2 goes to entry 0 and picture 5 to entry 3. One hit
        // left needs none, as the leaf is hidden then.
        t.spriteLeaf[static_cast<std::size_t>(k - 2)] =
            sp(fmt::format("blocker/multi_leaf/{0}", k));
    }
    for (int k = 0; k < 3; ++k) {
        // Stored in falling order, picture 3 in entry 0 and picture 1 in entry 2, while the next
        // array rises. slash computes its two indices to match, so neither order can change alone.
        t.spriteFlowerBlock[static_cast<std::size_t>(k)] =
            sp(fmt::format("blocker/flower/{0}", 3 - k));
        t.spriteCarbin[static_cast<std::size_t>(k)] = sp(fmt::format("blocker/mulock/{0}", k + 1));
    }
    {
        // The cake: the plate two cells wide and its eight slices, clockwise from the upper
        // left, each a quarter of the plate.
        auto cake = std::make_unique<Visual>("pfbCakebomb");
        Visual& main = cake->createChild("main");
        main.setAnimator(pieceAnimations());
        Visual& plate = main.createChild("sprite");
        plate.setSprite(sp("blocker/cake"));
        plate.setScale({cell, cell});
        for (int k = 0; k < 8; ++k) {
            // The names carry the index that slash works out from part and hits left, so slice
            // order, name and position must stay in step.
            Visual& part = main.createChild(fmt::format("part_{0}", k));
            part.setSprite(sp(fmt::format("blocker/cake_slice/{0}", k)));
            part.setScale({cell, cell});
            const Vec2 at = cakePartPositions[static_cast<std::size_t>(k)];
            part.setLocalPosition({at.x, at.y, -0.002f});
        }
        t.pfbCakebomb = reg("pfbCakebomb", std::move(cake));
    }
    // Order matters: shardOf returns these by fixed index.
    const char* shards[] = {"ice", "lock", "licorice", "choco", "marm", "stone"};
    for (std::size_t k = 0; k < t.spriteShards.size(); ++k) {
        t.spriteShards[k] = sp(fmt::format("fx/shard/{0}", shards[k]));
    }
    t.spriteLico = sp("blocker/licorice");
    t.spriteDrop = sp("piece/drop/0");

    // ---- cells and markers
    t.pfbBg = reg("pfbBg", pictureProto("pfbBg", sp("board/tile"), cell));
    t.pfbBgAlt = reg("pfbBgAlt", pictureProto("pfbBg", sp("board/tile_alt"), cell));
    t.pfbEdge = reg("pfbEdge", pictureProto("pfbEdge", nullptr, cell));
    const char* sides[] = {"top", "right", "bottom", "left"};
    const char* corners[] = {"tl", "tr", "br", "bl"};
    for (int q = 0; q < 4; ++q) {
        // The four sides go clockwise from the top and the corners clockwise from the top left, in
        // the same order for outer and inner ones.
        t.spriteEdge[q] = sp(fmt::format("board/edge/{0}", sides[q]));
        t.spriteCornerOuter[q] = sp(fmt::format("board/corner/outer/{0}", corners[q]));
        t.spriteCornerInner[q] = sp(fmt::format("board/corner/inner/{0}", corners[q]));
    }
    // Thickness is read from the top edge's picture and stands for the other sides too: a picture
    // 0.25 units high with a cell of 0.8 gives 0.2. If the sprite is missing, the default stays.
    if (t.spriteEdge[0] != nullptr) {
        t.edgeThickness = t.spriteEdge[0]->sizeInUnits().y * cell;
    }
    for (int n = 0; n < kCloudKinds; ++n) {
        auto cloud = std::make_unique<Visual>(fmt::format("pfbCloud{0}", n));
        Visual& main = cloud->createChild("main");
        const Sprite* s = sp(fmt::format("board/cloud/{0}", n));
        Visual& pic = main.createChild("sprite");
        pic.setSprite(s);
        pic.setScale({cell, cell});
        // Cloud n has n icons, so cloud 0 has none. Icon names count from 1 while the slots count
        // from 0.
        for (int i = 1; i <= n; ++i) {
            Visual& icon = main.createChild(fmt::format("icon{0}", i));
            const art::CloudSlot slot = art::cloudIconSlot(n, i - 1);
            icon.setScale({cell / 3, cell / 3});
            // Slots are given as shares of the cell from its top left corner with y downwards, so
            // they are moved to the centre and y is flipped: a slot at (0.25, 0.25) lands a
            // quarter cell left of and above the middle.
            icon.setLocalPosition({static_cast<float>(slot.x - 0.5) * cell,
                                   static_cast<float>(0.5 - slot.y) * cell, -0.002f});
        }
        t.pfbCloud[static_cast<std::size_t>(n)] =
            reg(fmt::format("pfbCloud{0}", n), std::move(cloud));
    }
    t.pfbBasket = reg("pfbBasket", pictureProto("pfbBasket", sp("board/basket"), cell));
    {
        auto portal = std::make_unique<Visual>("pfbPortalIn");
        Visual& main = portal->createChild("main");
        // Only the half-height node is made here; the picture is left open because it depends on
        // the portal's colour, from the sprites found just below.
        main.setScale({cell, cell * 0.5f});
        t.pfbPortalIn = reg("pfbPortalIn", std::move(portal));
    }
    for (int k = 0; k < kPortalColours; ++k) {
        t.spriteClouds[static_cast<std::size_t>(k)] = sp(fmt::format("board/portal/{0}", k));
    }
    t.pfbPathArrow = reg("pfbPathArrow", pictureProto("pfbPathArrow", sp("board/arrow"), cell));
    t.pfbSelect = reg("pfbSelect", pictureProto("selectTip", sp("board/select"), cell));

    // ---- pop-ups
    for (int c = 0; c <= kViewColours; ++c) {
        // Colour 0 is a set of its own here, so the table needs one row more than there are sweet
        // colours, and it is indexed by the colour itself without subtracting 1.
        for (int d = 0; d < 10; ++d) {
            t.scoreFonts[static_cast<std::size_t>(c)][static_cast<std::size_t>(d)] =
                sp(fmt::format("font/score/{0}/{1}", c, d));
        }
    }
    for (int d = 0; d < 10; ++d) {
        t.pepperFont[static_cast<std::size_t>(d)] = sp(fmt::format("font/pepper/{0}", d));
    }
    t.pfbScore = reg("pfbScore", digitsProto("pfbScore", kScoreDigits));
    t.pfbShine = reg("pfbShine", pictureProto("pfbShine", sparkle, cell));
    t.pfbBombTip = reg("pfbBombTip", pictureProto("pfbBombTip", sp("piece/pepper_warning"), cell));
    // The order gives the banner kinds their index, and the list must hold at least kEncoKinds
    // names for the loop below.
    const char* banners[] = {"combo/0", "combo/1", "combo/2", "combo/3",
                             "combo/4", "bonus",   "shuffle"};
    for (int k = 0; k < kEncoKinds; ++k) {
        t.spriteEnco[static_cast<std::size_t>(k)] = sp(fmt::format("banner/{0}", banners[k]));
    }
    // Left at scale 1, so a banner keeps its picture's own size whatever the cell width.
    t.pfbBanner = reg("pfbBanner", pictureProto("pfbBanner", nullptr));

    // ---- effects
    t.pfbNibBomb = reg("pfbNibBomb", withSparks(pictureProto("pfbNibBomb", t.spriteBurst[0], cell),
                                                sparks(sparkle, 5, 0.55f, 3.6f, 0.45f), 17));
    // Ice shards are only the starting picture: slash puts in those of the blocker that broke on
    // each use.
    t.pfbBreak = reg("pfbBreak", withSparks(pictureProto("pfbBreak", sp("fx/break/dust"), cell),
                                            sparks(sp("fx/shard/ice"), 6, 0.6f, 2.6f, 0.7f), 23));
    {
        // A line streak: the bright body and a fading trail left by its head.
        auto streak = pictureProto("pfbSlashRow", sp("fx/streak"), cell);
        Visual& head = streak->createChild("head");
        // The head lies ahead of the body along +x, the axis that createHengxiao turns to the
        // direction of flight, and slightly behind it in depth. The trail grows from this point.
        head.setLocalPosition({1.2f, 0, 0.01f});
        Trail trail;
        trail.time = 0.35f;
        trail.startWidth = 0.42f;
        trail.color = Color::rgba8(255, 244, 200, 200);
        head.setTrail(trail);
        t.pfbSlashRow = reg("pfbSlashRow", std::move(streak));
    }
    {
        auto wide = pictureProto("pfbWrapLine", sp("fx/streak_wide"), cell);
        Visual& head = wide->createChild("head");
        head.setLocalPosition({1.2f, 0, 0.01f});
        Trail trail;
        // Trails must run out before the visual is pooled: 1.5 s of flight and 0.4 s of trail fit
        // in the 2 s that kStreakLife allows.
        trail.time = 0.4f;
        trail.startWidth = 0.9f;
        trail.color = Color::rgba8(255, 220, 250, 190);
        head.setTrail(trail);
        t.pfbWrapLine = reg("pfbWrapLine", std::move(wide));
    }
    for (int large = 0; large < 2; ++large) {
        // Entry 0 is normal and entry 1 large, the index wrapBlast derives from the blast's scale.
        const std::string size = large != 0 ? "large" : "normal";
        t.pfbSlash9[static_cast<std::size_t>(large)] = reg(
            "pfbSlash9_" + size, withSparks(pictureProto("pfbSlash9", sp("fx/blast/" + size), cell),
                                            sparks(sparkle, 12, 0.7f, 4.5f, 0.5f), 31));
        t.pfbSlash9_3[static_cast<std::size_t>(large)] =
            reg("pfbSlash9_3_" + size,
                withSparks(pictureProto("pfbSlash9_3", sp("fx/blast2/" + size), cell),
                           sparks(sparkle, 16, 0.8f, 5.5f, 0.55f), 37));
    }
    {
        auto glow = pictureProto("shine", sp("fx/wrap_glow"), cell * 1.25f);
        glow->setAlpha(0.85f);
        t.pfbSlash9_2 = reg("pfbSlash9_2", std::move(glow));
    }
    t.pfbDeluxBomb =
        reg("pfbDeluxBomb", withSparks(pictureProto("pfbDeluxBomb", sp("fx/delux_emit"), cell),
                                       sparks(sparkle, 14, 0.9f, 4.0f, 0.5f), 41));
    // The longest-lived sparks, 1.2 s, still end within the 1.5 s that kDeluxBombLife gives this
    // visual.
    t.pfbDeluxDeluxBomb =
        reg("pfbDeluxDeluxBomb",
            withSparks(pictureProto("pfbDeluxDeluxBomb", sp("fx/delux_delux"), cell),
                       sparks(sparkle, 28, 1.2f, 7.0f, 0.7f), 43));
    {
        // A beam from the colour bomb to one of its targets: a textured line, set per target.
        auto beam = std::make_unique<Visual>("pfbDeluxBeam");
        LineStrip line;
        // A placeholder of unit length; beamRoutine replaces the points for its target on each
        // use.
        line.points = {{0, 0}, {1, 0}};
        line.width = 0.22f;
        line.sprite = sp("fx/delux_beam");
        line.textureLengthScale = 1.6f;
        line.textureScrollSpeed = 4;
        beam->setLine(line);
        t.pfbDeluxBeam = reg("pfbDeluxBeam", std::move(beam));
    }
    t.pfbFxFish1 = reg("pfbFxFish1", pictureProto("pfbFxFish1", sp("fx/fish_flight"), cell));
    t.pfbPepperBomb =
        reg("pfbPepperBomb", withSparks(pictureProto("pfbPepperBomb", sp("fx/pepper_burst"), cell),
                                        sparks(sparkle, 18, 0.9f, 5.0f, 0.6f), 47));
    t.pfbGiftBomb =
        reg("pfbGiftBomb", withSparks(pictureProto("pfbGiftBomb", sp("fx/gift_burst"), cell),
                                      sparks(sparkle, 12, 0.7f, 3.5f, 0.45f), 53));
    t.pfbFxCakePart =
        reg("pfbFxCakePart", withSparks(pictureProto("pfbFxCakePart", sp("fx/cake_slice"), cell),
                                        sparks(sp("fx/shard/choco"), 6, 0.6f, 2.5f, 0.6f), 59));

    // A const object without an initialiser compiles only while every field of Preload has a
    // default value, so a new count needs one too.
    const Preload n;
    // Instances can be made only now, since the ids passed here come from the registrations above.
    pool.preload(t.pfbNibBomb, n.nibBomb);
    pool.preload(t.pfbSlashRow, n.slashRow);
    pool.preload(t.pfbSlash9[0], n.slash9);
    pool.preload(t.pfbSlash9[1], n.slash9);
    pool.preload(t.pfbSlash9_2, n.slash9_2);
    pool.preload(t.pfbSlash9_3[0], n.slash9_3);
    pool.preload(t.pfbSlash9_3[1], n.slash9_3);
    pool.preload(t.pfbDelux, n.delux);
    pool.preload(t.pfbDeluxBomb, n.deluxBomb);
    pool.preload(t.pfbDeluxDeluxBomb, n.deluxDelux);
    pool.preload(t.pfbShine, n.shine);
    pool.preload(t.pfbWrapLine, n.wrapLine);
    pool.preload(t.pfbPepperBomb, n.pepperBomb);
    pool.preload(t.pfbBg, n.bg);
    return t;
}

}  // namespace bonbon
