// Rating, feedback and the update prompt over the running game, tapped as a player taps them; rating rows go to
// a local storage server and are read back from its table.
#include "services/MyRateHelper.h"

#include "ContentServer.h"
#include "engine/device/Device.h"
#include "flow/FlowFixture.h"
#include "services/ApplicationVersionHelper.h"
#include "services/RateFeedbackScene.h"
#include "services/ServerSettings.h"

namespace {

using cardeloom::ApplicationVersionHelper;
using cardeloom::GameData;
using cardeloom::MyRateHelper;

// Runs the game with its two ways out redirected: rating rows go to a local server, and store
// links are caught in a list. Both redirections are process-wide, so TearDown has to undo them.
class RatingTest : public FlowFixture {
protected:
    std::unique_ptr<contentserver::ContentServer> storage;
    // URLs the game asked to open, in order of the calls.
    std::vector<std::string> opened;

    // The base fixture goes first because the server keeps its files under dir. The server's
    // address is read only after Start has returned a port.
    void SetUp() override {
        FlowFixture::SetUp();
        storage = std::make_unique<contentserver::ContentServer>(
            contentserver::Options{dir / "served", dir / "rows.sqlite3", {}});
        ASSERT_GT(storage->Start(), 0);
        cardeloom::ServerSettings::SetStorageServerOverride(storage->BaseUrl());
        // Returning true reports the link as opened. The lambda holds this, so it must be removed
        // before the fixture is destroyed.
        engine::Device::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The opener and the server address are cleared before the objects they point to go away. The
    // version is put back because one test lowers it, and the next test in the process would
    // otherwise start with 0.0.9.
    void TearDown() override {
        engine::Device::SetUrlOpener(nullptr);
        engine::Device::SetApplicationVersion("0.1.0");
        cardeloom::ServerSettings::SetStorageServerOverride(std::nullopt);
        storage.reset();
        FlowFixture::TearDown();
    }
    // Sets the win count, it does not add to it: GiveWins(3) and then GiveWins(4) leaves 4. The
    // number is written after the statistics update, so the update cannot overwrite it.
    void GiveWins(int n) {
        cardeloom::StatisticsHelper::UpdateStatistics();
        GameData::Get().statistics_datas[1].win_number_logic = n;
    }
    std::string In(const std::string& scene, const std::string& inside) {
        return Path(scene, "main_canvas/root/" + inside);
    }
    bool Tap(const std::string& scene, const std::string& inside) { return harness->Tap(In(scene, inside)); }
    // Rows arrive over a real connection: frames run until they do.
    bool WaitForRows(size_t n) {
        // Returns false if fewer than n rows have come after 10 seconds. More than n also passes,
        // so the tests check the contents themselves.
        return harness->RunUntil([&] { return storage->Rows("Survey").size() >= n; }, 10);
    }
};

TEST_F(RatingTest, TheDialogComesAtFourTenAndTwentyWinsAndClosingItAsksAgainLater) {
    Launch();
    GiveWins(3);
    EXPECT_FALSE(MyRateHelper::RateApplication());
    GiveWins(4);
    ASSERT_TRUE(MyRateHelper::RateApplication());
    // The count rises when the dialog is asked for, before the player answers, so closing it still
    // moves on to the next threshold.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rate_application_number"), 1);
    ASSERT_TRUE(RunUntilShowing("rate_scene", 5));
    ASSERT_TRUE(Tap("rate_scene", "layout_buttons/close_button"));
    harness->RunSeconds(1);
    EXPECT_FALSE(Showing("rate_scene"));
    // Closing leaves the version unset, and that is what keeps later asks possible; the five-star
    // test shows the other outcome.
    EXPECT_EQ(engine::PlayerPrefs::GetString("rate_application_version"), "");
    EXPECT_FALSE(MyRateHelper::RateApplication()) << "the next ask waits for 10 wins";
    GiveWins(10);
    EXPECT_TRUE(MyRateHelper::RateApplication());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("rate_application_number"), 2);
}

TEST_F(RatingTest, FourStarsAndTwoComplaintsUploadOneRowInTheOrderChosen) {
    Launch();
    // Counts calls of the finish callback, to show that the whole path through both scenes ends in
    // exactly one.
    int finished = 0;
    ASSERT_TRUE(MyRateHelper::OpenRateScene([&] { ++finished; }));
    ASSERT_TRUE(RunUntilShowing("rate_scene", 5));
    auto rate = harness->Find(In("rate_scene", "layout_buttons/rate_button"))->GetComponent<engine::Button>();
    EXPECT_FALSE(rate->interactable) << "nothing to send before a star is picked";
    ASSERT_TRUE(Tap("rate_scene", "play_lights/star_4"));
    EXPECT_TRUE(rate->interactable);
    // Picking a star shows the title that belongs to it and hides the general message.
    EXPECT_TRUE(harness->Find(In("rate_scene", "title_label_4"))->activeSelf());
    EXPECT_FALSE(harness->Find(In("rate_scene", "message_label"))->activeSelf());
    ASSERT_TRUE(Tap("rate_scene", "layout_buttons/rate_button"));
    // Four stars lead to the complaints, as two do in the cancel test, while five go to the store.
    ASSERT_TRUE(RunUntilShowing("rate_feedback_scene", 5));
    auto submit =
        harness->Find(In("rate_feedback_scene", "layout_buttons/sumbit_button"))->GetComponent<engine::Button>();
    // The submit button needs at least one complaint chosen.
    EXPECT_FALSE(submit->interactable);
    // A second tap takes an option back: 3, 1, 4 and 4 again leave "3,1". The list keeps the order
    // of the taps, not the order of the numbers.
    for (const char* option : {"option_3", "option_1", "option_4", "option_4"})
        ASSERT_TRUE(Tap("rate_feedback_scene", std::string("feed_back_views/") + option));
    EXPECT_TRUE(submit->interactable);
    ASSERT_TRUE(Tap("rate_feedback_scene", "layout_buttons/sumbit_button"));
    ASSERT_TRUE(WaitForRows(1));
    EXPECT_EQ(finished, 1);
    // The payload is compared as a whole text, so key order and spacing count as well. Version and
    // player id are read at run time because they belong to the running game.
    std::string expected = R"({"PartitionKey":"cardeloom_GooglePlay_)" + engine::Device::ApplicationVersion() +
                           R"(","RowKey":")" + GameData::Get().GetPlayerId() +
                           R"(","Star":4,"Options":"3,1","Custom":""})";
    EXPECT_EQ(storage->Rows("Survey")[0].payload, expected);
    // The server also keeps the row key apart from the payload, and both must name the same
    // player.
    EXPECT_EQ(storage->Rows("Survey")[0].row_key, GameData::Get().GetPlayerId());
}

TEST_F(RatingTest, FiveStarsOpenTheStoreFinishTheRatingAndNeverAskAgain) {
    Launch();
    GiveWins(4);
    ASSERT_TRUE(MyRateHelper::RateApplication());
    ASSERT_TRUE(RunUntilShowing("rate_scene", 5));
    ASSERT_TRUE(Tap("rate_scene", "play_lights/star_5"));
    ASSERT_TRUE(Tap("rate_scene", "layout_buttons/rate_button"));
    harness->RunSeconds(1.5);
    EXPECT_EQ(opened, std::vector<std::string>{"https://cardeloom.example.org/store"});
    // Storing the installed version is what marks the rating as finished.
    EXPECT_EQ(engine::PlayerPrefs::GetString("rate_application_version"), engine::Device::ApplicationVersion());
    ASSERT_TRUE(WaitForRows(1));
    // With five stars the complaints are never shown, so the row is sent with no options.
    EXPECT_NE(storage->Rows("Survey")[0].payload.find(R"("Star":5,"Options":"")"), std::string::npos);
    // 25 wins are past the 10 that the second ask needs, so the refusal can only come from the
    // stored version.
    GiveWins(25);
    EXPECT_FALSE(MyRateHelper::RateApplication());
}

TEST_F(RatingTest, CancellingTheComplaintsGoesBackToTheStars) {
    Launch();
    ASSERT_TRUE(MyRateHelper::OpenRateScene([] {}));
    ASSERT_TRUE(RunUntilShowing("rate_scene", 5));
    ASSERT_TRUE(Tap("rate_scene", "play_lights/star_2"));
    ASSERT_TRUE(Tap("rate_scene", "layout_buttons/rate_button"));
    ASSERT_TRUE(RunUntilShowing("rate_feedback_scene", 5));
    ASSERT_TRUE(Tap("rate_feedback_scene", "layout_buttons/cancel_button"));
    ASSERT_TRUE(RunUntilShowing("rate_scene", 5));
    // Gives a row sent by mistake time to arrive; checking at once could pass too early.
    harness->RunSeconds(1);
    EXPECT_TRUE(storage->Rows("Survey").empty());
}

// Decide works on plain texts, so this test needs neither the game nor a server.
TEST(ApplicationVersion, TheTableDecidesWhichPromptShows) {
    using P = ApplicationVersionHelper::Prompt;
    const std::string table = "newest,1.3.0\nminimum,1.1.0\n";
    struct Case {
        std::string table, installed;
        bool after_game;
        P prompt;
    } cases[] = {
        {table, "1.2.0", false, P::Optional},  // at start-up a newer version is offered
        {table, "1.2.0", true, P::None},       // after a game only below the minimum
        {table, "1.0.5", true, P::Required},
        {table, "1.0.5", false, P::Required},
        {table, "1.3", false, P::None},  // 1.3 and 1.3.0 are the same version
        {"\n  \r\nnewest, 1.2 \r\n\nminimum,1.2.0\r\n", "1.1.9.9", true,
         P::Required},                     // blank lines skipped, cells trimmed
        {table, "1.2.x", false, P::None},  // an unreadable version never prompts
        {"newest,2\nminimum,1.0\n", "1.0", false, P::None},
        {"newest,1.3.0\n", "1.0", false, P::None},  // no minimum line
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplicationVersionHelper::Decide(c.table, c.installed, c.after_game), c.prompt)
            << c.installed << " after game " << c.after_game << " table " << c.table;
}

TEST_F(RatingTest, AnInstalledVersionBelowTheMinimumGetsTheUpdatePromptWithoutACancel) {
    Launch();
    // Lowered after Launch, so start-up still runs with the usual version.
    engine::Device::SetApplicationVersion("0.0.9");
    ASSERT_TRUE(ApplicationVersionHelper::CheckVersion(true));
    ASSERT_TRUE(RunUntilShowing("message_scene", 5));
    // The prompt with a cancel button is a scene of its own, and it must not show here.
    EXPECT_FALSE(Showing("message_cancel_scene"));
    ASSERT_TRUE(harness->Tap(Path("message_scene", "main_canvas/root/sure_button")));
    EXPECT_EQ(opened, std::vector<std::string>{"https://cardeloom.example.org/store"});
    EXPECT_TRUE(Showing("message_scene")) << "the required update stays";
}

}  // namespace
