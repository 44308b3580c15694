// A list item of the theme screen: what every item shows (children switched on and off, pictures, labels,
// red dots), centring itself in its list, and making a package usable before its picture is shown.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
}

namespace cardeloom {

class ThemeBaseView;

class ThemeBaseUI : public engine::Component {
public:
    engine::Handle<ThemeBaseView> view;  // the list the item belongs to

    // True while the item's screen is open and takes taps.
    bool ScreenAvailable() const;
    // At the end of the frame, scrolls the list so that this item sits in its middle.
    void CenterView();
    // Waits until the package is on the device, then loads it when no loaded package has its name.
    static engine::Routine AssetbundleWithReady(std::string asset_bundle);

    // Parts of an item, each doing nothing when the child is missing.
    static void Show(engine::Node* root, const std::string& path, bool on);
    static void SetPicture(engine::Node* root, const std::string& path, const std::string& sprite);
    static void SetLabel(engine::Node* root, const std::string& path, const std::string& text);
    // A red dot at an offset from the node's centre, scale 0.8; off removes it.
    static void SetRedDot(engine::Node* node, bool on, engine::Vec2 at);

    std::string TypeName() const override { return "ThemeBaseUI"; }

protected:
    // Runs a routine for the item on the screen, which stays active while a hidden tab's items wait.
    void Run(engine::Routine routine);

private:
    static engine::Routine CenterViewRunning(engine::Handle<ThemeBaseUI> item);
};

}  // namespace cardeloom
