// The rating prompt needs "rate_scene.prefab"; without it the step stays silent and the queue goes on.
#include "services/MyRateHelper.h"

#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/StatisticsHelper.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/LoaderHelper.h"
#include "framework/PlatformHelper.h"
#include "framework/ScenesManager/MySceneManager.h"
#include "framework/ScenesManager/SceneEffects.h"
#include "services/AzureStorageHelper.h"
#include "services/RateScene.h"

namespace cardeloom {

using Corvinel::ScenesManager::MySceneManager;
using Corvinel::ScenesManager::SceneEffects;

// Decides whether a rating is due, opens the dialog and turns the finished answer into an uploaded
// row. RateApplication reads two stored values, the version rated and the number of asks made, and
// compares the wins with the threshold for that number. Any number outside 0 to 2 gets a threshold
// of 1 << 30, which stands for never. The dialog reports back through the callback handed to
// OpenRateScene, and that callback is what stops later asks.
int MyRateHelper::Threshold(int n) {
    static const int kThresholds[] = {4, 10, 20};
    return n >= 0 && n <= 2 ? kThresholds[n] : 1 << 30;
}

bool MyRateHelper::RateApplication() {
    // A rating given in any version ends the asking; the stored text is not compared with the
    // current version.
    if (!engine::PlayerPrefs::GetString("rate_application_version").empty()) return false;
    int n = engine::PlayerPrefs::GetInt("rate_application_number");
    if (n > 2) return false;
    // With one ask made, n is 1 and 9 wins are too few, while 10 or more pass.
    if (StatisticsHelper::PlayWinNumber() < Threshold(n)) return false;
    // Checked before the ask is counted, so a missing prefab does not use one up.
    if (!Corvinel::Helpers::LoaderHelper::Get()->GetAsset<engine::Prefab>("rate_scene.prefab")) {
        engine::Log::Warning("rating prompt due, but rate_scene.prefab is not loaded");
        return false;
    }
    // Counted before the dialog opens, so closing it without rating still moves on to the next
    // threshold.
    engine::PlayerPrefs::SetInt("rate_application_number", n + 1);
    engine::PlayerPrefs::Save();
    return OpenRateScene([] {
        engine::PlayerPrefs::SetString("rate_application_version", engine::Device::ApplicationVersion());
        engine::PlayerPrefs::Save();
    });
}

bool MyRateHelper::OpenRateScene(std::function<void()> callback) {
    auto* scene = MySceneManager::GetDefault()->Popup<RateScene>("rate_scene.prefab", SceneEffects::DownFadeInEffect,
                                                                 {}, {}, 0.8f);
    // No dialog means the callback is dropped without being run.
    if (!scene) return false;
    scene->StartRate(std::move(callback));
    return true;
}

std::string MyRateHelper::RateRow(int star_number, const std::vector<int>& options, const std::string& content) {
    std::string joined;
    // {0, 2} becomes "0,2" and an empty list an empty text.
    for (size_t i = 0; i < options.size(); ++i) joined += (i ? "," : "") + std::to_string(options[i]);
    // The ordered type keeps the keys in the order they are added below.
    nlohmann::ordered_json row;
    row["PartitionKey"] = "cardeloom_" + Corvinel::Platform::PlatformHelper::GetPlatformString() + "_" +
                          engine::Device::ApplicationVersion();
    row["RowKey"] = GameData::Get().GetPlayerId();
    row["Star"] = star_number;
    row["Options"] = joined;
    row["Custom"] = content;
    // Invalid UTF-8 in the text is replaced, where the default handler would throw.
    return row.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void MyRateHelper::RateReport(int star_number, const std::vector<int>& options, const std::string& content) {
    AzureStorageHelper::UploadToAzure("Survey", {RateRow(star_number, options, content)});
}

}  // namespace cardeloom
