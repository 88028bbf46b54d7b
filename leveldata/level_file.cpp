/*
 * Reads a level file by path, parses it with the loader's own parser and marks it, passing a read
 * or parse fault on unchanged.
 */
#include "leveldata/level_file.h"

#include <utility>

#include "leveldata/level_data_loader.h"
#include "base/text_file.h"

namespace bonbon {

Result<nlohmann::json> loadLevelFile(const std::string& path, std::optional<LevelDialect> dialect,
                                     bool hard) {
    auto text = readTextFile(path);
    if (!text) {
        return Error{text.error()};
    }
    auto doc = parseLevelDocument(text.value());
    if (!doc) {
        return Error{doc.error()};
    }
    // The argument of `value_or` is evaluated first, so the guess is made even when `dialect` is
    // given.
    const LevelDialect chosen = dialect.value_or(guessDialect(path, doc.value()));
    markLevelDocument(doc.value(), srcCode(chosen), hard);
    return std::move(doc.value());
}

}  // namespace bonbon
