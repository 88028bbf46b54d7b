// The table of every sound effect of the game, by the name the sound objects use for it
// ("clipTrigSpec[3]", "clipBlock", "defaultButtonClickSound"), with its length bounds and
// the recipe that renders it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sound/pcm_clip.h"

namespace bonbon::sound {

enum class ClipRole {
    BaseBomb2,    // clipBaseBomb2[]: a piece destroyed (random set)
    BaseFall,     // clipBaseFall[]: pieces landing (random set)
    Switch,       // clipSwitch[]: [0] swap, [1] swap back
    Spec,         // clipSpec[]: special piece made
    TrigSpec,     // clipTrigSpec[]: special piece going off
    Enco,         // clipEnco[]: praise, bonus, shuffle
    Ice,          // clipIce[]: ice or lock hit (random set)
    Stacks,       // clipStacks[]: multi-layer block hit
    Drop,         // clipDrop: ingredient leaves the board
    Marm,         // clipMarm: marmalade hit
    Block,        // clipBlock: stone hit, cake slice lost
    Choco,        // clipChoco[]: [0] chocolate grows, [1] chocolate hit
    Lico,         // clipLico: licorice hit
    Gift,         // clipGift: gift or lucky piece opened
    Fish,         // clipFish: fish set off
    Coconut,      // clipCoconut: coconut set off
    ButtonClick,  // defaultButtonClickSound
    DialogOpen,   // clipFadeIn of the dialogs
    DialogClose,  // clipFadeOut of the dialogs
    Star,         // clipStar of the success dialog
    Coin,         // UIGetCoin.clipSound: the coin fly-in
    LevelOpen,    // openSound: a level opening on the map
};

struct ClipRoleInfo {
    ClipRole role;
    std::string_view field;  // the name the sound objects use
    int count;               // entries; an array field when `isArray`
    bool isArray;
    bool randomSet;  // the game plays a random entry, so the entries must differ
    double minSeconds;
    double maxSeconds;
    PcmClip (*render)(int index);
};

struct ClipId {
    ClipRole role;
    int index = 0;
    bool operator==(const ClipId&) const = default;
};

std::span<const ClipRoleInfo> clipRoles();
const ClipRoleInfo& roleInfo(ClipRole role);

// Every clip of every role, in table order.
std::vector<ClipId> allClips();

// "clipTrigSpec[3]", "clipBlock".
std::string clipName(ClipId id);
// "clipTrigSpec_3.wav", "clipBlock.wav".
std::string clipFileName(ClipId id);

// Renders one clip (mono, 16-bit, 44100 Hz). Pure: the same id always gives the same samples.
PcmClip renderClip(ClipId id);

}  // namespace bonbon::sound
