// Opening web links (store pages, the rating page). Only http and https links are opened, with
// the system's URL handler and never through a shell; headless runs only record them.
#pragma once

#include <string_view>

#include "base/result.h"

namespace bonbon {

// True for an http:// or https:// link with a host (a name, an IPv4 address or an IPv6 one in
// brackets; a user or a port alone is none) and no spaces or control characters.
bool isWebLink(std::string_view url);

class Links {
  public:
    virtual ~Links() = default;
    // Opens `url`; refuses anything but a web link with an error naming it.
    virtual Status open(std::string_view url) = 0;
};

}  // namespace bonbon
