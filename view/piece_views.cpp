// The board view's pieces: which visual each kind of piece gets and how it is set up, where it
// goes, how it reacts to moving and landing, its second drawing in a portal or gate, redrawing
// when it changes, the pepper's countdown and the ingredient leaving the board.
#include <fmt/format.h>

#include <algorithm>

#include "base/log.h"
#include "engine/element.h"
#include "engine/grid.h"
#include "platform/sprite_text.h"
#include "view/board_view.h"

namespace bonbon {

namespace {

// An ingredient leaving: down half a cell and shrinking, gone after this.
constexpr float kDropLeaveSeconds = 0.15f;
// Longer than the 0.15 s of the leaving animation, so the visual goes back to the pool after its
// tweens have ended.
constexpr double kDropLife = 0.25;
// New chocolate grows in.
constexpr float kAppearGrowSeconds = 0.3f;

// Colours count from 1 and the arrays from 0: colour 3 gives index 2. The clamp sends 0 and
// negative values to the first entry and too large ones to the last, so a colourless piece still
// gets a valid index.
std::size_t colourIndex(int color) {
    return static_cast<std::size_t>(std::clamp(color, 1, kViewColours) - 1);
}

// Kinds that play the movement animations, and kinds whose "shine" hides while they move.
bool movementAnimated(int type) {
    // `startMove` and `stop` both ask this, so a kind listed here plays "idle" when it sets off
    // and "appear" when it lands.
    switch (type) {
        case ElementTypeCore::Base:
        case ElementTypeCore::Row:
        case ElementTypeCore::Col:
        case ElementTypeCore::Wrap:
        case ElementTypeCore::Fish:
        case ElementType::Pepper:
        case ElementTypeCore::Wrap2:
        case ElementType::Chameleon:
        case ElementType::Key:
            return true;
        default:
            return false;
    }
}

// Pepper and Wrap2 are in the movement list as well; Delux is only in this one.
bool carriesShine(int type) {
    return type == ElementTypeCore::Delux || type == ElementType::Pepper ||
           type == ElementTypeCore::Wrap2;
}

// Does nothing when the visual has no "main/sprite", so callers needn't know how a template is
// built.
void setMainSprite(Visual& v, const Sprite* s) {
    if (Visual* pic = v.find("main/sprite")) {
        pic->setSprite(s);
    }
}

void showChild(Visual& v, std::string_view path, bool shown) {
    if (Visual* c = v.find(path)) {
        c->setActive(shown);
    }
}

}  // namespace

void BoardView::addShine(Visual& v) {
    // Clearing first keeps a second call from stacking two glows on one piece.
    removeShine(v);
    if (Visual* glow = spawn(t_->pfbSlash9_2, v)) {
        // The name is the link to the rest: `removeShine` finds the glow by it, and `startMove`
        // and `stop` hide and show it by it.
        glow->setName("shine");
        glow->setLocalPosition({0, 0, 0.001f});
    }
}

void BoardView::removeShine(Visual& v) {
    // A template's own "shine" (the colour bomb's) stays; an added glow goes back to the pool.
    for (std::size_t i = v.childCount(); i-- > 0;) {
        // Runs from the last child down, so a child taken out by `despawn` doesn't shift those
        // still to be visited.
        Visual& c = v.child(i);
        if (c.name() == "shine" && !c.fromTemplate()) {
            scene_->pool.despawn(&c);
        }
    }
}

void BoardView::setPepperDigits(Visual& v, int count) {
    Visual* txt = v.find("main/txt");
    if (txt == nullptr) {
        return;
    }
    SpriteText text(*txt);
    // Missing digit children are skipped, so the text has as many places as the template offers.
    for (int i = 0; i < kPepperDigits; ++i) {
        if (Visual* d = txt->findChild(fmt::format("digit{0}", i))) {
            text.subRenders.push_back(d);
        }
    }
    text.setFonts(t_->pepperFont);
    text.xpadding = -0.04f;
    // Clamped before the cast, as a negative count would turn into a huge unsigned one: -1 shows 0
    // and 120 shows 99.
    text.setUInt(static_cast<std::uint32_t>(std::clamp(count, 0, 99)));
}

// The visual of `e` by its kind, set up but not placed; nullptr for a kind without one.
Visual* BoardView::makePieceVisual(Element* e) {
    // Worked out for every kind, even those that don't use it; the clamp in `colourIndex` makes
    // that harmless.
    const std::size_t c = colourIndex(e->color);
    // The layer follows the rules' `canMove` at this moment. A piece without a behaviour goes to
    // the static layer.
    Visual* layer = e->behaviour && e->behaviour->canMove() ? moveLayer : staticLayer;
    auto make = [&](PoolTemplate t) { return spawn(t, *layer); };
    Visual* v = nullptr;
    switch (e->type) {
        case ElementTypeCore::Base:
        case ElementType::Chameleon:
        case ElementType::TimeFill:
            v = make(t_->pfbBase[c]);
            if (v != nullptr) {
                // Both extras are set either way, so a visual reused from the pool doesn't keep
                // the plus or the wheel of the piece it showed before.
                showChild(*v, "main/plus5", e->type == ElementType::TimeFill);
                showChild(*v, "main/wheel", e->type == ElementType::Chameleon);
                // Without a second colour the wheel keeps the sprite it has; `colourIndex` would
                // otherwise show 0 as the first colour.
                if (Visual* wheel = v->find("main/wheel");
                    wheel != nullptr && e->type == ElementType::Chameleon && e->color2 > 0) {
                    wheel->setSprite(t_->spriteWheel[colourIndex(e->color2)]);
                }
            }
            break;
        case ElementTypeCore::Row:
            v = make(t_->pfbRow[c]);
            break;
        case ElementTypeCore::Col:
            v = make(t_->pfbCol[c]);
            break;
        case ElementTypeCore::Wrap:
            v = make(t_->pfbWrap[c]);
            if (v != nullptr) {
                setMainSprite(*v, t_->spriteWrap[c]);
                // Takes off a glow that an earlier use of the pooled visual may have left.
                removeShine(*v);
            }
            break;
        case ElementTypeCore::Wrap2:
            // Shares the template of the plain wrap; the main sprite tells the two apart.
            v = make(t_->pfbWrap[c]);
            if (v != nullptr) {
                setMainSprite(*v, t_->spriteBomb9[c]);
                removeShine(*v);
            }
            break;
        case ElementTypeCore::Delux:
            v = make(t_->pfbDelux);
            if (v != nullptr) {
                showChild(*v, "main/shine", true);
            }
            break;
        case ElementTypeCore::Fish:
            v = make(t_->pfbFish);
            if (v != nullptr) {
                setMainSprite(*v, t_->spriteFish[c]);
            }
            break;
        case ElementType::Key:
            // Keys use the fish template with a key sprite, so a change to that template shows on
            // both.
            v = make(t_->pfbFish);
            if (v != nullptr) {
                setMainSprite(*v, t_->spriteKey[c]);
            }
            break;
        case ElementType::Ice:
            // Index 0 is one layer and index 1 is two or more; a count of 0 also takes index 0.
            v = make(t_->pfbIce[static_cast<std::size_t>(std::clamp(e->slashCount, 1, 2) - 1)]);
            break;
        case ElementType::Choco:
            v = make(t_->pfbChoco);
            break;
        case ElementType::Marm:
            v = make(t_->pfbMarm);
            break;
        case ElementType::Lock:
            v = make(t_->pfbLock);
            break;
        case ElementType::Block:
            v = make(t_->pfbStone);
            break;
        case ElementType::Licorice:
            v = make(t_->pfbLico);
            break;
        case ElementType::Pepper:
            v = make(t_->pfbPepper);
            if (v != nullptr) {
                setMainSprite(*v, t_->spritePepper[c]);
                removeShine(*v);
                // The kind is checked before the cast because the behaviour may be absent or of
                // another class; the digits then show 0.
                const auto* pepper = e->behaviour && e->behaviour->kind() == BehaviourKind::Pepper
                                         ? static_cast<const Pepper*>(e->behaviour.get())
                                         : nullptr;
                setPepperDigits(*v, pepper != nullptr ? pepper->countdown : 0);
            }
            break;
        case ElementType::Drop:
            v = make(t_->pfbDrop[static_cast<std::size_t>(std::clamp(e->subType, 0, 2))]);
            break;
        case ElementType::MultiBlock:
            v = make(t_->pfbStacks[0]);
            if (v != nullptr) {
                Visual* leaf = v->find("main/leaf");
                // The leaf shows the layers above the first: 2 layers take sprite 0, 3 take sprite
                // 1, and 5 or more take sprite 3. With one layer it is hidden.
                if (leaf != nullptr && e->slashCount > 1) {
                    leaf->setSprite(t_->spriteLeaf[static_cast<std::size_t>(
                        std::clamp(e->slashCount - 2, 0, 3))]);
                    leaf->setActive(true);
                } else if (leaf != nullptr) {
                    leaf->setActive(false);
                }
            }
            break;
        case ElementType::ChocoCreator:
            v = make(t_->pfbChocoCreator);
            break;
        case ElementType::Gift:
        case ElementType::Lucky:
            v = make(t_->pfbGift);
            if (v != nullptr) {
                setMainSprite(*v, t_->spriteGrft[c]);
                showChild(*v, "main/star", e->type == ElementType::Lucky);
            }
            break;
        case ElementTypeCore::Coconut:
            v = make(t_->pfbCoconut);
            break;
        case ElementType::FlowerBlock:
            v = make(t_->pfbFlowerBlock);
            if (v != nullptr) {
                setMainSprite(*v, t_->spriteFlowerBlock[0]);
            }
            break;
        case ElementType::Mulock:
            v = make(t_->pfbCarbin);
            if (v != nullptr) {
                // One to three layers left select sprites 0 to 2, and counts outside that range
                // take the nearest.
                setMainSprite(*v, t_->spriteCarbin[static_cast<std::size_t>(
                                      std::clamp(e->slashCount, 1, 3) - 1)]);
            }
            break;
        default:
            // A new kind of piece needs a case above, or it is logged here and has no visual to
            // show.
            log::error("create element failed {0}", e->type);
            return nullptr;
    }
    if (v == nullptr) {
        return nullptr;
    }
    // `appear` starts at scale 0 and `removeDrop` ends there, so a reused visual could otherwise
    // come back invisible.
    v->setScale({1, 1});
    v->setRotation(0);
    if (Visual* main = v->findChild("main"); main != nullptr && main->animator() != nullptr) {
        // The start of the idle animation is drawn from `cosmetic_`, so pieces made together
        // needn't move in step.
        main->animator()->play("idle", static_cast<float>(cosmetic_->value()));
    }
    return v;
}

// Neither places the visual nor stores its handle in `e`; the caller does both.
VisualHandle BoardView::createElement(Element* e) {
    return handleOf(makePieceVisual(e));
}

void BoardView::createAndLayoutElement(Element* e) {
    // The old visual is given back before its handle is overwritten, after which nothing here
    // could reach it.
    releaseVisual(e->visual);
    e->visual = createElement(e);
    if (Visual* v = visualOf(e->visual); v != nullptr && e->grid != nullptr) {
        v->setLocalPosition(at(e->grid->pos, pieceZ(e)));
    }
}

void BoardView::changeElement(Element* e) {
    // Position and layer are read before the release, since the old visual mustn't be used after
    // it. The old position wins over the cell's, so a piece redrawn in mid-move doesn't jump to
    // its cell.
    Visual* old = visualOf(e->visual);
    Vec3 pos = old != nullptr ? old->localPosition()
                              : (e->grid != nullptr ? at(e->grid->pos, pieceZ(e)) : Vec3{});
    const bool gate = old != nullptr && old->parent() == moveLayerGate;
    releaseVisual(e->visual);
    e->visual = createElement(e);
    if (Visual* v = visualOf(e->visual)) {
        // `makePieceVisual` picks only between the moving and the static layer, so a piece inside
        // a gate has to be put back into the gate's layer.
        if (gate) {
            v->setParent(*moveLayerGate);
        }
        // Set after the parent, because the position is local to the layer the piece ends up in.
        v->setLocalPosition(pos);
    }
}

void BoardView::removeElement(Element* e) {
    releaseVisual(e->visual);
    // Emptied so that a later release doesn't give the same visual back twice.
    e->visual = {};
}

void BoardView::playAni(Element* e, std::string_view name) {
    // Each step may come up empty: no piece, no visual, no "main" child or no animator. The call
    // then does nothing.
    Visual* v = e != nullptr ? visualOf(e->visual) : nullptr;
    Visual* main = v != nullptr ? v->findChild("main") : nullptr;
    if (main != nullptr && main->animator() != nullptr) {
        main->animator()->crossFade(name, 0);
    }
}

void BoardView::startMove(Element* e) {
    if (movementAnimated(e->type)) {
        playAni(e, "idle");
    }
    if (carriesShine(e->type)) {
        if (Visual* v = visualOf(e->visual)) {
            // Two paths, since an added glow or pepper tip hangs directly on the visual and a
            // template's own shine sits under "main". They are hidden, not removed, so `stop` can
            // show them again.
            showChild(*v, "shine", false);
            showChild(*v, "main/shine", false);
        }
    }
}

void BoardView::stop(Element* e) {
    if (movementAnimated(e->type)) {
        playAni(e, "appear");
    }
    if (carriesShine(e->type)) {
        if (Visual* v = visualOf(e->visual)) {
            showChild(*v, "shine", true);
            showChild(*v, "main/shine", true);
        }
        // Wrap2 has just been given "appear" above; "breath" has to come after it to be the
        // animation that stays.
        if (e->type == ElementTypeCore::Wrap2) {
            playAni(e, "breath");
        }
    }
}

void BoardView::createShadow(Element* e) {
    // A piece has one shadow at a time. A second call keeps the first, which would otherwise lose
    // its handle and stay on the board.
    if (e->shadow) {
        return;
    }
    Visual* original = visualOf(e->visual);
    Visual* shadow = makePieceVisual(e);
    // When no fresh visual can be made, the shadow is a copy of the one on the board. Without
    // either, the piece stays without a shadow.
    if (shadow == nullptr && original != nullptr && original->parent() != nullptr) {
        shadow = &original->parent()->addChild(original->clone());
    }
    if (shadow == nullptr) {
        return;
    }
    // The new visual sits in the default layer while the original may be in the gate's. The layers
    // have to match before the local position is copied.
    if (original != nullptr && original->parent() != nullptr &&
        shadow->parent() != original->parent()) {
        shadow->setParent(*original->parent());
    }
    if (original != nullptr) {
        shadow->setLocalPosition(original->localPosition());
    }
    // `makePieceVisual` switched this shine on, so it is hidden on the shadow afterwards.
    if (e->type == ElementTypeCore::Delux) {
        showChild(*shadow, "main/shine", false);
    }
    e->shadow = handleOf(shadow);
}

void BoardView::removeShadow(Element* e) {
    releaseVisual(e->shadow);
    // Must be emptied, or `createShadow` would take the old handle for a living shadow and make no
    // new one.
    e->shadow = {};
}

void BoardView::startMoveGate(Element* e) {
    if (Visual* v = visualOf(e->visual)) {
        // `changeElement` recognises a piece in a gate by this parent, so the layer is also the
        // record of the gate move.
        v->setParent(*moveLayerGate);
    }
}

void BoardView::stopMoveGate(Element* e) {
    if (Visual* v = visualOf(e->visual)) {
        v->setParent(*moveLayer);
    }
}

// The gate's slide is drawn only; the gate move's own routine holds the rules.
void BoardView::slideVisual(VisualHandle visual, Vector3 from, Vector3 to, float seconds) {
    Visual* v = visualOf(visual);
    if (v == nullptr) {
        return;
    }
    // The visual keeps its own depth; the z of `from` and `to` is ignored.
    const float z = v->localPosition().z;
    // Jumps to the start first, because the tween runs from wherever the visual is.
    v->setLocalPosition({from.x, from.y, z});
    scene_->tweens.move(*v, {to.x, to.y, z}, seconds).ease(Ease::InOutSine);
}

void BoardView::shuffleColor(Element* e) {
    Visual* v = visualOf(e->visual);
    // These kinds only change their sprite, which keeps the pepper's digits and tip in place.
    // Others are rebuilt, and so is one of these without a visual, which gets a new one that way.
    if ((e->type == ElementType::Gift || e->type == ElementType::Lucky) && v != nullptr) {
        setMainSprite(*v, t_->spriteGrft[colourIndex(e->color)]);
    } else if (e->type == ElementType::Pepper && v != nullptr) {
        setMainSprite(*v, t_->spritePepper[colourIndex(e->color)]);
    } else {
        changeElement(e);
    }
    if (e->grid != nullptr) {
        shineAt(e->grid);
    }
}

void BoardView::chameleonChangeColor(Element* e) {
    changeElement(e);
    // Has to follow the rebuild, as the animation belongs to the new visual.
    playAni(e, "click");
}

void BoardView::appear(Element* e) {
    if (e->type != ElementType::Choco) {
        return;
    }
    if (Visual* v = visualOf(e->visual)) {
        v->setScale({0, 0});
        scene_->tweens.scale(*v, {1, 1}, kAppearGrowSeconds).ease(Ease::OutSine);
    }
    // Played even when the piece has no visual to grow.
    levelSound.chocoAppear();
}

void BoardView::updatePepperCount(Element* pepper) {
    Visual* v = visualOf(pepper->visual);
    const auto* rule = pepper->behaviour && pepper->behaviour->kind() == BehaviourKind::Pepper
                           ? static_cast<const Pepper*>(pepper->behaviour.get())
                           : nullptr;
    if (v == nullptr || rule == nullptr) {
        return;
    }
    setPepperDigits(*v, rule->countdown);
    // Added on reaching exactly 2, so the tip isn't made anew at 1. A pepper first shown with a
    // lower count gets none from here.
    if (rule->countdown == 2) {
        removeShine(*v);
        if (Visual* tip = spawn(t_->pfbBombTip, *v)) {
            // Taking the glow's name lets `startMove` hide the tip, `stop` show it and
            // `removeShine` take it off before the visual is reused.
            tip->setName("shine");
            tip->setLocalPosition({0, 0, -0.1f});
            // One pulse of 0.8 s: 0.4 s up to 1.15 and 0.4 s back to full size.
            scene_->tweens.sequence()
                .append(scene_->tweens.scale(*tip, {1.15f, 1.15f}, 0.4f).ease(Ease::InOutSine))
                .append(scene_->tweens.scale(*tip, {1, 1}, 0.4f).ease(Ease::InOutSine));
        }
    }
}

void BoardView::removeDrop(Element* e) {
    // The pointer is taken before the slot is freed, since the handle can't lead to the visual
    // afterwards. From here the piece has no visual, while the drawing lives on until its
    // animation is over.
    Visual* v = visualOf(e->visual);
    freeSlot(e->visual);
    e->visual = {};
    if (v != nullptr) {
        const Vec3 p = v->localPosition();
        // Both tweens start together, so the piece shrinks while it sinks.
        scene_->tweens.move(*v, {p.x, p.y - cellWidth() / 2, p.z}, kDropLeaveSeconds);
        scene_->tweens.scale(*v, {0, 0}, kDropLeaveSeconds);
        scene_->pool.despawn(v, kDropLife);
    }
    levelSound.drop();
}

}  // namespace bonbon
