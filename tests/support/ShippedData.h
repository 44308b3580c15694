// Where tests find the data the build ships: $CARDELOOM_DATA when set, else the build's data folder. Tests
// that read the packages depend on the packages target, so a package missing here is a failure.
#pragma once

#include <cstdlib>
#include <string>

namespace cardeloom::testing {

inline std::string ShippedDataDir() {
    const char* env = std::getenv("CARDELOOM_DATA");
    return env && *env ? env : CARDELOOM_TEST_DATA_DIR;
}

inline constexpr const char* kPackageRoot = "Cardeloom-Coins-GooglePlay";

// The folder of the packages, with the common package the tests start from.
inline std::string ShippedPackageDir() { return ShippedDataDir() + "/" + kPackageRoot; }

}  // namespace cardeloom::testing
