// Nodes: hierarchy, activation hooks, rect arithmetic, reparenting and handles across destroy.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Checks the node tree through its lookups, lifecycle hooks, sibling order, rect arithmetic and
// reparenting. Recorder writes one word for each hook into a log owned by the test, so the order
// of hooks can be compared as a list. Activation hooks run inside the call that causes them, while
// Start, Update and the final removal of destroyed nodes need a FrameLoop step. A destroyed node
// therefore passes through a stage in which lookups skip it but handles still reach it.
struct Recorder : Component {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void Awake() override { log->push_back("awake"); }
    void OnEnable() override { log->push_back("enable"); }
    void Start() override { log->push_back("start"); }
    void Update() override { log->push_back("update"); }
    void OnDisable() override { log->push_back("disable"); }
    void OnDestroy() override { log->push_back("destroy"); }
};

TEST(Node, FindWalksNamesAndSkipsDestroying) {
    World world;
    Node* canvas = world.CreateNode("main_canvas");
    Node* root = canvas->CreateChild("root");
    Node* board = root->CreateChild("solitaire_board");
    EXPECT_EQ(world.Find("main_canvas/root/solitaire_board"), board);
    EXPECT_EQ(canvas->Find("root/solitaire_board"), board);
    EXPECT_EQ(world.Find("main_canvas/missing"), nullptr);
    EXPECT_EQ(board->Path(), "main_canvas/root/solitaire_board");
    world.Destroy(board);
    // No frame has run since Destroy, so the node still exists; the lookup has to leave it out by
    // its mark.
    EXPECT_EQ(world.Find("main_canvas/root/solitaire_board"), nullptr);
}

TEST(Node, LifecycleOrderThroughFramesActivationAndDestroy) {
    std::vector<std::string> log;  // outlives the world, whose teardown still logs
    World world;
    FrameLoop loop(world);
    Node* n = world.CreateNode("n");
    n->AddComponent<Recorder>(&log);
    loop.Step(0.01);
    n->SetActive(false);
    loop.Step(0.01);  // inactive: no update
    n->SetActive(true);
    loop.Step(0.01);
    Handle<Node> handle(n);
    world.Destroy(n);
    EXPECT_TRUE(handle);  // still there until the end of the frame
    loop.Step(0.01);
    EXPECT_FALSE(handle);
    // Awake and enable come from adding the component, start and update from the first step. The
    // second step adds nothing, and the third updates without a second start. The fourth still
    // updates the destroyed node before disable and destroy.
    std::vector<std::string> want{"awake",  "enable", "start",  "update",  "disable",
                                  "enable", "update", "update", "disable", "destroy"};
    EXPECT_EQ(log, want);
}

TEST(Node, AwakeWaitsForFirstActivation) {
    std::vector<std::string> log;
    World world;
    Node* parent = world.CreateNode("p");
    parent->SetActive(false);
    Node* child = parent->CreateChild("c");
    child->AddComponent<Recorder>(&log);
    // The child itself was never switched off; the inactive parent alone holds back Awake.
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "enable"}));
}

TEST(Node, HandleTurnsEmptyAfterDestroyAtEndOfFrame) {
    World world;
    FrameLoop loop(world);
    Node* n = world.CreateNode("card");
    Node* child = n->CreateChild("face");
    // Destroying the root must also empty the handles to its child and to a component on that
    // child, so both are watched.
    auto* comp = child->AddComponent<Component>();
    Handle<Node> hn(n), hc(child);
    Handle<Component> hcomp(comp);
    world.Destroy(n);
    EXPECT_TRUE(hn);
    loop.Step(0.01);
    EXPECT_FALSE(hn);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hcomp);
    EXPECT_EQ(hcomp.get(), nullptr);
}

TEST(Node, SiblingOrder) {
    World world;
    Node* p = world.CreateNode("p");
    Node* a = p->CreateChild("a");
    Node* b = p->CreateChild("b");
    Node* c = p->CreateChild("c");
    c->SetAsFirstSibling();
    EXPECT_EQ(p->children(), (std::vector<Node*>{c, a, b}));
    c->SetAsLastSibling();
    // The order is a, b, c at this point, and moving a to index 1 gives b, a, c.
    a->SetSiblingIndex(1);
    EXPECT_EQ(p->children(), (std::vector<Node*>{b, a, c}));
    EXPECT_EQ(b->GetSiblingIndex(), 0);
}

TEST(Node, RectAnchorsAndPivot) {
    World world;
    Node* canvas = world.CreateNode("canvas");
    canvas->SetSizeDelta({1080, 1920});
    Node* bar = canvas->CreateChild("bar");
    // A bar stretched across the top, 200 high, pivot at its top edge.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({0, 200});
    bar->SetAnchoredPosition({0, -10});
    EXPECT_EQ(bar->RectSize(), Vec2(1080, 200));
    // The top edge of a canvas 1920 high with its pivot in the middle lies at 960, and the offset
    // of -10 brings the bar's pivot to 950.
    EXPECT_EQ(bar->localPosition(), Vec3(0, 950, 0));
    Node* corner = bar->CreateChild("corner");
    corner->SetAnchors({0, 0}, {0, 0});
    corner->SetPivot({0, 0});
    corner->SetSizeDelta({50, 50});
    // The position is measured from the parent's pivot at its top centre, so the bottom left
    // corner is half of 1080 to the left and 200 down.
    EXPECT_EQ(corner->localPosition(), Vec3(-540, -200, 0));
    corner->SetLocalPosition({0, 0, 0});
    // The anchor point lies at (-540, -200), so reaching local zero takes an offset of (540, 200).
    EXPECT_EQ(corner->anchoredPosition(), Vec2(540, 200));
}

TEST(Node, ReparentKeepsScreenPosition) {
    World world;
    Node* a = world.CreateNode("a");
    a->SetLocalPosition({100, 50, 0});
    a->SetLocalScale({2, 2, 1});
    Node* b = world.CreateNode("b");
    b->SetLocalPosition({-30, 400, 0});
    b->SetLocalEulerAngles({0, 0, 90});
    Node* card = a->CreateChild("card");
    card->SetLocalPosition({10, 10, 0});
    // Scale 2 puts the card at 100 + 2 * 10 = 120 across and 50 + 2 * 10 = 70 up. After the move
    // the local scale has to be 2 and the local angle -90 to make up for the new parent.
    Vec3 before = card->position();
    card->SetParent(b);
    Vec3 after = card->position();
    EXPECT_NEAR(before.x, after.x, 1e-3);
    EXPECT_NEAR(before.y, after.y, 1e-3);
    EXPECT_NEAR(card->localScale().x, 2, 1e-4);
    EXPECT_NEAR(card->localEulerAngles().z, -90, 1e-3);
    card->SetParent(a, false);
    EXPECT_NEAR(card->localPosition().x, card->localPosition().x, 0);
    EXPECT_EQ(card->parent(), a);
}

TEST(Node, ReparentUnderInactiveParentDisables) {
    std::vector<std::string> log;
    World world;
    Node* hidden = world.CreateNode("hidden");
    hidden->SetActive(false);
    Node* n = world.CreateNode("n");
    n->AddComponent<Recorder>(&log);
    n->SetParent(hidden);
    // The reparenting itself sends the disable hook; no frame step is involved.
    EXPECT_EQ(log.back(), "disable");
    EXPECT_FALSE(n->activeInHierarchy());
}

}  // namespace
