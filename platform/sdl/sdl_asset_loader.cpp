/*
 * Reads a whole text resource into memory: the path is checked by its spelling alone, joined to
 * the data folder and read in chunks through SDL, and the text is returned only when neither the
 * size check nor the content check finds a fault.
 */
#include "platform/sdl/sdl_asset_loader.h"

#include <SDL.h>

#include "base/text_file.h"

namespace bonbon {

Result<std::string> SdlAssetLoader::loadText(std::string_view path) {
    std::filesystem::path rel(path);
    if (path.empty() || rel.is_absolute()) {
        return Error{"resource path '" + std::string(path) +
                     "' must be relative to the data folder"};
    }
    // Even `a/../b`, which would end up inside the folder, is refused.
    for (const auto& part : rel) {
        if (part == "..") {
            return Error{"resource path '" + std::string(path) + "' leaves the data folder"};
        }
    }
    std::string full = (dataDir_ / rel).string();
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    if (rw == nullptr) {
        return Error{"cannot open resource " + std::string(path) + " (" + full + ")"};
    }
    std::string text;
    std::string fault;
    // SDL_RWsize is negative when the size is unknown; the check after each chunk then enforces
    // the limit.
    if (const Sint64 size = SDL_RWsize(rw); size > 0) {
        fault = inputFileSizeFault(static_cast<std::uintmax_t>(size));
    }
    char buffer[4096];
    std::size_t n;
    while (fault.empty() && (n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) {
        text.append(buffer, n);
        fault = inputFileSizeFault(text.size());
    }
    SDL_RWclose(rw);
    if (fault.empty()) {
        fault = inputTextFault(text);
    }
    if (!fault.empty()) {
        return Error{std::string(path) + ": " + fault};
    }
    return text;
}

}  // namespace bonbon
