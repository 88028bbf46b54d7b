// The visual tree: every picture on screen is a Visual, a node with a local position, scale and
// rotation, an active flag, and named children found by name or path ("main/sprite"). A node
// may show a sprite (tinted by its colour), a text, digits drawn from sprites, particles, lines
// and trails, may carry an animation player, and may mask what lies under it with an alpha
// image. Negative z is nearer the viewer; within a sorting layer nearer visuals draw last.
//
// Ownership: a parent owns its children. Game code holds plain Visual* handles, valid until the
// visual is destroyed; a VisualRef also notices when its visual went back to the pool.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animator.h"
#include "platform/geometry.h"
#include "platform/image.h"
#include "platform/lines.h"
#include "platform/particles.h"
#include "platform/sprite_atlas.h"

namespace bonbon {

class Visual;
class VisualPool;

enum class TextAlign { Left, Center, Right };
// Auto picks the Chinese face when the text holds CJK characters; Display is the rounded face
// of titles, banners and numbers (Chinese text in it takes the Chinese face).
enum class FontFace { Auto, Sans, Chinese, Display };

struct TextStyle {
    float size = 0.4f;  // em height in scene units
    Color color = Color::white();
    TextAlign align = TextAlign::Center;
    FontFace face = FontFace::Auto;
    // The box the text must fit, in the same units as `size` (0: unbounded). Lines wrap at the
    // box's width; a text still too wide or too high is drawn smaller until it fits.
    Vec2 box{0, 0};
    // An outline around the glyphs, as a fraction of `size` (0: none), in `outlineColor`.
    float outline = 0;
    Color outlineColor{0, 0, 0, 1};

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextContent {
    std::string text;
    std::string term;  // the localisation term it shows, if bound to one
    TextStyle style;
};

// Hides what lies under the masked visual where the image is transparent. The image covers
// `size` scene units from the visual's origin (its bottom-left corner) and shows nothing
// outside that area. Masks follow translation and scale, not rotation.
struct LayerMask {
    AlphaImage image;
    Vec2 size;
    std::uint32_t version = 0;  // bump after editing `image` so the display re-uploads it
};

// Liveness record shared with VisualRefs.
struct VisualLife {
    Visual* visual = nullptr;
    std::uint32_t generation = 0;
};

// A handle that turns empty when its visual is destroyed or despawned.
class VisualRef {
  public:
    VisualRef() = default;
    Visual* get() const {
        auto life = life_.lock();
        return life && life->generation == generation_ ? life->visual : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const VisualRef& l, const VisualRef& r) {
        return l.get() == r.get() && l.generation_ == r.generation_;
    }

  private:
    friend class Visual;
    VisualRef(std::weak_ptr<VisualLife> life, std::uint32_t generation)
        : life_(std::move(life)), generation_(generation) {}
    std::weak_ptr<VisualLife> life_;
    std::uint32_t generation_ = 0;
};

class Visual {
  public:
    explicit Visual(std::string name = {});
    ~Visual();
    Visual(const Visual&) = delete;
    Visual& operator=(const Visual&) = delete;

    // ---- tree
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Visual* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Visual& child(std::size_t i) const { return *children_[i]; }
    // Takes ownership of `child` and appends it (drawn after its older siblings).
    Visual& addChild(std::unique_ptr<Visual> child);
    // A new empty child named `name`.
    Visual& createChild(std::string name);
    // Moves this visual under `parent` (keeping its local values unless keepWorld, which keeps
    // its scene position). Refused (logged) for a parent inside this visual's own subtree.
    void setParent(Visual& parent, bool keepWorld = false);
    // Removes this visual from its parent and hands it over.
    std::unique_ptr<Visual> detach();
    // Removes this visual from its parent and deletes it with its subtree (this handle and every
    // handle into the subtree are then gone). Nothing happens to a visual without a parent.
    void destroy();
    // Place among the parent's children (0 first, drawn first); -1 without a parent.
    int siblingIndex() const;
    // Moves this visual to place `index` among its siblings (clamped), keeping the others' order.
    void setSiblingIndex(int index);
    // The first child named `name`, or nullptr.
    Visual* findChild(std::string_view name) const;
    // The descendant at a "/"-separated path of names ("main/icon1"), or nullptr.
    Visual* find(std::string_view path) const;
    // A deep copy: transforms, content, components, children (not the pool membership).
    std::unique_ptr<Visual> clone() const;

    // ---- transform (local to the parent)
    Vec3 localPosition() const { return position_; }
    void setLocalPosition(Vec3 p) { position_ = p; }
    Vec2 scale() const { return scale_; }
    void setScale(Vec2 s) { scale_ = s; }
    float rotation() const { return rotation_; }  // degrees, counter-clockwise
    void setRotation(float degrees) { rotation_ = degrees; }
    Affine2 localTransform() const { return Affine2::trs(position_.xy(), rotation_, scale_); }
    Affine2 worldTransform() const;
    // Position in scene space (z summed along the path).
    Vec3 position() const;
    void setPosition(Vec3 scenePosition);
    // A scene point in this visual's own space.
    Vec2 sceneToLocal(Vec2 p) const { return worldTransform().inverse().apply(p); }

    // ---- state
    bool active() const { return active_; }
    void setActive(bool active) { active_ = active; }
    // Active and every ancestor active.
    bool activeInHierarchy() const;
    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void setAlpha(float a) { color_.a = a; }
    // Sorting layer; unset inherits the parent's (the root's is 0).
    std::optional<int> sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(std::optional<int> layer) { sortingLayer_ = layer; }

    // ---- content
    const Sprite* sprite() const { return sprite_; }
    void setSprite(const Sprite* s) { sprite_ = s; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool f) { flipX_ = f; }
    TextContent* text() const { return text_.get(); }
    // Shows `text` (creating the text content if needed).
    TextContent& setText(std::string text);
    TextContent& setText(std::string text, const TextStyle& style);
    Animator* animator() const { return animator_.get(); }
    Animator& setAnimator(std::shared_ptr<const AnimatorController> controller);
    ParticleBurst* particles() const { return particles_.get(); }
    ParticleBurst& setParticles(const ParticleSettings& settings, std::uint32_t seed = 1);
    LineStrip* line() const { return line_.get(); }
    LineStrip& setLine(LineStrip line);
    Trail* trail() const { return trail_.get(); }
    Trail& setTrail(Trail trail);
    LayerMask* mask() const { return mask_.get(); }
    // Masks this visual's subtree with `image` covering `size` scene units.
    LayerMask& setMask(AlphaImage image, Vec2 size);
    void clearMask() { mask_.reset(); }

    // ---- touch
    // Touchable visuals answer hit tests inside their hit area (local space); an empty area
    // means the sprite's bounds.
    bool touchable() const { return touchable_; }
    void setTouchable(bool t, RectF area = {}) {
        touchable_ = t;
        hitArea_ = area;
    }
    RectF hitArea() const;

    // ---- handles and pooling
    VisualRef ref() const { return VisualRef(life_, life_->generation); }
    VisualPool* pool() const { return pool_; }
    int templateIndex() const { return templateIndex_; }
    bool fromTemplate() const { return fromTemplate_; }

    // Advances the animation player, particles, lines and trails of the subtree by dt.
    void animate(float dt);

  private:
    friend class VisualPool;
    // Invalidates every VisualRef to this subtree (the visual went back to its pool).
    void bumpGeneration();

    std::string name_;
    Visual* parent_ = nullptr;
    std::vector<std::unique_ptr<Visual>> children_;
    Vec3 position_;
    Vec2 scale_{1, 1};
    float rotation_ = 0;
    bool active_ = true;
    bool flipX_ = false;
    bool touchable_ = false;
    Color color_;
    std::optional<int> sortingLayer_;
    RectF hitArea_;
    const Sprite* sprite_ = nullptr;
    std::unique_ptr<TextContent> text_;
    std::unique_ptr<Animator> animator_;
    std::unique_ptr<ParticleBurst> particles_;
    std::unique_ptr<LineStrip> line_;
    std::unique_ptr<Trail> trail_;
    std::unique_ptr<LayerMask> mask_;
    std::shared_ptr<VisualLife> life_;
    VisualPool* pool_ = nullptr;
    int templateIndex_ = -1;
    bool fromTemplate_ = false;
};

}  // namespace bonbon
