/*
 * Passes a URL to the page only when isWebLink() accepts it, and reports a refusal by either side
 * as an error naming the URL.
 */
#include "platform/web/web_links.h"

#include <string>

#include "platform/web/web_js.h"

namespace bonbon {

Status WebLinks::open(std::string_view url) {
    if (!isWebLink(url)) {
        return Error{"not a web link: '" + std::string(url) + "'"};
    }
    if (bonbon_open_link(std::string(url).c_str()) == 0) {
        return Error{"the browser did not open " + std::string(url) + " (a pop-up blocker?)"};
    }
    return {};
}

}  // namespace bonbon
