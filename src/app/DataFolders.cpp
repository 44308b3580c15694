// Start-up of the process-wide services, in the order they depend on each other.
#include "app/DataFolders.h"

#include <unistd.h>
#include <cstdlib>
#include <system_error>

#include "app/GameComponents.h"
#include "data/StatisticsHelper.h"
#include "engine/assets/Assets.h"
#include "engine/assets/PlatformFiles.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/random/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/BundleHelper.h"
#include "framework/LoaderHelper.h"
#include "framework/MySystemHelper.h"
#include "table/SolitaireStart.h"
#include "table/TableRecord.h"
#include "themes/ThemeHelper.h"

#ifndef CARDELOOM_BUILD_DATA_DIR
// Chooses the player's folder and the shipped data folder, then starts the services that use them.
// Both choices go through a list of candidates and return the first that applies; Prepare receives
// the results, makes the player folder, and only then opens the store, seeds the random source,
// sets up the loader and registers components. A folder that cannot be used ends Prepare before
// any of those services is touched.
#define CARDELOOM_BUILD_DATA_DIR ""
#endif

namespace cardeloom {

namespace fs = std::filesystem;

fs::path DataFolders::PlayerData(const std::optional<std::string>& flag) {
    // The flag's folder is used as given, with no "cardeloom" added below it.
    if (flag && !flag->empty()) return fs::path(*flag);
    if (auto named = engine::PlatformFiles::Current().WritableFolder("cardeloom")) return fs::path(*named);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "cardeloom";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / ".local" / "share" / "cardeloom";
}

fs::path DataFolders::ShippedData(const std::string& argv0) {
    // A folder named here is returned without the check for Resources that the searched folders
    // get.
    if (const char* env = std::getenv("CARDELOOM_DATA"); env && *env) return fs::path(env);
    if (auto fixed = engine::PlatformFiles::Current().ShippedFolder()) return fs::path(*fixed);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Where the link cannot be read, the path the program was started with stands in for it.
    if (ec) exe = fs::absolute(argv0, ec);
    // Dropping the file name and then its folder turns /opt/game/bin/cardeloom into
    // /opt/game/data. Requiring Resources inside keeps an unrelated "data" folder from being
    // chosen.
    fs::path beside = exe.parent_path().parent_path() / "data";
    if (fs::is_directory(beside / "Resources", ec)) return beside;
    // Installed: <prefix>/bin/cardeloom reads <prefix>/share/cardeloom.
    fs::path installed = exe.parent_path().parent_path() / "share" / "cardeloom";
    if (fs::is_directory(installed / "Resources", ec)) return installed;
    return fs::path(CARDELOOM_BUILD_DATA_DIR);
}

std::string DataFolders::Prepare(const fs::path& player_dir, const fs::path& shipped_dir,
                                 std::optional<uint64_t> seed) {
    std::error_code ec;
    fs::create_directories(player_dir, ec);
    std::error_code is_dir_ec;
    // The folder itself is tested rather than the result of creating it, so one that already
    // exists passes. For the message, the creation error is preferred, then the test's own.
    if (!fs::is_directory(player_dir, is_dir_ec)) {
        const std::string why = (ec ? ec : is_dir_ec) ? (ec ? ec : is_dir_ec).message() : "it is not a folder";
        engine::Log::Error("the data folder {} could not be made: {}", player_dir.string(), why);
        return why;
    }
    engine::Device::FixCulture();
    engine::PlayerPrefs::Open(player_dir);
    engine::Device::UseDataFolder(player_dir);
    if (seed) engine::Random::SeedGlobal(*seed);
    else engine::Random::SeedGlobalFromClock();
    Corvinel::Helpers::BundleHelper::ConfigureFolders(shipped_dir.string(), (player_dir / "persistent").string());
    // Text lookups go through the loader by name, and an asset that is not found becomes an empty
    // optional.
    Corvinel::Helpers::MySystemHelper::SetTextAssetSource([](const std::string& name) -> std::optional<std::string> {
        auto text = Corvinel::Helpers::LoaderHelper::Get()->GetAsset<engine::TextAsset>(name);
        if (!text) return std::nullopt;
        return text->text();
    });
    RegisterGameComponents();
    ThemeHelper::Install();
    // The statistics count a deal's first move.
    TableRecord::SetStartPlay([](const SolitaireStart& s) {
        StatisticsHelper::StartPlay(StatisticsHelper::StyleOf(s.daily_challenges, s.three_hand_mode_setting));
    });
    return {};
}

}  // namespace cardeloom
