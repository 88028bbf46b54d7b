// Web links for the window: SDL_OpenURL hands the link to the desktop's handler (no shell).
#pragma once

#include "platform/links.h"

namespace bonbon {

class SdlLinks : public Links {
  public:
    Status open(std::string_view url) override;
};

}  // namespace bonbon
