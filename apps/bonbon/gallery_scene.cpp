/*
 * Builds one long scrolling sheet that shows each catalogued sprite on a labelled card, after a
 * block of small looping animations and before optional cards that play sounds. The constructor
 * lays everything out downwards from y = 0, each layout step taking the top edge and returning the
 * next one, and records every card's vertical extent. Scrolling moves the sheet under the camera
 * and switches off cards that are out of view. The per-frame step applies wheel and drag input,
 * turns short presses into sound taps, then advances the clocks of those animations that do not
 * run as endless tweens.
 */
#include "apps/bonbon/gallery_scene.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "art/sprite_catalogue.h"
#include "base/log.h"
#include "platform/hit_test.h"

namespace bonbon {
namespace {

// Layout, in scene units (the view is at least 9 wide).
constexpr float kSheetWidth = 8.8f;
// The sheet is centred on its own x = 0, so x runs from -4.4 to 4.4.
constexpr float kLeft = -kSheetWidth / 2;
constexpr float kGap = 0.1f;
// Six of them take 6 × 1.36 + 5 × 0.1 = 8.66 of the 8.8 units; a seventh would need 10.12.
constexpr float kMinCardWidth = 1.36f;  // six cards to a row
constexpr float kMaxSpriteHeight = 4.0f;
constexpr float kPad = 0.08f;
constexpr float kLabelLine = 0.22f;
constexpr float kLabelSize = 0.15f;
// Rough width of a label character in ems (the sans face's lower case and digits).
constexpr float kCharEms = 0.5f;
constexpr float kHeaderHeight = 0.6f;
constexpr float kHeaderSize = 0.34f;
constexpr float kStageHeight = 2.5f;
constexpr float kMapStageHeight = 4.0f;
// A card is kept shown this far outside the view so that nothing pops in at the edge.
constexpr float kCullMargin = 0.5f;
// Scene units scrolled per wheel notch.
constexpr float kWheelUnits = 1.5f;

constexpr float kTwoPi = 6.2831853f;
constexpr float kPulseSeconds = 1.2f;
constexpr float kStreakSeconds = 0.9f;
constexpr float kStreakTravel = 1.5f;
constexpr float kStreakScale = 0.6f;
// Where the streak's bright head sits, from the sprite's centre, in sprite widths.
constexpr float kStreakHeadAt = 0.4f;
constexpr double kBurstPeriod = 1.1;
// Shorter than the period, so one burst is over before the next starts, and longer than the fade,
// which ends at 0.4 + 0.45 = 0.85 s.
constexpr double kBurstLife = 0.9;
// Must outlast the whole star sequence: the third star starts at 0.2 + 2 × 0.45 = 1.1 s and
// settles at 1.44 s, which leaves about 1.4 s to look at the result.
constexpr double kStarCycle = 2.8;
constexpr float kStarGap = 0.45f;
constexpr float kEarnedScale = 0.5f;  // the earned star is drawn twice the slot's size
constexpr double kCountdownStep = 0.7;
constexpr int kCountdownStart = 5;
constexpr float kMapPanSeconds = 9.0f;
constexpr int kSoundColumns = 3;
constexpr float kSoundCardHeight = 0.5f;
// A press and release closer than this (in pixels) is a tap, not a drag.
constexpr float kTapSlop = 8.0f;

const Color kBackground = Color::rgba8(52, 44, 78);
const Color kCardColour = Color::rgba8(84, 72, 118);
const Color kStageColour = Color::rgba8(70, 96, 128);
const Color kLabelColour = Color::rgba8(236, 230, 246);
const Color kHeaderColour = Color::rgba8(255, 222, 140);
const Color kMusicCardColour = Color::rgba8(96, 78, 150);

std::string familyOf(const std::string& name) {
    // A name without a slash is its own family, since substr then takes the whole string.
    return name.substr(0, name.find('/'));
}

// A label in as few lines as fit `width`, broken only after a '/'.
std::vector<std::string> labelLines(const std::string& label, float width) {
    auto fits = [&](const std::string& text) {
        // An estimate, not a measurement: a character counts as 0.5 × 0.15 = 0.075 units, so a
        // card 1.36 wide, with 1.2 left inside the padding, holds about 16.
        return static_cast<float>(text.size()) * kCharEms * kLabelSize <= width - 2 * kPad;
    };
    // Starts with one empty line so that back() is valid; an empty label therefore still yields
    // one line.
    std::vector<std::string> lines(1);
    std::size_t from = 0;
    while (from < label.size()) {
        std::size_t slash = label.find('/', from);
        std::size_t to = slash == std::string::npos ? label.size() : slash + 1;
        std::string part = label.substr(from, to - from);
        // A part too long for the width gets a line to itself and overflows, as there is no other
        // place to break. On the narrowest card "piece/pepper_warning" has 20 characters and
        // splits after "piece/".
        if (!lines.back().empty() && !fits(lines.back() + part)) {
            lines.emplace_back();
        }
        lines.back() += part;
        from = to;
    }
    return lines;
}

float labelHeight(std::size_t lines) {
    // One line gives 0.22 + 0.08 = 0.30.
    return kLabelLine * static_cast<float>(lines) + kPad;
}

// A looping phase 0..2π over `seconds`, handed to `apply` every frame.
void pulse(Tweens& tweens, float seconds, std::function<void(float)> apply) {
    // The tween never ends by itself, so whatever the callback captures by reference must live as
    // long as the tween runs.
    tweens.value(0, kTwoPi, seconds, std::move(apply)).loops(-1);
}

}  // namespace

// The scene, the atlases and the sound bank are kept as plain pointers and must outlive this
// object. A null map atlas leaves out the panning map stage, and a null sound bank leaves out the
// sound cards.
GalleryScene::GalleryScene(Scene& scene, const SpriteAtlas& atlas, const SpriteAtlas* mapAtlas,
                           const std::string& mapPart, SoundBank* sounds)
    : scene_(&scene), atlas_(&atlas), mapAtlas_(mapAtlas), mapPart_(mapPart), sounds_(sounds) {
    scene.clearColor = kBackground;
    sheet_ = &scene.root.createChild("gallery");
    float y = layOutStages(0);
    // Two parallel lists: families stay in the order the catalogue first names them, and a
    // family's sprites are gathered even where they are not adjacent there.
    std::vector<std::string> order;
    std::vector<std::vector<std::string>> members;
    for (const art::SpriteSpec& spec : art::spriteCatalogue()) {
        std::string family = familyOf(spec.name);
        auto at = std::find(order.begin(), order.end(), family);
        if (at == order.end()) {
            order.push_back(family);
            members.emplace_back();
            at = order.end() - 1;
        }
        members[static_cast<std::size_t>(at - order.begin())].push_back(spec.name);
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
        y = layOutFamily(order[i], members[i], y);
    }
    if (sounds_ != nullptr) {
        y = layOutSounds(y);
    }
    // y has run down from 0, so its negative is the height used.
    contentHeight_ = -y + kGap;
    // Places the sheet and hides the far cards before the first frame.
    anchor();
}

GalleryScene::~GalleryScene() = default;

// Takes the left and top edges, but the card's origin is its centre, so children are placed
// relative to the middle. Larger z lies further back: the backing at 0.2, pictures around 0, the
// label at -0.1.
Visual& GalleryScene::addCard(float x, float top, float w, float h, const std::string& label) {
    Visual& card = sheet_->createChild(label);
    card.setLocalPosition({x + w / 2, top - h / 2, 0});
    Visual& back = card.createChild("back");
    const Sprite* white = atlas_->find(SpriteAtlas::kWhite);
    back.setSprite(white);
    if (white != nullptr) {
        Vec2 unit = white->sizeInUnits();
        // Stretches the plain white sprite to exactly w × h units, whatever its own size.
        back.setScale({w / unit.x, h / unit.y});
    }
    back.setColor(kCardColour);
    back.setLocalPosition({0, 0, 0.2f});
    std::vector<std::string> lines = labelLines(label, w);
    // The centre of the top line. Further lines step down from it, so the last one is centred 0.27
    // above the card's bottom edge however many there are.
    float lineY = -h / 2 + kPad + labelHeight(lines.size()) - kLabelLine / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Visual& text = card.createChild(fmt::format("label{0}", i));
        text.setLocalPosition({0, lineY - kLabelLine * static_cast<float>(i), -0.1f});
        text.setText(lines[i], TextStyle{kLabelSize, kLabelColour, TextAlign::Center});
    }
    // The extent is in the sheet's space, where anchor() compares it with the view; anything not
    // listed here is never culled.
    cards_.push_back({&card, top, top - h});
    return card;
}

// Shows `s` on `v` centred on `centre` (the card's space), shrunk to fit maxW × maxH.
void GalleryScene::placeSprite(Visual& v, const Sprite* s, Vec2 centre, float maxW, float maxH) {
    // Keeps the z the visual already has, so a caller that wants another depth sets it before this
    // call.
    v.setSprite(s);
    if (s == nullptr) {
        return;
    }
    Vec2 size = s->sizeInUnits();
    // The cap of 1 means small sprites are never enlarged; a sprite of 4 × 2 units in a 2 × 2
    // space gets k = 0.5.
    float k = std::min({1.0f, maxW / size.x, maxH / size.y});
    v.setScale({k, k});
    // Moves the pivot so that the picture's middle, not its pivot, lands on the centre. With a
    // pivot at the bottom edge (y = 0) and a scaled height of 1, the visual goes 0.5 below the
    // centre.
    v.setLocalPosition({centre.x + (s->pivot.x - 0.5f) * size.x * k,
                        centre.y + (s->pivot.y - 0.5f) * size.y * k, v.localPosition().z});
}

// Fills rows from the left, each as tall as its tallest card, and returns the top for the next
// block.
float GalleryScene::layOutFamily(const std::string& family, const std::vector<std::string>& names,
                                 float top) {
    Visual& header = sheet_->createChild("header/" + family);
    header.setLocalPosition({kLeft, top - kHeaderHeight / 2, 0});
    header.setText(fmt::format("{0}  ({1})", family, names.size()),
                   TextStyle{kHeaderSize, kHeaderColour, TextAlign::Left});
    cards_.push_back({&header, top, top - kHeaderHeight});
    float y = top - kHeaderHeight;
    float x = kLeft;
    float rowHeight = 0;
    for (const std::string& name : names) {
        const Sprite* s = atlas_->find(name);
        // A name the atlas lacks still gets a labelled card, sized as for a 1 × 1 picture but with
        // none on it.
        Vec2 size = s != nullptr ? s->sizeInUnits() : Vec2{1, 1};
        float k = std::min({1.0f, (kSheetWidth - 2 * kPad) / size.x, kMaxSpriteHeight / size.y});
        float w = std::max(kMinCardWidth, size.x * k + 2 * kPad);
        // Needs the final width, because addCard() breaks the label again with the same one and
        // both must agree on the number of lines.
        float label = labelHeight(labelLines(name, w).size());
        float h = size.y * k + 2 * kPad + label;
        // The tolerance keeps rounding in the summed widths from wrapping a card that just fits
        // the row.
        if (x + w > kLeft + kSheetWidth + 1e-4f) {
            x = kLeft;
            y -= rowHeight + kGap;
            rowHeight = 0;
        }
        Visual& card = addCard(x, y, w, h, name);
        Visual& picture = card.createChild("sprite");
        // Half the label's height above the middle is the centre of the space the label leaves
        // free.
        placeSprite(picture, s, {0, label / 2}, w - 2 * kPad, h - 2 * kPad - label);
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
    }
    return y - rowHeight - kGap;
}

// The animated stages: two rows of small stages, one of wide ones, and the map part.
float GalleryScene::layOutStages(float top) {
    Tweens& tweens = scene_->tweens;
    Visual& header = sheet_->createChild("header/animations");
    header.setLocalPosition({kLeft, top - kHeaderHeight / 2, 0});
    header.setText("animations", TextStyle{kHeaderSize, kHeaderColour, TextAlign::Left});
    cards_.push_back({&header, top, top - kHeaderHeight});
    float y = top - kHeaderHeight;
    // Small stages are 2.125 wide and wide ones 4.35, which is two small ones and their gap, so
    // both kinds share one column grid: wide stages start at columns 0 and 2.
    const float small = (kSheetWidth - 3 * kGap) / 4;
    const float wide = (kSheetWidth - kGap) / 2;
    // y is captured by reference, so a stage lands in whichever row y stands at when it is called.
    auto stage = [&](int column, float w, const std::string& label) -> Visual& {
        Visual& card = addCard(kLeft + column * (small + kGap), y, w, kStageHeight, label);
        card.findChild("back")->setColor(kStageColour);
        return card;
    };
    const Vec2 centre{0, labelHeight(1) / 2};

    // A primed wrapped piece: its glow breathes behind it.
    {
        Visual& card = stage(0, small, "primed wrapped");
        Visual& glow = card.createChild("glow");
        glow.setLocalPosition({0, 0, 0.05f});
        placeSprite(glow, atlas_->find("fx/wrap_glow"), centre, small, small);
        Visual& piece = card.createChild("piece");
        placeSprite(piece, atlas_->find("piece/wrap2/3"), centre, small, small);
        // The fitted scale is kept apart because the pulse multiplies it afresh each frame, from
        // 0.92 to 1.28 times; multiplying the current scale would build up.
        Vec2 base = glow.scale();
        pulse(tweens, kPulseSeconds, [&glow, base](float phase) {
            float k = 1.1f + 0.18f * std::sin(phase);
            glow.setScale({base.x * k, base.y * k});
            glow.setAlpha(0.7f + 0.3f * std::sin(phase));
        });
    }
    // The hint: a glow pulsing on a piece that can be swapped.
    {
        Visual& card = stage(1, small, "hint glow");
        Visual& tile = card.createChild("tile");
        tile.setLocalPosition({0, 0, 0.1f});
        placeSprite(tile, atlas_->find("board/tile"), centre, small, small);
        Visual& piece = card.createChild("piece");
        placeSprite(piece, atlas_->find("piece/base/2"), centre, small, small);
        Visual& glow = card.createChild("glow");
        glow.setLocalPosition({0, 0, -0.05f});
        placeSprite(glow, atlas_->find("board/hint_glow"), centre, small, small);
        // The alpha swings over the full range, 0 to 1.
        pulse(tweens, kPulseSeconds,
              [&glow](float phase) { glow.setAlpha(0.5f + 0.5f * std::sin(phase)); });
    }
    // A burst effect taken from the pool again and again.
    {
        Visual& card = stage(2, small, "burst (pool)");
        burstStage_ = &card;
        auto proto = std::make_unique<Visual>("burst");
        proto->setSprite(atlas_->find("fx/burst/4"));
        Visual& sparks = proto->createChild("sparks");
        ParticleSettings settings;
        settings.sprite = atlas_->find("fx/sparkle");
        settings.count = 14;
        settings.startLifetime = 0.7f;
        settings.speedMin = 0.8f;
        settings.speedMax = 1.8f;
        settings.startSize = 0.7f;
        sparks.setParticles(settings, 11);
        // The template must be registered before the preload and the first burst, since both use
        // its handle.
        burst_ = scene_->pool.registerTemplate("gallery_burst", std::move(proto));
        scene_->pool.preload(burst_, 2);
        fireBurst();
    }
    // A pepper bomb counting down its moves.
    {
        Visual& card = stage(3, small, "pepper countdown");
        Visual& piece = card.createChild("piece");
        placeSprite(piece, atlas_->find("piece/pepper/1"), centre, small, small);
        Visual& warning = card.createChild("warning");
        warning.setLocalPosition({0, 0, -0.05f});
        placeSprite(warning, atlas_->find("piece/pepper_warning"), centre, small, small);
        warning.setActive(false);
        warning_ = &warning;
        Visual& digits = card.createChild("count");
        digits.setLocalPosition({centre.x, centre.y - 0.1f, -0.1f});
        countdown_ = std::make_unique<SpriteText>(digits);
        std::array<const Sprite*, 10> fonts{};
        for (int d = 0; d < 10; ++d) {
            fonts[d] = atlas_->find(fmt::format("font/pepper/{0}", d));
        }
        countdown_->setFonts(fonts);
        countdownValue_ = kCountdownStart;
        countdown_->setUInt(static_cast<std::uint32_t>(countdownValue_));
    }
    y -= kStageHeight + kGap;

    // A line piece firing its streak.
    {
        Visual& card = stage(0, wide, "line streak");
        Visual& piece = card.createChild("piece");
        piece.setLocalPosition({0, 0, -0.02f});
        // Sits near the card's left edge, clear of the streak, whose centre travels from -0.6 to
        // 0.9.
        placeSprite(piece, atlas_->find("piece/row/1"), {-wide / 2 + 0.6f, centre.y}, 1, 1);
        Visual& streak = card.createChild("streak");
        streak.setSprite(atlas_->find("fx/streak"));
        streak.setScale({kStreakScale, kStreakScale});
        streakStartX_ = -0.6f;
        streak.setLocalPosition({streakStartX_, centre.y, -0.05f});
        // Sparks left behind by the streak's head.
        Visual& head = streak.createChild("head");
        const Sprite* s = streak.sprite();
        // A child of the streak, so this offset is in the sprite's unscaled units and shrinks and
        // moves with its parent.
        head.setLocalPosition({s != nullptr ? s->sizeInUnits().x * kStreakHeadAt : 0, 0, 0});
        Trail trail;
        trail.startWidth = 0.12f;
        trail.time = 0.3f;
        trail.color = Color::rgba8(255, 236, 170, 150);
        head.setTrail(trail);
        streak_ = &streak;
        streakHead_ = &head;
    }
    // Stars earned at a level's end, one after another.
    {
        Visual& card = stage(2, wide, "stars earned");
        for (int i = 0; i < 3; ++i) {
            float x = (i - 1) * (wide / 3.2f);
            Visual& slot = card.createChild(fmt::format("slot{0}", i));
            slot.setLocalPosition({0, 0, 0.05f});
            placeSprite(slot, atlas_->find("ui/star/closed"), {x, centre.y}, 1.2f, 1.2f);
            Visual& star = card.createChild(fmt::format("star{0}", i));
            star.setSprite(atlas_->find("ui/star/earned"));
            star.setLocalPosition({x, centre.y, -0.05f});
            stars_.push_back(&star);
        }
        // Must come after the loop, as it animates the stars collected there and sets their scale,
        // which the loop leaves alone.
        restartStars();
    }
    y -= kStageHeight + kGap;
    return layOutMapPart(y);
}

// A map part panning by behind a masked window.
float GalleryScene::layOutMapPart(float top) {
    const Sprite* part = mapAtlas_ != nullptr ? mapAtlas_->find(mapPart_) : nullptr;
    if (part == nullptr) {
        // Without a map part no space is used, so the next block starts right here.
        return top;
    }
    Visual& card = addCard(kLeft, top, kSheetWidth, kMapStageHeight, mapPart_ + " (panning)");
    card.findChild("back")->setColor(kStageColour);
    float w = kSheetWidth - 2 * kPad;
    float h = kMapStageHeight - 2 * kPad - labelHeight(1);
    Visual& window = card.createChild("window");
    // The window's origin is its lower left corner, just above the label; the picture inside is
    // placed from there.
    window.setLocalPosition({-w / 2, -kMapStageHeight / 2 + kPad + labelHeight(1), 0});
    window.setMask(AlphaImage(4, 4), {w, h});
    Visual& picture = window.createChild("part");
    Vec2 size = part->sizeInUnits();
    float k = w / size.x;
    picture.setSprite(part);
    picture.setScale({k, k});
    // Half of what sticks out of the window: a picture scaled to 9.54 high in the 3.54 window may
    // move 3 either way. One that is shorter than the window stays still.
    float travel = std::max(0.0f, (size.y * k - h) / 2);
    float midY = h / 2 + (part->pivot.y - 0.5f) * size.y * k;
    float x = w / 2 + (part->pivot.x - 0.5f) * size.x * k;
    picture.setLocalPosition({x, midY + travel, 0});
    pulse(scene_->tweens, kMapPanSeconds, [&picture, x, midY, travel](float phase) {
        // The cosine starts at 1, which matches the position set above, so the first frame does
        // not jump. There the picture's bottom edge meets the window's, and half a cycle later the
        // top edges meet.
        picture.setLocalPosition({x, midY + travel * std::cos(phase), 0});
    });
    return top - kMapStageHeight - kGap;
}

// Every clip, then every music track, on small cards of three to a row.
float GalleryScene::layOutSounds(float top) {
    std::vector<std::string> names = SoundBank::clipNames();
    for (const std::string& t : SoundBank::trackNames()) {
        // Remembered so that the card colour and a later tap can tell music from clips.
        tracks_.insert(t);
        names.push_back(t);
    }
    Visual& header = sheet_->createChild("header/sounds");
    header.setLocalPosition({kLeft, top - kHeaderHeight / 2, 0});
    header.setText(fmt::format("sounds  ({0})", names.size()),
                   TextStyle{kHeaderSize, kHeaderColour, TextAlign::Left});
    cards_.push_back({&header, top, top - kHeaderHeight});
    float y = top - kHeaderHeight;
    const float w = (kSheetWidth - (kSoundColumns - 1) * kGap) / kSoundColumns;
    for (std::size_t i = 0; i < names.size(); ++i) {
        int column = static_cast<int>(i % kSoundColumns);
        // The first card must not start a new row, or the block would open with an empty one.
        if (i > 0 && column == 0) {
            y -= kSoundCardHeight + kGap;
        }
        Visual& card = addCard(kLeft + static_cast<float>(column) * (w + kGap), y, w,
                               kSoundCardHeight, names[i]);
        if (tracks_.contains(names[i])) {
            card.findChild("back")->setColor(kMusicCardColour);
        }
        // The touch area is given around the card's centre and covers the whole card.
        card.setTouchable(true, {-w / 2, -kSoundCardHeight / 2, w, kSoundCardHeight});
        soundCards_[&card] = names[i];
    }
    // y is still the top of the last row, hence the extra card height.
    return y - kSoundCardHeight - kGap;
}

void GalleryScene::tapAt(Vec2 screen) {
    Visual* hit = hitTest(scene_->root, scene_->camera.screenToScene(screen));
    // A tap on nothing, or on a visual that is not a sound card, finds no entry and does nothing.
    // The map is filled only when there is a sound bank, so the pointer used below is set.
    if (auto it = soundCards_.find(hit); it != soundCards_.end()) {
        if (tracks_.contains(it->second)) {
            sounds_->playMusic(it->second);
        } else {
            sounds_->play(it->second);
        }
        log::info("gallery plays {0}", it->second);
    }
}

void GalleryScene::fireBurst() {
    Visual* v = scene_->pool.spawnFor(burst_, *burstStage_, kBurstLife);
    // If the pool hands out nothing, this round is skipped and the clock tries again a period
    // later.
    if (v == nullptr) {
        return;
    }
    v->setLocalPosition({0, labelHeight(1) / 2, -0.05f});
    // Starts small so that the tween has something to grow from; full size is reached at 0.35 s,
    // just before the fade begins at 0.4 s.
    v->setScale({0.3f, 0.3f});
    scene_->tweens.scale(*v, {1, 1}, 0.35f).ease(Ease::OutSine);
    scene_->tweens.fade(*v, 0, 0.45f).delay(0.4f);
}

void GalleryScene::restartStars() {
    for (std::size_t i = 0; i < stars_.size(); ++i) {
        Visual& star = *stars_[i];
        // Hides the star until its turn; it then overshoots to 0.675 and settles at 0.5.
        star.setScale({0, 0});
        scene_->tweens.sequence(kStarGap * static_cast<float>(i) + 0.2f)
            .append(scene_->tweens.scale(star, {kEarnedScale * 1.35f, kEarnedScale * 1.35f}, 0.22f)
                        .ease(Ease::OutSine))
            .append(scene_->tweens.scale(star, {kEarnedScale, kEarnedScale}, 0.12f));
    }
}

// Every change of scroll or camera has to end here: it clamps the scroll, pins the sheet to the
// top of the view and decides which cards are active.
void GalleryScene::anchor() {
    const Camera& cam = scene_->camera;
    float visible = cam.visibleHeight();
    // The inner max keeps the upper bound from falling below the lower one when the content is
    // shorter than the view; the scroll is then 0.
    scroll_ = std::clamp(scroll_, 0.0f, std::max(0.0f, contentHeight_ - visible));
    float top = cam.position.y + cam.halfHeight;
    sheet_->setLocalPosition({cam.position.x, top + scroll_, 0});
    for (Card& c : cards_) {
        // In the sheet's space the view runs from -scroll_ down to -scroll_ - visible. With a
        // scroll of 10 and a view 16 high, a card shows if its bottom is below -9.5 and its top
        // above -26.5.
        bool shown = c.bottom < -scroll_ + kCullMargin && c.top > -scroll_ - visible - kCullMargin;
        c.visual->setActive(shown);
    }
}

void GalleryScene::scrollTo(float units) {
    // Out-of-range values are fine, as anchor() clamps them; a very large one goes to the end.
    scroll_ = units;
    anchor();
}

void GalleryScene::frame(double dt, const Input& input) {
    float ppu = scene_->camera.pixelsPerUnit();
    // A positive wheel step reduces the scroll and so goes back towards the top.
    float move = -input.wheelSteps() * kWheelUnits;
    if (input.firstTouch().moved()) {
        // Pixels are turned into scene units so that the sheet keeps pace with the finger.
        move += input.firstTouch().delta.y / ppu;
    }
    scroll_ += move;
    // Runs before the taps are handled, so that a hit is tested against the sheet's new position.
    anchor();
    if (sounds_ != nullptr) {
        for (const TouchEvent& e : input.events()) {
            if (e.phase == TouchPhase::Down) {
                // Held in a member because the release may come in a later frame.
                pressedAt_ = e.position;
            } else if (e.phase == TouchPhase::Up &&
                       std::hypot(e.position.x - pressedAt_.x, e.position.y - pressedAt_.y) <=
                           kTapSlop) {
                tapAt(e.position);
            }
        }
    }

    burstClock_ += dt;
    if (burstClock_ >= kBurstPeriod) {
        // Subtracting the period instead of zeroing keeps the remainder, so the rhythm does not
        // drift: 1.12 s leaves 0.02 s. The clocks below work the same way.
        burstClock_ -= kBurstPeriod;
        fireBurst();
    }
    starClock_ += dt;
    if (starClock_ >= kStarCycle) {
        starClock_ -= kStarCycle;
        restartStars();
    }
    countdownClock_ += dt;
    if (countdownClock_ >= kCountdownStep) {
        countdownClock_ -= kCountdownStep;
        // Runs 5, 4, 3, 2, 1, 0 and back to 5, never below zero, so the cast to unsigned below
        // holds.
        countdownValue_ = countdownValue_ > 0 ? countdownValue_ - 1 : kCountdownStart;
        countdown_->setUInt(static_cast<std::uint32_t>(countdownValue_));
        // The warning shows on the last move before the bomb bursts.
        warning_->setActive(countdownValue_ <= 1);
    }
    streakClock_ += dt;
    if (streakClock_ >= kStreakSeconds) {
        streakClock_ -= kStreakSeconds;
        // The streak is about to jump back to its start; without this the trail would draw a line
        // across the card.
        streakHead_->trail()->clear();
    }
    float t = static_cast<float>(streakClock_ / kStreakSeconds);
    Vec3 p = streak_->localPosition();
    streak_->setLocalPosition({streakStartX_ + kStreakTravel * t, p.y, p.z});
    // Fades slowly at first, then fast: alpha is 0.75 half way and reaches 0 at the end.
    streak_->setAlpha(1.0f - t * t);
}

}  // namespace bonbon
