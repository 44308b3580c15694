// The aids' pictures from their prefabs, or built in code with the same node names and the generated art.
#include "assist/AssistAssets.h"

#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/LoaderHelper.h"
#include "table/TableAssets.h"

namespace cardeloom {

namespace {

const std::string kPlay = "assets/builds/common/textures/play_solitaire/";
const std::string kUi = "assets/builds/common/textures/ui/";

engine::Node* FromPackages(const std::string& name, engine::Node* parent) {
    if (!Corvinel::Helpers::LoaderHelper::Exists()) return nullptr;
    auto prefab = Corvinel::Helpers::LoaderHelper::Get()->GetAssetByBroad<engine::Prefab>(name);
    if (!prefab) return nullptr;
    return engine::Instantiate(*prefab, parent, parent ? parent->world() : nullptr);
}

engine::Image* Picture(engine::Node* node, const std::string& sprite, engine::Color color = engine::Color::White()) {
    auto* image = node->AddComponent<engine::Image>();
    image->sprite = TableAssets::GetSprite(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

engine::Node* BuildGlow(engine::Node* parent) {
    engine::Node* n = parent->CreateChild("normal_poker_hint");
    n->SetSizeDelta({221, 285});  // the card plus the glow's margin
    n->AddComponent<engine::CanvasGroup>();
    Picture(n, kPlay + "hint_glow.png", engine::Color::FromRgba8(255, 236, 140));
    return n;
}

constexpr float kArrowDrop = -66;  // units from the node to the picture's centre; the tip lies 51 above it

engine::Node* BuildArrow(engine::Node* parent) {
    engine::Node* n = parent->CreateChild("normal_poker_hint_arrow");
    n->SetSizeDelta({128, 128});
    n->AddComponent<engine::CanvasGroup>();
    engine::Node* picture = n->CreateChild("arrow");
    picture->SetSizeDelta({128, 128});
    picture->SetLocalEulerAngles({0, 0, 180});  // points up at the card above it
    // The arrow hangs below the node, so its tip, not its middle, is where the hint places it: just under the
    // bottom edge of the card it means.
    picture->SetAnchoredPosition({0, kArrowDrop});
    Picture(picture, kUi + "arrow_down.png", engine::Color::FromRgba8(255, 214, 64));
    return n;
}

engine::Node* BuildFront(engine::Node* parent) {
    engine::Node* n = parent->CreateChild("normal_poker_poker_front");
    n->SetSizeDelta({165, 229});
    auto* group = n->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    Picture(n, "", engine::Color::FromRgba8(255, 230, 120));
    return n;
}

engine::Node* BuildWand(engine::Node* parent) {
    engine::Node* n = parent->CreateChild("super_magic_ui");
    n->SetSizeDelta({220, 220});
    n->AddComponent<engine::CanvasGroup>();
    engine::Node* glow = n->CreateChild("glow");
    glow->SetSizeDelta({260, 260});
    glow->SetAnchoredPosition({60, 60});
    Picture(glow, kUi + "glow.png", engine::Color{1.0f, 0.85f, 0.4f, 0.6f});
    engine::Node* wand = n->CreateChild("wand");
    wand->SetSizeDelta({220, 220});
    Picture(wand, kUi + "icon_wand.png");
    return n;
}

// The sparkles at the wand's tip; added in code because the effect is not a prefab component.
void AddSparkles(engine::Node* wand) {
    engine::Node* tip = wand->Find("sparkles");
    if (!tip) {
        tip = wand->CreateChild("sparkles");
        tip->SetAnchoredPosition({70, 70});
    }
    if (tip->GetComponent<engine::ParticleSystem>()) return;
    auto* fx = tip->AddComponent<engine::ParticleSystem>();
    fx->burstCount = 12;
    fx->rateOverTime = 30;
    fx->duration = 1.2f;
    fx->speedMin = 60;
    fx->speedMax = 160;
    fx->startSize = 36;
    fx->endSize = 4;
    fx->color = engine::Color{1.0f, 0.9f, 0.5f, 1};
    fx->sprite = TableAssets::GetSprite(kUi + "sparkle.png");
    fx->randomRotation = true;
}

}  // namespace

engine::Node* AssistAssets::Create(const std::string& name, engine::Node* parent) {
    engine::Node* node = FromPackages(name, parent);
    if (!node) {
        if (name == kHintGlow) node = BuildGlow(parent);
        else if (name == kHintArrow) node = BuildArrow(parent);
        else if (name == kPokerFront) node = BuildFront(parent);
        else node = BuildWand(parent);
    }
    node->GetOrAddComponent<engine::CanvasGroup>();
    if (name == kMagicWand) AddSparkles(node);
    DestroyRaycast(node);
    return node;
}

void AssistAssets::DestroyRaycast(engine::Node* node) {
    if (!node) return;
    for (auto* graphic : node->GetComponentsInChildren<engine::Graphic>(true)) graphic->raycastTarget = false;
}

}  // namespace cardeloom
