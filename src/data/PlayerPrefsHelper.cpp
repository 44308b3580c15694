// Per-key locks around the Base64 values of the key-value store.
#include "data/PlayerPrefsHelper.h"

#include <map>
#include <memory>
#include <mutex>

#include "engine/store/PlayerPrefs.h"
#include "engine/store/TextCodec.h"

namespace Corvinel::Helpers {

namespace {

// Gives each key its own mutex, made on first use and never removed, so the reference stays valid
// after the table's lock is released. GetString and SetString hold that mutex across the store
// access and the coding, so calls on one key wait for each other while different keys meet just
// briefly at the table.
std::mutex& KeyLock(const std::string& key) {
    static std::mutex table_mutex;
    static std::map<std::string, std::unique_ptr<std::mutex>> locks;
    std::lock_guard lock(table_mutex);
    auto& slot = locks[key];
    if (!slot) slot = std::make_unique<std::mutex>();
    return *slot;
}

}  // namespace

std::string PlayerPrefsHelper::GetString(const std::string& key) {
    std::lock_guard lock(KeyLock(key));
    const std::string stored = engine::PlayerPrefs::GetString(key);
    if (stored.empty()) return {};
    auto bytes = engine::Base64Decode(stored);
    if (!bytes) return {};
    return engine::RepairUtf8(*bytes);
}

void PlayerPrefsHelper::SetString(const std::string& key, const std::string& vaule) {
    std::lock_guard lock(KeyLock(key));
    engine::PlayerPrefs::SetString(key, vaule.empty() ? std::string() : engine::Base64Encode(vaule));
}

}  // namespace Corvinel::Helpers
