// The install identifier: a GUID kept in plain text under "_DeviceId_OnceInstall", outside the
// player record, so it survives a reset of the record.
#pragma once
#include <string>

namespace Corvinel::Helpers {

class AnalyticsHelper {
public:
    static constexpr const char* kInstallKey = "_DeviceId_OnceInstall";

    // The identifier; the first call makes one, stores it and commits the store at once.
    static std::string GetDataHashCode();
    // Replaces the identifier with a new one and commits the store.
    static void RefreshHashCode();
};

}  // namespace Corvinel::Helpers
