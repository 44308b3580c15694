// Binds a screen's close button to the back key: back then does exactly what a click on the button does, and
// nothing while the button is hidden or not interactable.
#pragma once
#include <string>

#include "framework/DelayBehaviour.h"

namespace Corvinel::Helpers {

class EscapeButtonControler : public DelayBehaviour {
public:
    void Awake() override { Bind(); }
    void Start() override { Bind(); }
    std::string TypeName() const override { return "EscapeButtonControler"; }

private:
    void Bind();
};

}  // namespace Corvinel::Helpers
