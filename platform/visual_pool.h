// The object pool for visuals: templates registered once, instances pre-created, spawned under
// a parent and despawned back (at once or after a delay in frame time). A visual taken from the
// pool comes back reset: shown, its template's transforms, colours, sprites and animation state,
// no leftover children added since (a glow goes back to its own pool), particles replayed,
// trails cleared. Despawning invalidates every VisualRef to it and ends its tweens.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/visual.h"

namespace bonbon {

class Tweens;

// A registered template; negative is none.
struct PoolTemplate {
    int index = -1;
    explicit operator bool() const { return index >= 0; }
};

class VisualPool {
  public:
    // `tweens`, if given, gets the tweens of despawned visuals ended.
    explicit VisualPool(Tweens* tweens = nullptr);
    ~VisualPool();
    VisualPool(const VisualPool&) = delete;
    VisualPool& operator=(const VisualPool&) = delete;

    // Registers a template (its prototype is kept, never shown).
    PoolTemplate registerTemplate(std::string name, std::unique_ptr<Visual> prototype);
    PoolTemplate find(std::string_view name) const;
    const Visual* prototype(PoolTemplate t) const;
    // Creates instances until `count` are waiting.
    void preload(PoolTemplate t, int count);
    // A reset instance under `parent` (a new one when none waits). nullptr for no template.
    Visual* spawn(PoolTemplate t, Visual& parent);
    // Spawns and despawns after `seconds`.
    Visual* spawnFor(PoolTemplate t, Visual& parent, double seconds);
    // Back to the pool now; a visual that is not pooled is destroyed.
    void despawn(Visual* v);
    // Back to the pool after `seconds` of frame time, unless it was despawned before.
    void despawn(Visual* v, double seconds);
    // Runs the delayed despawns that are due.
    void update(double dt);

    std::size_t waiting(PoolTemplate t) const;
    std::size_t created(PoolTemplate t) const;

  private:
    struct Entry {
        std::string name;
        std::unique_ptr<Visual> prototype;
        std::vector<std::unique_ptr<Visual>> waiting;
        std::size_t created = 0;
    };
    struct Delayed {
        VisualRef visual;
        double remaining;
    };
    std::unique_ptr<Visual> instantiate(int index);
    void markTemplate(Visual& v, int index, bool root);
    void reset(Visual& v, const Visual& proto);
    // Despawns (or destroys) the children of `v` that did not come from its template.
    void dropExtras(Visual& v);

    std::vector<Entry> entries_;
    std::vector<Delayed> delayed_;
    std::vector<Delayed> due_;
    Tweens* tweens_;
};

}  // namespace bonbon
