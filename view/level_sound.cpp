/*
 * Turns board events into clip names for the sound manager's effects. Sets of clips go through
 * `play`, which builds an indexed name, and lone clips go by their bare field name. Most cues
 * sound at once, but an ice hit reported to `slash` is parked in `tickSlashTypes` until `tick`
 * plays it and empties the list. `tick` therefore has to follow the hits of an engine tick, or
 * they stay silent and run together with later ones.
 */
#include "view/level_sound.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/element.h"
#include "view/sound_manager.h"

namespace bonbon {

namespace {

// Entries of the random sets and the arrays indexed by layers.
constexpr int kBaseBombClips = 4;
constexpr int kBaseFallClips = 3;
constexpr int kIceClips = 3;
constexpr int kStackClips = 3;

}  // namespace

LevelSound::LevelSound(SoundManager& sm, PlatformRandom& cosmetic)
    : sm_(&sm), cosmetic_(&cosmetic) {}

void LevelSound::play(std::string_view field, int index) {
    // The member string is reused to spare an allocation per sound; its text lasts until the next
    // indexed clip.
    name_.clear();
    fmt::format_to(std::back_inserter(name_), "{0}[{1}]", field, index);
    sm_->playFx(name_);
}

void LevelSound::playSingle(std::string_view field) {
    sm_->playFx(field);
}

void LevelSound::effectRandom(std::string_view field, int count) {
    // Each call takes one draw from `cosmetic_`, so the number of random sounds shifts what later
    // users of that source get.
    play(field, cosmetic_->range(0, count));
}

void LevelSound::baseBomb() {
    effectRandom("clipBaseBomb2", kBaseBombClips);
}
void LevelSound::baseFall() {
    effectRandom("clipBaseFall", kBaseFallClips);
}
void LevelSound::swap() {
    play("clipSwitch", 0);
}
void LevelSound::swapBack() {
    play("clipSwitch", 1);
}
void LevelSound::fish() {
    playSingle("clipFish");
}

void LevelSound::slash(const Element& e) {
    switch (e.type) {
        case ElementTypeCore::Base:
        case ElementType::Pepper:
        case ElementType::TimeFill:
            baseBomb();
            break;
        case ElementType::Ice:
            addSlashType(ElementType::Ice);
            break;
        case ElementType::Choco:
            play("clipChoco", 1);
            break;
        case ElementType::Marm:
            marm();
            break;
        case ElementType::Lock:
            lck();
            break;
        case ElementType::Block:
            block();
            break;
        case ElementType::Licorice:
            playSingle("clipLico");
            break;
        case ElementType::MultiBlock:
            // Hands over the count as it stands now, which `stack` reads as the layers left.
            stack(e.slashCount);
            break;
        // Kinds without a case are silent when hit.
        default:
            break;
    }
}

void LevelSound::specCreate(int type) {
    switch (type) {
        case ElementTypeCore::Col:
            play("clipSpec", 1);
            break;
        case ElementTypeCore::Wrap:
            play("clipSpec", 2);
            break;
        case ElementTypeCore::Delux:
            play("clipSpec", 3);
            break;
        // A new fish makes no sound here, while a row piece or an unlisted type falls to entry 0.
        case ElementTypeCore::Fish:
            break;
        default:
            play("clipSpec", 0);
            break;
    }
}

void LevelSound::line() {
    play("clipTrigSpec", 0);
}
void LevelSound::wrap1() {
    play("clipTrigSpec", 1);
}
void LevelSound::wrap2() {
    play("clipTrigSpec", 2);
}
void LevelSound::delux() {
    play("clipTrigSpec", 3);
}
void LevelSound::deluxDone() {
    play("clipTrigSpec", 4);
}

void LevelSound::enco(int grade) {
    // Grades 0 to 4 play entries 4, 5, 0, 1 and 1; entries 2 and 3 belong to `bonus` and
    // `shuffle`. A grade outside the table is silent.
    static constexpr std::array<int, 5> kClipOfGrade{4, 5, 0, 1, 1};
    if (grade >= 0 && grade < static_cast<int>(kClipOfGrade.size())) {
        play("clipEnco", kClipOfGrade[static_cast<std::size_t>(grade)]);
    }
}
void LevelSound::bonus() {
    play("clipEnco", 2);
}
void LevelSound::shuffle() {
    play("clipEnco", 3);
}
void LevelSound::ice() {
    effectRandom("clipIce", kIceClips);
}
void LevelSound::lck() {
    ice();
}

// 3 layers left sound as ice, 4 as 1; a block of five layers hit down to four is the only
// one past the array, and sounds as 4 does.
void LevelSound::stack(int index) {
    // Calls `ice` directly, so this sounds at once and isn't merged with the tick's deferred ice
    // hits.
    if (index == 3) {
        ice();
    } else if (index >= 4) {
        play("clipStacks", 1);
    } else {
        // Counts of 2 or less get here: 0, 1 and 2 play their own entry and a negative count plays
        // entry 0.
        play("clipStacks", std::clamp(index, 0, kStackClips - 1));
    }
}

void LevelSound::block() {
    playSingle("clipBlock");
}
void LevelSound::marm() {
    playSingle("clipMarm");
}
void LevelSound::drop() {
    playSingle("clipDrop");
}
void LevelSound::chocoAppear() {
    play("clipChoco", 0);
}
void LevelSound::gift() {
    playSingle("clipGift");
}
void LevelSound::coconut() {
    playSingle("clipCoconut");
}

void LevelSound::addSlashType(int type) {
    if (std::find(tickSlashTypes.begin(), tickSlashTypes.end(), type) == tickSlashTypes.end()) {
        tickSlashTypes.push_back(type);
    }
}

void LevelSound::tick() {
    for (int type : tickSlashTypes) {
        // Ice is the one type with a deferred sound; another type added to the list is dropped
        // without one.
        if (type == ElementType::Ice) {
            ice();
        }
    }
    // Without this the same hits would sound again at the end of every later tick.
    tickSlashTypes.clear();
}

}  // namespace bonbon
