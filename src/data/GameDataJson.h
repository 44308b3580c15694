// The reader of the player record's JSON text, shared by the record's loaders.
#pragma once
#include <optional>
#include <string>

#include "data/GameData.h"

namespace cardeloom {

struct GameDataRead {
    GameData record;
    int converted = 0;  // values of another type whose meaning was plain ("500" for 500), read as meant
    int damaged = 0;    // values that could not be read as meant; the caller keeps the original text aside
};

// The record held by a JSON object text, or nullopt when the text is not a JSON object or breaks the
// reader's limits.
std::optional<GameDataRead> ReadGameDataJson(const std::string& content);

}  // namespace cardeloom
