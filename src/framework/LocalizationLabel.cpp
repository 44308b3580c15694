// Localised labels and pictures.
#include "framework/LocalizationLabel.h"

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "framework/LocalizationHelper.h"

namespace Corvinel::Localization {

// Each widget turns its path and key into a localised text through Text, and its own Refresh puts
// that text to use: as a label's text, as the name of a sprite to look up, or as a label's text
// with doubled braces folded. The binders registered at the end fill path, key and target from
// prefab fields; a target left unset is looked up by Refresh and kept. Because Text passes an
// empty default, an unknown key comes back as the key itself.
std::string UILocalization::Text() const { return LocalizationHelper::Get(path)->GetString(key, ""); }

void LocalizationLabel::Refresh() {
    if (!default_label && node()) default_label = node()->GetComponentInChildren<engine::Label>(true);
    if (auto* label = default_label.get()) label->SetText(Text());
}

void LocalizationImage::Refresh() {
    if (!UIImage && node()) UIImage = node()->GetComponent<engine::Image>();
    auto* image = UIImage.get();
    if (!image) return;
    std::string name = Text();
    // The first loaded bundle that holds a sprite of that name wins; when none does, the current
    // picture stays.
    for (auto& b : engine::AssetBundle::GetAllLoadedAssetBundles())
        if (auto s = b->LoadAsset<engine::Sprite>(name)) {
            image->sprite = s;
            return;
        }
}

// Copies each character and skips the second of two equal braces: "{{0}}" becomes "{0}", while a
// single "{0}" passes through unchanged.
std::string LocalizationRoundLabel::FormatWithoutArguments(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if ((text[i] == '{' || text[i] == '}') && i + 1 < text.size() && text[i + 1] == text[i]) ++i;
    }
    return out;
}

void LocalizationRoundLabel::Refresh() {
    if (!default_label && node()) default_label = node()->GetComponentInChildren<engine::Label>(true);
    if (auto* label = default_label.get()) label->SetText(FormatWithoutArguments(Text()));
}

void RegisterLocalizationWidgets() {
    using engine::ComponentRegistry;
    using engine::PrefabFields;
    ComponentRegistry::Register<LocalizationLabel>([](LocalizationLabel& l, const PrefabFields& f) {
        l.path = f.String("path");
        l.key = f.String("key");
        f.ComponentRef<engine::Label>("default_label", [&l](engine::Label* x) { l.default_label = x; });
    });
    ComponentRegistry::Register<LocalizationImage>([](LocalizationImage& l, const PrefabFields& f) {
        l.path = f.String("path");
        l.key = f.String("key");
        // The prefab field is named image although the member is UIImage.
        f.ComponentRef<engine::Image>("image", [&l](engine::Image* x) { l.UIImage = x; });
    });
    ComponentRegistry::Register<LocalizationRoundLabel>([](LocalizationRoundLabel& l, const PrefabFields& f) {
        l.path = f.String("path");
        l.key = f.String("key");
        f.ComponentRef<engine::Label>("default_label", [&l](engine::Label* x) { l.default_label = x; });
    });
}

}  // namespace Corvinel::Localization
