// The titles panel: every title the player's level reaches, the next locked one, and the mark on the worn one.
#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/PointerListener.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UITweens.h"
#include "framework/AudioHelper.h"
#include "framework/BindClick.h"
#include "rewards/LevelHelper.h"
#include "rewards/MainMenuHelper.h"
#include "rewards/RewardEffects.h"

namespace cardeloom {

namespace {

// Builds the titles panel beside the top bar and runs it until it closes. ViewPlayerTitles creates
// the panel under the menu's parent, moves it below the top inset, fades it in and adds the rows,
// and only then measures the list to size the viewport and scroll to the worn title. A tap on an
// unlocked row writes its index to GameData, refreshes the bar and moves the mark; a tap on the
// background goes to ClosePanel. Callbacks hold handles, because nodes can be gone before a tap or
// tween ends.
constexpr float kMinHeight = 300, kMaxHeight = 900;  // canvas units of the list

// The y axis grows upwards, so subtracting lowers the node. A part that Find did not return is
// passed over.
void MoveDown(engine::Node* n, float by) {
    if (n) n->SetAnchoredPosition({n->anchoredPosition().x, n->anchoredPosition().y - by});
}

// Replaces the background's click with an empty one before anything else, so a second tap during
// the 0.25 s fade does not start the closing again.
void ClosePanel(engine::Handle<engine::Node> panel) {
    if (!panel) return;
    Corvinel::BindClick(panel.get(), "background", {});
    engine::Node* list = panel->Find("titles_background");
    engine::Node* pointer = panel->Find("titles_background/pointer");
    if (list) {
        engine::Tween::Scale(list, 0.75f, 0.25);
        engine::Fade(RewardEffects::Group(list), 0, 0.25);
    }
    if (pointer) engine::Fade(RewardEffects::Group(pointer), 0, 0.15);
    engine::Fade(RewardEffects::Group(panel->Find("background")), 0, 0.25);
    // Destruction waits as long as the longest fade above; the handle is tested again because the
    // panel may have gone with its parent meanwhile.
    auto seq = engine::Sequence::Create();
    seq->AppendInterval(0.25);
    seq->AppendCallback([panel] {
        if (panel) engine::Destroy(panel.get());
    });
}

// A list taller than its panel follows the finger up and down, within its ends.
void ListScrolls(engine::Node* viewport, engine::Node* content) {
    auto* drag = viewport->AddComponent<engine::PointerListener>();
    engine::Handle<engine::Node> viewport_h(viewport), content_h(content);
    drag->onBeginDrag.AddListener([](engine::PointerEventData&) {});
    // Both finger positions are turned into the viewport's own space, so the list keeps up with
    // the finger at any canvas scale. An offset of 0 shows the top: with 1200 units of content in
    // a 900 viewport y runs from 0 to 300, and a list that fits gets an end of 0 and stays put.
    drag->onDrag.AddListener([viewport_h, content_h](engine::PointerEventData& d) {
        if (!viewport_h || !content_h) return;
        engine::Vec3 from = viewport_h->InverseTransformPoint({d.position.x - d.delta.x, d.position.y - d.delta.y, 0});
        engine::Vec3 to = viewport_h->InverseTransformPoint({d.position.x, d.position.y, 0});
        const float end = std::max(0.f, content_h->sizeDelta().y - viewport_h->sizeDelta().y);
        const float y = std::clamp(content_h->anchoredPosition().y + (to.y - from.y), 0.f, end);
        content_h->SetAnchoredPosition({content_h->anchoredPosition().x, y});
    });
}

void Mark(engine::Node* row, bool on) {
    if (engine::Node* mark = row ? row->Find("select_object") : nullptr) mark->SetActive(on);
}

}  // namespace

void LevelHelper::ViewPlayerTitles() {
    engine::Node* menu = main_menu_transform.get();
    engine::Node* panel =
        menu && menu->parent() ? RewardEffects::Create("player_titles_ui.prefab", menu->parent()) : nullptr;
    if (!panel) return;
    const float inset = MainMenuHelper::TopInset(panel);
    if (engine::Node* background = panel->Find("background")) {
        // The dim starts below the unsafe strip, as the bar's own content does.
        background->SetSizeDelta({background->sizeDelta().x, background->sizeDelta().y - inset});
        // With a centred pivot, half the inset makes up for the shortened height: at an inset of
        // 60 the centre drops 30, the top edge drops 60 and the bottom edge stays.
        MoveDown(background, inset / 2);
    }
    MoveDown(panel->Find("titles_background"), inset);
    MoveDown(panel->Find("space_line"), inset);

    engine::Node* list = panel->Find("titles_background");
    engine::Node* pointer = panel->Find("titles_background/pointer");
    if (list) {
        list->SetLocalScale({0.8f, 0.8f, 1});
        engine::Tween::Scale(list, 1.0f, 0.25);
        RewardEffects::Group(list)->alpha = 0;
        engine::Fade(RewardEffects::Group(list), 1, 0.25);
    }
    if (engine::Node* background = panel->Find("background")) {
        RewardEffects::Group(background)->alpha = 0;
        engine::Fade(RewardEffects::Group(background), 1, 0.25);
    }
    if (pointer) {
        RewardEffects::Group(pointer)->alpha = 0;
        // The delay of 0.1 s plus the fade of 0.15 s lets the pointer finish together with the
        // list.
        engine::Fade(RewardEffects::Group(pointer), 1, 0.15)->SetDelay(0.1);
    }

    engine::Node* content = panel->Find("titles_background/viewport/content");
    const GameData& g = GameData::Get();
    const auto& titles = PlayerTitles();
    engine::Handle<engine::Node> marked;
    // Shared by the click callbacks, which outlive this function; each sees the complete list,
    // including rows added after its own.
    auto rows = std::make_shared<std::vector<engine::Handle<engine::Node>>>();
    // Titles are compared by the shown level, which is one above the stored player_level.
    for (const TitleRow& entry : TitleRows(titles, g.player_level + 1)) {
        engine::Node* row = content ? RewardEffects::Create("player_title_item_ui.prefab", content) : nullptr;
        if (!row) break;
        const auto& title = titles[size_t(entry.index)];
        rows->push_back(row);
        const bool worn = entry.index == g.player_title;
        Mark(row, worn);
        if (worn) marked = row;
        if (engine::Node* lock = row->Find("lock")) lock->SetActive(entry.locked);
        // A locked row shows the level it needs and hides its title. It leaves the loop body here,
        // so it gets neither a separator nor a click that could wear it.
        if (entry.locked) {
            RewardEffects::SetText(row, "level", "Lv." + std::to_string(title.play_level));
            RewardEffects::SetText(row, "title", "??????????");
            Corvinel::BindClick(row, "", {});
            continue;
        }
        RewardEffects::SetText(row, "title", title.multi_language().value_or(""));
        RewardEffects::SetText(row, "level", "");
        RewardEffects::Create("player_title_line_ui.prefab", content);
        engine::Handle<engine::Node> row_h(row);
        Corvinel::BindClick(row, "", [row_h, rows, index = entry.index] {
            Corvinel::Helpers::MyAudioHelper::PlaySound("button");
            GameData::Get().player_title = index;
            UpdateMenu(main_menu_transform.get());
            // Runs over all rows, so the old mark goes off in the same pass that sets the new one.
            for (auto& r : *rows) Mark(r.get(), r == row_h);
        });
    }
    if (content) {
        // Row positions and the content height are read just below, so the layout has to be worked
        // out now.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
        const float height = std::clamp(content->sizeDelta().y, kMinHeight, kMaxHeight);
        if (engine::Node* viewport = panel->Find("titles_background/viewport"))
            viewport->SetSizeDelta({viewport->sizeDelta().x, height});
        if (list) list->SetSizeDelta({list->sizeDelta().x, height + 60});
        if (marked && content->sizeDelta().y > height) {
            // The list is longer than the panel: centre the worn title.
            float row_y = -marked->anchoredPosition().y;
            // Rows hang below the content's top, hence the sign change. With 1500 units of content
            // in 900, a row at 1000 gives 1000 - 450 = 550; one at 1400 gives 950, cut to the end
            // at 600.
            float top = std::clamp(row_y - height / 2, 0.f, content->sizeDelta().y - height);
            content->SetAnchoredPosition({content->anchoredPosition().x, top});
        }
    }
    if (engine::Node* viewport = panel->Find("titles_background/viewport"); viewport && content)
        ListScrolls(viewport, content);
    engine::Handle<engine::Node> panel_h(panel);
    Corvinel::BindClick(panel, "background", [panel_h] { ClosePanel(panel_h); });
}

}  // namespace cardeloom
