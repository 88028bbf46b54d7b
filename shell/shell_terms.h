// The terms the game shell shows itself (the boot screen, the developer tools' buttons), looked
// up in the text tables "English" and "Chinese" like the interface's.
#pragma once

#include <array>
#include <string_view>

namespace bonbon::shell_terms {

inline constexpr std::string_view kTitle = "Bonbon Trail";
inline constexpr std::string_view kLoading = "Loading";
inline constexpr std::string_view kFakeWin = "Win";
inline constexpr std::string_view kFakeLose = "Lose";

inline constexpr std::array kAll = {kTitle, kLoading, kFakeWin, kFakeLose};

}  // namespace bonbon::shell_terms
