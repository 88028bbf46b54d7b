// Fuzz target: the loader's way from a level file's bytes to a level description (parse,
// object check, dialect marks, the reader "src" names), for a manual and a cc1 level. Any bytes
// must give a description or a one-line message, never a crash, a hang or an exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/log.h"
#include "leveldata/level_config.h"
#include "leveldata/level_data_loader.h"
#include "leveldata/readers.h"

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

// Loads the bytes as catalogue level `id` and reads them with the reader its "src" names.
void loadAndRead(bonbon::LevelDataLoader& loader, int id) {
    const bonbon::LevelConfigItem* item = loader.config.item(id);
    auto doc = loader.load(id);
    if (!doc) {
        requireOneLine(doc.error());
        return;
    }
    if (doc.value()["src"] != item->src || doc.value()["isHard"] != item->hard) {
        std::abort();
    }
    auto meta = bonbon::readLevelDocument(doc.value());
    if (!meta) {
        requireOneLine(meta.error());
    } else if (meta.value().isHard != item->hard) {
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
    loadAndRead(loader, 1);   // a manual level
    loadAndRead(loader, 26);  // a hard cc1 level
    return 0;
}
