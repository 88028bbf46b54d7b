#include "platform/links.h"

#include <algorithm>

namespace bonbon {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool isLetterOrDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A host name or IPv4 address: letters, digits, '-', '.', '_', '~' and %-escapes, with at
// least one letter or digit.
bool isHostName(std::string_view host) {
    return std::any_of(host.begin(), host.end(), isLetterOrDigit) &&
           std::all_of(host.begin(), host.end(), [](char c) {
               return isLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~' ||
                      c == '%';
           });
}

// An IPv6 address in brackets, "[::1]": hex digits, ':' and '.', not empty.
bool isBracketedAddress(std::string_view host) {
    return host.size() > 2 && host.front() == '[' && host.back() == ']' &&
           std::all_of(host.begin() + 1, host.end() - 1,
                       [](char c) { return isHex(c) || c == ':' || c == '.'; });
}

// The part after "//" up to the path, query or fragment: [user@]host[:port], with a host.
bool hasHost(std::string_view authority) {
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::string_view port;
    const auto close = authority.rfind(']');
    const auto colon = authority.rfind(':');
    if (colon != std::string_view::npos && (close == std::string_view::npos || colon > close)) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (port.size() > 5 || !std::all_of(port.begin(), port.end(), isDigit)) {
        return false;
    }
    return isHostName(host) || isBracketedAddress(host);
}

}  // namespace

bool isWebLink(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7f) {
            return false;
        }
    }
    return hasHost(rest.substr(0, rest.find_first_of("/?#")));
}

}  // namespace bonbon
