// Fuzz target: the loader's way from a level file's bytes to a level description (parse,
// object check, dialect marks, reader). Any bytes must give a description or a one-line
// message, never a crash, a hang or an exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/log.h"
#include "leveldata/cc1_reader.h"
#include "leveldata/level_config.h"
#include "leveldata/level_data_loader.h"

namespace {

const bool silenced = [] {
    bonbon::log::setSink([](bonbon::log::Level, std::string_view) {});
    return true;
}();

// Serves the fuzzer's bytes as the text of every level file.
class BytesAssets : public bonbon::AssetLoader {
  public:
    std::string text;
    bonbon::Result<std::string> loadText(std::string_view) override { return text; }
};

void requireOneLine(const std::string& message) {
    if (message.empty() || message.find('\n') != std::string::npos) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)silenced;
    static BytesAssets assets;
    static bonbon::LevelDataLoader loader = [] {
        bonbon::LevelDataLoader l(assets);
        l.config.init();
        return l;
    }();
    assets.text.assign(reinterpret_cast<const char*>(data), size);
    // Level 26 is a hard cc1 level.
    auto doc = loader.load(26);
    if (!doc) {
        requireOneLine(doc.error());
        return 0;
    }
    if (doc.value()["src"] != bonbon::LevelConfigItem::kSrcCc1 || doc.value()["isHard"] != true) {
        std::abort();
    }
    bonbon::LevelMeta meta;
    bonbon::LevelMetaBuilderCC1 reader;
    if (auto s = reader.build(meta, doc.value()); !s) {
        requireOneLine(s.error());
    } else if (!meta.isHard) {
        std::abort();
    }
    return 0;
}
