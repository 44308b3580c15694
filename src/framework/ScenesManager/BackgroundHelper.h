// The dimmer shared by all scene managers: a full-screen image drawn just below the top scene that fades to
// the dim level while dialogs are stacked and blocks the pointer while more than one scene is alive.
#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/SingletonBehaviour.h"

namespace Corvinel::ScenesManager {

class BackgroundHelper : public SingletonBehaviour<BackgroundHelper> {
public:
    static constexpr double kFadeSeconds = 1.0;  // unscaled

    // Places the dimmer below the highest stacked scene and fades it to gray_color (or 0 with one scene).
    void UpdateLayer(float gray_color);
    // Puts the dimmer at sort_layer and fades it to gray_color.
    void VisableLayer(int sort_layer, float gray_color);
    // Sets the dimmer's colour at once.
    void UpdateBackgroundColor(engine::Color background_color);

    engine::Canvas* canvas() const { return canvas_.get(); }
    engine::Image* image() const { return image_.get(); }

    void Awake() override;
    std::string TypeName() const override { return "BackgroundHelper"; }

private:
    void FadeTo(float alpha);
    std::string FadeId() const;

    engine::Handle<engine::Canvas> canvas_;
    engine::Handle<engine::Image> image_;
};

}  // namespace Corvinel::ScenesManager
