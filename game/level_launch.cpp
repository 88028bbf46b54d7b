/*
 * Turns a catalogue number or a file path into a level ready to start. Both routes load a JSON
 * document and end in document(), which reads it and then applies the edition's load hook; level()
 * and file() add only the number or path in front of an error.
 */
#include "game/level_launch.h"

#include <fmt/format.h>

#include <utility>

#include "leveldata/level_file.h"

namespace bonbon {

const GameDelegate& LevelLaunch::defaultEdition() {
    // Built on first use and kept until the program ends, so a LevelLaunch can hold the reference.
    static const GameDelegate edition;
    return edition;
}

LevelLaunch::LevelLaunch(AssetLoader& assets, const GameDelegate& edition)
    : loader_(assets), edition_(edition) {
    loader_.config.init();
}

Result<LaunchedLevel> LevelLaunch::document(const nlohmann::json& doc, int asLevel,
                                            const GameDelegate& edition) {
    auto meta = readLevelDocument(doc);
    if (!meta) {
        return Error{meta.error()};
    }
    LaunchedLevel out;
    out.number = asLevel;
    out.pristine = std::move(meta.value());
    // Applied once to the stored description, so each fresh() copy already has the extra moves and
    // a restart does not add them again.
    edition.onLoadMeta(out.pristine);
    return out;
}

Result<LaunchedLevel> LevelLaunch::level(int number) {
    auto doc = loader_.load(number);
    if (!doc) {
        return Error{doc.error()};
    }
    auto launched = document(doc.value(), number, edition_);
    if (!launched) {
        return Error{fmt::format("level {0}: {1}", number, launched.error())};
    }
    return launched;
}

Result<LaunchedLevel> LevelLaunch::file(const std::string& path, int asLevel,
                                        std::optional<LevelDialect> dialect,
                                        const GameDelegate& edition) {
    auto doc = loadLevelFile(path, dialect, false);
    if (!doc) {
        return Error{fmt::format("{0}: {1}", path, doc.error())};
    }
    auto launched = document(doc.value(), asLevel, edition);
    if (!launched) {
        return Error{fmt::format("{0}: {1}", path, launched.error())};
    }
    return launched;
}

}  // namespace bonbon
