// Feeds arbitrary bytes to the manual level reader: parsed as JSON without exceptions, then
// read into a level description. The reader must fail cleanly or produce a description the
// checks accept, never crash or throw.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "leveldata/level_meta_json.h"
#include "leveldata/manual_reader.h"
#include "leveldata/meta_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) {
        return 0;
    }
    bonbon::LevelMeta meta;
    bonbon::LevelMetaBuilderManual reader;
    const bonbon::Status s = reader.build(meta, doc);
    if (s.ok()) {
        // A level the reader accepts passes the checks again and prints.
        if (!bonbon::checkLevelMeta(meta).ok()) {
            std::abort();
        }
        (void)bonbon::levelMetaToJson(meta).dump();
    } else if (s.error().empty() || s.error().find('\n') != std::string::npos) {
        std::abort();  // every failure is one non-empty line
    }
    return 0;
}
