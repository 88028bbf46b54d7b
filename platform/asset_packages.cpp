/*
 * Reads package folders into memory and keeps them by name until release. load reads on the
 * calling thread; loadAsync queues the read for a worker, whose result waits in finished_ until
 * pump stores it and answers the caller. finished_ is shared between the threads under mutex_,
 * while loaded_ and pending_ are not touched by the worker and have no lock.
 */
#include "platform/asset_packages.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "base/log.h"

namespace bonbon {
namespace {

// A package name is "/"-separated parts of letters, digits, '_', '-' and '.', none of them
// "." or "..", so it always names a folder inside the data folder's packages/.
bool validName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') {
        return false;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        auto slash = name.find('/', start);
        std::string_view part =
            name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        // "map/3" is checked as "map" and then "3"; a doubled slash shows up as an empty part and
        // is refused.
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        for (char c : part) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == '.';
            if (!ok) {
                return false;
            }
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

}  // namespace

// The pointer leads into the package's own storage, so it must not be used after the package is
// released.
const std::string* AssetPackage::file(std::string_view path) const {
    auto it = files.find(path);
    return it == files.end() ? nullptr : &it->second;
}

AssetPackages::AssetPackages(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

AssetPackages::~AssetPackages() {
    // Jobs use this object's mutex_ and finished_, so the queue is stopped before the members are
    // destroyed.
    jobs_.stop();
}

// Runs on the worker as well as on the caller's thread of load. It uses no member but dataDir_, so
// it needs no lock; keep loaded_ and pending_ out of it.
Result<std::unique_ptr<AssetPackage>> AssetPackages::read(const std::string& name) const {
    if (!validName(name)) {
        return Error{"asset package name '" + name + "' is not a valid package name"};
    }
    std::filesystem::path folder = dataDir_ / "packages" / name;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        return Error{"asset package '" + name + "' not found at " + folder.string()};
    }
    // Files are keyed by their "/"-separated path inside the folder: packages/map/3/p_map_3.json
    // is "p_map_3.json" in package "map/3". Subfolders are included.
    auto package = std::make_unique<AssetPackage>();
    package->name = name;
    // The error_code overloads report failures without throwing. A failed step ends the loop, and
    // the check after it tells that from a normal end.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) {
            continue;
        }
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // Tests the input stream, not `bytes`: copying an empty file sets the fail bit on the
        // output stream only, so such a file is stored as an empty string.
        if (!in) {
            return Error{"asset package '" + name + "': cannot read " + it->path().string()};
        }
        package->files[std::filesystem::relative(it->path(), folder).generic_string()] =
            std::move(bytes).str();
    }
    if (ec) {
        return Error{"asset package '" + name + "': " + ec.message()};
    }
    return package;
}

Result<const AssetPackage*> AssetPackages::load(std::string_view name) {
    if (const AssetPackage* p = get(name)) {
        return p;
    }
    auto r = read(std::string(name));
    if (!r) {
        log::error("{0}", r.error());
        return Error{r.error()};
    }
    // Taken before the move below. Moving the unique_ptr does not move the package, so the pointer
    // stays valid until release.
    const AssetPackage* p = r.value().get();
    loaded_[std::string(name)] = std::move(r.value());
    return p;
}

Wait AssetPackages::loadAsync(std::string_view name, Done done) {
    Wait wait = Wait::pending();
    // One entry per request, so a name asked for twice is listed twice and counts as loading until
    // both are answered.
    pending_.emplace_back(name);
    if (get(name) != nullptr) {
        // Nothing to read: pump hands over the loaded package.
        std::lock_guard lock(mutex_);
        // The callback waits for pump even here, so it does not run inside loadAsync. While the
        // package stays loaded, pump answers from loaded_ and ignores this Error.
        finished_.push_back(
            Finished{Job{std::string(name), std::move(done), wait}, Error{"already loaded"}});
        return wait;
    }
    jobs_.push(Job{std::string(name), std::move(done), wait});
    return wait;
}

// On the worker thread. A package loaded on the main thread meanwhile is not read again (see
// pump).
void AssetPackages::work(Job& job) {
    auto result = read(job.name);
    // Locked only after the read, so pump does not wait for the disk.
    std::lock_guard lock(mutex_);
    finished_.push_back(Finished{std::move(job), std::move(result)});
}

void AssetPackages::pump() {
    std::deque<Finished> done;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue lets the callbacks run without the lock; one of them may call
        // loadAsync, which can lock mutex_ itself. What arrives meanwhile waits for the next pump.
        done.swap(finished_);
    }
    for (auto& f : done) {
        auto it = std::find(pending_.begin(), pending_.end(), f.job.name);
        if (it != pending_.end()) {
            // Removes a single entry, leaving other requests for the same name pending, and does
            // so before the callback, which no longer sees this request as loading.
            pending_.erase(it);
        }
        Result<const AssetPackage*> answer = Error{""};
        // A package already stored, by load or by an earlier request, wins over the fresh copy, so
        // pointers handed out before stay valid.
        if (const AssetPackage* p = get(f.job.name)) {
            answer = p;
        } else if (f.result) {
            const AssetPackage* p2 = f.result.value().get();
            loaded_[f.job.name] = std::move(f.result.value());
            answer = p2;
        } else {
            log::error("{0}", f.result.error());
            answer = Error{f.result.error()};
        }
        if (f.job.done) {
            f.job.done(answer);
        }
        // Completed after the callback and on failure too, so whoever waits is released either
        // way.
        f.job.wait.complete();
    }
}

const AssetPackage* AssetPackages::get(std::string_view name) const {
    auto it = loaded_.find(name);
    return it == loaded_.end() ? nullptr : it->second.get();
}

bool AssetPackages::loading(std::string_view name) const {
    return std::find(pending_.begin(), pending_.end(), name) != pending_.end();
}

// Destroys the package and ends every pointer to it; a name that is not loaded is ignored. A
// request still pending is not cancelled and can store the package again in pump.
void AssetPackages::release(std::string_view name) {
    auto it = loaded_.find(name);
    if (it != loaded_.end()) {
        loaded_.erase(it);
    }
}

}  // namespace bonbon
