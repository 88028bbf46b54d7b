/*
 * Lends out reusable copies of registered template visuals. An instance is cloned from its
 * prototype, marked with its pool and template index, and kept in its entry until a spawn resets
 * it and gives ownership to the parent. Despawning goes the other way: added children are dropped,
 * tweens ended, references invalidated, and the node is detached and stored again. Delayed
 * despawns hold a VisualRef and a remaining time, and run only from update().
 */
#include "platform/visual_pool.h"

#include "base/log.h"
#include "platform/tween.h"

namespace bonbon {
namespace {

// Repeated subtraction of frame times can leave a tiny positive rest, so a delay within a
// microsecond of zero counts as due instead of waiting one more frame.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

VisualPool::VisualPool(Tweens* tweens) : tweens_(tweens) {}

VisualPool::~VisualPool() = default;

PoolTemplate VisualPool::registerTemplate(std::string name, std::unique_ptr<Visual> prototype) {
    if (!prototype) {
        log::error("pool template {0} has no visual", name);
        return {};
    }
    entries_.push_back(Entry{std::move(name), std::move(prototype), {}, 0});
    return PoolTemplate{static_cast<int>(entries_.size()) - 1};
}

PoolTemplate VisualPool::find(std::string_view name) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].name == name) {
            return PoolTemplate{static_cast<int>(i)};
        }
    }
    return {};
}

// The bounds check that the public methods rely on before indexing entries_: a negative or too
// large index gives nullptr.
const Visual* VisualPool::prototype(PoolTemplate t) const {
    return t && t.index < static_cast<int>(entries_.size()) ? entries_[t.index].prototype.get()
                                                            : nullptr;
}

std::unique_ptr<Visual> VisualPool::instantiate(int index) {
    Entry& e = entries_[index];
    auto v = e.prototype->clone();
    ++e.created;
    markTemplate(*v, index, true);
    return v;
}

// Every node under the root of a fresh copy is a template node: what is added to it later (a
// glow, another pooled visual) is an extra.
void VisualPool::markTemplate(Visual& v, int index, bool root) {
    // The root stays false, so a pooled visual spawned under another one counts there as an extra
    // and goes back by itself.
    v.fromTemplate_ = !root;
    if (root) {
        v.pool_ = this;
        v.templateIndex_ = index;
    }
    for (std::size_t i = 0; i < v.childCount(); ++i) {
        markTemplate(v.child(i), index, false);
    }
}

void VisualPool::preload(PoolTemplate t, int count) {
    if (!prototype(t)) {
        return;
    }
    Entry& e = entries_[t.index];
    // Counts waiting instances, not those in use: with 3 waiting and a count of 5, two are made.
    while (static_cast<int>(e.waiting.size()) < count) {
        e.waiting.push_back(instantiate(t.index));
    }
}

// Restores the template's state, node by node, as long as the tree still has its shape.
void VisualPool::reset(Visual& v, const Visual& proto) {
    v.setActive(proto.active());
    v.setLocalPosition(proto.localPosition());
    v.setScale(proto.scale());
    v.setRotation(proto.rotation());
    v.setColor(proto.color());
    v.setSprite(proto.sprite());
    v.setFlipX(proto.flipX());
    if (v.animator() != nullptr) {
        v.animator()->reset();
    }
    if (v.particles() != nullptr) {
        v.particles()->clear();
        if (v.particles()->settings.playOnSpawn) {
            v.particles()->play();
        }
    }
    if (v.trail() != nullptr) {
        v.trail()->clear();
    }
    if (v.text() != nullptr && proto.text() != nullptr) {
        *v.text() = *proto.text();
    }
    if (v.childCount() == proto.childCount()) {
        for (std::size_t i = 0; i < v.childCount(); ++i) {
            reset(v.child(i), proto.child(i));
        }
    }
}

void VisualPool::dropExtras(Visual& v) {
    // Backwards, because a despawned child leaves the list and shifts the later ones: with 3
    // children, removing 1 moves 2 into its place, which was already visited.
    for (std::size_t i = v.childCount(); i-- > 0;) {
        Visual& c = v.child(i);
        if (!c.fromTemplate_) {
            despawn(&c);
        } else {
            dropExtras(c);
        }
    }
}

Visual* VisualPool::spawn(PoolTemplate t, Visual& parent) {
    const Visual* proto = prototype(t);
    if (proto == nullptr) {
        log::error("spawn of an unknown pool template {0}", t.index);
        return nullptr;
    }
    Entry& e = entries_[t.index];
    std::unique_ptr<Visual> v;
    if (!e.waiting.empty()) {
        v = std::move(e.waiting.back());
        e.waiting.pop_back();
    } else {
        v = instantiate(t.index);
    }
    // Resetting here rather than on despawn lets preloaded, reused and new instances start alike.
    reset(*v, *proto);
    return &parent.addChild(std::move(v));
}

Visual* VisualPool::spawnFor(PoolTemplate t, Visual& parent, double seconds) {
    Visual* v = spawn(t, parent);
    if (v != nullptr) {
        despawn(v, seconds);
    }
    return v;
}

void VisualPool::despawn(Visual* v) {
    if (v == nullptr) {
        return;
    }
    if (v->pool_ != nullptr && v->pool_ != this) {
        v->pool_->despawn(v);
        return;
    }
    // Extras go before the visual is stored, or they would reappear at its next spawn.
    dropExtras(*v);
    if (tweens_ != nullptr) {
        tweens_->kill(*v);
    }
    v->bumpGeneration();
    // From here `owned` keeps the visual alive; it is null when there was no parent, as with a
    // visual already waiting.
    std::unique_ptr<Visual> owned = v->detach();
    if (v->pool_ != this || v->templateIndex_ < 0 ||
        v->templateIndex_ >= static_cast<int>(entries_.size())) {
        // Not one of ours (or a root nobody can hand back): destroyed with `owned`.
        if (!owned && v->pool_ != this) {
            log::error("despawn of visual {0} that has no parent and is not pooled", v->name());
        }
        return;
    }
    if (!owned) {
        log::error("despawn of visual {0} that is already in its pool", v->name());
        return;
    }
    v->setActive(false);
    entries_[v->templateIndex_].waiting.push_back(std::move(owned));
}

void VisualPool::despawn(Visual* v, double seconds) {
    if (v == nullptr) {
        return;
    }
    // The ref records the current generation, so if the visual is despawned and spawned again
    // meanwhile, the old timer no longer reaches it. Even 0 seconds waits for the next update().
    delayed_.push_back({v->ref(), seconds});
}

void VisualPool::update(double dt) {
    due_.clear();
    std::erase_if(delayed_, [&](Delayed& d) {
        d.remaining -= dt;
        if (!d.visual) {
            return true;
        }
        if (d.remaining <= kTimeEpsilon) {
            due_.push_back(d);
            return true;
        }
        return false;
    });
    // Despawning starts after the sweep of delayed_ has ended. One despawn may invalidate a later
    // entry's visual; that ref then yields nullptr, which despawn() ignores.
    for (auto& d : due_) {
        despawn(d.visual.get());
    }
}

std::size_t VisualPool::waiting(PoolTemplate t) const {
    return prototype(t) ? entries_[t.index].waiting.size() : 0;
}

std::size_t VisualPool::created(PoolTemplate t) const {
    return prototype(t) ? entries_[t.index].created : 0;
}

}  // namespace bonbon
