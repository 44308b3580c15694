// A version that cannot be read (in the table or installed) never shows the prompt.
#include "services/ApplicationVersionHelper.h"

#include <charconv>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "framework/LoaderHelper.h"
#include "framework/MyStackHelper.h"
#include "framework/PlatformHelper.h"
#include "framework/ScenesManager/MessageScene.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/StringExtension.h"
#include "framework/Text.h"

namespace cardeloom {

using Corvinel::Extensions::StringExtension;
using Corvinel::ScenesManager::MessageScene;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

// Compares the installed version with the newest and minimum ones in a table and asks the player
// to update when needed. OpenApplicationVersion queues CheckVersion, which loads the table, lets
// Decide choose the prompt and opens the matching message. Decide works on plain strings, through
// ReadTable, ParseVersion and CompareVersions, so the rules can be exercised without assets or a
// device.
std::optional<std::vector<long>> ApplicationVersionHelper::ParseVersion(const std::string& text) {
    std::vector<long> parts;
    for (const std::string& piece : StringExtension::Split(StringExtension::Trim(text), '.')) {
        long n = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
        // The number must fill the whole piece: "2b", an empty piece, a negative number or one too
        // large for long makes the whole version unreadable.
        if (piece.empty() || ec != std::errc() || end != piece.data() + piece.size() || n < 0) return std::nullopt;
        parts.push_back(n);
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

int ApplicationVersionHelper::CompareVersions(const std::vector<long>& a, const std::vector<long>& b) {
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        // Missing parts count as 0, so 1.2 equals 1.2.0. Parts compare as numbers, which puts 1.10
        // above 1.9.
        long x = i < a.size() ? a[i] : 0, y = i < b.size() ? b[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

// The first two lines that are not blank give the newest and the minimum version, in that order;
// later lines are ignored.
std::pair<std::string, std::string> ApplicationVersionHelper::ReadTable(const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : StringExtension::Lines(text)) {
        if (StringExtension::Trim(line).empty()) continue;
        found.push_back(StringExtension::ReadSplitString(line, 1, ','));
        if (found.size() == 2) break;
    }
    // Pads a short table so that both entries exist; the empty text does not parse, and Decide
    // then returns None.
    found.resize(2);
    return {found[0], found[1]};
}

void ApplicationVersionHelper::OpenApplicationVersion(bool play_mute) {
    Corvinel::Helpers::MyStackHelper::AppendStack([play_mute] { return CheckVersion(play_mute); });
}

ApplicationVersionHelper::Prompt ApplicationVersionHelper::Decide(const std::string& table,
                                                                  const std::string& installed, bool play_mute) {
    auto [newest_text, minimum_text] = ReadTable(table);
    auto newest = ParseVersion(newest_text), minimum = ParseVersion(minimum_text), current = ParseVersion(installed);
    if (!newest || !minimum || !current) {
        engine::Log::Warning("application_version.csv: unreadable versions (newest '{}', minimum '{}', installed '{}')",
                             newest_text, minimum_text, installed);
        return Prompt::None;
    }
    // Tested before the minimum, so an installed version at or above the newest gets no prompt
    // even if the table's minimum is higher still.
    if (CompareVersions(*newest, *current) <= 0) return Prompt::None;
    bool optional = CompareVersions(*current, *minimum) >= 0;
    // play_mute silences only the optional prompt; a version below the minimum is still told to
    // update.
    if (play_mute && optional) return Prompt::None;
    return optional ? Prompt::Optional : Prompt::Required;
}

// Returns true only when a message was opened; a missing table, no prompt or a failed popup gives
// false.
bool ApplicationVersionHelper::CheckVersion(bool play_mute) {
    auto table = Corvinel::Helpers::LoaderHelper::Get()->GetAsset<engine::TextAsset>("application_version.csv");
    if (!table) return false;
    Prompt prompt = Decide(table->text(), engine::Device::ApplicationVersion(), play_mute);
    if (prompt == Prompt::None) return false;
    bool optional = prompt == Prompt::Optional;
    // Only the optional prompt uses the prefab with the cancel variant; the texts and the handler
    // are the same for both.
    auto* message = MySceneManager::GetDefault()->Popup<MessageScene>(
        optional ? "message_cancel_scene.prefab" : "message_scene.prefab", SceneEffects::ScaleFadeInEffect, {}, {},
        0.8f);
    if (!message) return false;
    message->StartMessage(Corvinel::Localization::Text("application_version_title"),
                          Corvinel::Localization::Text("application_version_message"),
                          Corvinel::Localization::Text("btn_update"), [](bool sure) {
                              // Agreeing opens the market without closing the message from here;
                              // only the other answer calls Close.
                              if (sure) Corvinel::Platform::PlatformHelper::JoinMarket();
                              else MySceneManager::GetDefault()->Close(SceneEffects::ScaleFadeOutEffect, {}, {}, 0.8f);
                          });
    return true;
}

}  // namespace cardeloom
