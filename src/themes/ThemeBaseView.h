// A tab's list on the theme screen: it builds its items one per frame into "viewport/content", notes the
// item its tab's first press scrolls to, and refreshes the items' select marks after something is worn.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace cardeloom {

class ThemeBaseUI;
class ThemeScene;

class ThemeBaseView : public engine::Component {
public:
    // True when a package of that file name is loaded.
    static bool AssetbundleIsReady(const std::string& asset_bundle);

    // The screen runs the list's routines, since a hidden tab's list is inactive.
    void Bind(ThemeScene* scene);
    ThemeScene* scene() const { return scene_.get(); }
    void Run(engine::Routine routine);
    // Builds the items, one per frame.
    virtual engine::Routine ViewRunning() = 0;
    // The tab was pressed: the first press scrolls to the item of interest (or, when it is not built yet,
    // the list scrolls to it as soon as it is).
    void Pressed();
    // Shows each item's select mark on the worn theme only.
    virtual void RefreshSelects() {}

    engine::Node* Content() const;
    // An item from its prefab at the end of the list, named after its theme; none (logged) when no package
    // has the prefab.
    engine::Node* CreateItem(const std::string& prefab, const std::string& identifier);
    // The item's own component (added when an older prefab lacks it), told which list it is in.
    template <class T>
    T* Attach(engine::Node* item) {
        T* ui = item ? item->GetOrAddComponent<T>() : nullptr;
        if (ui) ui->view = this;
        return ui;
    }

protected:
    void NoteInterest(ThemeBaseUI* item);

private:
    engine::Handle<ThemeScene> scene_;
    engine::Handle<ThemeBaseUI> interest_;
    bool pressed_ = false, scrolled_ = false;
};

}  // namespace cardeloom
