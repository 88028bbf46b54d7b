/*
 * Opens web links through SDL, turning a refusal or failure into an Error.
 */
#include "platform/sdl/sdl_links.h"

#include <SDL.h>

#include <string>

#include "base/log.h"

namespace bonbon {

Status SdlLinks::open(std::string_view url) {
    if (!isWebLink(url)) {
        return Error{"refused to open '" + std::string(url) + "': only http and https links open"};
    }
    // A string_view need not end in a null, which SDL_OpenURL needs.
    std::string u(url);
    log::info("open link {0}", u);
    if (SDL_OpenURL(u.c_str()) != 0) {
        return Error{"cannot open " + u + ": " + SDL_GetError()};
    }
    return {};
}

}  // namespace bonbon
