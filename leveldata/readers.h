// Choosing the reader for a level file's dialect.
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string_view>

#include "base/result.h"
#include "leveldata/level_meta_builder.h"

namespace bonbon {

// The two level-file dialects. The loader marks each document with its dialect under "src".
enum class LevelDialect { Manual, Cc1 };

// Values of a loaded document's "src" key.
constexpr int kSrcManual = 0;
constexpr int kSrcCc1 = 1;

int srcCode(LevelDialect dialect);
// "src" not 0 is cc1, as the game controller reads it.
LevelDialect dialectOfSrc(int src);

// "manual" or "cc1", and back; nothing for any other name.
std::string_view dialectName(LevelDialect dialect);
std::optional<LevelDialect> parseDialect(std::string_view name);

// The dialect of a level file found at `path` outside the catalogue: by the folder it lies in
// ("manual/" or "cc1/"), else cc1 when the document has "tileMap", else manual.
LevelDialect guessDialect(std::string_view path, const nlohmann::json& doc);

// A reader for the dialect, or an error when this build has none for it.
Result<std::unique_ptr<ILevelMetaBuilder>> makeLevelMetaBuilder(LevelDialect dialect);

// Reads a loaded document with the reader its "src" names, as the game controller does.
Result<LevelMeta> readLevelDocument(const nlohmann::json& doc);

}  // namespace bonbon
