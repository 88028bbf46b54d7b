/*
 * Keeps the scene as a tree in which a parent owns its children and `parent_` is a plain back
 * pointer. `addChild` and `detach` change both sides together, and moving or destroying a visual
 * goes through them. Places are stored relative to the parent, and scene positions are worked out
 * on demand by walking up; `animate` and `clone` walk down. `life_` can outlive the visual and
 * tells those who share it that it is gone.
 */
#include "platform/visual.h"

#include <algorithm>

#include "base/log.h"

namespace bonbon {

Visual::Visual(std::string name)
    : name_(std::move(name)), life_(std::make_shared<VisualLife>(VisualLife{this, 0})) {}

Visual::~Visual() {
    life_->visual = nullptr;
}

Visual& Visual::addChild(std::unique_ptr<Visual> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

Visual& Visual::createChild(std::string name) {
    return addChild(std::make_unique<Visual>(std::move(name)));
}

std::unique_ptr<Visual> Visual::detach() {
    if (parent_ == nullptr) {
        return nullptr;
    }
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& c) { return c.get() == this; });
    // Taken out before the erase, which would otherwise delete this visual. The search has no
    // check for a miss, since a visual with a parent is in that parent's list.
    std::unique_ptr<Visual> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void Visual::destroy() {
    // The unique_ptr returned by detach deletes this visual when it goes out of scope.
    std::unique_ptr<Visual> self = detach();
}

int Visual::siblingIndex() const {
    if (parent_ == nullptr) {
        return -1;
    }
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Visual::setSiblingIndex(int index) {
    int from = siblingIndex();
    if (from < 0) {
        return;
    }
    auto& siblings = parent_->children_;
    // The index is the final place, limited to the ends of the list. Moving 0 to 2 turns A B C D
    // into B C A D; moving 3 to 1 gives A D B C.
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < to) {
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1,
                    siblings.begin() + to + 1);
    } else if (to < from) {
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
}

void Visual::setParent(Visual& parent, bool keepWorld) {
    if (&parent == parent_) {
        return;
    }
    // Starts at the new parent itself, so moving a visual under itself is refused too. In such a
    // cycle the visuals would own each other and walks up the parents would never end.
    for (const Visual* p = &parent; p != nullptr; p = p->parent_) {
        if (p == this) {
            log::error("visual {0} cannot move under its own child {1}", name_, parent.name_);
            return;
        }
    }
    // Read before the detach, while the old parents still count. `keepWorld` keeps the position
    // only; rotation and scale are not adjusted.
    Vec3 scenePos = position();
    std::unique_ptr<Visual> self = detach();
    if (!self) {
        // A root visual is owned by whoever created it; it cannot be adopted.
        log::error("visual {0} has no parent and cannot be moved", name_);
        return;
    }
    parent.addChild(std::move(self));
    if (keepWorld) {
        setPosition(scenePos);
    }
}

Visual* Visual::findChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) {
            return c.get();
        }
    }
    return nullptr;
}

// An empty path gives this visual. For "board/cell" the first turn finds board and leaves "cell",
// the second finds cell and ends; a part without a match gives null. Among equal names the first
// child wins.
Visual* Visual::find(std::string_view path) const {
    const Visual* at = this;
    while (at != nullptr && !path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        at = at->findChild(part);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Visual*>(at);
}

// The copy has no parent and a life of its own, so holders of the original's life do not reach it.
// Fields are copied one by one: a new one must be added here or clones lose it.
std::unique_ptr<Visual> Visual::clone() const {
    auto copy = std::make_unique<Visual>(name_);
    copy->position_ = position_;
    copy->scale_ = scale_;
    copy->rotation_ = rotation_;
    copy->active_ = active_;
    copy->flipX_ = flipX_;
    copy->touchable_ = touchable_;
    copy->color_ = color_;
    copy->sortingLayer_ = sortingLayer_;
    copy->hitArea_ = hitArea_;
    copy->sprite_ = sprite_;
    if (text_) {
        copy->text_ = std::make_unique<TextContent>(*text_);
    }
    if (animator_) {
        copy->animator_ = std::make_unique<Animator>(*animator_);
    }
    if (particles_) {
        copy->particles_ = std::make_unique<ParticleBurst>(*particles_);
    }
    if (line_) {
        copy->line_ = std::make_unique<LineStrip>(*line_);
    }
    if (trail_) {
        copy->trail_ = std::make_unique<Trail>(*trail_);
    }
    if (mask_) {
        copy->mask_ = std::make_unique<LayerMask>(*mask_);
    }
    for (const auto& c : children_) {
        copy->addChild(c->clone());
    }
    return copy;
}

Affine2 Visual::worldTransform() const {
    Affine2 t = localTransform();
    for (const Visual* p = parent_; p != nullptr; p = p->parent_) {
        t = p->localTransform() * t;
    }
    return t;
}

Vec3 Visual::position() const {
    Vec2 xy = parent_ ? parent_->worldTransform().apply(position_.xy()) : position_.xy();
    // Depths simply add up, untouched by rotation and scale: z 1 under parents at 2 and 5 gives 8.
    // `setPosition` does the reverse and stores 8 - 7 = 1.
    float z = position_.z;
    for (const Visual* p = parent_; p != nullptr; p = p->parent_) {
        z += p->position_.z;
    }
    return {xy.x, xy.y, z};
}

void Visual::setPosition(Vec3 scenePosition) {
    if (parent_ == nullptr) {
        position_ = scenePosition;
        return;
    }
    Vec3 parentPos = parent_->position();
    Vec2 local = parent_->worldTransform().inverse().apply(scenePosition.xy());
    position_ = {local.x, local.y, scenePosition.z - parentPos.z};
}

bool Visual::activeInHierarchy() const {
    for (const Visual* v = this; v != nullptr; v = v->parent_) {
        if (!v->active_) {
            return false;
        }
    }
    return true;
}

TextContent& Visual::setText(std::string text) {
    // An existing content object is reused, so its style survives a change of text.
    if (!text_) {
        text_ = std::make_unique<TextContent>();
    }
    text_->text = std::move(text);
    return *text_;
}

TextContent& Visual::setText(std::string text, const TextStyle& style) {
    TextContent& t = setText(std::move(text));
    t.style = style;
    return t;
}

// Replaces the old animator, so a reference returned earlier no longer holds. The setters for
// particles, line, trail and mask do the same.
Animator& Visual::setAnimator(std::shared_ptr<const AnimatorController> controller) {
    animator_ = std::make_unique<Animator>(std::move(controller));
    return *animator_;
}

ParticleBurst& Visual::setParticles(const ParticleSettings& settings, std::uint32_t seed) {
    particles_ = std::make_unique<ParticleBurst>(settings, seed);
    return *particles_;
}

LineStrip& Visual::setLine(LineStrip line) {
    line_ = std::make_unique<LineStrip>(std::move(line));
    return *line_;
}

Trail& Visual::setTrail(Trail trail) {
    trail_ = std::make_unique<Trail>(std::move(trail));
    return *trail_;
}

LayerMask& Visual::setMask(AlphaImage image, Vec2 size) {
    // Read before the old mask is replaced. It counts 0, 1, 2, so a reader that kept the number
    // can tell that the mask was set again.
    std::uint32_t version = mask_ ? mask_->version + 1 : 0;
    mask_ = std::make_unique<LayerMask>(LayerMask{std::move(image), size, version});
    return *mask_;
}

RectF Visual::hitArea() const {
    if (!hitArea_.empty() || sprite_ == nullptr) {
        return hitArea_;
    }
    // A sprite of 2 by 1 units with its pivot at 0.5, 0.5 gives {-1, -0.5, 2, 1}.
    Vec2 size = sprite_->sizeInUnits();
    return {-sprite_->pivot.x * size.x, -sprite_->pivot.y * size.y, size.x, size.y};
}

// An inactive visual stops here for its whole subtree, so active children under it stand still
// too.
void Visual::animate(float dt) {
    if (!active_) {
        return;
    }
    if (animator_) {
        animator_->update(*this, dt);
    }
    if (particles_) {
        particles_->update(dt);
    }
    if (line_) {
        line_->update(dt);
    }
    if (trail_) {
        // Comes after the animator, which is handed this visual, so the trail gets the position it
        // leaves.
        trail_->update(position().xy(), dt);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->animate(dt);
    }
}

// Covers the whole subtree, inactive parts included, so a holder of an older number can tell it is
// outdated although the visual still exists.
void Visual::bumpGeneration() {
    ++life_->generation;
    for (auto& c : children_) {
        c->bumpGeneration();
    }
}

}  // namespace bonbon
