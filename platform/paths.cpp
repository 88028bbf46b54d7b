/*
 * Resolves the data, profile and cache folders by trying sources in order, the first usable one
 * winning. Environment variables set to an empty string count as unset. The folders are only named
 * here, not created.
 */
#include "platform/paths.h"

#include <cstdlib>
#include <system_error>

namespace bonbon::paths {
namespace {

std::optional<std::string> env(const char* name) {
    const char* v = std::getenv(name);
    if (v == nullptr || *v == '\0') {
        return std::nullopt;
    }
    return std::string(v);
}

// Reads the link to the running program through /proc; on failure the path is empty and dataDir
// skips the installed folder.
std::filesystem::path exeDir() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

// $OWN, else $XDG/bonbon-trail, else ~/FALLBACK/bonbon-trail.
std::filesystem::path userDir(const char* own, const char* xdg, const char* fallback) {
    if (auto v = env(own)) {
        return *v;
    }
    if (auto v = env(xdg)) {
        return std::filesystem::path(*v) / "bonbon-trail";
    }
    // Without HOME the folder is relative to the working directory.
    std::filesystem::path home = env("HOME").value_or(".");
    return home / fallback / "bonbon-trail";
}

}  // namespace

std::filesystem::path dataDir(const std::optional<std::string>& override) {
    if (override && !override->empty()) {
        return *override;
    }
    if (auto v = env("BONBON_DATA")) {
        return *v;
    }
    auto exe = exeDir();
    if (!exe.empty()) {
        auto installed = exe / ".." / "share" / "bonbon-trail";
        // With an error code the check answers false instead of throwing, and the source folder is
        // used.
        std::error_code ec;
        if (std::filesystem::is_directory(installed, ec)) {
            return installed.lexically_normal();
        }
    }
    return BONBON_SOURCE_DATA_DIR;
}

std::filesystem::path profileDir() {
    return userDir("BONBON_PROFILE", "XDG_DATA_HOME", ".local/share");
}

std::filesystem::path cacheDir() {
    return userDir("BONBON_CACHE", "XDG_CACHE_HOME", ".cache");
}

}  // namespace bonbon::paths
