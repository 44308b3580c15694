// The shipped data read the way a phone must read it: through the platform's file streams only, from a shipped
// folder that does not exist on disk, as an APK's assets do not.
#include <filesystem>
#include <set>

#include "LoaderFixture.h"
#include "engine/assets/PlatformFiles.h"
#include "engine/assets/Resources.h"
#include "engine/platform/sdl/SdlPlatformFiles.h"
#include "framework/BundleHelper.h"
#include "framework/LoaderHelper.h"
#include "support/ShippedData.h"

using namespace Corvinel;

namespace {

constexpr const char* kApk = "apk-assets-nowhere";  // no such folder: a read by path finds nothing

// SDL's streams over the shipped folder, reached only under the APK's name; every read is remembered.
struct ApkFiles : engine::PlatformFiles {
    std::string real;
    std::set<std::string> read;
    std::optional<std::string> ReadAll(const std::string& path) override {
        std::string prefix = std::string(kApk) + "/";
        if (path.rfind(prefix, 0) != 0) return engine::SdlPlatformFiles::Instance().ReadAll(path);
        auto bytes = engine::SdlPlatformFiles::Instance().ReadAll(real + "/" + path.substr(prefix.size()));
        if (bytes) read.insert(path.substr(prefix.size()));
        return bytes;
    }
};

class StreamedPackagesTest : public LoaderFixture {
protected:
    ApkFiles apk;
    void SetUp() override {
        LoaderFixture::SetUp();
        apk.real = cardeloom::testing::ShippedDataDir();
        ASSERT_FALSE(std::filesystem::exists(kApk));
        engine::PlatformFiles::SetCurrent(&apk);
        Helpers::BundleHelper::ConfigureFolders(kApk, (dir / "persist").string());
    }
    void TearDown() override {
        engine::PlatformFiles::SetCurrent(nullptr);
        LoaderFixture::TearDown();
    }
};

TEST_F(StreamedPackagesTest, EveryShippedPackageAndLevelFileLoadsThroughTheStreamsAlone) {
    EXPECT_TRUE(engine::Resources::LoadText("builds_files_both")) << "the shipped lists are built-in resources";
    std::vector<std::string> packages;
    for (auto& e : std::filesystem::directory_iterator(apk.real + "/" + root))
        if (e.path().extension() == ".assetbundle") packages.push_back(e.path().filename().string());
    ASSERT_GE(packages.size(), 10u);
    bool loaded = false;
    Helpers::LoaderHelper::Get()->LoadBundles(packages, [&] { loaded = true; });
    ASSERT_TRUE(Pump([&] { return loaded; }));
    for (auto& p : packages) EXPECT_TRUE(apk.read.count(root + "/" + p)) << p << " was not read through the streams";
    int levels = 0;
    for (auto& bundle : engine::AssetBundle::GetAllLoadedAssetBundles())
        for (auto& name : bundle->GetAllAssetNames())
            if (name.find("/levels/") != std::string::npos) {
                auto text = bundle->LoadAsset<engine::TextAsset>(name);
                ASSERT_TRUE(text) << name;
                EXPECT_FALSE(text->text().empty()) << name;
                ++levels;
            }
    EXPECT_GE(levels, 3) << "the draw-one, draw-three and daily level files";
}

}  // namespace
