// The first scene's start-up component: fixes culture, frame rate and orientation, loads the first three
// packages and creates the root application object.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
struct Sprite;
}

namespace cardeloom {

class SolitaireSplash : public engine::Component {
public:
    static constexpr const char* kRootPrefab = "Tamblewick.prefab";
    static const std::vector<std::string> kFirstPackages;  // loaded before the root object is made

    // Starts reading the files of the first packages and of the common one on workers (once the data folders
    // are prepared): the program calls it before it opens its window, which takes a while.
    static void ReadFirstPackagesAhead();
    // Loads the theme tables and the default background and has the worn table picture decoded on a worker,
    // where a platform listens for pictures to decode (a window is about to open).
    static void DecodeTablePictureAhead();
    // The loading half of that, which may run on another thread while the main thread only opens the window
    // (nothing else touches the packages or the player's record meanwhile): the worn table picture, or none.
    static std::shared_ptr<engine::Sprite> LoadTablePicture();

    // 120 frames a second on a display of 60 Hz or more, else 30.
    static int FrameRateFor(int refresh_rate);
    // Portrait lock unless the screen is nearly square (long side under 1.5 times the short one).
    static bool RotatesFreely(int width, int height);

    void Awake() override;
    void Start() override;
    std::string TypeName() const override { return "SolitaireSplash"; }

private:
    void OnFirstBundles();
};

}  // namespace cardeloom
