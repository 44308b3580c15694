// The lenient reader of the player record's JSON text, shared by the record's loaders.
#pragma once
#include <optional>
#include <string>

#include "data/GameData.h"

namespace cardeloom {

// The record held by a JSON object text, or nullopt when the text is not a JSON object.
std::optional<GameData> ParseGameDataJson(const std::string& content);

}  // namespace cardeloom
