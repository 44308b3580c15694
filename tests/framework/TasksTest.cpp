// Package tasks: the group queue, reuse by path and style, stale tasks, and the retry waits of downloads.
#include "framework/Tasks.h"

#include "LoaderFixture.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/core/World.h"
#include "framework/BundleHelper.h"
#include "framework/LoaderHelper.h"

using namespace Corvinel;
using Corvinel::Tasks::AssetBundleTask;
using Corvinel::Tasks::DownloadStyle;
using Corvinel::Tasks::TaskState;

namespace {

// Drives package, text and request tasks frame by frame against a scripted server and checks what
// they deliver, in which order, and what they ask the server for. Ship puts packages in place,
// Create finds or makes a task, and Pump runs frames until a condition holds. Listeners record
// results in locals of the test, so each wait ends on what a listener or the server has recorded,
// or on the task's state. The retry tests use a second fixture built with its own LoaderFixture
// argument.
class TasksTest : public LoaderFixture {};

TEST_F(TasksTest, LoadBundlesOfThreeShippedPackagesCallsBackOnceAfterTheLast) {
    Ship("local.assetbundle", {{"a.txt", "a"}});
    Ship("config.assetbundle", {{"b.txt", "b"}});
    Ship("play_backgrounds_1.assetbundle", {{"c.txt", "c"}}, false);
    int calls = 0;
    size_t loaded_at_call = 0;
    Helpers::LoaderHelper::Get()->LoadBundles(
        {"local.assetbundle", "config.assetbundle", "play_backgrounds_1.assetbundle"}, [&] {
            ++calls;
            // Taken inside the callback, so a call made before the third package is loaded would
            // show a smaller number.
            loaded_at_call = engine::AssetBundle::GetAllLoadedAssetBundles().size();
        });
    ASSERT_TRUE(Pump([&] { return calls > 0; }));
    // The wait ends at the first call, so these extra frames give a wrong second call time to
    // appear.
    harness->RunFrames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(loaded_at_call, 3u);
    EXPECT_TRUE(server.asked.empty());  // all were on the device
    // The delivered tasks are gone, so the group is empty again.
    harness->RunFrames(1);
    EXPECT_EQ(harness->Find("AssetBundle:ReadOrDownload")->childCount(), 0u);
}

TEST_F(TasksTest, TasksAreReusedPerPathAndStyleAndReplacedWhenStale) {
    Ship("local.assetbundle", {{"a.txt", "a"}});
    auto* first = AssetBundleTask::Create(root + "/local.assetbundle", DownloadStyle::ReadOrDownload);
    // Path and style together identify a task: the same pair gives back the same pointer, while
    // the Read style below gets a task of its own under another group node.
    EXPECT_EQ(AssetBundleTask::Create(root + "/local.assetbundle", DownloadStyle::ReadOrDownload), first);
    auto* other = AssetBundleTask::Create(root + "/local.assetbundle", DownloadStyle::Read);
    EXPECT_NE(other, first);
    EXPECT_EQ(first->node()->parent()->name(), "AssetBundle:ReadOrDownload");
    EXPECT_EQ(other->node()->parent()->name(), "AssetBundle:Read");
    EXPECT_EQ(first->node()->name(), "Asset Bundle: Cardeloom-Coins-GooglePlay/local.assetbundle");

    ASSERT_TRUE(Pump([&] { return first->State == TaskState::Completed; }));
    // Completion alone does not make a task stale; it is still reused while its package stays
    // loaded.
    EXPECT_EQ(AssetBundleTask::Create(root + "/local.assetbundle", DownloadStyle::ReadOrDownload), first);
    // Unloading the package behind the completed task is what makes it stale, so the next Create
    // has to start over with a Ready task.
    engine::AssetBundle::UnloadAllAssetBundles(true);
    // The raw pointer cannot tell whether its task still exists, so a handle is taken before the
    // replacement and tested after a frame has run.
    engine::Handle<AssetBundleTask> old(first);
    auto* fresh = AssetBundleTask::Create(root + "/local.assetbundle", DownloadStyle::ReadOrDownload);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->State, TaskState::Ready);
    harness->RunFrames(1);
    EXPECT_FALSE(old);  // the stale task was destroyed
}

TEST_F(TasksTest, OneTaskOfAGroupRunsAtATimeInOrder) {
    Ship("a.assetbundle", {{"a.txt", "a"}});
    Ship("b.assetbundle", {{"b.txt", "b"}});
    std::vector<std::string> order;
    auto* a = AssetBundleTask::Create(root + "/a.assetbundle", DownloadStyle::ReadOrDownload);
    auto* b = AssetBundleTask::Create(root + "/b.assetbundle", DownloadStyle::ReadOrDownload);
    a->AddListener([&](auto*, auto bundle) { order.push_back(bundle ? bundle->name() : "none"); });
    b->AddListener([&](auto*, auto bundle) { order.push_back(bundle ? bundle->name() : "none"); });
    // A local read may finish within the first frame, so watch every frame rather than the first one only.
    bool b_ran_before_a_finished = false;
    ASSERT_TRUE(Pump([&] {
        // Records a breach of the queue rule: b has left Ready while a is not yet Completed. The
        // flag is never cleared, so one bad frame is enough to fail the test.
        if (b->State != TaskState::Ready && a->State != TaskState::Completed) b_ran_before_a_finished = true;
        return order.size() == 2;
    }));
    EXPECT_FALSE(b_ran_before_a_finished);
    EXPECT_EQ(order, (std::vector<std::string>{"a.assetbundle", "b.assetbundle"}));
    // A listener added after completion is called at once, with none.
    bool late = false;
    // The flag turns true only if the listener runs with an empty bundle, and it is read with no
    // frame in between, so the call has to happen inside AddListener.
    a->AddListener([&](auto*, auto bundle) { late = !bundle; });
    EXPECT_TRUE(late);
}

class RetryTest : public LoaderFixture {
protected:
    RetryTest() : LoaderFixture(0.05) {}
};

TEST_F(RetryTest, FailedDownloadsWaitLongerEachTimeUpToFiveMinutesAndSuccessResets) {
    int fail_until = 7;  // the last attempt before the task would give up
    // The request is already in the list when the script runs, so requests 1 to 6 see sizes below
    // 7 and get the default unreached answer, and the seventh gets the package.
    server.script = [&](const std::string&) {
        ScriptedServer::Answer a;
        if (int(server.asked.size()) < fail_until) return a;  // cannot be reached
        a.reached = true;
        a.bytes = Pack("extra.assetbundle", {{"x.txt", "x"}});
        return a;
    };
    auto* task = AssetBundleTask::Create(root + "/extra.assetbundle", DownloadStyle::Download);
    ASSERT_TRUE(Pump([&] { return task->State == TaskState::Completed; }, 40000, false));
    ASSERT_EQ(server.asked.size(), 7u);
    // Seconds between requests. They fit 12 + 3^n for n = 1 to 6: 15, 21, 39, 93, 255, and then
    // 741 cut to the limit of 300.
    const double expected[] = {15, 21, 39, 93, 255, 300};
    // Seven requests have six gaps; gap i lies before attempt i + 2, which is the number printed
    // on failure.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(server.asked[i + 1].second - server.asked[i].second, expected[i], 0.2) << "attempt " << i + 2;
    // The first request carries no tag, and a retry carries the reason the attempt before it
    // failed.
    EXPECT_EQ(server.tags[0], "");
    EXPECT_EQ(server.tags[1], "connect error");
    EXPECT_EQ(task->DelayNumber, 0);
    EXPECT_EQ(task->Progress, 1.f);
    // The logged wait of 300 seconds belongs to the sixth failure, the one that reaches the limit.
    EXPECT_NE(engine::Log::Captured().find("当前下载出错, 将在等待300秒后重新下载..."), std::string::npos);
    EXPECT_TRUE(Helpers::FileHelper::Exists((dir / "persist" / root / "extra.assetbundle").string()));
}

TEST_F(RetryTest, ABrokenDownloadKeepsTheWorkingPackageAndIsRetried) {
    Ship("common.assetbundle", {{"old.txt", "old"}}, false);
    // The old package has to be loaded first, so that there is a working one for the broken
    // download to leave alone.
    auto* reader = AssetBundleTask::Create(root + "/common.assetbundle", DownloadStyle::Read);
    ASSERT_TRUE(Pump([&] { return reader->State == TaskState::Completed; }));
    std::string good = Pack("common.assetbundle", {{"new.txt", "new"}});
    server.script = [&](const std::string&) {
        ScriptedServer::Answer a;
        a.reached = true;
        // The first answer is cut to half its bytes and later ones are whole, so one retry is
        // enough to succeed.
        a.bytes = server.asked.size() == 1 ? good.substr(0, good.size() / 2) : good;
        return a;
    };
    auto* task = AssetBundleTask::Create(root + "/common.assetbundle", DownloadStyle::Download);
    // Stops between the rejected answer and the retry, the moment at which the old package must
    // still serve its assets.
    ASSERT_TRUE(Pump([&] { return server.asked.size() == 1 && task->Tag == "decompress error"; }));
    auto* loader = Helpers::LoaderHelper::Get();
    EXPECT_TRUE(loader->GetAsset<engine::TextAsset>("old.txt"));
    ASSERT_TRUE(Pump([&] { return task->State == TaskState::Completed; }, 1000));
    EXPECT_EQ(server.tags[1], "decompress error");
    // The new package replaces the old one as a whole, so an asset found only in the old one is
    // gone.
    EXPECT_FALSE(loader->GetAsset<engine::TextAsset>("old.txt"));
    EXPECT_EQ(loader->GetAsset<engine::TextAsset>("new.txt")->text(), "new");
}

TEST_F(TasksTest, BackgroundRefreshSkipsShippedOnlyPackagesAndUnchangedOnes) {
    // These writers hold the same entries as the packages shipped below, so their content hashes
    // can stand in the manifests and in the saved hash file.
    engine::AssetBundleWriter local("local.assetbundle"), both("config.assetbundle"), changed("common.assetbundle");
    local.Add("l.txt", "1");
    both.Add("c.txt", "1");
    changed.Add("m.txt", "1");
    auto manifest_package = [&](engine::Hash128 common_hash) {
        // Each entry tests one rule. The local hash differs on purpose, so only its being
        // shipped-only can explain a skip; config matches its saved hash; common varies by
        // argument; the last name points outside the folder and must not be requested.
        std::string m = engine::AssetBundleManifest::Write({{"local.assetbundle", engine::Hash128::Compute("other")},
                                                            {"config.assetbundle", both.ContentHash()},
                                                            {"common.assetbundle", common_hash},
                                                            {"../../escape.assetbundle", both.ContentHash()}});
        return Pack(root + ".assetbundle", {{"assetbundlemanifest", m}});
    };
    Helpers::FileHelper::SaveBytes((dir / "stream" / root / (root + ".assetbundle")).string(),
                                   manifest_package(changed.ContentHash()));
    Ship("local.assetbundle", {{"l.txt", "1"}});
    Ship("config.assetbundle", {{"c.txt", "1"}}, false);
    Ship("common.assetbundle", {{"m.txt", "1"}}, false);
    // config has a saved hash equal to the server's; common has none, so it is fetched once.
    Helpers::FileHelper::SaveText(Helpers::BundleHelper::HashFile(root + "/config.assetbundle"),
                                  both.ContentHash().ToString());
    server.script = [&](const std::string& path) {
        ScriptedServer::Answer a;
        a.reached = true;
        // Only the manifest's path ends with the root name plus the extension; any other request
        // is answered with the changed common package.
        a.bytes = path.ends_with(root + ".assetbundle") ? manifest_package(engine::Hash128::Compute("new"))
                                                        : Pack("common.assetbundle", {{"m.txt", "2"}});
        return a;
    };
    Helpers::BundleHelper::DownloadAssetbundles();
    // The hash file is read further down, so the wait covers it as well as the request.
    ASSERT_TRUE(Pump([&] {
        return server.Count(root + "/common.assetbundle") == 1 &&
               Helpers::FileHelper::Exists(Helpers::BundleHelper::HashFile(root + "/common.assetbundle"));
    })) << engine::Log::Captured()
        << server.asked.size();
    // Gives an unwanted extra request time to show up before the counts are checked.
    harness->RunFrames(10);
    EXPECT_EQ(server.Count(root + "/local.assetbundle"), 0);
    EXPECT_EQ(server.Count(root + "/config.assetbundle"), 0);
    EXPECT_EQ(server.asked.size(), 2u);  // the manifest and common, nothing outside the folder
    // Without a saved hash the shipped one is recorded, so the next run compares it with the server's.
    EXPECT_EQ(Helpers::FileHelper::ReadText(Helpers::BundleHelper::HashFile(root + "/common.assetbundle")),
              changed.ContentHash().ToString());
    // The downloaded manifest package is not left loaded.
    for (auto& b : engine::AssetBundle::GetAllLoadedAssetBundles()) EXPECT_NE(b->name(), root + ".assetbundle");
}

TEST_F(TasksTest, TextTasksReadShippedFilesOrDownloadAndRequestTasksDeliverTheirResult) {
    Helpers::FileHelper::SaveText((dir / "stream" / root / "notes.txt").string(), "shipped text");
    std::vector<std::string> got;
    // ReadOrDownload takes the file on the device when there is one and turns to the server
    // otherwise, so notes.txt causes no request and remote.txt does.
    auto* read = Tasks::ContentTask::Create(root + "/notes.txt", DownloadStyle::ReadOrDownload);
    EXPECT_EQ(Tasks::ContentTask::Create(root + "/notes.txt", DownloadStyle::ReadOrDownload), read);
    EXPECT_EQ(read->node()->name(), "Content: Cardeloom-Coins-GooglePlay/notes.txt = ReadOrDownload");
    read->AddListener([&](auto*, std::shared_ptr<std::string> t) { got.push_back(t ? *t : "none"); });
    server.script = [](const std::string&) { return ScriptedServer::Answer{true, "from the server", ""}; };
    auto* fetch = Tasks::ContentTask::Create(root + "/remote.txt", DownloadStyle::ReadOrDownload);
    fetch->AddListener([&](auto*, std::shared_ptr<std::string> t) { got.push_back(t ? *t : "none"); });
    ASSERT_TRUE(Pump([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<std::string>{"shipped text", "from the server"}));
    EXPECT_EQ(server.Count(root + "/notes.txt"), 0);

    auto* request = Tasks::RequestTask::Create(
        "survey",
        [](std::function<void(std::shared_ptr<void>)> done) -> engine::Routine {
            // Suspends once so that the result arrives in a later frame. The lambda captures
            // nothing and takes done by value, so the coroutine's own frame holds what it needs
            // across the wait.
            co_await engine::NextFrame();
            done(std::make_shared<int>(7));
        },
        "Requests");
    EXPECT_EQ(Tasks::RequestTask::Find("survey"), request);
    int value = 0;
    // The result has lost its type, so the cast must match the int given to done. An empty result
    // becomes -1, which ends the wait and fails the comparison instead of running out of frames.
    request->AddListener([&](auto*, std::shared_ptr<void> r) { value = r ? *static_cast<int*>(r.get()) : -1; });
    ASSERT_TRUE(Pump([&] { return value != 0; }, 100, false));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(request->State, TaskState::Completed);
}

TEST_F(TasksTest, AnInvalidDownloadedManifestChangesNothing) {
    Helpers::FileHelper::SaveBytes((dir / "stream" / root / (root + ".assetbundle")).string(),
                                   Pack(root + ".assetbundle", {{"assetbundlemanifest", R"({"bundles": []})"}}));
    // The answer is a readable package with well-formed JSON, but bundles is a number where the
    // shipped manifest has a list, so only the check of the manifest's structure can refuse it.
    server.script = [&](const std::string&) {
        return ScriptedServer::Answer{true, Pack(root + ".assetbundle", {{"assetbundlemanifest", "{\"bundles\": 5}"}}),
                                      ""};
    };
    Helpers::BundleHelper::DownloadAssetbundles();
    ASSERT_TRUE(Pump([&] { return server.asked.size() == 1; }));
    harness->RunFrames(30);
    // The manifest remains the sole request: a refused one must not lead to package downloads.
    EXPECT_EQ(server.asked.size(), 1u);
    EXPECT_NE(engine::Log::Captured().find("is not valid"), std::string::npos);
    EXPECT_TRUE(engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

}  // namespace
