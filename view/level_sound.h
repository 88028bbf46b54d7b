// The level's sounds: the engine's sound interface and the cues the board view plays for
// swaps, hits, special pieces, praise and the like, all on the sound manager's effects
// source. Ice hits are gathered over an engine tick and sound once at its end.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/platform_random.h"
#include "engine/m3_sound.h"

namespace bonbon {

struct Element;
class SoundManager;

class LevelSound final : public M3Sound {
  public:
    // `cosmetic` picks among the random sets.
    LevelSound(SoundManager& sm, PlatformRandom& cosmetic);

    // ---- M3Sound
    void baseBomb() override;
    void baseFall() override;
    void swap() override;
    void swapBack() override;
    void fish() override;

    // ---- the board view's cues
    // The hit sound of `e`'s kind (an ice hit waits for the end of the tick).
    void slash(const Element& e);
    // A special piece of `type` was made.
    void specCreate(int type);
    void line();
    void wrap1();
    void wrap2();
    void delux();
    void deluxDone();
    // Praise of grade 0..4.
    void enco(int grade);
    void bonus();
    void shuffle();
    void ice();
    void lck();
    // A multi-layer block hit, `index` layers left.
    void stack(int index);
    void block();
    void marm();
    void drop();
    void chocoAppear();
    void gift();
    void coconut();
    // Defers the hit sound of `type` to the end of the tick (once however many hits).
    void addSlashType(int type);
    // End of an engine tick: the deferred hit sounds.
    void tick();

    std::vector<int> tickSlashTypes;

  private:
    // Plays entry `index` of the clip array `field` ("clipSpec", 2 → "clipSpec[2]").
    void play(std::string_view field, int index);
    void playSingle(std::string_view field);
    // A random entry of the clip array `field` of `count` entries.
    void effectRandom(std::string_view field, int count);

    SoundManager* sm_;
    PlatformRandom* cosmetic_;
    std::string name_;  // scratch for clip names
};

}  // namespace bonbon
