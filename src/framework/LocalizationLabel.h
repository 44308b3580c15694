// Widgets that bind a text or a picture to a localisation key; each refreshes itself once when created.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Label;
class Image;
}

namespace Corvinel::Localization {

class UILocalization : public engine::Component {
public:
    std::string path;  // the region; empty is "normal_regions"
    std::string key;
    void Start() override { Refresh(); }
    virtual void Refresh() {}
    std::string Text() const;
};

class LocalizationLabel : public UILocalization {
public:
    engine::Handle<engine::Label> default_label;  // found among the children when not set
    void Refresh() override;
    std::string TypeName() const override { return "LocalizationLabel"; }
};

// Sets its image to the picture whose asset name is the localised text.
class LocalizationImage : public UILocalization {
public:
    engine::Handle<engine::Image> UIImage;  // found on the same node when not set
    void Refresh() override;
    std::string TypeName() const override { return "LocalizationImage"; }
};

// A label whose text is formatted without arguments, so doubled braces become single ones.
class LocalizationRoundLabel : public UILocalization {
public:
    engine::Handle<engine::Label> default_label;
    void Refresh() override;
    std::string TypeName() const override { return "LocalizationRoundLabel"; }
    static std::string FormatWithoutArguments(const std::string& text);
};

void RegisterLocalizationWidgets();

}  // namespace Corvinel::Localization
