// Item helpers, the scroll that centres an item once the frame's layout is done, and the package wait.
#include "themes/ThemeBaseUI.h"

#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "framework/BundleHelper.h"
#include "table/TableAssets.h"
#include "themes/ThemeBaseView.h"
#include "themes/ThemePackages.h"
#include "themes/ThemeScene.h"
#include "themes/ThemeShop.h"

namespace cardeloom {

// Supplies the items' shared tools: null-tolerant helpers that change a named child, a way to run
// routines on the screen, and two routines that wait. An item reaches the screen only through
// view, so without it taps count as unavailable and Run does nothing. Centring waits for the end
// of the frame, then turns the item's place in the viewport into a scroll offset.
void ThemeBaseUI::Show(engine::Node* root, const std::string& path, bool on) {
    if (engine::Node* n = root ? root->Find(path) : nullptr) n->SetActive(on);
}

void ThemeBaseUI::SetPicture(engine::Node* root, const std::string& path, const std::string& sprite) {
    engine::Node* n = root ? root->Find(path) : nullptr;
    auto* image = n ? n->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    // When the sprite can't be found, the picture already there stays.
    if (auto s = TableAssets::GetSprite(sprite)) image->sprite = s;
}

void ThemeBaseUI::SetLabel(engine::Node* root, const std::string& path, const std::string& text) {
    engine::Node* n = root ? root->Find(path) : nullptr;
    if (auto* l = n ? n->GetComponent<engine::Label>() : nullptr) l->SetText(text);
}

void ThemeBaseUI::SetRedDot(engine::Node* node, bool on, engine::Vec2 at) {
    auto& shop = ThemeShop::Get();
    if (!node) return;
    // The old dot is removed even when a new one follows, so repeated calls never stack two dots.
    // Both hooks are optional.
    if (shop.remove_red_dot) shop.remove_red_dot(node);
    if (on && shop.create_red_dot) shop.create_red_dot(node, at, 0.8f);
}

bool ThemeBaseUI::ScreenAvailable() const {
    ThemeScene* scene = view ? view->scene() : nullptr;
    return scene && scene->Available();
}

void ThemeBaseUI::Run(engine::Routine routine) {
    if (ThemeBaseView* v = view.get()) v->Run(std::move(routine));
}

void ThemeBaseUI::CenterView() { Run(CenterViewRunning(engine::Handle<ThemeBaseUI>(this))); }

// Takes a handle rather than using the item directly, since item or list may be gone by the end of
// the frame.
engine::Routine ThemeBaseUI::CenterViewRunning(engine::Handle<ThemeBaseUI> item) {
    co_await engine::EndOfFrame();
    if (!item || !item->view) co_return;
    auto* list = item->view->node()->GetComponent<engine::ScrollRect>();
    // A list without its own viewport is measured against its own node.
    engine::Node* viewport = list ? (list->viewport ? list->viewport.get() : list->node()) : nullptr;
    // A viewport is found only when list is set, so list can be used freely from here on.
    if (!viewport || !list->content) co_return;
    // A list shown this frame may not be laid out yet.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list->content.get());
    engine::Node* n = item->node();
    const engine::Rect own = n->LocalRect();
    // The centre goes through world space into the viewport's space, so both points compared below
    // share one coordinate system.
    const engine::Vec3 centre = viewport->InverseTransformPoint(n->TransformPoint({own.center().x, own.center().y, 0}));
    const engine::Vec2 middle = viewport->LocalRect().center();
    // A larger x offset moves the content left, a larger y offset moves it up.
    const engine::Vec2 now = list->ScrollOffset();
    // Leftover scroll speed would carry the list away from the new offset.
    list->StopMovement();
    // The distance to the middle is added to the current offset. With the item's centre at y -500,
    // the middle at 0 and an offset of 200, the new offset is 700, which lifts the content by 500.
    list->SetScrollOffset({now.x + (centre.x - middle.x), now.y + (middle.y - centre.y)});
}

// The name is taken by value because the routine still needs it after its waits. It has no time
// limit: it looks once a second until the package is there.
engine::Routine ThemeBaseUI::AssetbundleWithReady(std::string asset_bundle) {
    while (!Corvinel::Helpers::BundleHelper::IsAtLocal(asset_bundle)) co_await engine::Wait(1.0);
    // This short wait also applies to a package that was local from the start.
    co_await engine::Wait(0.1);
    co_await ThemePackages::Load(asset_bundle);
}

}  // namespace cardeloom
