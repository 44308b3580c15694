// One running button tutorial, living on its mask: it holds the back key, watches the button and ends once.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Node;
class ScrollRect;
}  // namespace engine

namespace cardeloom {

class ButtonTutorial : public engine::Component {
public:
    // Starts watching the button; the back key stays held under busy_key until the end.
    void Begin(engine::Node* button, std::string busy_key, std::function<void()> callback);
    // Releases the back key, destroys the mask, calls the callback and stops listening; only the first call counts.
    void End();
    bool Ended() const { return ended_; }

    void OnDestroy() override;
    std::string TypeName() const override { return "ButtonTutorial"; }

private:
    engine::Routine WatchRunning();
    // Gives the scroll list back the scrolling it had before.
    void RestoreScroll();

    engine::Handle<engine::Node> button_;
    engine::Handle<engine::Button> clickable_;
    uint64_t click_listener_ = 0;
    std::string busy_key_;
    std::function<void()> callback_;
    bool ended_ = false;
    // The list the button lies in, held still while the button is pointed at.
    engine::Handle<engine::ScrollRect> scroll_;
    bool scroll_horizontal_ = false, scroll_vertical_ = false;
};

}  // namespace cardeloom
