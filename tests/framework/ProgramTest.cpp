// The application object's pause bookkeeping, the singletons and the delayed actions.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/HeadlessPlatform.h"
#include "engine/core/Time.h"
#include "framework/Program.h"

using namespace engine;

namespace {

// Drives an application frame by frame without a real device and records what the framework's base
// classes do. The application forwards pause and quit reports to the program object, whose hooks
// write to a log that is compared as a whole. The singleton and delay tests attach small
// subclasses to nodes in the same kind of world. Frame counts stand for time throughout, at 120
// frames a second.
struct HookLog : Corvinel::Program {
    std::vector<std::string> calls;
    std::vector<float> leave;
    void OnAppStart() override { calls.push_back("start"); }
    void OnAppResume() override { calls.push_back("resume"); }
    void OnAppActive(float s) override {
        calls.push_back("active");
        leave.push_back(s);
    }
    void OnAppExit() override { calls.push_back("exit"); }
};

class ProgramTest : public ::testing::Test {
protected:
    Application app{std::make_unique<HeadlessPlatform>()};
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.Step();
    }
};

TEST_F(ProgramTest, OnlyChangesOfThePauseStateRunTheHooks) {
    auto* p = app.world().CreateNode("Tamblewick")->AddComponent<HookLog>();
    app.ReportPause(false);  // right after start-up: nothing
    Frames(120);             // one second at 1/120
    app.ReportPause(true);
    app.ReportPause(true);
    // These 360 frames are three seconds, the time OnAppActive must report. Counting the second
    // before the pause as well would give 4.
    Frames(360);
    app.ReportPause(false);
    app.ReportPause(false);
    // Requested before Run so that Run ends instead of looping on.
    app.RequestQuit();
    app.Run();
    app.NotifyQuit();  // a second quit notification changes nothing
    // Hook calls are logged one by one, so a repeated report that got through would lengthen this
    // list.
    EXPECT_EQ(p->calls, (std::vector<std::string>{"start", "resume", "active", "exit"}));
    ASSERT_EQ(p->leave.size(), 1u);
    EXPECT_NEAR(p->leave[0], 3.0f, 1e-3);
}

struct Service : Corvinel::SingletonBehaviour<Service> {};

TEST_F(ProgramTest, SingletonFindsTheExistingObjectAndIsRecreatedAfterDestroy) {
    auto* placed = app.world().CreateNode("placed")->AddComponent<Service>();
    EXPECT_EQ(Service::Get(), placed);
    EXPECT_EQ(app.world().FindObjectsOfType<Service>().size(), 1u);
    placed->Dispose();
    // Disposal needs a frame to complete; after it Get builds a new object on a node named after
    // the class.
    Frames(1);
    Service* fresh = Service::Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->node()->name(), "placed");
    EXPECT_EQ(fresh->node()->name(), "Service");
    EXPECT_EQ(Service::Get(), fresh);
}

struct Plain {
    int value = 7;
};
struct PlainSingleton : Corvinel::SingletonClass<Plain> {};

TEST_F(ProgramTest, SingletonClassCreatesOnce) {
    Plain* a = PlainSingleton::Get();
    // Changes the value from its initial 7, so that a second instance would be noticed.
    a->value = 9;
    EXPECT_EQ(PlainSingleton::Get()->value, 9);
}

// The using declarations make the inherited calls public here so that the test can reach them.
struct Delayer : Corvinel::DelayBehaviour {
    using DelayBehaviour::DelayDo;
    using DelayBehaviour::LoopDelayDo;
};

TEST_F(ProgramTest, DelayedActionsRunAtTheirTimeAndNotWhenInactive) {
    Node* n = app.world().CreateNode("d");
    auto* d = n->AddComponent<Delayer>();
    std::vector<std::string> log;
    d->DelayDo([&] { log.push_back("eof:" + std::to_string(Time::frameCount())); });
    // Half a second at 120 frames a second is 60 frames, hence "half:60" below. The action without
    // a wait runs at the end of the first frame, and the loop ticks once a second.
    d->DelayDo(Wait(0.5), [&] { log.push_back("half:" + std::to_string(Time::frameCount())); });
    d->LoopDelayDo([&] { log.push_back("tick"); });
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"eof:1"}));
    Frames(240);  // two seconds
    EXPECT_EQ(log, (std::vector<std::string>{"eof:1", "half:60", "tick", "tick"}));
    n->SetActive(false);
    // An action requested while the node is inactive is dropped, not postponed: activating the
    // node again does not bring it back, so the log keeps its four entries.
    d->DelayDo([&] { log.push_back("never"); });
    n->SetActive(true);
    Frames(10);
    EXPECT_EQ(log.size(), 4u);
}

}  // namespace
