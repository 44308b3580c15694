// The generic confirm dialog: a title, a message and up to three buttons that answer the caller with a bool.
#pragma once
#include <functional>
#include <string>

#include "framework/ScenesManager/BaseScene.h"

namespace Corvinel::ScenesManager {

class MessageScene : public BaseScene {
public:
    using Answer = std::function<void(bool)>;

    // Fills whichever of the dialog's texts and buttons exist. An empty button text keeps the asset's own.
    // The dialog never closes itself: the callback does.
    void StartMessage(const std::string& title_content, const std::string& message_content,
                      const std::string& sure_button_content, const std::string& close_button_content, Answer callback);
    void StartMessage(const std::string& title_content, const std::string& message_content, Answer callback);
    void StartMessage(const std::string& title_content, const std::string& message_content,
                      const std::string& sure_button_content, Answer callback);

    std::string TypeName() const override { return "MessageScene"; }

private:
    void SetText(const char* path, const std::string& text, bool keep_when_empty);
    void Wire(const char* path, bool answer);

    Answer callback_;
};

}  // namespace Corvinel::ScenesManager
