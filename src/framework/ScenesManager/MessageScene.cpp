// Filling and wiring the confirm dialog from the children its assets provide.
#include "framework/ScenesManager/MessageScene.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Corvinel::ScenesManager {

// Puts the caller's texts into the dialog and binds its buttons to a single stored answer. The
// callback is stored first, then labels are filled and buttons wired by fixed node paths, and a
// later click reads the callback back from the dialog. The shorter overloads end up here with
// empty button texts.
void MessageScene::StartMessage(const std::string& title_content, const std::string& message_content,
                                const std::string& sure_button_content, const std::string& close_button_content,
                                Answer callback) {
    callback_ = std::move(callback);
    SetText("main_canvas/root/title_background/title_label", title_content, false);
    SetText("main_canvas/root/message_background/message_label", message_content, false);
    SetText("main_canvas/root/sure_button/label", sure_button_content, true);
    SetText("main_canvas/root/close_button/label", close_button_content, true);
    Wire("main_canvas/root/sure_button", true);
    Wire("main_canvas/root/close_button", false);
    // Both close buttons answer false, so the caller cannot tell which of them was pressed.
    Wire("main_canvas/root/title_background/close_button", false);
}

void MessageScene::StartMessage(const std::string& title_content, const std::string& message_content, Answer callback) {
    StartMessage(title_content, message_content, "", "", std::move(callback));
}

void MessageScene::StartMessage(const std::string& title_content, const std::string& message_content,
                                const std::string& sure_button_content, Answer callback) {
    StartMessage(title_content, message_content, sure_button_content, "", std::move(callback));
}

void MessageScene::SetText(const char* path, const std::string& text, bool keep_when_empty) {
    // Title and message come with false, so an empty one blanks its label; button texts come with
    // true and are skipped when empty.
    if (text.empty() && keep_when_empty) return;
    engine::Node* n = node() ? node()->Find(path) : nullptr;
    if (auto* label = n ? n->GetComponent<engine::Label>() : nullptr) label->SetText(text);
}

void MessageScene::Wire(const char* path, bool answer) {
    engine::Node* n = node() ? node()->Find(path) : nullptr;
    auto* button = n ? n->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    // A second StartMessage rewires rather than adding a second answer.
    button->onClick.RemoveAllListeners();
    // The listener outlives this call, so it holds a handle and looks up callback_ at click time;
    // a click after the dialog is gone does nothing.
    engine::Handle<MessageScene> self(this);
    button->onClick.AddListener([self, answer] {
        if (!self || !self->callback_) return;
        auto callback = self->callback_;  // the answer usually closes and destroys the dialog
        callback(answer);
    });
}

}  // namespace Corvinel::ScenesManager
