// Links in the browser: web links open in a new tab (window.open, without access back to the
// game's page); anything else is refused.
#pragma once

#include "platform/links.h"

namespace bonbon {

class WebLinks : public Links {
  public:
    Status open(std::string_view url) override;
};

}  // namespace bonbon
