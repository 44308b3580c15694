// Install identifier in the key-value store.
#include "data/AnalyticsHelper.h"

#include <mutex>

#include "engine/random/Random.h"
#include "engine/store/PlayerPrefs.h"

namespace Corvinel::Helpers {

namespace {
// Creating and replacing the identifier share this one lock, held from the lookup to the save, so
// two threads asking at once on a new install get the same identifier instead of each storing its
// own.
std::mutex g_mutex;
}

std::string AnalyticsHelper::GetDataHashCode() {
    std::lock_guard lock(g_mutex);
    std::string id = engine::PlayerPrefs::GetString(kInstallKey);
    if (id.empty()) {
        id = engine::NewGuid();
        engine::PlayerPrefs::SetString(kInstallKey, id);
        engine::PlayerPrefs::Save();
    }
    return id;
}

void AnalyticsHelper::RefreshHashCode() {
    std::lock_guard lock(g_mutex);
    engine::PlayerPrefs::SetString(kInstallKey, engine::NewGuid());
    engine::PlayerPrefs::Save();
}

}  // namespace Corvinel::Helpers
