// bonbon-lab icons OUTDIR: draws the game's icon at every size a desktop's icon theme takes,
// as OUTDIR/<N>x<N>/apps/org.bonbontrail.BonbonTrail.png (the layout of share/icons/hicolor), and
// prints one JSON line per icon. The build writes the installed icons with it, so no picture is
// kept by hand.
#include <fmt/format.h>

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "apps/lab/command.h"
#include "art/app_icon.h"

namespace bonbon::lab {
namespace {

// The icon's file name in the theme: the name the desktop entry's Icon key gives.
constexpr const char* kIconName = "org.bonbontrail.BonbonTrail";

int runIcons(const Args& args) {
    std::optional<std::filesystem::path> dir;
    for (const std::string& a : args) {
        if (a.rfind("--", 0) == 0) {
            return badInput(fmt::format("icons: unknown option {0}", a));
        }
        if (dir) {
            return badInput(fmt::format("icons: one folder only, {0} is a second", a));
        }
        dir = a;
    }
    if (!dir) {
        return badInput("icons: give the folder to write the icons into");
    }
    for (const int size : art::kIconSizes) {
        const auto folder = *dir / fmt::format("{0}x{0}", size) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            return badInput(fmt::format("icons: {0}: cannot make the folder ({1})", folder.string(),
                                        ec.message()));
        }
        const auto file = folder / fmt::format("{0}.png", kIconName);
        if (auto written = art::renderAppIcon(file, size); !written) {
            return badInput(fmt::format("icons: {0}", written.error()));
        }
        std::cout << nlohmann::json{{"size", size}, {"file", file.string()}}.dump() << '\n';
    }
    return kOk;
}

const LabRegistrar reg{{"icons", "icons OUTDIR", runIcons}};

}  // namespace
}  // namespace bonbon::lab
