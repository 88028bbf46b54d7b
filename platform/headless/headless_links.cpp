/*
 * Checks a link, then logs and records it, so opened() lists accepted links only, in call order
 * and with repeats.
 */
#include "platform/headless/headless_links.h"

#include "base/log.h"

namespace bonbon {

Status HeadlessLinks::open(std::string_view url) {
    if (!isWebLink(url)) {
        return Error{"refused to open '" + std::string(url) + "': only http and https links open"};
    }
    log::info("open link {0}", url);
    opened_.emplace_back(url);
    return {};
}

}  // namespace bonbon
