// The update prompt: compares the installed version with the newest and the minimum of
// "application_version.csv" and invites the player to the store.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace cardeloom {

class ApplicationVersionHelper {
public:
    // Queues the update check; play_mute is true after a game, false at start-up.
    static void OpenApplicationVersion(bool play_mute);
    // The check itself; true when a prompt was shown.
    static bool CheckVersion(bool play_mute);

    enum class Prompt { None, Optional, Required };
    // What the check shows for this table text and installed version.
    static Prompt Decide(const std::string& table, const std::string& installed, bool play_mute);

    // A dotted version of two to four decimal parts; none for anything else.
    static std::optional<std::vector<long>> ParseVersion(const std::string& text);
    // -1, 0 or 1; a missing part counts as 0, so 1.2 and 1.2.0 are the same version.
    static int CompareVersions(const std::vector<long>& a, const std::vector<long>& b);
    // Cell 1 of the first and second non-empty lines: the newest and the minimum version texts.
    static std::pair<std::string, std::string> ReadTable(const std::string& text);
};

}  // namespace cardeloom
