/*
 * Turns touch steps into pressed looks and clicks. TouchSurface owns the buttons and texts, and
 * remembers which one a Down landed on; an Up clicks it only if it lands on the same one. The
 * pressed look is undone before the click callbacks run.
 */
#include "ui/click_able.h"

#include "base/log.h"
#include "platform/hit_test.h"

namespace bonbon {

namespace {
// A pressed button sinks a little.
constexpr float kPressedScale = 0.93f;
}  // namespace

Visual* hitWithin(const Visual& root, Vec2 scenePoint) {
    // The hit test gets the point in the space of root's parent; without a parent, the scene point
    // is used as it is.
    Vec2 p = root.parent() != nullptr ? root.parent()->sceneToLocal(scenePoint) : scenePoint;
    return hitTest(root, p);
}

void ClickAble::press() {
    // A second press would save the shrunken scale as the resting one, and release would then
    // leave the button too small.
    if (pressed_) {
        return;
    }
    pressed_ = true;
    if (Animator* a = visual->animator()) {
        a->setTrigger("Pressed");
    }
    Visual* f = face != nullptr ? face : visual;
    if (pressedSprite != nullptr) {
        f->setSprite(pressedSprite);
    }
    restScale_ = visual->scale();
    visual->setScale({restScale_.x * kPressedScale, restScale_.y * kPressedScale});
    if (label != nullptr) {
        Vec3 p = label->localPosition();
        label->setLocalPosition({p.x, p.y - pressedDrop, p.z});
    }
}

void ClickAble::release() {
    if (!pressed_) {
        return;
    }
    pressed_ = false;
    Visual* f = face != nullptr ? face : visual;
    if (normalSprite != nullptr) {
        f->setSprite(normalSprite);
    }
    visual->setScale(restScale_);
    if (label != nullptr) {
        Vec3 p = label->localPosition();
        // The drop is undone from where the label is now, so pressedDrop must not change between
        // press and release.
        label->setLocalPosition({p.x, p.y + pressedDrop, p.z});
    }
}

void ClickAble::click() {
    log::info("click {0}", visual->name());
    // playClick replaces the built-in sound; otherwise clickSound wins over the default, and 0
    // plays nothing.
    if (hasSound && playClick) {
        playClick(*this);
    } else if (hasSound && audio != nullptr) {
        SoundId s = clickSound != 0 ? clickSound : defaultClickSound;
        if (s != 0) {
            audio->playOneShot(audioSource, s);
        }
    }
    if (beforeClick) {
        beforeClick(*this);
    }
    if (onClick) {
        onClick(*this);
    }
}

void ClickText::click() {
    log::info("click {0}", visual->text() != nullptr ? visual->text()->text : std::string());
    if (cb) {
        cb(index);
    }
}

void ChangeImageSprite::change(int i) {
    if (i < 0 || i >= static_cast<int>(sprites.size())) {
        log::error("no picture {0} in {1}", i, visual->name());
        return;
    }
    index = i;
    visual->setSprite(sprites[static_cast<std::size_t>(i)]);
}

ClickAble& TouchSurface::add(Visual& visual, RectF area) {
    visual.setTouchable(true, area);
    buttons_.push_back(std::make_unique<ClickAble>(visual));
    // Each button has its own allocation, so this reference stays valid when the list grows.
    return *buttons_.back();
}

ClickText& TouchSurface::addText(Visual& visual, RectF area) {
    visual.setTouchable(true, area);
    texts_.push_back(std::make_unique<ClickText>(visual));
    return *texts_.back();
}

ClickAble* TouchSurface::find(const Visual* v) const {
    // Climbing the parents lets a touch on a child count for the button around it; the nearest one
    // wins.
    for (; v != nullptr; v = v->parent()) {
        for (const auto& b : buttons_) {
            if (b->visual == v) {
                return b.get();
            }
        }
    }
    return nullptr;
}

ClickText* TouchSurface::findText(const Visual* v) const {
    for (; v != nullptr; v = v->parent()) {
        for (const auto& t : texts_) {
            if (t->visual == v) {
                return t.get();
            }
        }
    }
    return nullptr;
}

void TouchSurface::touch(TouchStep phase, Visual* hit) {
    if (phase == TouchStep::Down) {
        cancel();
        pressed_ = find(hit);
        // Texts are tried only when no button is found, so at most one of the two is set.
        pressedText_ = pressed_ == nullptr ? findText(hit) : nullptr;
        if (pressed_ != nullptr) {
            pressed_->press();
        }
        return;
    }
    // Copied first because cancel clears both fields.
    ClickAble* b = pressed_;
    ClickText* t = pressedText_;
    cancel();
    if (phase != TouchStep::Up) {
        return;
    }
    if (b != nullptr && find(hit) == b) {
        b->click();
    } else if (t != nullptr && findText(hit) == t) {
        t->click();
    }
}

void TouchSurface::cancel() {
    if (pressed_ != nullptr) {
        pressed_->release();
    }
    pressed_ = nullptr;
    pressedText_ = nullptr;
}

}  // namespace bonbon
