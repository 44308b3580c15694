// Packages: name lookups, the loaded list, loads across frames, and broken or hostile archives.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/Assets.h"
#include "engine/core/FreedMemory.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Checks packages from both ends: archives are built in memory, loaded straight from those bytes
// or through a file in the temporary folder, and judged by the objects they hand out, by how many
// bytes they still hold and by the captured log. Loaded packages and the log capture are shared by
// the whole process, so the fixture resets both around a test. Pack reports a failed write without
// stopping the test and then returns empty bytes, which the load that follows refuses.
std::string Pack(const std::string& name, std::vector<std::pair<std::string, std::string>> entries) {
    AssetBundleWriter w(name);
    for (auto& [n, b] : entries) w.Add(n, b);
    std::string err;
    std::string bytes = w.Write(&err);
    EXPECT_FALSE(bytes.empty()) << err;
    return bytes;
}

// Writes an archive with raw entry names, bypassing the writer, as a hostile server could.
std::string RawZip(const std::vector<std::string>& names) {
    auto path = std::filesystem::temp_directory_path() / "cardeloom_raw_test.zip";
    std::filesystem::remove(path);
    int err = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // libzip does not copy this buffer and reads it no earlier than zip_close, so it has to
    // outlive the loop. The last argument of zip_source_buffer, 0, keeps libzip from freeing it.
    static const char kData[] = "x";
    for (auto& n : names) zip_file_add(za, n.c_str(), zip_source_buffer(za, kData, 1, 0), 0);
    // The archive reaches the disk here, so the file can be read back only after this call.
    zip_close(za);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class AssetBundleTest : public ::testing::Test {
protected:
    // Clearing after switching capture on drops text left from before, so a search of the log
    // finds lines of the running test.
    void SetUp() override { Log::SetCapture(true), Log::ClearCapture(); }
    void TearDown() override {
        // A package left loaded would keep its name taken, and a later load under the same name
        // would be refused.
        AssetBundle::UnloadAllAssetBundles(true);
        Log::SetCapture(false);
    }
};

TEST_F(AssetBundleTest, FindsAssetsByFullNameFileNameOrStemIgnoringCase) {
    auto b = AssetBundle::LoadFromMemory(Pack("config.assetbundle", {{"assets/builds/config/sounds.csv", "a,b,c"},
                                                                     {"assets/builds/local/sounds.json", "{}"}}));
    ASSERT_TRUE(b);
    // No name was passed to LoadFromMemory: it comes out of the archive, where the writer put it.
    EXPECT_EQ(b->name(), "config.assetbundle");
    // The same entry by its full name, by that name in other letter case, and by its file name
    // without folders.
    for (const char* n : {"assets/builds/config/sounds.csv", "Assets/Builds/Config/Sounds.csv", "sounds.csv"}) {
        auto t = b->LoadAsset<TextAsset>(n);
        ASSERT_TRUE(t) << n;
        EXPECT_EQ(t->text(), "a,b,c") << n;
    }
    // Both entries share the stem; the first in the archive answers for it.
    EXPECT_EQ(b->ResolveName("sounds").value_or(""), "assets/builds/config/sounds.csv");
    // With the extension given, the second entry is found although the first one answers for the
    // bare stem.
    EXPECT_EQ(b->ResolveName("sounds.json").value_or(""), "assets/builds/local/sounds.json");
    EXPECT_FALSE(b->Contains("config/missing.csv"));
    EXPECT_EQ(b->LoadAsset<TextAsset>("sounds.csv"), b->LoadAsset<TextAsset>("sounds.csv"));  // one shared object
}

TEST_F(AssetBundleTest, ThePackageNameIsUniqueAmongLoadedOnesUntilUnloaded) {
    std::string bytes = Pack("local.assetbundle", {{"a.txt", "1"}});
    auto first = AssetBundle::LoadFromMemory(bytes);
    ASSERT_TRUE(first);
    // The first package is still loaded and these bytes carry the same name, so the second load
    // gives null and leaves a log line.
    EXPECT_FALSE(AssetBundle::LoadFromMemory(bytes));
    EXPECT_NE(Log::Captured().find("already loaded"), std::string::npos);
    auto kept = first->LoadAsset<TextAsset>("a.txt");
    // Passing false drops the package but spares its objects. The pointer first stays valid, yet
    // lookups through it find nothing from here on.
    first->Unload(false);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    EXPECT_FALSE(first->Contains("a.txt"));
    EXPECT_EQ(kept->text(), "1");  // objects handed out survive the unload
    // The unload freed the name, so the very bytes refused above now load.
    EXPECT_TRUE(AssetBundle::LoadFromMemory(bytes));
}

TEST_F(AssetBundleTest, LoadsFromAFileAcrossFrames) {
    auto path = std::filesystem::temp_directory_path() / "cardeloom_async_test.assetbundle";
    { std::ofstream(path, std::ios::binary) << Pack("async.assetbundle", {{"x.json", "[1]"}}); }
    auto req = AssetBundle::LoadFromFileAsync(path.string());
    // Polls at one-millisecond steps, at most 10000 times, so a load that never finishes fails the
    // test instead of hanging it.
    for (int frame = 0; frame < 10000 && !req->isDone(); ++frame)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(req->assetBundle()) << Log::Captured();
    EXPECT_EQ(req->assetBundle()->name(), "async.assetbundle");
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
    // A missing file still completes its request; the failure shows as a null package once isDone
    // is true.
    auto missing = AssetBundle::LoadFromFileAsync("/nonexistent/none.assetbundle");
    for (int frame = 0; frame < 10000 && !missing->isDone(); ++frame)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(missing->assetBundle());
    std::filesystem::remove(path);
}

TEST_F(AssetBundleTest, AFileReadAheadIsWhatTheLaterLoadGetsAndAReadNobodyTookIsDropped) {
    auto path = std::filesystem::temp_directory_path() / "cardeloom_ahead_test.assetbundle";
    auto write = [&](const std::string& json) {
        std::ofstream(path, std::ios::binary) << Pack("ahead.assetbundle", {{"x.json", json}});
    };
    // Loads the package, takes its text and unloads it again, so that the next call is not refused
    // for a name already in use. A failed load gives an empty string, which matches none of the
    // expected texts.
    auto load = [&] {
        auto req = AssetBundle::LoadFromFileAsync(path.string());
        for (int frame = 0; frame < 10000 && !req->isDone(); ++frame)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        auto b = req->assetBundle();
        std::string text = b ? b->LoadAsset<TextAsset>("x.json")->text() : "";
        if (b) b->Unload(true);
        return text;
    };
    write("[1]");
    AssetBundle::ReadAhead(path.string());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the worker has read the file by then
    // The file must change after the read ahead has finished; otherwise the worker could pick up
    // "[2]" and the next check would prove nothing.
    write("[2]");
    EXPECT_EQ(load(), "[1]") << "the load took the read begun before the file changed";
    EXPECT_EQ(load(), "[2]") << "a read ahead serves one load";
    AssetBundle::ReadAhead(path.string());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the worker has read the file by then
    write("[3]");
    // This call is what discards the waiting read. Without it the load below would be served
    // "[2]", just as the first load was served "[1]".
    ReturnFreedMemory();
    EXPECT_EQ(load(), "[3]") << "an untaken read was dropped, not kept for ever";
    std::filesystem::remove(path);
}

TEST_F(AssetBundleTest, BrokenOrHostileArchivesGiveNoPackageAndALogLine) {
    std::string good = Pack("p.assetbundle", {{"big.txt", std::string(4000, 'q') + "tail"}, {"b.png", "not a png"}});
    std::string corrupt = good;
    // XOR with a nonzero value changes each byte from 60 to 199. The indexing relies on the good
    // archive being at least 200 bytes long.
    for (size_t i = 60; i < 200; ++i) corrupt[i] = char(corrupt[i] ^ 0x5a);
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"garbage", "this is not a zip archive at all"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"corrupt", corrupt},
        {"parent folder", RawZip({"ok.txt", "../evil.txt"})},
        {"nested parent", RawZip({"a/../../evil.txt"})},
        {"absolute", RawZip({"/etc/evil"})},
        {"backslash", RawZip({"..\\evil.txt"})},
    };
    for (auto& c : cases) {
        Log::ClearCapture();
        // One bad entry name refuses the whole archive: "parent folder" also holds a harmless
        // ok.txt, yet no package comes back.
        EXPECT_FALSE(AssetBundle::LoadFromMemory(c.bytes, c.what)) << c.what;
        EXPECT_NE(Log::Captured().find("cannot read asset package"), std::string::npos) << c.what;
    }
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    // An entry whose bytes are not of the asked kind is "no asset", not a crash.
    auto b = AssetBundle::LoadFromMemory(good);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->LoadAsset<TextureAsset>("b.png"));
}

TEST_F(AssetBundleTest, AnObjectThatHoldsItsEntryTakesThePackagesCopyAndGivesItBackWhenAsked) {
    // The smallest PNG header the texture kind accepts, with a 3 x 2 size.
    const char header[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x03\0\0\0\x02\x08\x06\0\0\0";
    // The header contains zero bytes, so its length is given explicitly: 29 bytes, with the
    // literal's closing zero left off.
    std::string png(header, sizeof header - 1);
    std::string csv = "a,b\n1,2\n3,4\n5,6\n7,8\n";  // longer than a string holds in itself
    auto b = AssetBundle::LoadFromMemory(Pack("held.assetbundle", {{"t/pic.png", png}, {"t/table.csv", csv}}));
    ASSERT_TRUE(b);
    // Taken before any object exists, as the baseline for the drop checked below.
    const size_t all = b->bytes();
    auto text = b->LoadAsset<TextAsset>("table.csv");
    auto tex = b->LoadAsset<TextureAsset>("pic.png");
    ASSERT_TRUE(text && tex);
    // Both entries have left the package's count: 29 bytes of picture header and 20 of table text,
    // so 49 fewer than before.
    EXPECT_EQ(b->bytes(), all - png.size() - csv.size()) << "the package kept copies its objects hold";
    // Another kind of the same entry, and the raw bytes, still come out whole.
    EXPECT_EQ(b->LoadAsset<TextAsset>("pic.png")->bytes, png);
    ASSERT_TRUE(b->RawBytes("t/table.csv"));
    EXPECT_EQ(*b->RawBytes("t/table.csv"), csv);
    EXPECT_EQ(tex->width, 3);
    EXPECT_EQ(b->LoadAsset<TextAsset>("table.csv"), text) << "a repeated load shares the object";
}

TEST_F(AssetBundleTest, LargeStoredEntriesOfAFileStayOnDiskUntilAskedForAndAChangedFileGivesNone) {
    auto path = std::filesystem::temp_directory_path() / "cardeloom_on_disk_test.assetbundle";
    // One entry lies just above the limit and one exactly on it, so the limit itself counts as
    // large.
    const std::string page(AssetBundle::kOnDiskEntryBytes + 5, 'p'), sound(AssetBundle::kOnDiskEntryBytes, 's');
    const std::string levels(AssetBundle::kOnDiskEntryBytes * 2, '7');  // packed: unpacking twice costs more
    auto write = [&](const std::string& tail) {
        std::ofstream(path, std::ios::binary) << Pack(
            "disk.assetbundle",
            {{"page.png", page + tail}, {"sound.wav", sound + tail}, {"levels.csv", levels}, {"a.json", "[1]"}});
    };
    write("");
    auto b = AssetBundle::LoadFromFile(path.string());
    ASSERT_TRUE(b);
    // The allowance covers the unpacked levels text and 1024 bytes for the rest. The page and the
    // sound together would add twice the limit plus five bytes.
    EXPECT_LT(b->bytes(), levels.size() + 1024) << "the large stored entries stayed in memory";
    // The levels text is counted at its full unpacked size, so it was unpacked at load and kept in
    // memory.
    EXPECT_GE(b->bytes(), levels.size());
    auto text = b->LoadAsset<TextAsset>("page.png");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), page);
    EXPECT_EQ(b->LoadAsset<TextAsset>("a.json")->text(), "[1]");
    // Replaced on disk (as a download might): what was not read yet is refused, with a log line, not mixed in.
    write("changed");
    Log::ClearCapture();
    EXPECT_FALSE(b->LoadAsset<TextAsset>("sound.wav"));
    EXPECT_NE(Log::Captured().find("sound.wav cannot be read again"), std::string::npos) << Log::Captured();
    EXPECT_EQ(b->LoadAsset<TextAsset>("page.png")->text(), page) << "an object made before keeps its bytes";
    // These bytes were in memory before the file was replaced, so the change on disk does not
    // touch them.
    EXPECT_EQ(b->LoadAsset<TextAsset>("levels.csv")->text(), levels);
    std::filesystem::remove(path);
}

TEST_F(AssetBundleTest, AReleasedEntryOfAFileIsReadBackWhenAskedForAgain) {
    auto path = std::filesystem::temp_directory_path() / "cardeloom_release_test.assetbundle";
    const std::string levels(20000, '5');  // packed: read back means unpacked again
    auto write = [&](const std::string& tail) {
        std::ofstream(path, std::ios::binary) << Pack("release.assetbundle", {{"l/levels.csv", levels + tail}});
    };
    write("");
    auto b = AssetBundle::LoadFromFile(path.string());
    ASSERT_TRUE(b);
    auto first = b->LoadAsset<TextAsset>("levels.csv");
    ASSERT_TRUE(first);
    // The object goes first: while it lives, a repeated load could share it and never go back to
    // the file.
    first.reset();
    b->Release("levels.csv");
    // The entry alone is 20000 bytes, so a count under 1024 means that its text is gone from the
    // package.
    EXPECT_LT(b->bytes(), size_t(1024)) << "the package let go of the entry";
    auto again = b->LoadAsset<TextAsset>("levels.csv");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->text(), levels);
    // Released and then changed on disk: refused with a log line, as a large entry is.
    again.reset();
    b->Release("levels.csv");
    write("x");
    Log::ClearCapture();
    EXPECT_FALSE(b->LoadAsset<TextAsset>("levels.csv"));
    EXPECT_NE(Log::Captured().find("cannot be read again"), std::string::npos);
    std::filesystem::remove(path);
}

TEST_F(AssetBundleTest, SameEntriesGiveTheSameBytesAndHash) {
    // All three share a name, so a difference in bytes or hash can come only from the entries.
    AssetBundleWriter a("x"), b("x"), c("x");
    a.Add("n.txt", "1");
    b.Add("n.txt", "1");
    c.Add("n.txt", "2");
    EXPECT_EQ(a.Write(), b.Write());
    EXPECT_EQ(a.ContentHash(), b.ContentHash());
    EXPECT_NE(a.ContentHash(), c.ContentHash());
    // 128 bits written as hexadecimal digits of four bits each: 128 / 4 = 32.
    EXPECT_EQ(a.ContentHash().ToString().size(), 32u);
    EXPECT_EQ(Hash128::Parse(a.ContentHash().ToString()), a.ContentHash());
}

TEST_F(AssetBundleTest, ManifestReadsHashesAndRejectsInvalidText) {
    Hash128 h = Hash128::Compute("abc");
    auto m = AssetBundleManifest::FromBytes("m", AssetBundleManifest::Write({{"local.assetbundle", h}}));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetAllAssetBundles(), std::vector<std::string>{"local.assetbundle"});
    EXPECT_EQ(m->GetAssetBundleHash("local.assetbundle"), h);
    // A name the manifest does not list yields an invalid hash rather than an error, so callers
    // have to test IsValid.
    EXPECT_FALSE(m->GetAssetBundleHash("other.assetbundle").IsValid());
    // From no JSON at all to well-formed JSON with wrong contents: a number for the list, a
    // missing hash, a malformed hash, and an empty name beside a proper hash.
    for (const char* bad : {"", "{", "[]", R"({"bundles": 3})", R"({"bundles": [{"name": "a"}]})",
                            R"({"bundles": [{"name": "a", "hash": "xyz"}]})",
                            R"({"bundles": [{"name": "", "hash": "0123456789abcdef0123456789abcdef"}]})"}) {
        // Cleared for each text, so a line logged for an earlier one cannot satisfy the check.
        Log::ClearCapture();
        EXPECT_FALSE(AssetBundleManifest::FromBytes("m", bad)) << bad;
        EXPECT_NE(Log::Captured().find("manifest"), std::string::npos) << bad;
    }
}

}  // namespace
