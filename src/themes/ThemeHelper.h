// The themes: the catalogue read at start-up, ownership and selection of card fronts, card backs, table
// backgrounds and victory animations, the worn themes applied to the table, and the victory animation.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "themes/ThemeCatalogue.h"

namespace engine {
class Node;
struct Sprite;
}  // namespace engine

namespace cardeloom {

class NormalPoker;
class SolitaireBoard;
struct PokerFrontData;

// A theme a reward can hand out: its identifier, the picture that shows it and the package holding that picture.
struct ThemeRewardItem {
    std::string identifier;
    std::string picture;       // a table background's thumbnail, a card back's own picture
    std::string asset_bundle;  // the package of that picture
};

// How the theme screen shows a card front or a victory animation.
enum class ThemeSale { Owned, OnSale, Locked };

class ThemeHelper {
public:
    // Reads the catalogue, keeps the worn themes' packages, sets a new player's themes and wears them.
    static engine::Routine StartInitialized();
    // Tells the card table to wear the chosen themes and to play the victory animation below after a win.
    static void Install();

    // Pictures and templates of the worn themes.
    static std::string PokerBackground();
    static std::string PokerFront(int poker_number);  // the folder of that card's face template
    static std::string PokerFront(const std::string& asset_path, int poker_number);
    static void UpdateThemePokerBackground();
    static void UpdateThemePokerFront();
    static void UpdatePlayBackground();
    // Names the worn table picture to the renderer ahead of the first frame that shows it, when its package is
    // loaded already (start-up: while the rest is read, the picture is decoded on another thread). Needs no
    // scene, so the program can call it before its window opens.
    static void DecodeWornPlayBackgroundAhead();
    // The worn table picture, when its package and the theme tables are loaded; none otherwise.
    static std::shared_ptr<engine::Sprite> WornPlayBackground();
    static void UpdateThemePlayBackground();
    // Shows the chosen table background on the play screen.
    static void UpdateThemePlayBackground(engine::Node* play_scene);
    static void DestoryPlayBackground();

    // Card fronts.
    static ThemeSale PokerFrontState(size_t index);
    static PokerFrontData* PokerFrontProgress(const std::string& identifier);
    static int NextPokerFrontPrice(const ThemeConfig& front);
    // Buys one card of the front on sale; false when it is not on sale or the coins are short (the free-coins
    // dialog then opens). bought_number receives the card drawn.
    static bool BuyPokerFront(const ThemeConfig& front, int* bought_number = nullptr);
    // False when the front is worn already or has no card bought.
    static bool WearPokerFront(const ThemeConfig& front);

    // Victory animations.
    static ThemeSale PlayAnimationState(size_t index);
    static bool BuyPlayAnimation(const AnimationConfig& animation);
    // Switches an owned animation on or off; false when nothing changed.
    static bool SwitchPlayAnimation(const AnimationConfig& animation);

    // Card backs and table backgrounds, won from boxes.
    static bool WearPokerBackground(const ThemeConfig& back);
    enum class WearResult { Worn, AlreadyWorn, NotOwned, NotHere };
    static WearResult WearPlayBackground(const ThemeConfig& table);
    static std::optional<ThemeRewardItem> RandomThemePlayBackground();
    static std::optional<ThemeRewardItem> RandomThemePokerBackground();
    // False when a box giving a table background (card back) would hand out one whose package is not here.
    static bool TreasureBoxAvailable(bool play_background, bool poker_background);
    static void UpdateRemianTheme();

    // Badges.
    static bool HadRedDot();
    static bool HadPlayBackgroundRedDot();
    static bool HadPokerBackgroundRedDot();
    static bool HasPlayAnimationRedDot();
    static bool HasPokerFrontRedDot();

    // The theme screen; close_action runs when it is closed.
    static void ViewThemeScene(std::function<void()> close_action);

    // The victory animation: the cards fly round the chosen path above the table, then fade out.
    static engine::Routine LevelCompletedAnimationRunning(engine::Handle<SolitaireBoard> solitaire_board,
                                                          std::vector<engine::Handle<NormalPoker>> running_pokers);
    static const AnimationConfig* ChooseAnimation();
    // Scales a path wider than screen_width - 72 down to 0.95 of that width, once.
    static void FitPath(AnimationConfig& animation, float screen_width);
    // count points on a Catmull-Rom curve through the path at parameters k / count; none for a short path.
    static std::vector<engine::Vec3> ResamplePath(const std::vector<engine::Vec3>& path, size_t count);
};

}  // namespace cardeloom
