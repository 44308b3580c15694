// Plays the button sound on a press, without code in the screens: it sits on buttons.
#pragma once
#include <string>

#include "engine/input/PointerEvents.h"
#include "framework/DelayBehaviour.h"

namespace Corvinel {

class ButtonSound : public DelayBehaviour, public engine::IPointerDownHandler {
public:
    void Awake() override;
    // Plays "button" unless the button exists and is not interactable.
    void OnPointerDown(engine::PointerEventData& data) override;
    std::string TypeName() const override { return "ButtonSound"; }

private:
    engine::Handle<engine::Component> button_;
};

}  // namespace Corvinel
