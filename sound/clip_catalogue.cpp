/*
 * Keeps one constant table that ties each sound role to its name, number of entries, length bounds
 * and rendering function, and answers lookups from it. Names, file names and rendering all go from
 * a clip id to its role's row through roleInfo, and the index then picks the entry. The table has
 * static storage, so the span and references handed out stay valid for the whole run.
 */
#include "sound/clip_catalogue.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "sound/clip_recipes.h"

namespace bonbon::sound {

namespace {

// Length bounds: clicks stay short, triggers and jingles at most 1.5 s, frequent board
// sounds well under half a second.
constexpr std::array<ClipRoleInfo, 22> kRoles = {{
    {ClipRole::BaseBomb2, "clipBaseBomb2", 4, true, true, 0.1, 0.4, clipBaseBomb2},
    {ClipRole::BaseFall, "clipBaseFall", 3, true, true, 0.05, 0.2, clipBaseFall},
    {ClipRole::Switch, "clipSwitch", 2, true, false, 0.15, 0.4, clipSwitch},
    {ClipRole::Spec, "clipSpec", 4, true, false, 0.3, 1.3, clipSpec},
    {ClipRole::TrigSpec, "clipTrigSpec", 5, true, false, 0.3, 1.5, clipTrigSpec},
    {ClipRole::Enco, "clipEnco", 6, true, false, 0.4, 1.5, clipEnco},
    {ClipRole::Ice, "clipIce", 3, true, true, 0.15, 0.5, clipIce},
    {ClipRole::Stacks, "clipStacks", 3, true, false, 0.15, 0.5, clipStacks},
    {ClipRole::Drop, "clipDrop", 1, false, false, 0.3, 1.0, clipDrop},
    {ClipRole::Marm, "clipMarm", 1, false, false, 0.15, 0.4, clipMarm},
    {ClipRole::Block, "clipBlock", 1, false, false, 0.1, 0.4, clipBlock},
    {ClipRole::Choco, "clipChoco", 2, true, false, 0.1, 0.5, clipChoco},
    {ClipRole::Lico, "clipLico", 1, false, false, 0.2, 0.5, clipLico},
    {ClipRole::Gift, "clipGift", 1, false, false, 0.4, 1.2, clipGift},
    {ClipRole::Fish, "clipFish", 1, false, false, 0.3, 0.8, clipFish},
    {ClipRole::Coconut, "clipCoconut", 1, false, false, 0.4, 1.0, clipCoconut},
    {ClipRole::ButtonClick, "defaultButtonClickSound", 1, false, false, 0.05, 0.15,
     clipButtonClick},
    {ClipRole::DialogOpen, "clipFadeIn", 1, false, false, 0.3, 0.8, clipDialogOpen},
    {ClipRole::DialogClose, "clipFadeOut", 1, false, false, 0.3, 0.8, clipDialogClose},
    {ClipRole::Star, "clipStar", 1, false, false, 0.5, 1.2, clipStar},
    {ClipRole::Coin, "UIGetCoin.clipSound", 1, false, false, 0.3, 0.8, clipCoin},
    {ClipRole::LevelOpen, "openSound", 1, false, false, 0.8, 1.5, clipLevelOpen},
}};

}  // namespace

std::span<const ClipRoleInfo> clipRoles() {
    return kRoles;
}

// Each ClipRole value has its own row, which is what lets the search result be dereferenced
// without a check. A new role needs a row before it is looked up here.
const ClipRoleInfo& roleInfo(ClipRole role) {
    auto it = std::find_if(kRoles.begin(), kRoles.end(),
                           [role](const ClipRoleInfo& info) { return info.role == role; });
    return *it;
}

std::vector<ClipId> allClips() {
    std::vector<ClipId> ids;
    for (const ClipRoleInfo& info : kRoles) {
        // Indexes run from 0 to count - 1 within a role, so BaseBomb2 gives 0 to 3; the whole
        // table gives 45 clips.
        for (int i = 0; i < info.count; ++i) {
            ids.push_back({info.role, i});
        }
    }
    return ids;
}

std::string clipName(ClipId id) {
    const ClipRoleInfo& info = roleInfo(id.role);
    // isArray decides the form, not count. For a role that is not an array the index is dropped,
    // so Block with index 5 is still "clipBlock".
    return info.isArray ? fmt::format("{}[{}]", info.field, id.index) : std::string(info.field);
}

std::string clipFileName(ClipId id) {
    const ClipRoleInfo& info = roleInfo(id.role);
    return info.isArray ? fmt::format("{}_{}.wav", info.field, id.index)
                        : fmt::format("{}.wav", info.field);
}

PcmClip renderClip(ClipId id) {
    // The index is passed on as given, so keeping it below the row's count is up to the caller.
    return roleInfo(id.role).render(id.index);
}

}  // namespace bonbon::sound
