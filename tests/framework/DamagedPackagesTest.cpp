// Packages that do not read: damaged copies in the download folder give way to the shipped ones, a
// download that keeps failing gives up so start-up completes, and unpacking is capped.
#include "LoaderFixture.h"
#include "engine/random/Random.h"
#include "framework/AssetBundleTask.h"
#include "framework/LoaderHelper.h"

namespace Corvinel {
namespace {

using Tasks::AssetBundleTask;
using Tasks::DownloadStyle;
using Tasks::TaskState;

class DamagedPackages : public LoaderFixture {
protected:
    // Half-second frames let the 4000 frames of Pump cover 2000 s of game time, so waits measured
    // in game time pass quickly.
    DamagedPackages() : LoaderFixture(0.5) {}
    // Mirrors the persistent folder set by the base fixture, with the package root below it. The
    // saved hash lies beside the package under the same name plus ".txt".
    std::string PersistentCopy(const std::string& name) const { return (dir / "persist" / root / name).string(); }
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    static std::string Noise(size_t n) {
        engine::Random r(11);
        std::string s(n, '\0');
        for (char& c : s) c = char(r.Range(0, 256));
        return s;
    }
};

TEST_F(DamagedPackages, ADamagedDownloadedCopyIsRemovedAndTheShippedOneUsed) {
    const std::string good = Pack("common.assetbundle", {{"shipped.txt", "shipped"}});
    struct Case {
        const char* why;
        std::string bytes;
    };
    // Each case fails at a different point: nothing to read, a real package short of its last 7
    // bytes, no package structure, an entry path that climbs out of its folder, and 80 MiB of
    // zeros that pack very small.
    const Case cases[] = {
        {"zero bytes", ""},
        {"truncated", good.substr(0, good.size() - 7)},
        {"random", Noise(4096)},
        {"an entry leaving its folder", Pack("common.assetbundle", {{"../escape.txt", "x"}})},
        {"unpacking far past its size", Pack("common.assetbundle", {{"zeros.bin", std::string(80u << 20, '\0')}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case gets empty folders, a fresh world and a cleared log. The first call undoes the
        // framework's own set-up, and the framework tears down the last round. The server and the
        // shipped list are members that survive, so requests add up over the cases.
        TearDown();
        SetUp();
        // Passing false lists the package under "builds_files_both" instead of "builds_local".
        Ship("common.assetbundle", {{"shipped.txt", "shipped"}}, false);
        ASSERT_TRUE(Helpers::FileHelper::SaveBytes(PersistentCopy("common.assetbundle"), c.bytes));
        Helpers::FileHelper::SaveText(PersistentCopy("common.assetbundle") + ".txt",
                                      "0123456789abcdef0123456789abcdef");
        bool called = false;
        Helpers::LoaderHelper::Get()->LoadBundles({"common.assetbundle"}, [&] { called = true; });
        ASSERT_TRUE(Pump([&] { return called; }));
        auto text = Helpers::LoaderHelper::Get()->GetAsset<engine::TextAsset>("shipped.txt");
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), "shipped");
        EXPECT_FALSE(Helpers::FileHelper::Exists(PersistentCopy("common.assetbundle")));
        EXPECT_FALSE(Helpers::FileHelper::Exists(PersistentCopy("common.assetbundle") + ".txt"))
            << "its saved hash goes too, so the next refresh fetches it again";
        EXPECT_TRUE(server.asked.empty()) << "nothing needs downloading";
        // The log was cleared in this round's set-up, so the message belongs to this case.
        EXPECT_NE(engine::Log::Captured().find("is damaged"), std::string::npos);
    }
}

TEST_F(DamagedPackages, ADownloadThatKeepsFailingGivesUpAndStartUpCompletes) {
    Ship("local.assetbundle", {{"a.txt", "a"}});
    bool called = false;
    // "themes.assetbundle" is neither shipped nor downloaded, and the server cannot be reached.
    Helpers::LoaderHelper::Get()->LoadBundles({"local.assetbundle", "themes.assetbundle"}, [&] { called = true; });
    ASSERT_TRUE(Pump([&] { return called; }));
    // The unscripted server answers each lookup as not reached, so no transfer follows and the
    // lookups alone count the attempts.
    EXPECT_EQ(server.Count(root + "/themes.assetbundle"), AssetBundleTask::kMaxAttempts);
    // The package that failed does not hold back the other one in the same request.
    EXPECT_TRUE(Helpers::LoaderHelper::Get()->GetAsset<engine::TextAsset>("a.txt"));
    EXPECT_NE(engine::Log::Captured().find("giving up"), std::string::npos);
    // The group is free again and a new request makes a fresh task.
    auto* again = AssetBundleTask::Create(root + "/themes.assetbundle", DownloadStyle::ReadOrDownload);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->State, TaskState::Ready);
}

TEST(PackageLimits, UnpackingIsCappedByWhatAPackageCanNeed) {
    engine::AssetBundleWriter bomb("bomb.assetbundle");
    bomb.Add("zeros.bin", std::string(80u << 20, '\0'));
    const std::string bytes = bomb.Write();
    // Checks the premise: 80 MiB packs into less than 1 MiB, more than 80 to 1, so the size of the
    // packed bytes gives no hint of what they unpack to.
    ASSERT_LT(bytes.size(), 1u << 20);
    std::string error;
    EXPECT_FALSE(engine::AssetBundle::Open(bytes, "bomb.assetbundle", &error));
    EXPECT_NE(error.find("unpacked size too large"), std::string::npos) << error;
    // A package of pictures unpacks to about its own size and reads.
    engine::AssetBundleWriter art("art.assetbundle");
    // Random bytes barely compress, so 3 MiB of them stands for picture data whose packed and
    // unpacked sizes are nearly equal. The cap must let such a package through.
    engine::Random r(3);
    std::string picture(3u << 20, '\0');
    for (char& c : picture) c = char(r.Range(0, 256));
    art.Add("picture.png", picture);
    EXPECT_TRUE(engine::AssetBundle::Open(art.Write(), "art.assetbundle", &error)) << error;
}

}  // namespace
}  // namespace Corvinel
