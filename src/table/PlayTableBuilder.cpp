// The table's node tree in portrait reference units (1080 x 1920): header counters, the foundation row and
// stock block, seven columns, the button row, the finish panel and the full-screen skip button.
#include "table/PlayTableBuilder.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/LocalizationLabel.h"
#include "table/CollectStack.h"
#include "table/NextHideStack.h"
#include "table/NextOpenStack.h"
#include "table/NormalStack.h"
#include "table/SolitaireBoard.h"
#include "table/TableAssets.h"
#include "table/TableComponents.h"

namespace cardeloom {

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

// The board is drawn at this scale so seven 165-unit cards fit the 1080-unit width.
constexpr float kBoardScale = 0.88f;
constexpr Vec2 kCard{165, 229};
constexpr float kColumnStep = 172;

Node* Child(Node* parent, const char* name, Vec2 size, Vec2 pos) {
    Node* n = parent->CreateChild(name);
    n->SetSizeDelta(size);
    n->SetAnchoredPosition(pos);
    return n;
}

engine::Image* Fill(Node* n, Color c, bool raycast = true, const std::string& sprite = "") {
    auto* image = n->AddComponent<engine::Image>();
    image->color = c;
    image->raycastTarget = raycast;
    // The packaged picture when the packages are loaded; the plain colour stands in otherwise.
    if (!sprite.empty())
        if (auto picture = TableAssets::GetSprite(sprite)) {
            image->sprite = picture;
            image->color = Color::White();
        }
    return image;
}

constexpr const char* kPictures = "assets/builds/common/textures/play_solitaire/";
constexpr const char* kUiKit = "assets/builds/common/textures/ui/";
const Color kPanelText = Color::FromRgba8(74, 50, 32);  // the dialogs' brown body text

// A stretchable picture of the UI kit (panel, button), or the plain colour without the packages.
engine::Image* Sliced(Node* n, const std::string& picture, Color fallback, bool raycast) {
    auto* image = Fill(n, fallback, raycast, std::string(kUiKit) + picture);
    if (image->sprite) image->type = engine::ImageType::Sliced;
    return image;
}

engine::Label* Text(Node* n, const std::string& text, float size, Color c = Color::White()) {
    auto* label = n->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = size;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->color = c;
    return label;
}

engine::HorizontalLayoutGroup* Row(Node* n, float spacing) {
    auto* row = n->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = spacing;
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    return row;
}

// The label follows the player's language through its localisation key; the caption is what shows without one.
void Localise(engine::Label* label, const char* key) {
    label->node()->AddComponent<Corvinel::Localization::LocalizationLabel>()->key = key;
}

// A glossy UI-kit button with a bold outlined caption, as the dialogs have.
Node* KitButton(Node* parent, const char* name, const char* caption, const char* key, const char* picture, Vec2 size) {
    Node* b = Child(parent, name, size, {0, 0});
    Sliced(b, picture, Color::FromRgba8(220, 120, 40), true);
    b->AddComponent<engine::Button>();
    auto* label = Text(Child(b, "label", size, {0, 6}), caption, 46);
    label->font = "DejaVuSans-Bold";
    label->outlineColor = Color{0, 0, 0, 0.38f};
    label->outlineWidth = 3;
    Localise(label, key);
    return b;
}

Node* ButtonNode(Node* parent, const char* name, const char* caption, const char* key) {
    Node* b = Child(parent, name, {180, 150}, {0, 0});
    Fill(b, Color::FromRgba8(20, 70, 40, 230));
    b->AddComponent<engine::Button>();
    Localise(Text(Child(b, "label", {180, 150}, {0, 0}), caption, 34), key);
    return b;
}

void Counter(Node* parent, const char* block, const char* label, float x, const char* text) {
    Node* b = Child(parent, block, {300, 80}, {x, 0});
    Text(Child(b, label, {300, 80}, {0, 0}), text, 44);
}

}  // namespace

engine::Node* PlayTableBuilder::Build(engine::World& world, engine::Node* parent) {
    RegisterTableComponents();
    Node* scene = parent ? parent->CreateChild("play_scene") : world.CreateNode("play_scene");
    Node* canvas_node = scene->CreateChild("main_canvas");
    canvas_node->AddComponent<engine::Canvas>();
    canvas_node->AddComponent<engine::CanvasScaler>();
    Node* root = canvas_node->CreateChild("root");
    root->StretchToParent();
    // The table background has a canvas of its own, drawn under the main one; without a scaler it is the
    // whole screen, whatever the window's shape.
    Node* background_canvas = scene->CreateChild("background_canvas");
    background_canvas->AddComponent<engine::Canvas>()->sortingOrder = -30;
    Fill(background_canvas->CreateChild("background"), Color::FromRgba8(22, 110, 62), false,
         "assets/builds/themes/play_backgrounds/1.png")
        ->node()
        ->StretchToParent();

    Node* board_node = root->CreateChild("solitaire_board");
    board_node->SetSizeDelta({1080 / kBoardScale, 1920 / kBoardScale});
    board_node->SetLocalScale({kBoardScale, kBoardScale, 1});
    board_node->AddComponent<engine::CanvasGroup>();
    float top = 960 / kBoardScale;

    Node* modes =
        Child(Child(board_node, "default_layouts", {1200, 80}, {0, top - 70}), "mode_layouts", {1200, 80}, {0, 0});
    Counter(modes, "score_system", "score_label", -380, "0");
    Counter(modes, "timing_system", "timing_label", 0, "00:00");
    Counter(modes, "moves_system", "moves_label", 380, "0");

    Node* row = Child(board_node, "collect_next_layouts", {1200, 240}, {0, top - 260});
    Node* collect = Child(row, "collect_layouts", {4 * kColumnStep, 240}, {0, 0});
    Row(collect, kColumnStep - kCard.x);
    for (int k = 0; k < 4; ++k) {
        Node* pile = Child(collect, ("collect_stack_" + std::to_string(k)).c_str(), kCard, {0, 0});
        Fill(pile, Color{1, 1, 1, 0.18f}, true, std::string(kPictures) + "collect_empty.png");
        pile->AddComponent<CollectStack>();
    }
    Node* next = Child(row, "next_layouts", {3 * kColumnStep, 240}, {0, 0});
    // Room between the stock and the waste for the fan, which reaches a step to either side of its pile.
    Row(next, 80);
    Node* open = Child(next, "next_open_pokers", kCard, {0, 0});
    open->AddComponent<NextOpenStack>();
    Node* hide = Child(next, "next_hide_pokers", kCard, {0, 0});
    Fill(hide, Color{1, 1, 1, 0.18f}, true, std::string(kPictures) + "poker_2.png");
    hide->AddComponent<NextHideStack>();

    Node* columns = Child(board_node, "normal_pokers", {7 * kColumnStep, 240}, {0, top - 560});
    for (int k = 0; k < 7; ++k) {
        Node* pile = Child(columns, ("normal_stack_" + std::to_string(k)).c_str(), kCard, {(k - 3) * kColumnStep, 0});
        Fill(pile, Color{1, 1, 1, 0.12f}, true, std::string(kPictures) + "normal_empty.png");
        pile->AddComponent<NormalStack>();
    }

    Node* buttons_bg = Child(board_node, "layout_buttons_background", {1300, 200}, {0, -top + 100});
    Fill(buttons_bg, Color{0, 0, 0, 0.25f}, false);
    Node* buttons = Child(board_node, "layout_buttons", {1200, 160}, {0, -top + 100});
    Row(buttons, 24);
    ButtonNode(buttons, "btn_undo", "Undo", "play_btn_undo");
    ButtonNode(buttons, "btn_hint", "Hint", "play_btn_hint");
    ButtonNode(buttons, "btn_pause", "Pause", "play_btn_pause");
    ButtonNode(buttons, "btn_daily_mission", "Tasks", "play_btn_tasks");
    ButtonNode(buttons, "btn_theme", "Theme", "play_btn_theme");
    ButtonNode(buttons, "booster_magic", "Wand", "play_btn_wand");

    // The finish panel: a dialog-style card with its line and a green button.
    Node* panel = Child(board_node, "skip_background", {760, 400}, {0, 0});
    Sliced(panel, "panel.png", Color::FromRgba8(250, 240, 220, 245), true);
    auto* title = Text(Child(panel, "title", {680, 140}, {0, 85}), "All cards are face up", 48, kPanelText);
    title->font = "DejaVuSans-Bold";
    Localise(title, "play_all_face_up");
    Node* skip = KitButton(panel, "btn_skip", "Finish", "play_btn_finish", "btn_green.png", {380, 140});
    skip->SetAnchoredPosition({0, -85});
    panel->SetActive(false);

    Node* skip_all = root->CreateChild("skip_animation_background");
    skip_all->StretchToParent();
    Fill(skip_all, Color::Clear());
    skip_all->AddComponent<engine::Button>();
    skip_all->SetActive(false);

    // The hint sequence's label panel and its stop button, shown only while hints run: one bar above the
    // button row, the move's label on a light panel and an orange stop button at its end.
    Node* hint_panel = Child(board_node, "hint_background_ui", {780, 130}, {-150, -top + 330});
    Sliced(hint_panel, "panel.png", Color::FromRgba8(250, 240, 220, 245), false);
    auto* hint_label = Text(Child(hint_panel, "label", {740, 110}, {0, 0}), "", 42, kPanelText);
    hint_label->font = "DejaVuSans-Bold";
    hint_panel->SetActive(false);
    Node* stop_hint = KitButton(board_node, "stop_hint_button", "Stop", "play_btn_stop", "btn_orange.png", {260, 130});
    stop_hint->SetAnchoredPosition({400, -top + 330});
    stop_hint->SetActive(false);

    board_node->AddComponent<SolitaireBoard>();
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(board_node);
    return scene;
}

SolitaireBoard* PlayTableBuilder::BoardOf(engine::Node* play_scene) {
    engine::Node* n = play_scene ? play_scene->Find("main_canvas/root/solitaire_board") : nullptr;
    return n ? n->GetComponent<SolitaireBoard>() : nullptr;
}

}  // namespace cardeloom
