/*
 * Keeps one entry for each dialog ever pushed and takes it through showing, closing and hiding,
 * while the sibling order inside dialogsContainer decides which is on top. push shows a dialog
 * over its own backdrop clone. pop, close and the close buttons end in startClose, which marks the
 * entry as closing and starts popDelay to hide the root once the fade is over. A token in the
 * entry tells a waiting popDelay whether its close still counts. For touches, takes picks the
 * dialog that the following touch calls serve.
 */
#include "ui/dialog_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "base/log.h"

namespace bonbon {

namespace {
// The backdrops and the blocker reach a little past the screen's edges.
constexpr float kCoverMargin = 8;
constexpr std::string_view kBackdropSprite = "ui/backdrop/";
}  // namespace

DialogManager::DialogManager(Visual& parent, Tweens& tweens, Scheduler& scheduler, const UiKit& kit)
    : tweens_(&tweens), scheduler_(&scheduler), kit_(kit) {
    dialogsContainer = &parent.createChild("dialogs");
    fullScreenContainer = &parent.createChild("fullScreen");
    blackBottom = &parent.createChild("blackBottom");
    blockInput = &parent.createChild("blockInput");
    blockInput->setColor({0, 0, 0, 0});
    cover({ui::kDesignWidth, ui::kDesignHeight});
    init();
}

DialogManager::~DialogManager() {
    // A manager made later may have replaced `shared`, and its pointer must survive this one's
    // end.
    if (shared == this) {
        shared = nullptr;
    }
}

void DialogManager::cover(Vec2 designSize) {
    // The margin counts on both sides: 720 by 1280 becomes 736 by 1296.
    Vec2 size{designSize.x + 2 * kCoverMargin, designSize.y + 2 * kCoverMargin};
    showBackdrop(*blackBottom, kBackdropAlpha);
    blockInput->setSprite(kit_.sprite(SpriteAtlas::kWhite));
    for (Visual* v : {blackBottom, blockInput}) {
        const Sprite* white = v->sprite();
        // Scales are relative to the sprite's own size. This one is taken from the darkest step
        // and kept for the others, so the backdrop steps must all share one size.
        Vec2 natural = white != nullptr ? white->sizeInUnits() : Vec2{1, 1};
        v->setScale({size.x / natural.x, size.y / natural.y});
        v->setTouchable(true, {-natural.x / 2, -natural.y / 2, natural.x, natural.y});
    }
    // The backdrops already shown follow.
    for (Entry& e : entries_) {
        if (Visual* bg = e.backdrop.get()) {
            bg->setScale(blackBottom->scale());
        }
    }
}

void DialogManager::showBackdrop(Visual& bg, float opacity) const {
    // Rounds to the nearest drawn step: 0.35 / 0.7 * 12 gives step 6, while 0.02 gives 0.34 and so
    // step 0, which is hidden through the alpha and keeps its old sprite.
    auto step = static_cast<int>(std::lround(opacity / kBackdropAlpha * kBackdropSteps));
    step = std::clamp(step, 0, kBackdropSteps);
    if (step > 0) {
        bg.setSprite(kit_.sprite(fmt::format("{0}{1}", kBackdropSprite, step)));
    }
    bg.setColor({1, 1, 1, step > 0 ? 1.0f : 0.0f});
}

float DialogManager::backdropOpacity(const Visual& bg) {
    const Sprite* s = bg.sprite();
    if (bg.alpha() <= 0 || s == nullptr || !s->name.starts_with(kBackdropSprite)) {
        return 0;
    }
    // The inverse of showBackdrop: "ui/backdrop/6" yields 0.7 * 6 / 12 = 0.35.
    int step = std::atoi(s->name.c_str() + kBackdropSprite.size());
    return kBackdropAlpha * static_cast<float>(step) / kBackdropSteps;
}

TweenHandle DialogManager::fadeBackdrop(Visual& bg, float from, float to, float seconds) {
    // Holds a reference that can go empty, not a pointer, because the backdrop may be destroyed
    // before the fade ends.
    return tweens_->value(from, to, seconds, [this, ref = bg.ref()](float a) {
        if (Visual* v = ref.get()) {
            showBackdrop(*v, a);
        }
    });
}

void DialogManager::init() {
    shared = this;
    blackBottom->setActive(false);
    blockInput->setActive(false);
}

DialogManager::Entry* DialogManager::entryOf(const UIDialog& dia) {
    for (Entry& e : entries_) {
        if (e.dialog == &dia) {
            return &e;
        }
    }
    return nullptr;
}

const DialogManager::Entry* DialogManager::entryOf(const UIDialog& dia) const {
    return const_cast<DialogManager*>(this)->entryOf(dia);
}

DialogManager::Entry* DialogManager::entryOfRoot(const Visual* v) {
    for (Entry& e : entries_) {
        if (&e.dialog->root() == v) {
            return &e;
        }
    }
    return nullptr;
}

bool DialogManager::isOpen(const UIDialog& dia) const {
    const Entry* e = entryOf(dia);
    // Both tests are needed: a dialog fading out is still active, and a hidden one is no longer
    // marked as closing.
    return e != nullptr && dia.root().active() && !e->closing;
}

bool DialogManager::isClosing(const UIDialog& dia) const {
    const Entry* e = entryOf(dia);
    return e != nullptr && e->closing;
}

void DialogManager::playClip(SoundId clip) {
    if (clip != 0 && audio_ != nullptr) {
        audio_->playOneShot(source_, clip);
    }
}

void DialogManager::push(UIDialog& dia) {
    Entry* e = entryOf(dia);
    if (e == nullptr) {
        // Entries are never removed, and later lookups go through the dialog's root, so a pushed
        // dialog must live as long as the manager is in use.
        entries_.emplace_back().dialog = &dia;
        e = &entries_.back();
        if (dia.root().parent() != dialogsContainer) {
            dia.root().setParent(*dialogsContainer);
        }
    }
    if (dia.root().active() && !e->closing) {
        log::info("dialog {0} is already open", dia.className());
        return;
    }
    // A dialog pushed while it closes stays: its pending hide is cancelled.
    ++e->token;
    e->closing = false;
    // 1-3: show, open, tell, sound.
    dia.root().setActive(true);
    dia.fadeIn();
    if (dia.onShow) {
        dia.onShow(dia);
    }
    playClip(dia.clipFadeIn);
    // 4: on top of the stack.
    dia.root().setSiblingIndex(static_cast<int>(dialogsContainer->childCount()));
    // 5: the backdrop directly beneath it.
    if (!dia.isFullScreen) {
        // A dialog pushed again while closing gets a new clone too, as startClose has let go of
        // the old one.
        Visual& bg = dialogsContainer->addChild(blackBottom->clone());
        bg.setActive(true);
        // The template stands at its darkest step, so the clone is cleared before the fade sets
        // its first value.
        showBackdrop(bg, 0);
        e->backdropFade = fadeBackdrop(bg, 0, kBackdropAlpha, kBackdropIn);
        // Taking the dialog's own index moves the dialog up by one: with the dialog at 1 and the
        // clone added at 2, they change places.
        bg.setSiblingIndex(dia.root().siblingIndex());
        e->backdrop = bg.ref();
    }
    // 6: a close button closes its own dialog first, then runs its handler (the stack's
    // default when nobody wired it).
    if (dia.btnClose != nullptr) {
        if (!dia.btnClose->onClick) {
            dia.btnClose->onClick = [this](ClickAble& b) { onClickClose(b); };
        }
        // By the time onClick runs the dialog is already closing, so the default handler finds it
        // not open and does nothing more.
        dia.btnClose->beforeClick = [this, d = &dia](ClickAble&) {
            if (isOpen(*d)) {
                startClose(*entryOf(*d));
            }
        };
    }
    if (listener) {
        listener(dia, true);
    }
}

void DialogManager::pop() {
    // The topmost dialog that is shown and not already closing.
    for (std::size_t i = dialogsContainer->childCount(); i-- > 0;) {
        // Backdrops are children here as well; they have no entry and are passed over.
        Entry* e = entryOfRoot(&dialogsContainer->child(i));
        if (e != nullptr && e->dialog->root().active() && !e->closing) {
            startClose(*e);
            return;
        }
    }
    log::info("no dialog to close");
}

void DialogManager::close(UIDialog& dia) {
    if (Entry* e = entryOf(dia); e != nullptr && isOpen(dia)) {
        startClose(*e);
    }
}

void DialogManager::onClickClose(ClickAble& btn) {
    for (Entry& e : entries_) {
        if (e.dialog->btnClose == &btn) {
            if (isOpen(*e.dialog)) {
                startClose(e);
            }
            // Returns even when the dialog was already closing, so a second click cannot close the
            // one beneath. Only a button that belongs to no entry falls through to pop.
            return;
        }
    }
    pop();
}

void DialogManager::startClose(Entry& e) {
    UIDialog* top = e.dialog;
    // Set before the callbacks run, so that they see the dialog as not open and a nested close of
    // it does nothing.
    e.closing = true;
    if (touched_ == top) {
        top->touches.cancel();
        touched_ = nullptr;
    }
    // The returned time is how long popDelay waits before it hides the root.
    float d = top->fadeOut();
    if (top->onClose) {
        top->onClose(*top);
    }
    if (listener) {
        listener(*top, false);
    }
    if (!top->isFullScreen) {
        // An opening fade may still be running and would write its own steps over the closing one.
        if (e.backdropFade) {
            e.backdropFade->kill();
        }
        if (Visual* bg = e.backdrop.get()) {
            tweens_->kill(*bg);
            // Starts from the darkness now drawn, so closing halfway through the opening fades
            // from 0.35 without a jump to 0.7.
            fadeBackdrop(*bg, backdropOpacity(*bg), 0, kBackdropOut);
            VisualRef ref = e.backdrop;
            // The wait of 0.3 s outlasts the 0.2 s fade. clearInstant may destroy the backdrop
            // sooner, hence the check through the reference.
            tweens_->wait(kBackdropDestroy).onComplete([ref] {
                if (Visual* v = ref.get()) {
                    v->destroy();
                }
            });
        }
        e.backdrop = {};
        e.backdropFade.reset();
    }
    playClip(top->clipFadeOut);
    scheduler_->start(popDelay(top, e.token, d));
}

Routine DialogManager::popDelay(UIDialog* top, std::uint32_t token, float seconds) {
    co_await waitSeconds(seconds);
    // Looked up afresh, since entries_ may have grown during the wait and moved its elements.
    Entry* e = entryOf(*top);
    // A close started with token 3 no longer matches once push or clearInstant has raised it to 4.
    if (e == nullptr || e->token != token || !e->closing) {
        co_return;  // pushed again (or cleared) meanwhile
    }
    e->closing = false;
    top->root().setActive(false);
    // Hidden dialogs go to the bottom, because hasActiveDialog looks only at the last child.
    top->root().setSiblingIndex(0);
}

void DialogManager::clearInstant() {
    // Runs from the last child down, so that removing one does not shift the indices still to
    // come.
    for (std::size_t i = dialogsContainer->childCount(); i-- > 0;) {
        Visual& child = dialogsContainer->child(i);
        if (Entry* e = entryOfRoot(&child)) {
            // A closing dialog was already reported by startClose.
            if (child.active() && !e->closing && listener) {
                listener(*e->dialog, false);
            }
            child.setActive(false);
            e->closing = false;
            ++e->token;
            e->backdrop = {};
            e->backdropFade.reset();
        } else if (child.name() == blackBottom->name()) {
            // Found by name, since a backdrop already fading out no longer belongs to an entry.
            tweens_->kill(child);
            child.destroy();
        } else {
            // A dialog never pushed yet: it stays, hidden.
            child.setActive(false);
        }
    }
    for (std::size_t i = 0; i < fullScreenContainer->childCount(); ++i) {
        fullScreenContainer->child(i).setActive(false);
    }
    if (touched_ != nullptr) {
        touched_->touches.cancel();
        touched_ = nullptr;
    }
}

void DialogManager::enableTouch(bool v) {
    // Shows the blocker to disable touches. A touch a dialog already holds still reaches it,
    // because takes checks the blocker only on a touch down.
    blockInput->setActive(!v);
}

bool DialogManager::hasActiveDialog() const {
    std::size_t n = dialogsContainer->childCount();
    // A dialog still fading out on top counts as active.
    return n > 0 && dialogsContainer->child(n - 1).active();
}

std::vector<std::string> DialogManager::openDialogNames() const {
    std::vector<std::string> out;
    // The outer loop follows the children, as entries_ is in order of first push and not in stack
    // order.
    for (std::size_t i = 0; i < dialogsContainer->childCount(); ++i) {
        const Visual& child = dialogsContainer->child(i);
        for (const Entry& e : entries_) {
            if (&e.dialog->root() == &child && child.active()) {
                out.push_back(e.dialog->className());
            }
        }
    }
    return out;
}

DialogManager::Entry* DialogManager::topReceiver() {
    for (std::size_t i = dialogsContainer->childCount(); i-- > 0;) {
        Entry* e = entryOfRoot(&dialogsContainer->child(i));
        if (e != nullptr && e->dialog->root().active() && !e->closing) {
            return e;
        }
    }
    return nullptr;
}

bool DialogManager::takes(Vec2) {
    blockerHolds_ = false;
    touched_ = nullptr;
    if (blockInput->active()) {
        // Marks the touch as swallowed, so touch ignores the rest of it even if the blocker is
        // hidden meanwhile.
        blockerHolds_ = true;
        return true;
    }
    if (Entry* e = topReceiver()) {
        touched_ = e->dialog;
        return true;
    }
    return false;
}

void DialogManager::touch(TouchStep phase, Vec2 scenePoint) {
    if (blockerHolds_ || touched_ == nullptr) {
        return;
    }
    UIDialog* d = touched_;
    if (!isOpen(*d)) {
        d->touches.cancel();
        touched_ = nullptr;
        return;
    }
    d->touches.touch(phase, hitWithin(d->root(), scenePoint));
    // Up and Leave both end the touch; only after Down does the dialog keep it.
    if (phase != TouchStep::Down) {
        touched_ = nullptr;
    }
}

}  // namespace bonbon
