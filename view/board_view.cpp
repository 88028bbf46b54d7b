// The board view: layers, handles, the visual board of a level, swaps, hints, score pop-ups
// and praise.
#include "view/board_view.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "engine/level_context.h"
#include "platform/sprite_text.h"
#include "view/headless/headless_presenter.h"
#include "view/sound_manager.h"

namespace bonbon {

namespace {

// Swap: the dragged piece grows to this and back while both travel.
constexpr float kSwapGrow = 1.25f;
// Score pop-ups: grow-in, rise, fade.
constexpr float kScoreGrowSeconds = 0.2f;
// The rise and the fade end together, since the fade starts at 0.8 s and lasts 0.2 s; both are
// counted from the pop-up's own delay.
constexpr float kScoreRiseSeconds = 1.0f;
constexpr float kScoreFadeAfter = 0.8f;
constexpr float kScoreFadeSeconds = 0.2f;
// Added to the pop-up's delay to give its pooled lifetime. The tweens end 1.0 s after the delay,
// so 1.2 leaves 0.2 s to spare before the visual is taken back.
constexpr double kScoreExtraLife = 1.2;
constexpr float kScoreScale = 1.3f;
// Praise banners: in, hold, out.
constexpr float kBannerInSeconds = 0.25f;
constexpr float kBannerHoldSeconds = 0.7f;
constexpr float kBannerOutSeconds = 0.3f;
// Upper limit only: a wider banner is shrunk to this many cells, a narrower one keeps its size.
constexpr float kBannerWidthCells = 7.0f;
// Where the board lies below the view's centre, by the banner height and the HUD's room.
constexpr float kHudRoom = 1.36f;
constexpr float kTopRoom = 2.56f;
// Selection marker out of sight.
constexpr Vec3 kOutOfSight{-100, -100, -100};
// Depth of the layers inside the board (nearer is lower).
constexpr float kGridZ = 0.5f;
constexpr float kScoreZ = -1.0f;
constexpr float kSelectZ = -0.15f;
// Background behind everything.
constexpr float kBgZ = 10.0f;

}  // namespace

BoardView* BoardView::G = nullptr;

BoardView::BoardView(Scene& scene, const BoardTemplates& templates, Scheduler& scheduler,
                     PlatformRandom& cosmetic, SoundManager& sound)
    : levelSound(sound, cosmetic),
      scene_(&scene),
      t_(&templates),
      scheduler_(&scheduler),
      cosmetic_(&cosmetic),
      sm_(&sound) {}

// G is cleared only when it still points here, so destroying an old view does not unhook a newer
// one whose init has already taken G.
BoardView::~BoardView() {
    if (G == this) {
        G = nullptr;
    }
}

// Creates the fixed layer tree, so it has to run before initLevel. Pieces move between moveLayer,
// which has no mask, and moveLayerMasked, which lies inside maskLayer; placeVisual picks one of
// the two for each move.
void BoardView::init(LevelContext* ctx) {
    ctx_ = ctx;
    G = this;
    root_ = &scene_->root.createChild("level");
    contentLayer = &root_->createChild("contentLayer");
    gridLayer = &contentLayer->createChild("gridLayer");
    gridLayer->setLocalPosition({0, 0, kGridZ});
    staticLayer = &contentLayer->createChild("staticLayer");
    moveLayer = &contentLayer->createChild("moveLayer");
    maskLayer = &contentLayer->createChild("maskLayer");
    moveLayerMasked = &maskLayer->createChild("moveLayerMasked");
    maskLayerGate = &contentLayer->createChild("maskLayerGate");
    moveLayerGate = &maskLayerGate->createChild("moveLayerGate");
    scoreLayer = &contentLayer->createChild("scoreLayer");
    scoreLayer->setLocalPosition({0, 0, kScoreZ});
    // The marker hangs directly under contentLayer, which reset does not empty, so this one visual
    // serves every level and is only moved in and out of sight.
    selectTip = spawn(t_->pfbSelect, *contentLayer);
    if (selectTip != nullptr) {
        selectTip->setLocalPosition(kOutOfSight);
    }
    // The tree stays hidden until initLevel has filled it and switches it on as its last step.
    setActive(false);
    log::info("level performer start");
}

void BoardView::setActive(bool v) {
    if (root_ != nullptr) {
        root_->setActive(v);
    }
}

// ---- handles ----

VisualHandle BoardView::handleOf(Visual* v) {
    // A null visual gets the empty handle and uses no slot, so a failed spawn can be passed
    // straight in; visualOf then answers null for it.
    if (v == nullptr) {
        return {};
    }
    Slot* s = nullptr;
    if (!freeSlots_.empty()) {
        s = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        // The handle carries the slot's address, so slots_ must keep its elements in place while
        // it grows.
        s = &slots_.emplace_back();
    }
    s->ref = v->ref();
    s->inUse = true;
    ++liveHandles_;
    return VisualHandle{s};
}

void BoardView::freeSlot(VisualHandle h) {
    auto* s = static_cast<Slot*>(h.ptr);
    // Freeing an empty or already freed handle does nothing, which keeps liveHandles_ right and
    // the slot from entering freeSlots_ twice. Once freed, the slot can be given to another
    // visual, so copies of the old handle must no longer be used.
    if (s == nullptr || !s->inUse) {
        return;
    }
    s->inUse = false;
    s->ref = {};
    --liveHandles_;
    freeSlots_.push_back(s);
}

Visual* BoardView::visualOf(VisualHandle h) const {
    const auto* s = static_cast<const Slot*>(h.ptr);
    return s != nullptr && s->inUse ? s->ref.get() : nullptr;
}

void BoardView::releaseVisual(VisualHandle visual) {
    // The visual is despawned before the slot is freed, because the slot holds the way to it. The
    // slot is freed even when the visual is already gone, so that it can be reused.
    if (Visual* v = visualOf(visual)) {
        scene_->pool.despawn(v);
    }
    freeSlot(visual);
}

Visual* BoardView::spawn(PoolTemplate t, Visual& parent) {
    return scene_->pool.spawn(t, parent);
}

Visual* BoardView::spawnFor(PoolTemplate t, Visual& parent, double seconds) {
    return scene_->pool.spawnFor(t, parent, seconds);
}

float BoardView::cellWidth() const {
    // The fallback lets geometry be asked for before init has supplied a context.
    return ctx_ != nullptr ? ctx_->CellWidth : 0.97499996f;
}

float BoardView::pieceZ(const Element* e) const {
    // A higher order lies nearer: order 5 gives z = -0.05. A piece without behaviour stays at 0.
    return e->behaviour ? -static_cast<float>(e->behaviour->order()) * 0.01f : 0.0f;
}

void BoardView::placeVisual(VisualHandle visual, Vector3 pos) {
    if (Visual* v = visualOf(visual)) {
        // Only x and y change; the depth given at creation or during a swap is kept.
        v->setLocalPosition({pos.x, pos.y, v->localPosition().z});
        // Visuals on other layers, such as the gate layer, are only moved; switching layers and
        // growing the mask box concern the two ordinary piece layers.
        if (v->parent() != moveLayer && v->parent() != moveLayerMasked) {
            return;
        }
        // A piece wholly under the opaque part looks the same with or without the mask, so it goes
        // to the plain layer and adds nothing to the area tick has to mask.
        if (underOpaqueMask(pos)) {
            if (v->parent() == moveLayerMasked) {
                v->setParent(*moveLayer);
            }
            return;
        }
        if (v->parent() == moveLayer) {
            v->setParent(*moveLayerMasked);
        }
        // From here the piece touches an open block or the rim of the mask. Its cell-sized square
        // is merged into maskBox_, which tick later hands to applyMask.
        const float h = cellWidth() / 2;
        const RectF box{pos.x - h, pos.y - h, 2 * h, 2 * h};
        if (maskBox_.empty()) {
            maskBox_ = box;
        } else {
            // The far edges are taken before the origin is overwritten, because they are computed
            // from the old x and y. Merging x 0..1 with 2..3 gives x1 = 3, then x = 0 and w = 3.
            const float x1 = std::max(maskBox_.x + maskBox_.w, box.x + box.w);
            const float y1 = std::max(maskBox_.y + maskBox_.h, box.y + box.h);
            maskBox_.x = std::min(maskBox_.x, box.x);
            maskBox_.y = std::min(maskBox_.y, box.y);
            maskBox_.w = x1 - maskBox_.x;
            maskBox_.h = y1 - maskBox_.y;
        }
    }
}

// ---- the level's board ----

void BoardView::reset() {
    for (Visual* layer :
         {gridLayer, staticLayer, moveLayer, moveLayerMasked, moveLayerGate, scoreLayer}) {
        // The children are copied out first, so the despawn loop does not depend on the layer's
        // child list staying unchanged while it runs.
        tmpList.clear();
        for (std::size_t i = 0; i < layer->childCount(); ++i) {
            tmpList.push_back(&layer->child(i));
        }
        for (Visual* v : tmpList) {
            scene_->pool.despawn(v);
        }
    }
    // The clouds themselves went with staticLayer above, so only their slots are left to give
    // back.
    for (VisualHandle h : cannonHandles_) {
        freeSlot(h);
    }
    cannonHandles_.clear();
    untipSelect();
}

void BoardView::initLevel() {
    // Without a context there is no level to build. Otherwise the old visuals go first, the board
    // is filled while the tree can still be hidden from an earlier setActive(false), and the HUD
    // is set up once the counts it shows are ready.
    if (ctx_ == nullptr) {
        return;
    }
    LevelContext& c = *ctx_;
    // 1. - 2.
    reset();
    initMask();
    // 3. Tiles, then every piece but the cake's parts.
    for (int col = 0; col < c.width; ++col) {
        for (int row = 0; row < c.height; ++row) {
            Grid* g = c.dataAtGrid(col, row);
            if (g == nullptr) {
                continue;
            }
            // The parity of col + row makes the chequered pattern: (0,0) takes pfbBg, (1,0) and
            // (0,1) take pfbBgAlt.
            Visual* tile = spawn((col + row) % 2 == 0 ? t_->pfbBg : t_->pfbBgAlt, *gridLayer);
            if (tile != nullptr) {
                tile->setLocalPosition(at(g->pos));
            }
            for (Element* e : g->elements) {
                // Cake parts share one visual per cake, which the second pass below builds.
                if (e->type == ElementType::Cakebomb) {
                    continue;
                }
                // The handle left from an earlier board is released before it is overwritten;
                // otherwise its slot would stay in use with nothing pointing to it.
                releaseVisual(e->visual);
                e->visual = createElement(e);
                if (Visual* v = visualOf(e->visual)) {
                    v->setLocalPosition(at(g->pos, pieceZ(e)));
                }
            }
        }
    }
    addBoardFrame();
    // 4. The cakes' shared visuals.
    for (int col = 0; col < c.width; ++col) {
        for (int row = 0; row < c.height; ++row) {
            Grid* g = c.dataAtGrid(col, row);
            if (g == nullptr) {
                continue;
            }
            for (Element* e : g->elements) {
                // Only part 1 triggers the build, so a cake gets one visual and not one per part.
                // The type and behaviour tests must come before the cast.
                if (e->type == ElementType::Cakebomb && e->behaviour &&
                    static_cast<const Cakebomb&>(*e->behaviour).part == 1) {
                    addCakebomb(g, e);
                }
            }
        }
    }
    // 5. Spawner clouds and exit baskets.
    for (Grid* g : c.cannons) {
        addJiantou(g);
    }
    for (Grid* g : c.exits) {
        if (Visual* basket = spawn(t_->pfbBasket, *gridLayer)) {
            basket->setLocalPosition(at(g->pos, -0.02f) + Vec3{0, -0.9f * cellWidth(), 0});
        }
    }
    // 6. - 8.
    initPortals();
    initGates();
    layoutBoard();
    updateMask();
    shownScore = 0;
    updateMoveCount();
    if (c.meta != nullptr && c.meta->gameMode == GameMode::Classic) {
        updateTime();
    }
    initUI();
    sm_->playLevelBgm();
    setActive(true);
}

void BoardView::layoutBoard() {
    if (ctx_ == nullptr) {
        return;
    }
    const float w = cellWidth();
    const Vec2 centre = scene_->camera.position;
    // The content layer's origin is the lower left corner of the board, so it is shifted by half
    // the board's size to centre it: nine columns of 0.975 move it 4.3875 to the left. With
    // bannerHeight 0 the vertical term is (0 + 1.36 - 2.56) * 0.5 = -0.6, which puts the board
    // that much below the camera's centre.
    contentLayer->setLocalPosition({centre.x - w * static_cast<float>(ctx_->width) / 2,
                                    centre.y + (bannerHeight + kHudRoom - kTopRoom) * 0.5f -
                                        w * static_cast<float>(ctx_->height) / 2 - 0.05f * w,
                                    0});
}

// The board's edge: a frame piece along every side of a cell that has no cell beside it, and
// a corner where two such sides meet.
void BoardView::addBoardFrame() {
    const LevelContext& c = *ctx_;
    const float w = cellWidth();
    const float th = t_->edgeThickness;
    // Neighbours one step outside the board are asked for as well, so dataAtGrid has to answer
    // null there, just as for a hole.
    auto has = [&](int col, int row) { return c.dataAtGrid(col, row) != nullptr; };
    auto piece = [&](const Sprite* s, Vec3 p) {
        if (s == nullptr) {
            return;
        }
        if (Visual* v = spawn(t_->pfbEdge, *gridLayer)) {
            v->setSprite(s);
            v->setLocalPosition(p);
        }
    };
    // Sides in the order top, right, bottom, left; corners tl, tr, br, bl.
    static constexpr int dx[4] = {0, 1, 0, -1};
    static constexpr int dy[4] = {1, 0, -1, 0};
    static constexpr int cx[4] = {-1, 1, 1, -1};
    static constexpr int cy[4] = {1, 1, -1, -1};
    // Distance from the cell's centre to the middle line of the frame: with a 0.975 cell and a 0.2
    // frame, 0.4875 + 0.1 = 0.5875.
    const float reach = w / 2 + th / 2;
    for (Grid* g : c.gridSequence) {
        const Vec3 p = at(g->pos, -0.01f);
        bool open[4];
        for (int q = 0; q < 4; ++q) {
            open[q] = !has(g->col + dx[q], g->row + dy[q]);
            if (open[q]) {
                piece(t_->spriteEdge[q], p + Vec3{dx[q] * reach, dy[q] * reach, 0});
            }
        }
        for (int q = 0; q < 4; ++q) {
            // Corner q lies between side (q == 0 ? 3 : q - 1)... tl is top and left.
            const int vert = cy[q] > 0 ? 0 : 2;
            // These index open[] by the corner's signs: the bottom right corner, q = 2 with cx = 1
            // and cy = -1, looks at sides 2 (bottom) and 1 (right).
            const int horiz = cx[q] > 0 ? 1 : 3;
            const Vec3 corner = p + Vec3{cx[q] * reach, cy[q] * reach, 0};
            // With just one of the two sides open the straight edge runs on past this cell, so no
            // corner is drawn.
            if (open[vert] && open[horiz]) {
                piece(t_->spriteCornerOuter[q], corner);
            } else if (!open[vert] && !open[horiz] && !has(g->col + cx[q], g->row + cy[q])) {
                // A notch: both neighbours exist but the diagonal cell does not.
                piece(t_->spriteCornerInner[q], corner);
            }
        }
    }
}

// A spawner's cloud above its cell, with the icons of what it can emit besides ordinary
// pieces.
void BoardView::addJiantou(Grid* g) {
    std::vector<int> outputs;
    // Code 0 stands for no icon and is dropped. What remains decides both the template and the
    // icons: {0, Pepper, Drop} gives n = 2, so pfbCloud[2] with icon1 a pepper and icon2 a drop.
    // Codes after the third are not shown.
    for (int code : g->cannonOutput) {
        if (code != 0) {
            outputs.push_back(code);
        }
    }
    const int n = std::min<int>(static_cast<int>(outputs.size()), kCloudKinds - 1);
    Visual* cloud = spawn(t_->pfbCloud[static_cast<std::size_t>(n)], *staticLayer);
    if (cloud == nullptr) {
        return;
    }
    for (int i = 1; i <= n; ++i) {
        Visual* icon = cloud->find(fmt::format("main/icon{0}", i));
        if (icon == nullptr) {
            continue;
        }
        switch (outputs[static_cast<std::size_t>(i - 1)]) {
            case ElementType::Licorice:
                icon->setSprite(t_->spriteLico);
                break;
            case ElementType::Pepper:
                icon->setSprite(t_->spritePepper[0]);
                break;
            case ElementType::Drop:
                icon->setSprite(t_->spriteDrop);
                break;
            case ElementType::Key:
                icon->setSprite(t_->spriteFish[0]);
                break;
            // Any other code keeps the sprite the template came with.
            default:
                break;
        }
    }
    const float w = cellWidth();
    cloud->setLocalPosition({g->pos.x, g->pos.y + w - 0.1f * w, -0.1f});
    // The grid's copy lets triggerCannon find the cloud; the one in cannonHandles_ lets reset free
    // the slot without walking the grids.
    g->cannon = handleOf(cloud);
    cannonHandles_.push_back(g->cannon);
}

void BoardView::triggerCannon(Grid* cannon) {
    Visual* v = cannon != nullptr ? visualOf(cannon->cannon) : nullptr;
    if (v == nullptr) {
        return;
    }
    Visual* main = v->findChild("main");
    if (main == nullptr) {
        return;
    }
    // A spawner can fire again before the last squash is over, so the old tween is ended and the
    // scale set back to 1 before the new one starts.
    scene_->tweens.kill(*main, true);
    main->setScale({1, 1});
    scene_->tweens.sequence()
        .append(scene_->tweens.scale(*main, {1.12f, 0.9f}, 0.08f).ease(Ease::OutSine))
        .append(scene_->tweens.scale(*main, {1, 1}, 0.12f).ease(Ease::InOutSine));
}

void BoardView::initPortals() {
    const LevelContext& c = *ctx_;
    std::size_t k = 0;
    for (int row = 0; row < c.height; ++row) {
        for (int col = 0; col < c.width; ++col) {
            Grid* g = c.dataAtGrid(col, row);
            if (g == nullptr || !g->portalOut || g->pathNext == nullptr) {
                continue;
            }
            const Sprite* colour = t_->spriteClouds[k];
            // Steps of two through the six colours give 0, 2, 4 and then 0 again, so portals use
            // the even entries and from the fourth pair on colours repeat. initGates takes the odd
            // ones.
            k = (k + 2) % t_->spriteClouds.size();
            Visual* in = spawn(t_->pfbPortalIn, *staticLayer);
            Visual* out = spawn(t_->pfbPortalIn, *staticLayer);
            if (in == nullptr || out == nullptr) {
                continue;
            }
            // One marker sits at the lower edge of the cell that is left, the other at the upper
            // edge of the cell that is entered. Half a default cell is 0.4875, so the offsets lie
            // 0.1 and 0.05 beyond the edges.
            in->setLocalPosition(at(g->pos) + Vec3{0, -0.5875f, -0.05f});
            out->setLocalPosition(at(g->pathNext->pos) + Vec3{0, 0.5375f, -0.05f});
            for (Visual* v : {in, out}) {
                if (Visual* main = v->findChild("main")) {
                    main->setSprite(colour);
                }
            }
            out->setRotation(180);
        }
    }
}

void BoardView::initGates() {
    const LevelContext& c = *ctx_;
    const float w = cellWidth();
    // Starting at 5 with the same step of two gives 5, 1, 3, so gate pairs never share a colour
    // with the portals of initPortals.
    std::size_t k = 5 % t_->spriteClouds.size();
    // Expects a step along one axis: right 0, up 90, left 180, down 270 degrees. x is tested
    // first, so any step with a negative x counts as left.
    auto angle = [](Vector2Int d) {
        if (d.x < 0) {
            return 180.0f;
        }
        if (d.y > 0) {
            return 90.0f;
        }
        if (d.y < 0) {
            return 270.0f;
        }
        return 0.0f;
    };
    for (Grid* g : c.gridSequence) {
        if (g->pathNext_2 == nullptr || !g->pathDirection_2) {
            continue;
        }
        const Vector2Int d = *g->pathDirection_2;
        const Vec3 half{d.x * w / 2, d.y * w / 2, 0};
        // A second path that is no portal leads on directly, so an arrow on the edge in the path's
        // direction is enough; a portal needs a marker at each end.
        if (!g->portalOut_2) {
            if (Visual* arrow = spawn(t_->pfbPathArrow, *staticLayer)) {
                arrow->setLocalPosition(at(g->pos) + half + Vec3{0, 0, 0.001f});
                arrow->setRotation(angle(d));
            }
            continue;
        }
        const Sprite* colour = t_->spriteClouds[k];
        k = (k + 2) % t_->spriteClouds.size();
        Grid* target = g->pathNext_2;
        // The far marker follows the target's own second direction and falls back to the source's.
        // With both (1, 0), a sits on the source's right edge turned by -90 and b on the target's
        // left edge turned by 90.
        const Vector2Int td = target->pathDirection_2.value_or(d);
        Visual* a = spawn(t_->pfbPortalIn, *staticLayer);
        Visual* b = spawn(t_->pfbPortalIn, *staticLayer);
        if (a == nullptr || b == nullptr) {
            continue;
        }
        a->setLocalPosition(at(g->pos) + half + Vec3{0, 0, -0.05f});
        a->setRotation(d.x < 0 ? 90.0f : d.x > 0 ? -90.0f : 0.0f);
        b->setLocalPosition(at(target->pos) - Vec3{td.x * w / 2, td.y * w / 2, 0} +
                            Vec3{0, 0, -0.05f});
        b->setRotation(td.x < 0 ? -90.0f : td.x > 0 ? 90.0f : 0.0f);
        for (Visual* v : {a, b}) {
            if (Visual* main = v->findChild("main")) {
                main->setSprite(colour);
            }
        }
    }
}

// The board mask: opaque over the board but for the cells where pieces slide in or pass
// through a portal, so that they appear from under a spawner and vanish into a portal.
void BoardView::initMask() {
    const LevelContext& c = *ctx_;
    // Single precision, halves to even: 98 texels for the default cell.
    const int bw = static_cast<int>(std::nearbyint(c.CellWidth * 100.0f));
    const int W = bw * c.width;
    const int H = bw * c.height;
    AlphaImage board(W, H, 255);
    openBlocks_.clear();
    auto clear = [&](AlphaImage& img, int col, int row) {
        if (col >= 0 && col < c.width && row >= 0 && row < c.height) {
            img.fill(col * bw, row * bw, bw, bw, 0);
            // Only blocks cleared in the board mask are recorded, in scene units, for
            // underOpaqueMask. Blocks cleared in the gate mask must stay out, because placeVisual
            // does not switch pieces on the gate layer.
            if (&img == &board) {
                openBlocks_.push_back(
                    {col * c.CellWidth, row * c.CellWidth, c.CellWidth, c.CellWidth});
            }
        }
    };
    for (Grid* g : c.gridSequence) {
        // Rows count upwards, so row + 1 is the cell a spawned piece slides in from. For a spawner
        // in the top row that cell is off the board and there is nothing to clear.
        if (g->isCannon && g->row < c.height - 1) {
            clear(board, g->col, g->row + 1);
        }
        if (g->portalOut && g->row > 0) {
            clear(board, g->col, g->row - 1);
        }
        if (g->portalIn && g->row < c.height - 1) {
            clear(board, g->col, g->row + 1);
        }
    }
    const Vec2 size{c.CellWidth * c.width, c.CellWidth * c.height};
    // The layer starts the level without a mask. The full image is kept in boardMask_, and
    // applyMask cuts a window out of it once placeVisual has reported a piece that needs it.
    maskLayer->clearMask();
    maskOn_ = false;
    maskBox_ = {};
    boardMask_ = std::move(board);
    maskSize_ = size;
    maskBlock_ = bw;
    maskLayerGate->setActive(c.hasGate);
    if (!c.hasGate) {
        maskLayerGate->clearMask();
        return;
    }
    AlphaImage gate(W, H, 255);
    for (Grid* g : c.gridSequence) {
        // Cleared are the cell ahead of a gate's exit and the cell behind its entry, each along
        // that grid's own second direction; clear ignores those that fall off the board.
        if (g->portalOut_2 && g->pathDirection_2) {
            clear(gate, g->col + g->pathDirection_2->x, g->row + g->pathDirection_2->y);
        }
        if (g->portalIn_2 && g->pathDirection_2) {
            clear(gate, g->col - g->pathDirection_2->x, g->row - g->pathDirection_2->y);
        }
    }
    // Unlike the board mask, the gate mask is set once, whole, and stays for the level.
    maskLayerGate->setMask(std::move(gate), size);
}

// The platform masks a whole layer as it is drawn, so visuals created since are masked
// already: there is no list of masked visuals to refresh.
void BoardView::updateMask() {}

void BoardView::updateMaskGate() {}

const AlphaImage& BoardView::boardMask() const {
    // This is the full mask of the level, not the window that maskLayer may be carrying at the
    // moment.
    return boardMask_;
}

void BoardView::applyMask(RectF box) {
    // Nothing to hide means no mask at all; maskOn_ keeps clearMask from being called again on
    // every idle tick.
    if (box.empty() || ctx_ == nullptr) {
        if (maskOn_) {
            maskLayer->clearMask();
            maskOn_ = false;
        }
        return;
    }
    // The cells the box touches, within the board.
    const float w = cellWidth();
    // The small tolerance, in cells, keeps rounding from pulling in a neighbour: a left edge at
    // 1.9999 cells counts as column 2, and a right edge at 3.0001 still ends at column 3. The
    // clamps leave a window of at least one cell even for a box beyond the board.
    const int c0 = std::clamp(static_cast<int>(std::floor(box.x / w + 1e-3f)), 0, ctx_->width - 1);
    const int r0 = std::clamp(static_cast<int>(std::floor(box.y / w + 1e-3f)), 0, ctx_->height - 1);
    const int c1 =
        std::clamp(static_cast<int>(std::ceil((box.x + box.w) / w - 1e-3f)), c0 + 1, ctx_->width);
    const int r1 =
        std::clamp(static_cast<int>(std::ceil((box.y + box.h) / w - 1e-3f)), r0 + 1, ctx_->height);
    const int bw = maskBlock_;
    // setMask is called only when the mask is switched on; its size is filled in below. Later
    // ticks rewrite the same image in place.
    if (!maskOn_) {
        maskLayer->setMask(AlphaImage(bw * (c1 - c0), bw * (r1 - r0)), {});
        maskOn_ = true;
    }
    LayerMask& m = *maskLayer->mask();
    AlphaImage& img = m.image;
    img.width = bw * (c1 - c0);
    img.height = bw * (r1 - r0);
    img.alpha.resize(static_cast<std::size_t>(img.width) * img.height);
    // Copies the window row by row out of the full mask. With 98 texels a cell and a window
    // starting at column 2, row 1, the first copied texel is at x = 196, y = 98.
    for (int y = 0; y < img.height; ++y) {
        const std::uint8_t* from =
            &boardMask_.alpha[static_cast<std::size_t>(r0 * bw + y) * boardMask_.width + c0 * bw];
        std::copy_n(from, img.width, &img.alpha[static_cast<std::size_t>(y) * img.width]);
    }
    m.size = {w * static_cast<float>(c1 - c0), w * static_cast<float>(r1 - r0)};
    // The image object stays the same while its contents change, so the version has to go up with
    // each rewrite.
    ++m.version;
    // The mask layer moves to the window's corner and its child layer by the same amount back, so
    // masked pieces keep their board coordinates. Changing one without the other would make them
    // jump by the window's offset.
    maskLayer->setLocalPosition({w * static_cast<float>(c0), w * static_cast<float>(r0), 0});
    moveLayerMasked->setLocalPosition(
        {-w * static_cast<float>(c0), -w * static_cast<float>(r0), 0});
}

bool BoardView::underOpaqueMask(Vector3 pos) const {
    constexpr float kEps = 1e-3f;
    // True only when the piece's whole cell square lies on the mask and overlaps no open block.
    // The tolerance lets squares touch: a piece resting in column 3 ends at 3.9, where an open
    // block in column 4 begins, and still counts as covered.
    const float h = cellWidth() / 2;
    const RectF piece{pos.x - h, pos.y - h, 2 * h, 2 * h};
    if (piece.x < -kEps || piece.y < -kEps || piece.x + piece.w > maskSize_.x + kEps ||
        piece.y + piece.h > maskSize_.y + kEps) {
        return false;
    }
    for (const RectF& b : openBlocks_) {
        if (piece.x + piece.w > b.x + kEps && b.x + b.w > piece.x + kEps &&
            piece.y + piece.h > b.y + kEps && b.y + b.h > piece.y + kEps) {
            return false;
        }
    }
    return true;
}

// ---- swaps, hints, taps ----

void BoardView::swapElement(Element* e1, Element* e2, bool back) {
    // The targets are read crosswise from the two grids, so both elements must still be on their
    // old grids here and until swapDone has placed them. Either visual may be missing; the sound
    // and the callback come all the same.
    Visual* v1 = visualOf(e1->visual);
    Visual* v2 = visualOf(e2->visual);
    const Vector3 p1 = e2->grid->pos;
    const Vector3 p2 = e1->grid->pos;
    Tweens& tw = scene_->tweens;
    if (v1 != nullptr) {
        // The dragged piece travels at -0.05 and the other at 0, so the dragged one passes in
        // front. swapDone restores the usual depths.
        v1->setLocalPosition({v1->localPosition().x, v1->localPosition().y, -0.05f});
        tw.move(*v1, at(p1, -0.05f), 0.25f).ease(Ease::InOutSine);
        // Two halves of 0.125 s match the 0.25 s move, so the piece is largest halfway.
        tw.sequence()
            .append(tw.scale(*v1, {kSwapGrow, kSwapGrow}, 0.125f).ease(Ease::OutSine))
            .append(tw.scale(*v1, {1, 1}, 0.125f).ease(Ease::InSine));
    }
    if (v2 != nullptr) {
        v2->setLocalPosition({v2->localPosition().x, v2->localPosition().y, 0});
        tw.move(*v2, at(p2), 0.25f).ease(Ease::InOutSine);
    }
    // The back flag changes only the sound; the movement is the same for a swap and its return.
    back ? levelSound.swapBack() : levelSound.swap();
    // The routine receives its own copy of switchDone, so replacing the member during the wait
    // does not affect this swap.
    scheduler_->start(swapDone(e1, e2, switchDone));
}

// The swap's end, on the scheduler with the headless presenter's length: both visuals at
// their places, then the swap state hears of it.
Routine BoardView::swapDone(Element* e1, Element* e2, std::function<void()> done) {
    // Both elements are used again after the wait, so they must outlive it. Their visuals are
    // looked up anew through the handles and may be gone by then.
    co_await waitSeconds(PresenterWaits::Swap);
    for (Element* e : {e1, e2}) {
        if (Visual* v = visualOf(e->visual)) {
            // Tweens are ended, then scale and position are set outright, so the result is exact
            // even if the tweens and the scheduler are not quite in step.
            scene_->tweens.kill(*v, true);
            v->setScale({1, 1});
            if (Visual* main = v->findChild("main"); main && main->animator()) {
                main->animator()->finish(*main);
            }
            const Vector3 to = e == e1 ? e2->grid->pos : e1->grid->pos;
            v->setLocalPosition(at(to, pieceZ(e)));
        }
    }
    // Called last, because the loop above reads the grids as they were before the swap, and the
    // callback is free to change them.
    if (done) {
        done();
    }
}

void BoardView::tipSelect(Grid* grid) {
    if (selectTip != nullptr && grid != nullptr) {
        selectTip->setLocalPosition(at(grid->pos, kSelectZ));
    }
}

void BoardView::untipSelect() {
    if (selectTip != nullptr) {
        selectTip->setLocalPosition(kOutOfSight);
    }
}

void BoardView::tipSwap(const std::vector<Element*>& possibleMove) {
    for (Element* e : possibleMove) {
        playAni(e, "breath");
    }
}

void BoardView::stopTipSwitch(const std::vector<Element*>& possibleMove) {
    for (Element* e : possibleMove) {
        playAni(e, "idle");
    }
}

void BoardView::pointerUp(Element* e) {
    // Null is accepted, and types other than these four do not react to the tap.
    if (e != nullptr && (e->type == ElementTypeCore::Base || e->type == ElementTypeCore::Row ||
                         e->type == ElementTypeCore::Col || e->type == ElementTypeCore::Wrap)) {
        playAni(e, "click");
    }
}

Vector2Int BoardView::worldPointToGrid(Vector3 world) const {
    // gridLayer shares the board's lower left origin, so dividing by the cell width gives the
    // cell. floor, unlike a plain cast, puts a point just left of the board in column -1 instead
    // of 0. The result is not limited to the board, so callers have to check its range.
    const Vec2 local = gridLayer->sceneToLocal({world.x, world.y});
    const float w = cellWidth();
    return {static_cast<int>(std::floor(local.x / w)), static_cast<int>(std::floor(local.y / w))};
}

// ---- score, moves, time, praise ----

void BoardView::addScore(Vector3 pos, int score, int color, float d) {
    if (score == 0) {
        return;
    }
    // The lifetime includes the delay, because the visual is spawned now and waits unseen at scale
    // 0 until its tweens begin.
    Visual* v = spawnFor(t_->pfbScore, *scoreLayer, d + kScoreExtraLife);
    if (v == nullptr) {
        return;
    }
    SpriteText text(*v);
    for (int i = 0; i < kScoreDigits; ++i) {
        if (Visual* digit = v->findChild(fmt::format("digit{0}", i))) {
            text.subRenders.push_back(digit);
        }
    }
    // Colours outside 0..6 are clamped to the ends of scoreFonts, where 0 is the colourless font.
    text.setFonts(t_->scoreFonts[static_cast<std::size_t>(std::clamp(color, 0, kViewColours))]);
    text.xpadding = -0.06f;
    // A negative score is shown as 0; cast directly it would wrap to a huge number.
    text.setUInt(static_cast<std::uint32_t>(std::max(score, 0)));
    v->setLocalPosition(at(pos, -0.1f));
    v->setScale({0, 0});
    Tweens& tw = scene_->tweens;
    tw.scale(*v, {kScoreScale, kScoreScale}, kScoreGrowSeconds).delay(d);
    tw.move(*v, at({pos.x, pos.y + cellWidth() / 2, pos.z}, -0.1f), kScoreRiseSeconds).delay(d);
    // The digits are separate sprites, so each active one gets its own fade.
    for (Visual* digit : text.subRenders) {
        if (digit->active()) {
            tw.fade(*digit, 0, kScoreFadeSeconds).delay(d + kScoreFadeAfter);
        }
    }
}

void BoardView::updateScore() {
    if (ctx_ != nullptr) {
        shownScore = ctx_->score;
        if (ui != nullptr) {
            ui->setScore(shownScore);
        }
    }
}

void BoardView::updateMoveCount() {
    if (ctx_ != nullptr && ctx_->meta != nullptr) {
        // Never shown below zero: a limit of 20 with 22 moves made gives 0.
        shownMoves = std::max(0, ctx_->meta->moveLimit - ctx_->moveCount);
        if (ui != nullptr) {
            ui->setLastMove(shownMoves);
        }
    }
}

void BoardView::updateTime() {
    // The old value is read before updateTimeLast changes it, so the HUD is written to only when
    // the number differs or has not been shown yet in this level.
    const int before = ctx_ != nullptr ? ctx_->timeLast : 0;
    updateTimeLast(ctx_);
    if (ui != nullptr && ctx_ != nullptr && (ctx_->timeLast != before || !timeShown_)) {
        timeShown_ = true;
        ui->setTime(ctx_->timeLast);
    }
}

// The HUD at a level's start: score, star marks, the moves or the clock, the goal slots, the
// level name and the props' counts.
void BoardView::initUI() {
    if (ui == nullptr || ctx_ == nullptr || ctx_->meta == nullptr) {
        return;
    }
    const LevelMeta& m = *ctx_->meta;
    ui->reset();
    ui->setScore(0);
    ui->setStarScores(m.scoreTargets);
    if (m.gameMode == GameMode::Classic) {
        ui->setMode(1);
        // Forces the next updateTime to write the clock even though initLevel has already updated
        // the value and it may not change again now.
        timeShown_ = false;
        updateTime();
    } else {
        ui->setMode(0);
        updateMoveCount();
    }
    auto order = [](int code) { return fmt::format("ui/goal/{0}", code); };
    std::vector<std::string> icons;
    switch (m.gameMode) {
        case GameMode::LightUp:
            ui->initTargetCollect(ctx_->targetsTotal, {order(16)}, 0.8f);
            break;
        case GameMode::DropDown:
            for (int t : m.ingredientsType) {
                icons.push_back(order(17 + t));
            }
            ui->initTargetCollect(ctx_->targetsTotal, icons, 1);
            break;
        case GameMode::Order:
            // A level without an order list simply gets no icons.
            for (int item : m.orderItem.value_or(std::vector<int>{})) {
                icons.push_back(order(item));
            }
            ui->initTargetCollect(ctx_->targetsTotal, icons, 1);
            break;
        default:
            // The remaining modes aim at the first score target, or 0 if the level has none.
            ui->initTargetScore(m.scoreTargets.empty() ? 0 : m.scoreTargets.front());
            break;
    }
    ui->setLevelName(m.name);
    for (int i = 0; i < PropKindCount; ++i) {
        ui->setPropCount(i, ctx_->propCount[static_cast<std::size_t>(i)]);
    }
}

void BoardView::showBanner(int index) {
    // The index is used unchecked and must be 0..6. A missing sprite is allowed: the HUD is then
    // not called, and the scale below falls back to 1.
    const Sprite* s = t_->spriteEnco[static_cast<std::size_t>(index)];
    if (ctx_ == nullptr) {
        return;
    }
    // With a HUD the praise shows there (in the selected language).
    if (ui != nullptr) {
        if (s != nullptr) {
            ui->enco(s->name);
        }
        return;
    }
    // 0.25 + 0.7 + 0.3 = 1.25 s, the same as the sequence below with its 0.25 in, 0.1 settling,
    // 0.6 hold and 0.3 fade. A change to one has to be matched in the other, or the banner is cut
    // off or lingers.
    const double life = kBannerInSeconds + kBannerHoldSeconds + kBannerOutSeconds;
    Visual* v = spawnFor(t_->pfbBanner, *scoreLayer, life);
    if (v == nullptr) {
        return;
    }
    const float w = cellWidth();
    v->setSprite(s);
    // Shrinks but never enlarges. Seven cells of 0.975 are 6.825 units, so a sprite 9 units wide
    // gets about 0.76 and one 5 units wide stays at 1.
    const float k =
        s != nullptr ? std::min(1.0f, kBannerWidthCells * w / s->sizeInUnits().x) : 1.0f;
    v->setLocalPosition({w * ctx_->width / 2, w * ctx_->height * 0.62f, -0.5f});
    v->setScale({0, 0});
    Tweens& tw = scene_->tweens;
    tw.sequence()
        .append(tw.scale(*v, {k * 1.1f, k * 1.1f}, kBannerInSeconds).ease(Ease::OutSine))
        .append(tw.scale(*v, {k, k}, 0.1f))
        .interval(kBannerHoldSeconds - 0.1f)
        .append(tw.fade(*v, 0, kBannerOutSeconds));
}

void BoardView::enco(int combo) {
    if (combo < 2) {
        return;
    }
    // Searching from the last threshold down gives the highest grade the combo reaches, which
    // needs encoCombs in ascending order. A combo below the first threshold gets no praise.
    for (int g = static_cast<int>(encoCombs.size()) - 1; g >= 0; --g) {
        if (combo >= encoCombs[static_cast<std::size_t>(g)]) {
            showBanner(g);
            levelSound.enco(g);
            return;
        }
    }
}

void BoardView::encoBonus() {
    showBanner(5);
    levelSound.bonus();
}

void BoardView::encoShuffle() {
    showBanner(6);
    levelSound.shuffle();
}

// The end of an engine tick: the mask is applied, cut to the cells they cover, for the frame
// about to be drawn when pieces moved where it hides part of them.
void BoardView::tick() {
    // Uses the box placeVisual has gathered since the last tick, so it must run after the tick's
    // moves. Emptying the box afterwards means a tick in which no piece needs the mask switches it
    // off.
    applyMask(maskBox_);
    maskBox_ = {};
    burstsThisTick_ = 0;
    levelSound.tick();
}

}  // namespace bonbon
