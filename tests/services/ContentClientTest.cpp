// The content client against a real local server: downloads through the tasks, the lookup headers, refusals,
// and every way a hostile or broken answer is turned away.
#include "services/ContentClient.h"

#include <thread>

#include "ServerFixture.h"
#include "data/AnalyticsHelper.h"
#include "engine/assets/Assets.h"
#include "engine/device/Device.h"
#include "framework/AssetBundleTask.h"
#include "framework/ContentTask.h"

using Corvinel::Tasks::AssetBundleTask;
using Corvinel::Tasks::ContentTask;
using Corvinel::Tasks::DownloadStyle;

namespace {

// Lookups land in two places: the content server keeps those it answers itself, and the broken and
// evil routes keep theirs through Record. The fixture calls AddRoutes before the server starts,
// and AllLookups joins both lists for the tests.
class ContentClientTest : public ServerFixture {
protected:
    // Route handlers run on the server's threads while the test reads from its own, so each access
    // to odd_lookups holds this lock.
    std::mutex odd_mutex;
    std::vector<contentserver::Lookup> odd_lookups;  // lookups that reached the misbehaving routes

    void Record(const httplib::Request& req) {
        contentserver::Lookup l{req.path, {}};
        for (auto& [k, v] : req.headers) l.headers.emplace_back(k, v);
        std::lock_guard lock(odd_mutex);
        odd_lookups.push_back(l);
    }
    // Not in order of arrival across the two sources: the content server's lookups come first,
    // then the odd ones. An index into the result holds only while the source in front stops
    // growing.
    std::vector<contentserver::Lookup> AllLookups() {
        auto all = content->Lookups();
        std::lock_guard lock(odd_mutex);
        all.insert(all.end(), odd_lookups.begin(), odd_lookups.end());
        return all;
    }

    void AddRoutes(httplib::Server& http) override {
        http.Get("/broken/.*", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.status = 500;
        });
        // The answer is well-formed JSON with status 200, so only the check of the address itself
        // can turn it down.
        http.Get("/evil/.*", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content(R"({"Url": "file:///etc/passwd"})", "application/json");
        });
        // Sleeps 1.5 s, three times the 0.5 s timeout the transfer test sets.
        http.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        http.Get("/status500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        // The declared length of 1000 does not exceed the test's max_bytes of 1000, so what is
        // tested here is the early hang-up and not the size limit.
        http.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/octet-stream", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("0123456789", 10);
                return false;  // hangs up 990 bytes short
            });
        });
        http.Get("/to-file",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        // The response declares its 5000 bytes up front, so the limit can be applied before the
        // body is read.
        http.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "application/octet-stream");
        });
        // Chunked, so no length is announced and the excess shows only by counting what arrives.
        // Offsets 0, 500, up to 4500 each send a chunk, and 5000 ends the body; the third chunk
        // already passes 1000 bytes.
        http.Get("/big-unsized", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                if (offset >= 5000) sink.done();
                else sink.write(std::string(500, 'y').data(), 500);
                return true;
            });
        });
        http.Get("/small",
                 [](const httplib::Request&, httplib::Response& res) { res.set_content("fine", "text/plain"); });
    }

    // The task's download retries for ever; this waits for the n-th lookup to arrive.
    bool WaitForLookups(size_t n, double seconds = 60) {
        return harness->RunUntil([&] { return AllLookups().size() >= n; }, seconds);
    }
};

TEST_F(ContentClientTest, APackageIsDownloadedLoadedAndKeptAndTheLookupCarriesEveryHeader) {
    Serve(root + "/extra.assetbundle", Pack("extra.assetbundle", {{"hello.txt", "hi"}}));
    auto* task = AssetBundleTask::Create(root + "/extra.assetbundle", DownloadStyle::Download);
    std::shared_ptr<engine::AssetBundle> got;
    task->AddListener([&](auto*, std::shared_ptr<engine::AssetBundle> b) { got = b; });
    ASSERT_TRUE(Pump([&] { return got != nullptr; }, 200, false));
    auto text = got->LoadAsset<engine::TextAsset>("hello.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hi");
    EXPECT_TRUE(std::filesystem::exists(dir / "persist" / root / "extra.assetbundle"));

    // One lookup exactly: a download that succeeds must not ask again. The assertion also guards
    // the index 0 used below.
    auto lookups = content->Lookups();
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0].path, root + "/extra.assetbundle");
    // These are the values of a first attempt; the tag is empty because no failure came before it.
    const std::pair<const char*, std::string> expected[] = {
        {"___did", engine::Device::DeviceIdentifier()},
        {"___pid", Corvinel::Helpers::AnalyticsHelper::GetDataHashCode()},
        {"___pf", "Android"},
        {"___cv", engine::Device::ApplicationVersion()},
        {"___sv", "1"},
        {"___aid", "Cardeloom"},
        {"___pp", "0"},
        {"___tag", ""},
    };
    for (auto& [name, value] : expected) {
        bool sent = false;
        for (auto& [k, v] : lookups[0].headers) sent = sent || (k == name && v == value);
        // The server library drops a header with an empty value, so an empty one shows as absent.
        if (value.empty()) EXPECT_EQ(lookups[0].Header(name), "") << name;
        else EXPECT_TRUE(sent) << name << " should be \"" << value << "\", got \"" << lookups[0].Header(name) << "\"";
    }
}

TEST_F(ContentClientTest, ATextFileComesThroughTheLowerCaseAnswerWithoutTheInstallId) {
    Serve(root + "/notes.txt", "hello from the server");
    auto* task = ContentTask::Create(root + "/notes.txt", DownloadStyle::Download);
    std::shared_ptr<std::string> got;
    task->AddListener([&](auto*, std::shared_ptr<std::string> t) { got = t; });
    ASSERT_TRUE(Pump([&] { return got != nullptr; }, 200, false));
    EXPECT_EQ(*got, "hello from the server");
    ASSERT_EQ(content->Lookups().size(), 1u);
    // Header gives an empty string for a header that did not arrive, so this shows that no id
    // reached the server.
    EXPECT_EQ(content->Lookups()[0].Header("___pid"), "");
}

TEST_F(ContentClientTest, ARefusedOrFailedLookupIsRetriedWithTheReasonInTheTag) {
    struct Case {
        const char* base;  // below the server's address
        bool block;
        const char* tag;  // Base64 of the reason the next attempt sends
    } cases[] = {
        {"", true, "c2hpZWxkIHVzZXI="},              // "shield user": the device is blocked
        {"/evil", false, "c2hpZWxkIHVzZXI="},        // an answer naming a file: address is a refusal too
        {"/broken", false, "Y29ubmVjdCBlcnJvcg=="},  // "connect error": the server answers 500
    };
    // The order of the cases matters. The first is recorded by the content server, the others by
    // the odd routes, which AllLookups appends. A content server case placed after an odd one
    // would insert its lookups before the old odd ones, and the index below would pick a stale
    // entry.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        cardeloom::ServerSettings::SetContentServerOverride(Url(c.base));
        // The block is not lifted afterwards; the later cases use routes that answer by
        // themselves, so it does not affect them.
        if (c.block) content->Block(engine::Device::DeviceIdentifier());
        size_t before = AllLookups().size();
        std::string path = root + "/missing_" + std::to_string(++n) + ".assetbundle";
        // Despite its name the package is really served, so a missing file cannot be the cause of
        // the retry.
        Serve(path, Pack("x", {{"a.txt", "a"}}));
        auto* task = AssetBundleTask::Create(path, DownloadStyle::Download);
        ASSERT_TRUE(WaitForLookups(before + 1));
        ASSERT_TRUE(WaitForLookups(before + 2)) << "the retry comes after the wait";
        // Zero-based: with 2 lookups before the case, its first attempt is entry 2 and its retry
        // entry 3. Only the retry can carry the reason, since the first attempt had none to
        // report.
        auto second = AllLookups()[before + 1];
        EXPECT_EQ(second.Header("___tag"), c.tag);
        EXPECT_EQ(second.Header("___pp"), "0");
        EXPECT_EQ(task->State, Corvinel::Tasks::TaskState::Running);
        // The task would go on retrying and add lookups to the next case's count, so it is
        // destroyed before the server address changes.
        engine::Destroy(task->node());
        harness->RunFrames(1);
    }
}

TEST_F(ContentClientTest, BrokenHostileAndOversizedTransfersFailCleanly) {
    client->fetch_options.timeout = 0.5;
    client->fetch_options.max_bytes = 1000;
    for (const char* path : {"/slow", "/status500", "/truncated", "/to-file", "/big", "/big-unsized"}) {
        SCOPED_TRACE(path);
        auto transfer = client->Fetch(Url(path));
        ASSERT_TRUE(Pump([&] { return transfer->done; }, 200, false));
        EXPECT_FALSE(transfer->error.empty());
        // Bytes that did arrive, such as the 10 of the truncated answer, must not be handed over
        // as if they were a result.
        EXPECT_TRUE(transfer->bytes.empty());
    }
    // The control: under the same timeout and size limit a 4-byte answer succeeds, so the failures
    // above come from the routes and not from the settings.
    auto fine = client->Fetch(Url("/small"));
    ASSERT_TRUE(Pump([&] { return fine->done; }, 200, false));
    EXPECT_EQ(fine->error, "");
    EXPECT_EQ(fine->bytes, "fine");
    // Refused within the call: done is already set although no frame has run since.
    auto local = client->Fetch("file:///etc/passwd");
    EXPECT_TRUE(local->done);
    EXPECT_FALSE(local->error.empty());
}

TEST_F(ContentClientTest, TheAnswerMustNameAWebAddress) {
    // The text flag selects the key that is read, "url" for text files and "Url" for packages. An
    // empty address means the answer is refused.
    struct Case {
        const char* body;
        bool text;
        const char* address;
    } cases[] = {
        {R"({"Url": "http://127.0.0.1:1/a"})", false, "http://127.0.0.1:1/a"},
        {R"({"url": "https://example.org/b"})", true, "https://example.org/b"},
        {R"({"url": "https://example.org/b"})", false, ""},  // packages read "Url"
        {R"({"Url": ""})", false, ""},
        {R"({"Url": 5})", false, ""},
        {R"({"Url": "file:///etc/passwd"})", false, ""},
        {R"({"Url": "../../../home/x"})", false, ""},
        {R"({"Url": "http:///nohost"})", false, ""},
        {"not json", false, ""},
        {"[]", false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(cardeloom::ContentClient::AnswerAddress(c.body, c.text), c.address) << c.body;
    // Exactly one slash joins the parts, whether or not the base ends in one.
    EXPECT_EQ(cardeloom::ContentClient::JoinAddress("http://h/", "a/b"), "http://h/a/b");
    EXPECT_EQ(cardeloom::ContentClient::JoinAddress("http://h", "a/b"), "http://h/a/b");
}

TEST_F(ContentClientTest, ADamagedDownloadNeverReplacesTheWorkingPackage) {
    Ship("config.assetbundle", {{"a.txt", "old"}}, false);
    auto* read = AssetBundleTask::Create(root + "/config.assetbundle", DownloadStyle::ReadOrDownload);
    // The old package must be loaded before the damaged one is served, or there would be nothing
    // to keep.
    ASSERT_TRUE(Pump([&] { return read->State == Corvinel::Tasks::TaskState::Completed; }));
    Serve(root + "/config.assetbundle", "this is not a package");
    auto* task = AssetBundleTask::Create(root + "/config.assetbundle", DownloadStyle::Download);
    // The task's Tag holds the reason in plain text; the Base64 form appears only in the lookup
    // header.
    ASSERT_TRUE(harness->RunUntil([&] { return task->Tag == "decompress error"; }, 5));
    bool still_loaded = false;
    for (auto& b : engine::AssetBundle::GetAllLoadedAssetBundles())
        if (b->name() == "config.assetbundle") {
            auto a = b->LoadAsset<engine::TextAsset>("a.txt");
            still_loaded = a && a->text() == "old";
        }
    EXPECT_TRUE(still_loaded);
    // The damaged bytes must not stay in the persistent folder either, where a good download is
    // kept.
    EXPECT_FALSE(std::filesystem::exists(dir / "persist" / root / "config.assetbundle"));
}

TEST_F(ContentClientTest, WithoutAServerNothingIsAskedAndTheRefreshStaysHome) {
    // An empty override means no server at all, unlike the nullopt with which the fixture's
    // TearDown removes the override.
    cardeloom::ServerSettings::SetContentServerOverride("");
    EXPECT_FALSE(client->Configured());
    auto lookup = client->Locate({root + "/x.assetbundle", "", 0, false});
    EXPECT_TRUE(lookup->done);
    EXPECT_FALSE(lookup->reached);
    // The local server is still running, so a request sent late during these frames would show up
    // in its list.
    harness->RunFrames(5);
    EXPECT_TRUE(content->Lookups().empty());
}

}  // namespace
