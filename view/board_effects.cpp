// The board view's clearing and special effects: hits and bursts, line streaks, wrapped
// blasts, the colour bomb's emission and the two-bomb clear, fish and coconut flights, the
// cake and pepper explosions and the flash of a new special. Only the waits the rules depend
// on are timed here, on the level's scheduler with the headless presenter's lengths; the
// rest is drawn by tweens and pooled visuals that go back after their lifetimes.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/log.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "engine/level_context.h"
#include "view/board_view.h"
#include "view/headless/headless_presenter.h"

namespace bonbon {

namespace {

// Lifetimes of the effects, seconds.
constexpr double kBurstLife = 1.0;
// A cleared sweet swells to this and fades in this long.
constexpr float kPopScale = 1.3f;
constexpr float kPopSeconds = 0.12f;
// Bursts grow to this share of their picture (two cells wide): a cell and a half.
constexpr float kBurstScale = 0.8f;
// Bursts of one engine tick that throw sparks; the rest are lighter.
constexpr int kSparkingBursts = 4;
// A factor on the caller's seconds, not a length of its own: a burst asked to last 1 s lives 0.4 s
// when it is light.
constexpr double kLightBurstLife = 0.4;
constexpr float kLightBurstScale = 0.6f;
// Longer than the 0.45 s "bomb" clip, so a breaking piece has faded out before slash sends its
// visual to the pool.
constexpr double kBreakLife = 0.5;
constexpr double kGiftLife = 0.7;
// The streak moves for 1.5 s and its trail lasts at most 0.4 s more, so at 2 s the visual is
// pooled with its trail run out.
constexpr double kStreakLife = 2.0;
constexpr float kStreakSeconds = 1.5f;
constexpr double kBlastLife = 2.0;
constexpr double kShineLife = 0.6;
constexpr double kDeluxBombLife = 1.5;
constexpr double kStackHitLife = 0.4;
constexpr double kCakePartLife = 1.0;
constexpr double kPepperBombLife = 1.0;
constexpr double kBeamLife = 0.35;
// A little over kCoconutSeconds, so that the roll has ended before the coconut is pooled.
constexpr double kCoconutLife = 3.2;
constexpr float kCoconutSeconds = 3.0f;
constexpr float kCoconutGrowSeconds = 0.4f;
// Has to stay longer than kWrapShrinkSeconds: the primed picture is swapped in while the piece is
// shrunk to nothing.
constexpr double kPrimeAfter = 0.6;
constexpr float kWrapShrinkSeconds = 0.2f;
constexpr float kLargeBlastScale = 1.6f;
// The two-bomb flash grows to this share of its picture (four cells wide).
constexpr float kDeluxDeluxScale = 1.5f;

// Coloured pieces that pop when cleared (rather than vanish at once).
bool popsWhenCleared(int type) {
    // Wrap2, Gift and Lucky fall to the default, so slash pools their visuals at once instead of
    // letting them swell and fade.
    switch (type) {
        case ElementTypeCore::Base:
        case ElementTypeCore::Row:
        case ElementTypeCore::Col:
        case ElementTypeCore::Wrap:
        case ElementType::TimeFill:
        case ElementType::Chameleon:
        case ElementType::Key:
        case ElementType::Pepper:
            return true;
        default:
            return false;
    }
}

}  // namespace

// A short-lived effect at a board point in the score layer, growing in and fading out; a
// burst takes the colour of the piece it comes from.
void BoardView::burstAt(PoolTemplate t, Vector3 pos, double seconds, int color) {
    // A board-wide clear bursts every cell at once: past the first few of a tick, bursts are
    // smaller, shorter and throw no sparks, so that the screen stays legible (and cheap).
    const bool light = ++burstsThisTick_ > kSparkingBursts;
    // The counter is raised before it is tested, so bursts 1 to 4 of a tick are full and the fifth
    // is the first light one. This relies on the counter being reset between ticks.
    if (light) {
        seconds *= kLightBurstLife;
    }
    Visual* v = spawnFor(t, *scoreLayer, seconds);
    if (v == nullptr) {
        return;
    }
    if (light) {
        if (Visual* s = v->findChild("sparks"); s && s->particles()) {
            s->particles()->clear();
        }
    }
    // Colours count from 1 and the arrays from 0, so colour 3 takes entry 2. A value out of range,
    // such as 0, keeps the picture and sparks the visual came with.
    if (color >= 1 && color <= kViewColours) {
        const Color tint = t_->sweetColours[static_cast<std::size_t>(color - 1)];
        v->setSprite(t_->spriteBurst[static_cast<std::size_t>(color - 1)]);
        if (Visual* s = v->findChild("sparks"); s && s->particles()) {
            s->particles()->settings.startColor = tint;
            // The end colour is the same tint with no alpha, so sparks fade out without shifting
            // hue.
            s->particles()->settings.endColor = {tint.r, tint.g, tint.b, 0};
        }
    }
    v->setLocalPosition(at(pos, -0.2f));
    // The full size is read before the next line halves it. It multiplies the visual's own scale
    // because these templates carry the cell size on their root. With a life of 1 s the burst
    // grows for 0.3 s, starts to fade at 0.25 s and is gone at 0.65 s.
    const Vec2 full = v->scale() * (light ? kLightBurstScale : kBurstScale);
    v->setScale(full * 0.5f);
    const auto life = static_cast<float>(seconds);
    scene_->tweens.scale(*v, full, life * 0.3f).ease(Ease::OutSine);
    scene_->tweens.fade(*v, 0, life * 0.4f).delay(life * 0.25f);
}

void BoardView::shineAt(Grid* g) {
    Visual* v = spawnFor(t_->pfbShine, *scoreLayer, kShineLife);
    if (v == nullptr) {
        return;
    }
    v->setLocalPosition(at(g->pos, -0.3f));
    // Scale and angle are set outright, since an earlier use ends at scale 0 and turned by 120
    // degrees. Growing and shrinking take 0.25 + 0.3 = 0.55 s, just inside the 0.6 s life.
    v->setScale({0.2f, 0.2f});
    v->setRotation(0);
    const float k = cellWidth() * 1.3f;
    scene_->tweens.sequence()
        .append(scene_->tweens.scale(*v, {k, k}, 0.25f).ease(Ease::OutSine))
        .append(scene_->tweens.scale(*v, {0, 0}, 0.3f).ease(Ease::InSine));
    scene_->tweens.rotate(*v, 120, static_cast<float>(kShineLife));
}

// ---- hits ----

void BoardView::slash(Element* e) {
    // slashCount is read as the hits still left after this one: below 1 the piece is gone and its
    // visual is released, otherwise the visual stays and is changed to show what remains.
    Visual* v = visualOf(e->visual);
    if (v == nullptr) {
        log::error("slash element without a visual at {0}, {1}",
                   e->grid != nullptr ? e->grid->col : -1, e->grid != nullptr ? e->grid->row : -1);
        return;
    }
    // Effects are placed by the visual rather than by the grid, so an element that has already
    // left its cell still bursts where it is seen.
    const Vector3 pos{v->localPosition().x, v->localPosition().y, 0};
    // The cake loses a slice of the part hit; its one visual stays until the cake goes off.
    if (e->type == ElementType::Cakebomb) {
        // All four parts share one visual, so this branch returns before the code that frees the
        // handle. A negative count means the part has no slice left to lose.
        if (e->slashCount < 0 || !e->behaviour) {
            return;
        }
        const int part = static_cast<const Cakebomb&>(*e->behaviour).part;
        // Two slices belong to a part, and parts count from 1: part 2 loses slice 1 + 4 - 2 = 3
        // when one hit is left, then slice 0 + 4 - 2 = 2 at the last one.
        const int k = std::clamp(e->slashCount + 2 * part - 2, 0, 7);
        if (Visual* slice = v->find(fmt::format("main/part_{0}", k))) {
            slice->setActive(false);
        }
        // The same offsets placed the slices in the template, so the burst comes from the slice
        // that vanished.
        const Vec2 off = cakePartPositions[static_cast<std::size_t>(k)];
        burstAt(t_->pfbFxCakePart, {pos.x + off.x, pos.y + off.y, 0}, kCakePartLife);
        levelSound.block();
        return;
    }
    if (e->slashCount < 1) {
        double after = 0;
        switch (e->type) {
            case ElementTypeCore::Base:
            case ElementTypeCore::Row:
            case ElementTypeCore::Col:
            case ElementTypeCore::Wrap:
            case ElementType::TimeFill:
            case ElementType::Chameleon:
            case ElementType::Key:
                burstAt(t_->pfbNibBomb, pos, kBurstLife, e->color);
                break;
            case ElementType::Ice:
            case ElementType::Lock:
            case ElementType::Block:
            case ElementType::Licorice:
            case ElementType::MultiBlock:
                // A random quarter turn keeps neighbouring breaks from looking alike. Choco and
                // Marm join below it and break unturned.
                v->setRotation(90.0f * static_cast<float>(cosmetic_->range(0, 4)));
                [[fallthrough]];
            case ElementType::Choco:
            case ElementType::Marm:
                playAni(e, "bomb");
                after = kBreakLife;
                // The dust outlives the piece by 0.3 s, which gives its sparks, 0.6 s long, time
                // to finish.
                if (Visual* dust = spawnFor(t_->pfbBreak, *scoreLayer, kBreakLife + 0.3)) {
                    dust->setLocalPosition(at(pos, -0.2f));
                    if (Visual* s = dust->findChild("sparks"); s && s->particles()) {
                        // The template carries ice shards, so the sprite for the type that broke
                        // is set on the copy in use.
                        s->particles()->settings.sprite = t_->shardOf(e->type);
                    }
                }
                break;
            case ElementType::Pepper:
                // pepperBomb hides the visual after its own burst, so a pepper that has gone off
                // gets no second burst here.
                if (v->activeInHierarchy()) {
                    burstAt(t_->pfbNibBomb, pos, kBurstLife, e->color);
                }
                break;
            case ElementTypeCore::Wrap2:
                // The glow comes off before the visual is pooled, so that it is not handed out
                // again still shining.
                removeShine(*v);
                break;
            case ElementType::Gift:
            case ElementType::Lucky:
                burstAt(t_->pfbGiftBomb, pos, kGiftLife);
                levelSound.gift();
                break;
            default:
                break;
        }
        // The slot is freed at once, though the visual may still be animating: from here the
        // element no longer reaches it, and only the local pointer carries it through the tweens
        // and the despawn below.
        freeSlot(e->visual);
        e->visual = {};
        if (after > 0) {
            scene_->pool.despawn(v, after);
        } else if (popsWhenCleared(e->type) && v->activeInHierarchy()) {
            // The sweet pops: it swells and fades in the burst's first moment.
            scene_->tweens.scale(*v, {kPopScale, kPopScale}, kPopSeconds).ease(Ease::OutSine);
            // Fade and swell run together for the same 0.12 s and the visual is pooled as they
            // end. The swell can use a plain 1.3 because a piece's root rests at scale 1, its cell
            // size being on the picture.
            scene_->tweens.fade(*v, 0, kPopSeconds);
            scene_->pool.despawn(v, kPopSeconds);
        } else {
            scene_->pool.despawn(v);
        }
    } else {
        switch (e->type) {
            case ElementType::Ice:
                changeElement(e);
                break;
            case ElementType::MultiBlock: {
                Visual* leaf = v->find("main/leaf");
                // With two or more hits left the leaf picture bears the count: 3 left takes entry
                // 1, which holds leaf picture 3. At the last hit the leaf is hidden instead.
                const int left = e->slashCount;
                if (left > 1 && leaf != nullptr) {
                    leaf->setSprite(
                        t_->spriteLeaf[static_cast<std::size_t>(std::clamp(left - 2, 0, 3))]);
                }
                // Entry 0 of pfbStacks is the piece itself, so the hit effects start at 1 and the
                // clamp must never let 0 through.
                const int burst = std::clamp(left, 1, 4);
                if (Visual* b = spawnFor(t_->pfbStacks[static_cast<std::size_t>(burst)],
                                         *scoreLayer, kStackHitLife)) {
                    b->setLocalPosition(at(pos, -0.2f));
                    if (left == 3) {
                        b->setRotation(90.0f * static_cast<float>(cosmetic_->range(0, 4)));
                    }
                }
                if (left == 1 && leaf != nullptr) {
                    leaf->setActive(false);
                }
                break;
            }
            case ElementType::FlowerBlock:
                if (Visual* pic = v->find("main/sprite")) {
                    // The sprites are stored from most hits to fewest: with 3 left the index is 0
                    // and with 1 left it is 2. Higher counts keep the first picture.
                    pic->setSprite(t_->spriteFlowerBlock[static_cast<std::size_t>(
                        std::clamp(3 - e->slashCount, 0, 2))]);
                }
                levelSound.chocoAppear();
                break;
            case ElementType::Mulock:
                if (Visual* pic = v->find("main/sprite")) {
                    // Stored the other way round from the flower block: 2 hits left takes entry 1,
                    // and counts above 3 show the last picture.
                    pic->setSprite(t_->spriteCarbin[static_cast<std::size_t>(
                        std::clamp(e->slashCount, 1, 3) - 1)]);
                }
                break;
            default:
                break;
        }
    }
    // Comes after the visual is released, so it works from the element's own fields. Cake hits and
    // elements without a visual have returned earlier and do not reach it.
    levelSound.slash(*e);
}

// ---- line streaks ----

void BoardView::createHengxiao(PoolTemplate t, Vector3 pos, Vec2 direction) {
    Visual* v = spawnFor(t, *scoreLayer, kStreakLife);
    if (v == nullptr) {
        return;
    }
    // A reused streak may still hold points from its last flight; unless they are cleared before
    // the move, the trail would stretch from the old place to the new one.
    if (Visual* head = v->findChild("head"); head && head->trail()) {
        head->trail()->clear();
    }
    v->setLocalPosition({pos.x, pos.y, -1});
    // Turns the streak's own +x axis, where the head sits, to the direction of flight: {0, 1}
    // gives 90 degrees and {-1, 0} gives 180.
    v->setRotation(std::atan2(direction.y, direction.x) * 180.0f / 3.14159265f);
    const float travel = scene_->camera.visibleHeight();
    scene_->tweens
        .move(*v, {pos.x + direction.x * travel, pos.y + direction.y * travel, -1}, kStreakSeconds)
        .ease(Ease::OutSine);
}

void BoardView::slashRow(Vector3 pos, int) {
    // A line is two streaks leaving the same point in opposite directions, with one sound for the
    // pair.
    createHengxiao(t_->pfbSlashRow, pos, {-1, 0});
    createHengxiao(t_->pfbSlashRow, pos, {1, 0});
    levelSound.line();
}

void BoardView::slashCol(Vector3 pos, int) {
    createHengxiao(t_->pfbSlashRow, pos, {0, 1});
    createHengxiao(t_->pfbSlashRow, pos, {0, -1});
    levelSound.line();
}

// ---- wrapped pieces ----

// A wrapped piece's blast over cell `g` (the large one from scale 2 up): it grows from a third
// of its size over `grow` seconds and fades out after `fadeAfter`.
void BoardView::wrapBlast(const std::array<PoolTemplate, 2>& templates, const Grid& g, int scale,
                          float grow, float fadeAfter) {
    const std::size_t large = scale >= 2 ? 1 : 0;
    if (Visual* blast = spawnFor(templates[large], *scoreLayer, kBlastLife)) {
        blast->setLocalPosition(at(g.pos, -1));
        // The spawned scale is taken as the normal size before it is cut to 0.3, and the large
        // blast ends at 1.6 times it. The slower caller fades from 0.4 s to 0.9 s, well inside the
        // 2 s life.
        const Vec2 full = blast->scale() * (large != 0 ? kLargeBlastScale : 1.0f);
        blast->setScale(full * 0.3f);
        scene_->tweens.scale(*blast, full, grow).ease(Ease::OutSine);
        scene_->tweens.fade(*blast, 0, 0.5f).delay(fadeAfter);
    }
}

void BoardView::slashWrap(Element* data, int scale) {
    Grid* g = data->grid;
    if (g == nullptr) {
        return;
    }
    wrapBlast(t_->pfbSlash9, *g, scale, 0.25f, 0.35f);
    // The piece stays on the board for its second blast, so its visual is only shrunk and the
    // handle kept. The blast itself is drawn even if there is no visual.
    if (Visual* v = visualOf(data->visual)) {
        scene_->tweens.scale(*v, {0, 0}, kWrapShrinkSeconds);
        scheduler_->start(changeToColorRound(data, v->ref()));
    }
    levelSound.wrap1();
}

// The wrapped piece shows its primed look 0.6 s after its first blast, if it still owns the
// visual it had then.
Routine BoardView::changeToColorRound(Element* spec, VisualRef visual) {
    co_await waitSeconds(kPrimeAfter);
    Visual* v = visual.get();
    // The visual may have been released or replaced during the wait. Comparing it with the one the
    // element holds now keeps the primed look off a visual that belongs to something else.
    if (v == nullptr || visualOf(spec->visual) != v) {
        co_return;
    }
    // The shrink ended 0.4 s ago, so the picture changes unseen and the piece then grows back to
    // its resting scale of 1.
    if (Visual* pic = v->find("main/sprite")) {
        pic->setSprite(t_->spriteBomb9[static_cast<std::size_t>(
            std::clamp(spec->color, 1, kViewColours) - 1)]);
    }
    addShine(*v);
    scene_->tweens.scale(*v, {1, 1}, kWrapShrinkSeconds);
}

void BoardView::slashWrap2(Element* data, int scale) {
    Grid* g = data->grid;
    if (g == nullptr) {
        return;
    }
    // Only the blast and its sound are made here; the piece's visual is left for slash, which
    // strips the shine and pools it.
    wrapBlast(t_->pfbSlash9_3, *g, scale, 0.3f, 0.4f);
    levelSound.wrap2();
}

void BoardView::slashLineWrap_1(Element* center) {
    if (center->grid == nullptr) {
        return;
    }
    // Unlike wrapBlast this one appears at full size straight away, holds for 0.35 s and then
    // fades over half a second.
    if (Visual* blast = spawnFor(t_->pfbSlash9[0], *scoreLayer, kBlastLife)) {
        blast->setLocalPosition(at(center->grid->pos, -1));
        scene_->tweens.fade(*blast, 0, 0.5f).delay(0.35f);
    }
    levelSound.wrap1();
}

void BoardView::slashLineWrap_2(Element* center) {
    if (center->grid == nullptr) {
        return;
    }
    // Amounts to a row and a column streak at once in the wide template, hence the line sound
    // twice below.
    for (Vec2 d : {Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
        createHengxiao(t_->pfbWrapLine, center->grid->pos, d);
    }
    levelSound.line();
    levelSound.line();
}

// ---- colour bombs ----

Wait BoardView::deluxEmit(Element* center, const std::vector<Element*>& es, int, int protoType) {
    // Taken before anything is drawn and returned whatever happens below, so a missing centre or
    // visual changes the picture but not the time the rules wait.
    const double total = PresenterWaits::deluxEmitSeconds(center, es);
    levelSound.delux();
    if (center != nullptr && center->grid != nullptr) {
        const Vector3 from = center->grid->pos;
        if (Visual* v = visualOf(center->visual)) {
            // The piece is hidden, not released: its element keeps the handle, and the spinning
            // bomb takes its place on screen.
            v->setActive(false);
        }
        if (Visual* bomb = spawnFor(t_->pfbDeluxBomb, *scoreLayer, kDeluxBombLife)) {
            bomb->setLocalPosition(at(from, -0.1f));
            scene_->tweens.rotate(*bomb, -180, static_cast<float>(kDeluxBombLife));
        }
        for (Element* t : es) {
            if (t == nullptr || t->grid == nullptr) {
                continue;
            }
            const double dx = t->grid->pos.x - from.x;
            const double dy = t->grid->pos.y - from.y;
            // Targets react in order of distance, as if a wave went out: one 3 units across and 4
            // up is 5 away and waits 5 times DeluxPerUnit.
            const double delay = std::sqrt(dx * dx + dy * dy) * PresenterWaits::DeluxPerUnit;
            scheduler_->start(delayShake(t, delay, protoType));
            // The beam's end is copied now, while delayShake reads the target's grid again after
            // its wait.
            scheduler_->start(beamRoutine(from, t->grid->pos, delay));
        }
    }
    scheduler_->start(deluxDoneAfter(total));
    // The rules wait exactly as long as the headless presenter makes them.
    return scheduler_->after(total);
}

Routine BoardView::deluxDoneAfter(double seconds) {
    co_await waitSeconds(seconds);
    levelSound.deluxDone();
}

// A beam from the bomb reaches the target as its shake begins.
Routine BoardView::beamRoutine(Vector3 from, Vector3 to, double delay) {
    // The beam shows at most 0.15 s ahead of the shake. For a delay of 0.5 s it appears at 0.35 s,
    // begins to fade at 0.5 s and is gone at 0.85 s; for a delay under 0.15 s it appears at once.
    const double lead = std::min(delay, 0.15);
    co_await waitSeconds(delay - lead);
    Visual* beam = spawnFor(t_->pfbDeluxBeam, *scoreLayer, lead + kBeamLife);
    if (beam == nullptr || beam->line() == nullptr) {
        co_return;
    }
    beam->setLocalPosition({from.x, from.y, -0.4f});
    // Points are relative to the beam's own position, so the line starts at zero and ends at the
    // offset to the target.
    beam->line()->points = {{0, 0}, {to.x - from.x, to.y - from.y}};
    beam->setAlpha(1);
    scene_->tweens.fade(*beam, 0, static_cast<float>(kBeamLife)).delay(static_cast<float>(lead));
}

Routine BoardView::delayShake(Element* e, double delay, int protoType) {
    co_await waitSeconds(delay);
    // A target that left the board during the delay gets no shine, change or sound.
    if (e->grid == nullptr) {
        co_return;
    }
    // A protoType other than 0 means the targets turn into another piece, so the view is brought
    // up to date before the shine and glow are added.
    if (protoType != 0) {
        changeElement(e);
        levelSound.specCreate(e->type);
    }
    shineAt(e->grid);
    // Looked up only after changeElement, which may have given the element another visual.
    if (Visual* v = visualOf(e->visual)) {
        addShine(*v);
    }
    // The clip loops, so the target keeps breathing and glowing until deluxEmitDone takes the
    // shine off and plays "idle".
    playAni(e, "breath");
}

void BoardView::deluxEmitDone(Element* e) {
    if (Visual* v = visualOf(e->visual)) {
        removeShine(*v);
    }
    playAni(e, "idle");
}

Wait BoardView::deluxDelux(Element* d1, Element* d2) {
    Visual* a = visualOf(d1->visual);
    Visual* b = visualOf(d2->visual);
    if (a != nullptr && b != nullptr) {
        Vec3 centre{};
        for (Visual* v : {a, b}) {
            const Vec3 p = v->localPosition();
            v->setParent(*scoreLayer);
            v->setLocalPosition({p.x, p.y, -1});
            // Adding half of each position gives the midpoint: pieces at x 2 and x 4 add 1 and 2
            // to make 3. The tweens need the finished sum, hence the second loop.
            centre = centre + Vec3{p.x / 2, p.y / 2, 0};
        }
        centre.z = -1;
        for (Visual* v : {a, b}) {
            scene_->tweens.move(*v, centre, 1.0f).ease(Ease::InSine);
            scene_->tweens.scale(*v, {1.5f, 1.5f}, 1.0f);
            scene_->tweens.rotate(*v, 360, 1.0f);
        }
        // Only the refs go to the routine, as either visual may be gone by the end of the wait.
        scheduler_->start(deluxDeluxRoutine(a->ref(), b->ref()));
    }
    return scheduler_->after(PresenterWaits::DeluxDelux);
}

Routine BoardView::deluxDeluxRoutine(VisualRef a, VisualRef b) {
    co_await waitSeconds(PresenterWaits::DeluxDelux);
    Vec3 centre{};
    for (const VisualRef& r : {a, b}) {
        if (Visual* v = r.get()) {
            // Both pieces were sent to the same point, so the last one still alive gives the place
            // of the explosion.
            centre = v->localPosition();
            // Hidden but not pooled, because the elements' handles have not been freed here.
            v->setActive(false);
        }
    }
    if (Visual* boom = spawnFor(t_->pfbDeluxDeluxBomb, *scoreLayer, kDeluxBombLife)) {
        boom->setLocalPosition(centre);
        const Vec2 full = boom->scale() * kDeluxDeluxScale;
        boom->setScale(full * 0.2f);
        scene_->tweens.scale(*boom, full, 0.5f).ease(Ease::OutSine);
        // Fading ends at 0.8 + 0.6 = 1.4 s, just before the 1.5 s life is over.
        scene_->tweens.fade(*boom, 0, 0.6f).delay(0.8f);
    }
    levelSound.delux();
}

// ---- fish ----

Wait BoardView::fishEmit(Grid* start, Grid* end) {
    if (start == nullptr || end == nullptr) {
        // With no start or no target there is no flight, and the rules go on without waiting.
        return Wait::completed();
    }
    const double d = PresenterWaits::fishSeconds(start, end);
    // Lives 0.1 s longer than the flight so that it is not pooled before it arrives.
    if (Visual* fish = spawnFor(t_->pfbFxFish1, *scoreLayer, d + 0.1)) {
        fish->setLocalPosition(at(start->pos, -0.5f));
        fish->setRotation(std::atan2(end->pos.y - start->pos.y, end->pos.x - start->pos.x) *
                          180.0f / 3.14159265f);
        scene_->tweens.move(*fish, at(end->pos, -0.5f), static_cast<float>(d));
    }
    return scheduler_->after(d);
}

// ---- new specials ----

void BoardView::changeToSpec(Element* e) {
    changeElement(e);
    if (e->grid != nullptr) {
        shineAt(e->grid);
    }
    levelSound.specCreate(e->type);
}

void BoardView::bonusSpec(Element* e) {
    changeToSpec(e);
}

void BoardView::specCreated(int type) {
    levelSound.specCreate(type);
}

void BoardView::combineChain(Element* center, const std::vector<Element*>& others) {
    changeElement(center);
    // The merging pieces fly into the new special as they pop.
    const Vector3 to = center->grid != nullptr ? center->grid->pos : Vector3{};
    for (Element* e : others) {
        Visual* v = visualOf(e->visual);
        // The ref is taken first because slash clears the element's handle; afterwards it is the
        // only way to the popping visual, and it also tells whether that is still there.
        const VisualRef ref = v != nullptr ? v->ref() : VisualRef{};
        slash(e);
        if (Visual* popping = ref.get(); popping != nullptr && center->grid != nullptr) {
            // The flight lasts exactly as long as the pop started by slash, so pieces are pooled
            // as they reach the centre. Without a grid they pop where they are.
            scene_->tweens.move(*popping, {to.x, to.y, popping->localPosition().z}, kPopSeconds)
                .ease(Ease::InSine);
        }
    }
    if (center->grid != nullptr) {
        shineAt(center->grid);
    }
    levelSound.specCreate(center->type);
}

// ---- coconuts ----

VisualHandle BoardView::trigCoconut(Grid* grid) {
    if (grid == nullptr) {
        return {};
    }
    // Spawned without a lifetime: the coconut lasts until coconutMove is called with the returned
    // handle. An empty handle means nothing was spawned.
    Visual* v = spawn(t_->pfbCoconut, *scoreLayer);
    if (v == nullptr) {
        return {};
    }
    if (Visual* main = v->findChild("main"); main && main->animator()) {
        main->animator()->crossFade("coconut_trig", 0);
    }
    // Starts from a known size, as an earlier use left the visual grown to 1.3.
    v->setScale({1, 1});
    v->setLocalPosition(at(grid->pos, -1));
    scene_->tweens.scale(*v, {1.3f, 1.3f}, kCoconutGrowSeconds);
    levelSound.coconut();
    return handleOf(v);
}

// The coconut rolls off the screen and goes back to the pool when its roll is over; its handle
// is the engine's no more.
void BoardView::coconutMove(VisualHandle obj, Vector2Int direction) {
    Visual* v = visualOf(obj);
    // The visual is looked up before this, since a freed handle no longer leads to it. The slot is
    // given back even when there is no visual.
    freeSlot(obj);
    if (v == nullptr) {
        return;
    }
    const float travel = scene_->camera.visibleHeight();
    const Vec3 p = v->localPosition();
    scene_->tweens
        .move(*v, {p.x + direction.x * travel, p.y + direction.y * travel, p.z}, kCoconutSeconds)
        .ease(Ease::OutSine);
    scene_->pool.despawn(v, kCoconutLife);
}

// ---- cake and pepper ----

void BoardView::addCakebomb(Grid* g, Element* e) {
    Visual* v = spawn(t_->pfbCakebomb, *staticLayer);
    if (v == nullptr || !e->behaviour) {
        return;
    }
    const float w = cellWidth();
    // One picture serves a block of four cells, so it is not placed on the cell itself: for column
    // 3 and row 4 it goes to 4 cell widths across and 4 up.
    v->setLocalPosition(
        {w * static_cast<float>(g->col + 1), w * static_cast<float>(g->row), pieceZ(e)});
    VisualHandle h = handleOf(v);
    // The parts hold the same handle, so it must be freed once for the whole cake and not once per
    // part.
    for (Element* part : static_cast<const Cakebomb&>(*e->behaviour).parts) {
        if (part != nullptr) {
            part->visual = h;
        }
    }
    // slash hides slices one by one, and a cake reused from the pool may come back with some
    // missing, so the full set is shown again.
    for (int k = 0; k < 8; ++k) {
        if (Visual* slice = v->find(fmt::format("main/part_{0}", k))) {
            slice->setActive(true);
        }
    }
}

Wait BoardView::cakeBomb(const std::array<Element*, 4>& cakes) {
    Element* first = cakes[0];
    Visual* obj = first != nullptr ? visualOf(first->visual) : nullptr;
    if (obj != nullptr && cakes[2] != nullptr && cakes[2]->grid != nullptr &&
        first->grid != nullptr) {
        const Vector3 a = first->grid->pos;
        const Vector3 b = cakes[2]->grid->pos;
        scene_->tweens.shakeRotation(*obj, 2.0f, {5, 5, 5}, 25, 90, false);
        // Parts 0 and 2 lie diagonally across, so their midpoint is the cake's centre. It is
        // worked out now because the parts may have lost their grids when the routine wakes.
        scheduler_->start(cakeBombRoutine(cakes, first->visual, obj->ref(),
                                          {(a.x + b.x) / 2, (a.y + b.y) / 2, 0}));
    }
    return scheduler_->after(PresenterWaits::CakeBomb);
}

// After its second the cake goes: the one visual leaves every part that still holds it and
// goes back to the pool once.
Routine BoardView::cakeBombRoutine(std::array<Element*, 4> cakes, VisualHandle h, VisualRef obj,
                                   Vector3 center) {
    co_await waitSeconds(PresenterWaits::CakeBomb);
    bool held = false;
    for (Element* part : cakes) {
        // A part that has taken another visual in the meantime keeps it; only those still holding
        // the cake's handle are cleared. If none holds it, the slot is left alone.
        if (part != nullptr && part->visual == h) {
            part->visual = {};
            held = true;
        }
    }
    if (held) {
        freeSlot(h);
    }
    if (Visual* v = obj.get()) {
        // Stops what is left of the shake first, so that it does not go on turning a visual
        // already back in the pool.
        scene_->tweens.kill(*v, false);
        if (Visual* boom = spawnFor(t_->pfbDeluxDeluxBomb, *scoreLayer, kDeluxBombLife)) {
            boom->setLocalPosition(at(center, -1));
            scene_->tweens.fade(*boom, 0, 0.6f).delay(0.8f);
        }
        levelSound.delux();
        scene_->pool.despawn(v);
    }
}

void BoardView::pepperBomb(Element* pepper) {
    Visual* v = visualOf(pepper->visual);
    if (v == nullptr) {
        return;
    }
    const Vector3 pos{v->localPosition().x, v->localPosition().y, 0};
    burstAt(t_->pfbPepperBomb, pos, kPepperBombLife);
    // The handle stays with the element. When slash comes to it later, it finds the visual
    // inactive, skips burst and pop, and pools it directly.
    v->setActive(false);
    levelSound.wrap2();
}

}  // namespace bonbon
