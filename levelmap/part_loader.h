// Reading a map part once its package is in memory: the part template "p_map_{t}" (its height
// and the places of its nodes, lowest level first) and, in the window, the part's picture,
// drawn with Cairo or taken from the cache and cut into strips. Both happen on a worker
// thread; the results are handed over on the main thread in pump(), where the strips become
// textures, one a frame, so that no frame pays for a whole picture.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/result.h"
#include "base/routine.h"
#include "base/worker_queue.h"
#include "levelmap/part_template.h"
#include "platform/asset_packages.h"
#include "platform/geometry.h"
#include "platform/image.h"
#include "platform/sprite_atlas.h"
#include "platform/texture_store.h"

namespace bonbon {

// One strip of a part's picture: its sprite and the height of its centre above the part's
// centre, design units.
struct PictureStrip {
    const Sprite* sprite = nullptr;
    float centreY = 0;
};

// A loaded part: its template and, when pictures are drawn, its picture in strips (bottom
// first), whose textures the atlas owns.
struct LoadedPart {
    PartTemplate tmpl;
    std::unique_ptr<SpriteAtlas> atlas;
    std::vector<PictureStrip> strips;
};

// How part pictures are made; without a texture store there are no pictures (headless runs).
struct PartPictures {
    TextureStore* store = nullptr;
    std::filesystem::path cacheDir;
    double density = 1;
};

class PartLoader {
  public:
    using Done = std::function<void(Result<LoadedPart>)>;

    explicit PartLoader(PartPictures pictures);
    ~PartLoader();
    PartLoader(const PartLoader&) = delete;
    PartLoader& operator=(const PartLoader&) = delete;

    // Reads the template of `fab` from `package` and, with pictures, draws the picture of map
    // part `part`, on the worker. `done` runs in pump(); the Wait completes there.
    Wait load(int part, int fab, const AssetPackage& package, Done done);
    // Hands finished parts over (main thread, once a frame).
    void pump(bool all = false);
    // Parts being read or drawn.
    std::size_t pending() const { return pending_; }
    // Loads still on the worker (or arrived and not yet pumped).
    std::size_t working() const { return pending_ - uploading_.size(); }

  private:
    struct Job {
        int part = 0;
        int fab = 0;
        std::string json;
        Done done;
        Wait wait;
    };
    struct Finished {
        Job job;
        Result<PartTemplate> tmpl = Error{""};
        std::vector<Image> strips;  // top first, as cut from the picture
        int pictureHeight = 0;      // pixels
        int stripPixels = 0;
        std::string pictureError;
        // Handing over on the main thread.
        LoadedPart part;
        std::size_t uploaded = 0;
    };
    void work(Job& job);
    // Uploads the next strip of `f`; true once every strip is a texture.
    bool uploadNext(Finished& f);
    void handOver(Finished& f, Result<LoadedPart> result);

    PartPictures pictures_;
    std::size_t pending_ = 0;
    std::mutex mutex_;
    std::deque<Finished> finished_;   // guarded by mutex_
    std::deque<Finished> uploading_;  // main thread only
    WorkerQueue<Job> jobs_{[this](Job& job) { work(job); }};
};

}  // namespace bonbon
