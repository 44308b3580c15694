// The web library is opened on first use: a missing library, or one without the calls the worker makes, is
// refused with a reason instead of being half used.
#include <gtest/gtest.h>

#include "engine/net/CurlLibrary.h"

using namespace engine;

TEST(CurlLibraryTest, LoadsTheRealOneAndRefusesMissingOrForeignLibraries) {
    CurlLibrary lib{};
    std::string error;
    EXPECT_TRUE(CurlLibrary::Load("libcurl.so.4", lib, error)) << error;
    EXPECT_NE(lib.multi_poll, nullptr);

    EXPECT_FALSE(CurlLibrary::Load("libcurl-not-installed.so.4", lib, error));
    EXPECT_NE(error.find("libcurl-not-installed"), std::string::npos) << error;

    // A library that loads but is not curl: the first missing call is named.
    EXPECT_FALSE(CurlLibrary::Load("libm.so.6", lib, error));
    EXPECT_EQ(error, "it has no curl_global_init");
}
