// Fuzz target: any bytes parsed as JSON and read by the cc1 reader must give a level
// description or a one-line message, never a crash, a hang or an exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "base/log.h"
#include "leveldata/cc1_reader.h"

namespace {

// The reader's information lines would drown the fuzzer's output.
const bool silenced = [] {
    bonbon::log::setSink([](bonbon::log::Level, std::string_view) {});
    return true;
}();

// What a description that the reader accepted always holds.
void checkAccepted(const bonbon::LevelMeta& meta) {
    const bool sized = meta.width >= 1 && meta.width <= 9 && meta.height >= 1 &&
                       meta.height <= 12 &&
                       meta.grids.size() == static_cast<std::size_t>(meta.width * meta.height);
    if (!sized) {
        std::abort();
    }
    for (int c = 0; c < meta.width; ++c) {
        for (int r = 0; r < meta.height; ++r) {
            const bonbon::GridMeta* g = meta.grid(c, r);
            if (g == nullptr) {
                continue;
            }
            if (g->col != c || g->row != r || g->elements.size() > 3) {
                std::abort();
            }
            if (g->pathNext_2 && meta.grid(g->pathNext_2->x, g->pathNext_2->y) == nullptr) {
                std::abort();
            }
        }
    }
    for (const auto& p : meta.portals) {
        if (meta.grid(p.entrance.x, p.entrance.y) == nullptr ||
            meta.grid(p.exit.x, p.exit.y) == nullptr) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)silenced;
    auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) {
        return 0;
    }
    if (doc.is_object() && !doc.contains("isHard")) {
        doc["isHard"] = false;
    }
    bonbon::LevelMeta meta;
    bonbon::LevelMetaBuilderCC1 reader;
    if (reader.build(meta, doc)) {
        checkAccepted(meta);
    }
    return 0;
}
