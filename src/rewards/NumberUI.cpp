// The text an amount widget writes goes to its first child's label.
#include "rewards/NumberUI.h"

#include "engine/core/Node.h"
#include "engine/ui/Label.h"

namespace cardeloom {

void NumberUI::SetFirstText(const std::string& text) {
    engine::Node* first = node()->GetChild(0);
    auto* label = first ? first->GetComponent<engine::Label>() : nullptr;
    if (!label) label = node()->GetComponent<engine::Label>();
    if (label) label->text = text;
}

}  // namespace cardeloom
