// What the four lists share: binding to the screen, the first press's scroll, and making items.
#include "themes/ThemeBaseView.h"

#include "engine/core/Node.h"
#include "themes/ThemeBaseUI.h"
#include "themes/ThemePackages.h"
#include "themes/ThemeScene.h"

namespace cardeloom {

// Connects a list with its screen and decides when it scrolls. Bind must come before Run, or
// routines are dropped. Pressed and NoteInterest can come in either order: whichever comes second
// starts the single scroll, using the shared pressed_, interest_ and scrolled_.
bool ThemeBaseView::AssetbundleIsReady(const std::string& asset_bundle) {
    return ThemePackages::IsLoaded(asset_bundle);
}

void ThemeBaseView::Bind(ThemeScene* scene) { scene_ = scene; }

void ThemeBaseView::Run(engine::Routine routine) {
    if (ThemeScene* s = scene_.get()) s->StartRoutine(std::move(routine));
}

engine::Node* ThemeBaseView::Content() const { return node()->Find("viewport/content"); }

engine::Node* ThemeBaseView::CreateItem(const std::string& prefab, const std::string& identifier) {
    engine::Node* content = Content();
    // Without a content node or a prefab the result is null, which Attach passes on as null.
    engine::Node* item = content ? ThemeScene::CreateItem(prefab, content) : nullptr;
    if (item) item->SetName(identifier);
    return item;
}

void ThemeBaseView::Pressed() {
    pressed_ = true;
    // With no item noted yet, only pressed_ is remembered and scrolled_ stays false, so the scroll
    // can still happen later.
    if (scrolled_ || !interest_) return;
    scrolled_ = true;
    interest_->CenterView();
}

void ThemeBaseView::NoteInterest(ThemeBaseUI* item) {
    // The first item noted wins; a later call, such as one for the worn item after the one on
    // sale, changes nothing.
    if (interest_ || !item) return;
    interest_ = item;
    // The tab was pressed before this item existed, so the scroll is made up for now.
    if (pressed_) Pressed();
}

}  // namespace cardeloom
