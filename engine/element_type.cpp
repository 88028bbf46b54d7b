/*
 * Translates type codes to names and back through one table indexed by code, so an entry's
 * position is its code.
 */
#include "engine/element_type.h"

#include <array>

namespace bonbon {

namespace {

// Indexed by type code; every code from 0 to MaxElementType is in use.
constexpr std::array<std::string_view, MaxElementType + 1> kTypeNames = {
    "Base",     "Row",         "Col",          "Wrap",   "Delux",    "Fish",    "Ice",
    "Choco",    "Marm",        "Lock",         "Block",  "Licorice", "Pepper",  "Drop",
    "TimeFill", "MultiBlock",  "ChocoCreator", "Wrap2",  "Gift",     "Coconut", "Chameleon",
    "Cakebomb", "FlowerBlock", "Lucky",        "Mulock", "Key",
};

}  // namespace

std::string_view elementTypeName(int type) {
    // Checked before the cast, which would turn -1 into a huge index.
    if (type < 0 || type > MaxElementType) {
        return {};
    }
    return kTypeNames[static_cast<std::size_t>(type)];
}

std::optional<int> elementTypeFromName(std::string_view name) {
    // Whole names are compared, case included: "Wrap2" passes "Wrap" at 3 and returns 17, "wrap2"
    // finds nothing.
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        if (kTypeNames[i] == name) {
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

}  // namespace bonbon
