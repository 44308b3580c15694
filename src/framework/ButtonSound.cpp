// The press sound, silent on a button that is switched off.
#include "framework/ButtonSound.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "framework/MyAudioHelper.h"

namespace Corvinel {

void ButtonSound::Awake() {
    if (node()) button_ = node()->GetComponent<engine::Button>();
}

void ButtonSound::OnPointerDown(engine::PointerEventData&) {
    auto* button = dynamic_cast<engine::Button*>(button_.get());
    if (button && !button->interactable) return;
    Helpers::MyAudioHelper::PlaySound("button");
}

}  // namespace Corvinel
