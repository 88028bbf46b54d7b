// Asset packages: named bundles of files from the game's data folder (the map's parts and its
// shared pictures), loaded at once or on a worker thread. A package "map/share" is the folder
// packages/map/share/ of the data folder; every file under it is read into memory. Background
// loads complete on the main thread, in pump(), which the frame loop calls every frame.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "base/routine.h"
#include "base/worker_queue.h"

namespace bonbon {

struct AssetPackage {
    std::string name;
    std::map<std::string, std::string, std::less<>> files;  // path inside the package → bytes

    // The bytes of `path`, or nullptr.
    const std::string* file(std::string_view path) const;
};

class AssetPackages {
  public:
    using Done = std::function<void(const Result<const AssetPackage*>&)>;

    explicit AssetPackages(std::filesystem::path dataDir);
    ~AssetPackages();
    AssetPackages(const AssetPackages&) = delete;
    AssetPackages& operator=(const AssetPackages&) = delete;

    // Loads the package now (or returns it when already loaded).
    Result<const AssetPackage*> load(std::string_view name);
    // Starts loading on the worker thread; `done` runs on the main thread in pump(). The Wait
    // completes in the same pump. A package already loaded completes in the next pump.
    Wait loadAsync(std::string_view name, Done done = nullptr);
    // Hands finished background loads to their callers (main thread, once per frame).
    void pump();
    // A loaded package, or nullptr.
    const AssetPackage* get(std::string_view name) const;
    bool loading(std::string_view name) const;
    // Whether a load is queued, being read or waiting for `pump`.
    bool busy() const { return !pending_.empty(); }
    // Forgets a loaded package and everything read from it.
    void release(std::string_view name);

  private:
    struct Job {
        std::string name;
        Done done;
        Wait wait;
    };
    struct Finished {
        Job job;
        Result<std::unique_ptr<AssetPackage>> result;
    };
    Result<std::unique_ptr<AssetPackage>> read(const std::string& name) const;
    void work(Job& job);

    std::filesystem::path dataDir_;
    std::map<std::string, std::unique_ptr<AssetPackage>, std::less<>> loaded_;
    std::vector<std::string> pending_;  // names queued or being read, main thread only
    std::mutex mutex_;                  // guards finished_
    std::deque<Finished> finished_;
    WorkerQueue<Job> jobs_{[this](Job& job) { work(job); }};
};

}  // namespace bonbon
