// Prefabs: fields and node references are in place before Awake, nesting, and prefabs that must build nothing.
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleWriter.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace {

// Parses prefab text, instantiates it and checks the resulting nodes, or checks that a bad prefab
// leaves nothing behind. Probe is a component whose Awake copies what it can see at that moment,
// which lets a test tell whether fields and node references were set before it ran. The fixture
// registers Probe with a reader that fills it from the prefab fields, and Parse gives each text
// the same name for use in log checks. Nested prefabs are looked up in loaded packages, so those
// tests write and load a package before they instantiate. The component registry and the package
// list outlive a test, so TearDown clears what was added to them.
struct Probe : Component {
    float speed = 0;
    Color tint;
    Handle<Node> target;
    std::vector<Node*> rows;
    // What Awake saw, to prove fields and references came first.
    float speed_at_awake = -1;
    std::string target_at_awake;
    void Awake() override {
        speed_at_awake = speed;
        target_at_awake = target ? target->name() : "";
    }
    std::string TypeName() const override { return "Probe"; }
};

class PrefabTest : public ::testing::Test {
protected:
    World world;
    void SetUp() override {
        Log::SetCapture(true);
        Log::ClearCapture();
        // Plain fields are returned directly, but node references arrive through callbacks, which
        // lets them be set once the children they point to exist. The callbacks hold the component
        // by reference, so it has to stay in place until they have run.
        ComponentRegistry::Register<Probe>([](Probe& p, const PrefabFields& f) {
            p.speed = f.Float("speed");
            p.tint = f.ColorValue("tint");
            f.NodeRef("target", [&p](Node* n) { p.target = n; });
            f.NodeRefs("rows", [&p](std::vector<Node*> v) { p.rows = std::move(v); });
        });
    }
    void TearDown() override {
        // The name has to match what Probe::TypeName returns, since that string is the key used
        // here and in the "type" field of the JSON.
        ComponentRegistry::Unregister("Probe");
        AssetBundle::UnloadAllAssetBundles(true);
        Log::SetCapture(false);
    }
    static std::shared_ptr<Prefab> Parse(const char* text) { return Prefab::FromBytes("test.prefab", text); }
};

TEST_F(PrefabTest, BuildsTheTreeWithFieldsAndReferencesBeforeAwake) {
    auto p = Parse(R"({"name": "board", "rect": {"size": [300, 200], "pos": [5, 6], "pivot": [0, 1]},
        "scale": [2, 2, 1], "components": [{"type": "Probe", "speed": 2.5, "tint": "#ff000080",
        "target": "columns/c2", "rows": ["columns/c1", "", "columns/c2"]}],
        "children": [{"name": "columns", "children": [{"name": "c1"}, {"name": "c2", "active": false}]}]})");
    ASSERT_TRUE(p);
    Node* parent = world.CreateNode("canvas");
    Node* root = Instantiate(*p, parent);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->parent(), parent);
    EXPECT_EQ(root->sizeDelta(), Vec2(300, 200));
    EXPECT_EQ(root->anchoredPosition(), Vec2(5, 6));
    EXPECT_EQ(root->pivot(), Vec2(0, 1));
    EXPECT_EQ(root->localScale(), Vec3(2, 2, 1));
    // c2 is built inactive, yet a path lookup still finds it, and the target reference to it
    // resolves as well.
    EXPECT_FALSE(root->Find("columns/c2")->activeSelf());
    auto* probe = root->GetComponent<Probe>();
    ASSERT_TRUE(probe);
    // 2.5 has an exact float value, so plain equality is enough here.
    EXPECT_EQ(probe->speed_at_awake, 2.5f);
    EXPECT_EQ(probe->target_at_awake, "c2");
    // The last two hex digits of the tint are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(probe->tint.a, 128 / 255.f, 1e-6);
    ASSERT_EQ(probe->rows.size(), 3u);
    EXPECT_EQ(probe->rows[0]->name(), "c1");
    EXPECT_EQ(probe->rows[1], root);
    EXPECT_EQ(probe->rows[2]->name(), "c2");
}

TEST_F(PrefabTest, NestedPrefabsComeFromLoadedPackagesWithOverrides) {
    AssetBundleWriter w("common.assetbundle");
    w.Add("assets/prefabs/poker_background.prefab",
          R"({"name": "poker_background", "components": [{"type": "Probe", "target": "background"}],
              "children": [{"name": "background"}]})");
    // The returned package is not kept. The loaded list holds on to it, which is what lets the
    // nested lookup below find the prefab.
    ASSERT_TRUE(AssetBundle::LoadFromMemory(w.Write()));
    // The nested prefab is asked for by file name alone, although its entry has a longer path. The
    // name and rect given beside it replace those of the nested root.
    auto p = Parse(R"({"name": "card", "children": [{"prefab": "poker_background.prefab", "name": "shadow",
        "rect": {"pos": [1, 2]}}]})");
    Node* root = Instantiate(*p, nullptr);
    ASSERT_TRUE(root);
    Node* shadow = root->Find("shadow");
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->anchoredPosition(), Vec2(1, 2));
    // The nested prefab's own references stay relative to its root.
    EXPECT_EQ(shadow->GetComponent<Probe>()->target_at_awake, "background");
}

TEST_F(PrefabTest, PrefabsThatCannotBeBuiltWholeBuildNothing) {
    struct Case {
        const char* json;
        const char* log;
    } cases[] = {
        {R"({"name": "a", "children": [{"name": "b", "components": [{"type": "NoSuchThing"}]}]})",
         "unknown component type \"NoSuchThing\""},
        {R"({"name": "a", "children": [{"prefab": "missing.prefab"}]})", "missing.prefab"},
    };
    for (auto& c : cases) {
        Log::ClearCapture();
        auto p = Parse(c.json);
        // Parsing succeeds, because the text is well formed; the unknown type and the missing
        // package entry come to light on instantiation.
        ASSERT_TRUE(p);
        // The number of roots is taken before and after, so a tree left half built in the world
        // would show even though the call returned null.
        size_t roots = world.roots().size();
        EXPECT_EQ(Instantiate(*p, nullptr), nullptr) << c.json;
        EXPECT_EQ(world.roots().size(), roots) << c.json;
        EXPECT_NE(Log::Captured().find(c.log), std::string::npos) << Log::Captured();
    }
    // A prefab that contains itself stops at the nesting limit instead of recursing for ever.
    AssetBundleWriter w("loop.assetbundle");
    // The entry names itself as its own child, so each level that is built asks for one more.
    w.Add("loop.prefab", R"({"name": "l", "children": [{"prefab": "loop.prefab"}]})");
    ASSERT_TRUE(AssetBundle::LoadFromMemory(w.Write()));
    EXPECT_EQ(Instantiate(*Parse(R"({"prefab": "loop.prefab"})"), nullptr), nullptr);
    EXPECT_NE(Log::Captured().find("nest too deeply"), std::string::npos);
}

TEST_F(PrefabTest, MalformedTextIsNoPrefab) {
    // Several of these are valid JSON with a wrong type inside, such as a number for the name, an
    // object for the components, or a bad children value one level down. Parsing has to check
    // shapes at depth, not just syntax.
    for (const char* bad : {"", "{", "[1]", R"({"name": 3})", R"({"components": {}})",
                            R"({"components": [{"speed": 1}]})", R"({"children": [{"children": 5}]})"}) {
        Log::ClearCapture();
        EXPECT_FALSE(Parse(bad)) << bad;
        EXPECT_NE(Log::Captured().find("prefab test.prefab"), std::string::npos) << bad;
    }
}

// Building walks the node tree recursively: a tree or a field nested past any real prefab is refused before.
TEST_F(PrefabTest, NestingPastAnyRealPrefabIsRefusedBeforeAnythingRecurses) {
    std::string children;
    // Each opened object and array is closed by the second loop, so the text is valid JSON 50000
    // nodes deep and depth is the one reason to refuse it.
    for (int i = 0; i < 50000; ++i) children += R"({"name":"n","children":[)";
    for (int i = 0; i < 50000; ++i) children += "]}";
    // Here the tree is a single node and the depth is inside a field value, so a limit on child
    // nodes alone would not catch it.
    const std::string field = R"({"name":"root","components":[{"type":"Label","text":)" + std::string(100000, '[') +
                              std::string(100000, ']') + "}]}";
    for (const std::string& bad : {children, field}) {
        Log::ClearCapture();
        EXPECT_FALSE(Parse(bad.c_str()));
        EXPECT_NE(Log::Captured().find("nested deeper"), std::string::npos);
    }
}

}  // namespace

namespace {

// A card face as the art tools write it: the sprite comes from a loaded package, the borders from its side file.
TEST_F(PrefabTest, EngineUiComponentsReadTheirFieldsAndSprites) {
    // The fixture registers just Probe; Image, Button and Label need this call before a prefab can
    // name them.
    RegisterEngineComponents();
    static const char kPng[] = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x4a\0\0\x01\xca\x08\x06\0\0\0";
    AssetBundleWriter w("poker_fronts_001.assetbundle");
    // The length is passed explicitly because the data contains zero bytes, which would end a
    // plain C string early. The subtraction drops the zero that the compiler adds to the literal.
    w.Add("assets/builds/common/textures/ui/panel.png", std::string(kPng, sizeof kPng - 1));
    // The border file has the sprite's full path plus ".border", which is how it is found for the
    // sprite named in the prefab.
    w.Add("assets/builds/common/textures/ui/panel.png.border", R"({"left": 64, "bottom": 60, "right": 62, "top": 61})");
    ASSERT_TRUE(AssetBundle::LoadFromMemory(w.Write()));
    auto p = Parse(R"({"name": "panel", "components": [
        {"type": "Image", "sprite": "assets/builds/common/textures/ui/panel.png", "image_type": "sliced",
         "color": [1, 0.5, 0.25, 1], "raycast": false},
        {"type": "Button", "target_graphic": "", "pressed_scale": 0.95}],
        "children": [{"name": "title", "components": [{"type": "Label", "text": "Hello", "font_size": 48,
                      "alignment": "middle_center", "font": "DejaVuSans-Bold"}]}]})");
    Node* root = Instantiate(*p, nullptr);
    ASSERT_TRUE(root);
    auto* image = root->GetComponent<Image>();
    ASSERT_TRUE(image && image->sprite);
    // The image data stops after the header, so the texture size has to be read from the header
    // without decoding pixels.
    EXPECT_EQ(image->sprite->textureWidth, 330);
    EXPECT_EQ(image->sprite->textureHeight, 458);
    // The initializer goes left, bottom, right, top. The four values differ, so a swapped pair
    // would fail.
    EXPECT_EQ(image->sprite->border, (SpriteBorder{64, 60, 62, 61}));
    EXPECT_EQ(image->type, ImageType::Sliced);
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_EQ(image->color, (Color{1, 0.5f, 0.25f, 1}));
    auto* button = root->GetComponent<Button>();
    EXPECT_EQ(button->targetGraphic.get(), image);
    EXPECT_FLOAT_EQ(button->pressedScale, 0.95f);
    auto* label = root->Find("title")->GetComponent<Label>();
    EXPECT_EQ(label->text, "Hello");
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->font, "DejaVuSans-Bold");
}

}  // namespace
