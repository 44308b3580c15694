// Storage posts against a real local server: rows arriving in its table, duplicate suppression, error codes,
// garbage answers, and the bounded retry of an upload that got no answer.
#include "services/ApiHelper.h"

#include <atomic>

#include "ServerFixture.h"
#include "services/AzureStorageHelper.h"

using cardeloom::ApiHelper;
using cardeloom::AzureStorageHelper;
using Survey::ProtoData::BaseResponse;

namespace {

class ApiHelperTest : public ServerFixture {
protected:
    // Counted on the server's threads and read by the test, hence atomic.
    std::atomic<int> plain_posts{0}, failing_posts{0};

    void AddRoutes(httplib::Server& http) override {
        // The digits at the end are the number passed to HttpPost, which the client appends to the
        // address.
        http.Post("/plain/(\\d+)", [this](const httplib::Request&, httplib::Response& res) {
            ++plain_posts;
            res.set_content("ok", "text/plain");
        });
        // A well-formed answer whose error code of 0 the client reports as a refusal. The text
        // beside it shows whether the decoded answer reaches the caller.
        http.Post("/refusing/(\\d+)", [](const httplib::Request&, httplib::Response& res) {
            BaseResponse answer;
            answer.set_errorcode(0);
            answer.set_extrastate("no");
            res.set_content(answer.SerializeAsString(), "application/octet-stream");
        });
        http.Post("/garbage/(\\d+)", [](const httplib::Request&, httplib::Response& res) {
            // The second byte announces five bytes of content but only two follow, so the message
            // cannot be decoded although the HTTP status is fine.
            res.set_content("\x0a\x05zz", "application/octet-stream");
        });
        // The storage path below /down, so that a server override of /down sends uploads here.
        // Each attempt is counted before it is failed.
        http.Post("/down/container/survey/storage/(\\d+)", [this](const httplib::Request&, httplib::Response& res) {
            ++failing_posts;
            res.status = 500;
        });
    }
    std::string Batch(const std::string& payload) {
        Survey::ProtoData::Storage::TableBatchWriteRequest r;
        r.set_tablename("Survey");
        r.set_payload(payload);
        return cardeloom::ProtoDataUtility::Serialize(r);
    }
    // Frames with real time passing, for tests where the exchanges must overlap.
    bool Wait(const std::function<bool()>& pred, int frames = 5000) {
        // The sleep gives the server's threads real time between frames; 5000 frames last at least
        // five seconds.
        for (int i = 0; i < frames && !pred(); ++i) {
            harness->RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more, so a condition met by the very last frame still counts.
        return pred();
    }
    std::string Storage() const { return content->BaseUrl() + cardeloom::ServerSettings::kStoragePath; }
};

TEST(ApiHelperPaths, PathCombineJoinsTheParts) {
    // Slashes at the joints are reduced to one, backslashes turn into slashes and parts left empty
    // vanish, but the double slash after "http:" stays.
    EXPECT_EQ(ApiHelper::PathCombine({"a/b/", "/c"}), "a/b/c");
    EXPECT_EQ(ApiHelper::PathCombine({"x\\y", ""}), "x/y");
    EXPECT_EQ(ApiHelper::PathCombine({"http://h/api/", "103"}), "http://h/api/103");
    EXPECT_EQ(ApiHelper::PathCombine({"", "//", "a"}), "a");
}

TEST_F(ApiHelperTest, AnUploadArrivesAsARowOfTheServersTable) {
    int calls = 0;
    bool result = false;
    // The first entry names its own keys, which must come back as the row's keys with the payload
    // unchanged. The second has none and still becomes a row.
    AzureStorageHelper::UploadToAzure("Survey", {R"({"PartitionKey":"p","RowKey":"r","Star":4})", R"({"Star":5})"},
                                      [&](bool ok) { ++calls, result = ok; });
    ASSERT_TRUE(harness->RunUntil([&] { return calls > 0; }, 5));
    EXPECT_TRUE(result);
    auto rows = content->Rows("Survey");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].partition_key, "p");
    EXPECT_EQ(rows[0].row_key, "r");
    EXPECT_EQ(rows[0].payload, R"({"PartitionKey":"p","RowKey":"r","Star":4})");

    // This callback shares the counter, so a call for the empty list would raise it to 2.
    AzureStorageHelper::UploadToAzure("Survey", {}, [&](bool) { ++calls; });
    harness->RunSeconds(1);
    EXPECT_EQ(calls, 1) << "an empty list sends nothing and never calls back";
    EXPECT_EQ(content->Rows("Survey").size(), 2u);
}

TEST_F(ApiHelperTest, ADoubleTapWithTheSameContentsPostsOnceWhileDifferentContentsBothGo) {
    engine::Pacing::SetWaitForBackgroundWork(false);  // the second tap must come while the first is in flight
    std::vector<bool> answers;
    auto post = [&](const std::string& payload) {
        ApiHelper::Get()->HttpPost<BaseResponse>(Storage(), 103, Batch(payload),
                                                 [&](bool ok, std::optional<BaseResponse>) { answers.push_back(ok); });
    };
    post(R"([{"Star":1}])");
    post(R"([{"Star":1}])");  // a fresh buffer with the same bytes
    // Same address and number as the two before, but other bytes: the contents are part of what
    // makes a post a duplicate.
    post(R"([{"Star":2}])");
    ASSERT_TRUE(Wait([&] { return answers.size() >= 2; }));
    // The condition is never met on purpose: the full 200 frames run, so a third answer would have
    // time to arrive.
    Wait([] { return false; }, 200);
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(content->Rows("Survey").size(), 2u);

    int first = 0, second = 0;
    // The form without a message type hands back the raw body. Two posts without contents to the
    // same address and number count as duplicates too.
    ApiHelper::Get()->HttpPost(Url("/plain"), 7, std::nullopt,
                               [&](bool ok, std::optional<std::string> body) { first += ok && body == "ok"; });
    ApiHelper::Get()->HttpPost(Url("/plain"), 7, std::nullopt, [&](bool, std::optional<std::string>) { ++second; });
    ASSERT_TRUE(Wait([&] { return first > 0; }));
    EXPECT_EQ(plain_posts, 1);
    EXPECT_EQ(second, 0) << "the dropped post never calls back";
}

TEST_F(ApiHelperTest, ARefusalKeepsTheAnswerAndGarbageGivesNone) {
    // All three must report failure; they differ in whether an answer could be decoded. The last
    // address has no route and gets the server's 404.
    struct Case {
        const char* route;
        bool has_response;
    } cases[] = {{"/refusing", true}, {"/garbage", false}, {"/nothing-here", false}};
    for (const Case& c : cases) {
        int calls = 0;
        // Starts as true, so the false checked below has to come from the callback.
        bool ok = true;
        std::optional<BaseResponse> answer;
        ApiHelper::Get()->HttpPost<BaseResponse>(
            Url(c.route), 103, Batch("[]"),
            [&](bool o, std::optional<BaseResponse> r) { ++calls, ok = o, answer = r; });
        ASSERT_TRUE(harness->RunUntil([&] { return calls > 0; }, 5)) << c.route;
        EXPECT_FALSE(ok) << c.route;
        EXPECT_EQ(answer.has_value(), c.has_response) << c.route;
        if (answer) {
            EXPECT_EQ(answer->extrastate(), "no");
        }
    }
}

TEST_F(ApiHelperTest, AnUploadWithoutAnswerIsRetriedAFewTimesThenDropped) {
    // From here on uploads go to the route that answers 500, which the uploader treats as no
    // answer.
    cardeloom::ServerSettings::SetStorageServerOverride(Url("/down"));
    int calls = 0;
    bool result = true;
    AzureStorageHelper::UploadToAzure("Survey", {R"({"Star":3})"}, [&](bool ok) { ++calls, result = ok; });
    // The waits between attempts pass in game time, so the limit has to cover them all. The caller
    // hears once, after the last attempt.
    ASSERT_TRUE(harness->RunUntil([&] { return calls > 0; }, 60));
    EXPECT_FALSE(result);
    EXPECT_EQ(failing_posts, AzureStorageHelper::kAttempts);
    // Another 30 s would show an attempt beyond the limit or a second callback.
    harness->RunSeconds(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(failing_posts, AzureStorageHelper::kAttempts);
}

TEST_F(ApiHelperTest, RequestNumbersRiseByOne) {
    int a = ApiHelper::RequestId();
    EXPECT_EQ(ApiHelper::RequestId(), a + 1);
}

}  // namespace
