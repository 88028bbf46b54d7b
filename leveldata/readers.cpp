/*
 * Maps between dialect names, "src" codes and reader objects, and reads a loaded document with the
 * matching reader. readLevelDocument is the full path: it takes the code from "src", has
 * makeLevelMetaBuilder create a reader, lets that fill a LevelMeta, and returns either the result
 * or the reader's error. guessDialect serves documents whose dialect has to be worked out from
 * their path or content.
 */
#include "leveldata/readers.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include "leveldata/cc1_reader.h"
#include "leveldata/manual_reader.h"

namespace bonbon {

int srcCode(LevelDialect dialect) {
    return dialect == LevelDialect::Cc1 ? kSrcCc1 : kSrcManual;
}

LevelDialect dialectOfSrc(int src) {
    return src != kSrcManual ? LevelDialect::Cc1 : LevelDialect::Manual;
}

std::string_view dialectName(LevelDialect dialect) {
    return dialect == LevelDialect::Cc1 ? "cc1" : "manual";
}

// The match is exact, including case, so "CC1" gives nothing.
std::optional<LevelDialect> parseDialect(std::string_view name) {
    if (name == "manual") {
        return LevelDialect::Manual;
    }
    if (name == "cc1") {
        return LevelDialect::Cc1;
    }
    return std::nullopt;
}

LevelDialect guessDialect(std::string_view path, const nlohmann::json& doc) {
    // Takes the name of the folder directly around the file: "levels/cc1/12.json" gives "cc1".
    // Folders further up are not considered.
    const std::string folder = std::filesystem::path(path).parent_path().filename().string();
    if (auto byFolder = parseDialect(folder)) {
        return *byFolder;
    }
    return doc.is_object() && doc.contains("tileMap") ? LevelDialect::Cc1 : LevelDialect::Manual;
}

Result<std::unique_ptr<ILevelMetaBuilder>> makeLevelMetaBuilder(LevelDialect dialect) {
    switch (dialect) {
        case LevelDialect::Manual:
            return std::unique_ptr<ILevelMetaBuilder>(std::make_unique<LevelMetaBuilderManual>());
        case LevelDialect::Cc1:
            return std::unique_ptr<ILevelMetaBuilder>(std::make_unique<LevelMetaBuilderCC1>());
    }
    // Reached only by a value outside the enum, as both dialects return above.
    return Error{"unknown level dialect"};
}

Result<LevelMeta> readLevelDocument(const nlohmann::json& doc) {
    // A document that is not an object ends up with the same end iterator as one lacking the key,
    // so a single test below covers both. The integer test also refuses true, "0" and 0.0.
    const auto src = doc.is_object() ? doc.find("src") : doc.end();
    if (src == doc.end() || !src->is_number_integer()) {
        return Error{"\"src\" must be the dialect code the loader sets"};
    }
    // Any value but 0 is cc1, as the game controller reads it.
    const bool manual = src->get<std::int64_t>() == kSrcManual;
    auto reader = makeLevelMetaBuilder(manual ? LevelDialect::Manual : LevelDialect::Cc1);
    if (!reader) {
        return Error{reader.error()};
    }
    LevelMeta meta;
    if (auto s = reader.value()->build(meta, doc); !s) {
        return Error{s.error()};
    }
    return meta;
}

}  // namespace bonbon
