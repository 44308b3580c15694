// The rating prompt needs "rate_scene.prefab" and the update prompt "application_version.csv"; without them
// both stay silent and the queue goes on.
#include "services/RatingPrompts.h"

#include <cctype>
#include <string>

#include "data/StatisticsHelper.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/device/Device.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/LoaderHelper.h"
#include "framework/MyStackHelper.h"
#include "framework/PlatformHelper.h"
#include "framework/ScenesManager/MessageScene.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "framework/StringExtension.h"
#include "framework/Text.h"

namespace cardeloom {

using Corvinel::Helpers::LoaderHelper;
using Corvinel::Localization::Text;
using Corvinel::ScenesManager::MessageScene;
using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

// Two independent checks that may each put a dialog in front of the player and return true when
// they did. The rating check compares the wins with a threshold chosen by the number of asks made,
// and a number outside 0 to 2 gives 1 << 30, which stands for never. The update check is queued by
// OpenApplicationVersion, reads the newest and the minimum version from the first line of a table
// and compares both with the running one.
int MyRateHelper::Threshold(int n) {
    static const int kThresholds[] = {4, 10, 20};
    return n >= 0 && n <= 2 ? kThresholds[n] : 1 << 30;
}

bool MyRateHelper::RateApplication() {
    if (!engine::PlayerPrefs::GetString("rate_application_version").empty()) return false;
    int n = engine::PlayerPrefs::GetInt("rate_application_number");
    if (n > 2) return false;
    if (StatisticsHelper::PlayWinNumber() < Threshold(n)) return false;
    // Tested before the counter moves, so an ask is not spent on a dialog that cannot open.
    if (!LoaderHelper::Get()->GetAsset<engine::Prefab>("rate_scene.prefab")) {
        engine::Log::Info("rating prompt due, but rate_scene.prefab is not loaded");
        return false;
    }
    // n is 0 to 2 here, so the stored value ends at 3, which the test above turns away.
    engine::PlayerPrefs::SetInt("rate_application_number", engine::SaturatingAdd(n, 1));
    return MySceneManager::GetDefault()->Popup("rate_scene.prefab", SceneEffects::DownFadeInEffect, {}, {}, 0.8f) != nullptr;
}

namespace {
// Compares dotted version texts part by part as numbers.
int CompareVersions(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        // Parts compare as numbers, so 1.10 is newer than 1.9. A text that has run out gives 0,
        // which makes 1.2 equal to 1.2.0.
        long x = 0, y = 0;
        while (i < a.size() && a[i] != '.') x = x * 10 + (std::isdigit(static_cast<unsigned char>(a[i])) ? a[i] - '0' : 0), ++i;
        while (j < b.size() && b[j] != '.') y = y * 10 + (std::isdigit(static_cast<unsigned char>(b[j])) ? b[j] - '0' : 0), ++j;
        if (x != y) return x < y ? -1 : 1;
        // Steps over the dots. An index may pass the end of its text, which the bounds tests in
        // the loops allow for.
        ++i, ++j;
    }
    return 0;
}

}  // namespace

void ApplicationVersionHelper::OpenApplicationVersion(bool play_mute) {
    // The check runs when the queue reaches it, so the table is looked up then and not at this
    // call.
    Corvinel::Helpers::MyStackHelper::AppendStack([play_mute] { return CheckVersion(play_mute); });
}

bool ApplicationVersionHelper::CheckVersion(bool play_mute) {
    auto table = LoaderHelper::Get()->GetAsset<engine::TextAsset>("application_version.csv");
    if (!table) return false;
    std::string text = table->text();
    std::string first_line = text.substr(0, text.find('\n'));
    std::string newest, minimum;
    size_t comma = first_line.find(',');
    newest = first_line.substr(0, comma);
    // The line "2.0,1.5" gives newest 2.0 and minimum 1.5. Without a comma the minimum stays
    // empty.
    if (comma != std::string::npos) minimum = first_line.substr(comma + 1);
    while (!minimum.empty() && (minimum.back() == '\r' || minimum.back() == ' ')) minimum.pop_back();
    std::string current = engine::Device::ApplicationVersion();
    // Equal versions count as up to date.
    if (newest.empty() || CompareVersions(newest, current) <= 0) return false;
    // An empty minimum compares as 0, so the update is then optional.
    bool optional = CompareVersions(current, minimum) >= 0;
    // With newest 2.0 and minimum 1.5, version 1.6 is asked only at start-up, while 1.4 is asked
    // after a game too.
    if (play_mute && optional) return false;
    auto* message = MySceneManager::GetDefault()->Popup<MessageScene>(
        optional ? "message_cancel_scene.prefab" : "message_scene.prefab", SceneEffects::ScaleFadeInEffect, {}, {}, 0.8f);
    if (!message) return false;
    message->StartMessage(Text("application_version_title"), Text("application_version_message"), Text("btn_update"),
                          [](bool sure) {
                              // Accepting opens the market and leaves the dialog up; only
                              // declining closes it.
                              if (sure) Corvinel::Platform::PlatformHelper::JoinMarket();
                              else MySceneManager::GetDefault()->Close(SceneEffects::ScaleFadeOutEffect, {}, {}, 0.8f);
                          });
    return true;
}

}  // namespace cardeloom
