// Card objects and pictures for the table, from the packages when a loader is wired in, else built here with
// the same node names so every pile and flip finds what it expects.
#include "table/TableAssets.h"

#include <map>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "framework/LoaderHelper.h"
#include "table/NormalPoker.h"
#include "table/PokerRules.h"
#include "table/TableComponents.h"

namespace cardeloom {

namespace {

// The asset name each sprite was found under; sprites stay alive in their packages.
std::map<const engine::Sprite*, std::string>& SpriteNames() {
    // Built on the first call, so it is ready however early a sprite is asked for.
    static std::map<const engine::Sprite*, std::string> names;
    return names;
}

constexpr engine::Vec2 kCardSize{165, 229};

// Returns null when no bundle is loaded or the prefab is not found; the card builders below take
// that as the cue to build the node themselves.
engine::Node* FromPrefab(const std::string& name, engine::Node* parent) {
    std::shared_ptr<engine::Prefab> prefab;
    if (!engine::AssetBundle::GetAllLoadedAssetBundles().empty())
        prefab = Corvinel::Helpers::LoaderHelper::Get()->GetAsset<engine::Prefab>(name);
    if (!prefab) return nullptr;
    return engine::Instantiate(*prefab, parent, parent ? parent->world() : nullptr);
}

// Hands the node back so that it can wrap a CreateChild call.
engine::Node* Sized(engine::Node* node) {
    node->SetSizeDelta(kCardSize);
    return node;
}

engine::Image* AddImage(engine::Node* node, engine::Color color, const std::string& sprite) {
    auto* image = node->AddComponent<engine::Image>();
    image->color = color;
    image->material = engine::Material::Card;
    // With an empty name the image stays a plain rectangle in its colour.
    if (!sprite.empty()) image->sprite = TableAssets::GetSprite(sprite);
    return image;
}

// Indexed by PokerSuit, 0 to 3; the odd entries are the red suits, which matches PokerColour.
const char* kSuitSymbols[4] = {"\u2660", "\u2665", "\u2663", "\u2666"};
const char* kRankNames[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

}  // namespace

std::shared_ptr<const engine::Sprite> TableAssets::GetSprite(const std::string& name) {
    std::shared_ptr<const engine::Sprite> sprite;
    if (!engine::AssetBundle::GetAllLoadedAssetBundles().empty())
        sprite = Corvinel::Helpers::LoaderHelper::Get()->GetAsset<engine::Sprite>(name);
    // Only sprites that were found are recorded, which is what lets SpriteName go from pointer
    // back to name. A sprite fetched under two names keeps the later one.
    if (sprite) SpriteNames()[sprite.get()] = name;
    return sprite;
}

// Gives an empty string for null and for a sprite that did not come through GetSprite.
std::string TableAssets::SpriteName(const engine::Sprite* sprite) {
    auto it = SpriteNames().find(sprite);
    return it == SpriteNames().end() ? std::string() : it->second;
}

// Has no built-in substitute, so the caller must expect null.
engine::Node* TableAssets::CreateEffect(engine::Node* parent, const std::string& name) {
    return FromPrefab(name, parent);
}

engine::Node* TableAssets::CreatePoker(engine::Node* parent) {
    RegisterTableComponents();
    if (auto* node = FromPrefab("normal_poker.prefab", parent)) {
        // The prefab may already carry a NormalPoker, and a card must not get a second one.
        node->GetOrAddComponent<NormalPoker>();
        return node;
    }
    auto* card = Sized(parent->CreateChild("normal_poker"));
    card->AddComponent<engine::CanvasGroup>();
    // The card takes its own taps, face up or down, whatever its pictures allow.
    auto* hit = card->AddComponent<engine::Image>();
    hit->color = engine::Color::Clear();
    // The nesting is card, rotate_transform, punch_transform, each at full card size.
    auto* rotate = Sized(card->CreateChild("rotate_transform"));
    Sized(rotate->CreateChild("punch_transform"));
    // Attached last, when the child nodes it works with are in place.
    card->AddComponent<NormalPoker>();
    return card;
}

engine::Node* TableAssets::CreatePokerBackground(engine::Node* parent) {
    if (auto* node = FromPrefab("poker_background.prefab", parent)) return node;
    auto* back = Sized(parent->CreateChild("poker_background"));
    AddImage(back, engine::Color::FromRgba8(250, 250, 250), "");
    auto* picture = back->CreateChild("background");
    // 165 by 229 becomes 155 by 219, so the light card shows as a border of 5 on each side.
    picture->SetSizeDelta(kCardSize - engine::Vec2{10, 10});
    AddImage(picture, engine::Color::FromRgba8(40, 80, 160), "");
    return back;
}

// Card 27 has suit 26 / 13 = 2, so asset suit 3, and rank 26 % 13 + 1 = 1, giving poker_3_1, a
// black ace. A negated number gives the same face, because the rules take the absolute value.
engine::Node* TableAssets::CreatePokerFront(engine::Node* parent, const std::string& root_path, int poker_number) {
    int suit = PokerAssetSuit(poker_number), rank = PokerRank(poker_number);
    std::string name = root_path + "/poker_" + std::to_string(suit) + "_" + std::to_string(rank) + ".prefab";
    if (auto* node = FromPrefab(name, parent)) return node;
    auto* face = Sized(parent->CreateChild("poker_" + std::to_string(suit) + "_" + std::to_string(rank)));
    AddImage(face, engine::Color::White(), "");
    bool red = PokerColour(poker_number) == 1;
    auto* corner = face->CreateChild("corner");
    corner->SetSizeDelta({150, 80});
    corner->SetAnchoredPosition({0, 65});
    auto* label = corner->AddComponent<engine::Label>();
    // Both tables start at 0 while rank and asset suit start at 1. The number must be a real card:
    // 0 would give rank 0 and an index of -1.
    label->text = std::string(kRankNames[rank - 1]) + kSuitSymbols[suit - 1];
    label->fontSize = 56;
    label->alignment = engine::TextAnchor::MiddleLeft;
    label->color = red ? engine::Color::FromRgba8(200, 30, 40) : engine::Color::FromRgba8(20, 20, 20);
    auto* centre = face->CreateChild("suit");
    centre->SetSizeDelta({150, 120});
    centre->SetAnchoredPosition({0, -30});
    auto* big = centre->AddComponent<engine::Label>();
    big->text = kSuitSymbols[suit - 1];
    big->fontSize = 100;
    big->alignment = engine::TextAnchor::MiddleCenter;
    big->color = label->color;
    return face;
}

}  // namespace cardeloom
