/*
 * Serves text resources from one folder: the path is checked by its spelling alone, then joined to
 * the folder and read. checkResourcePath returns the bare fault, and loadText puts the requested
 * path in front of it, as it does with read errors, so callers see one error form.
 */
#include "platform/headless/file_asset_loader.h"

#include <fmt/format.h>

#include <utility>

namespace bonbon {

FileAssetLoader::FileAssetLoader(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

Status checkResourcePath(std::string_view path) {
    if (path.empty()) {
        return Error{"empty path"};
    }
    if (path.front() == '/') {
        return Error{"absolute path refused: resources are named inside the data folder"};
    }
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) {
        return Error{"path with a backslash or NUL refused"};
    }
    std::size_t start = 0;
    // The bound is inclusive so that a trailing slash yields a last, empty part: "a/" has size 2,
    // and start 2 gives an empty part, which is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return Error{"path leaves the data folder or has an empty, \".\" or \"..\" part"};
        }
        start = end + 1;
    }
    return {};
}

Result<std::string> FileAssetLoader::loadText(std::string_view path) {
    if (auto s = checkResourcePath(path); !s) {
        return Error{fmt::format("{}: {}", path, s.error())};
    }
    auto text = readTextFile(dataDir_ / std::filesystem::path(path));
    if (!text) {
        return Error{fmt::format("{}: {}", path, text.error())};
    }
    return std::move(text.value());
}

}  // namespace bonbon
