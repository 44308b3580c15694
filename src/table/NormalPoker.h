// The card object on the table: its number, face state and home position, the back and face pictures, the
// flips, and the tap and drag-start bindings its pile gives it.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/input/PointerEvents.h"

namespace cardeloom {

class NormalPoker : public engine::Component,
                    public engine::IPointerClickHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
public:
    using TapBinding = std::function<void(NormalPoker*)>;
    using DragBinding = std::function<void(NormalPoker*, engine::PointerEventData&)>;

    engine::Handle<engine::Node> rotate_transform;
    engine::Handle<engine::Node> punch_transform;
    bool poker_opening = false;
    engine::Handle<engine::Node> poker_background;
    engine::Handle<engine::Node> poker_front;
    int poker_number = 0;
    engine::Vec3 start_local_position;

    void StartPoker(int current_number);
    void StartPoker(const std::string& root_path, int current_number);
    void StartPokerBackground();
    void StartPokerFront();
    void StartAlpha(float alpha);
    float Alpha() const;
    void StartPosition(engine::Vec3 local_position) { start_local_position = local_position; }
    void VisablePokerBackground();
    void VisablePokerFront();
    void OpenPokerBackground();
    void OpenPokerFront();
    bool Available() const { return poker_opening; }
    // True when normal_poker may lie directly on this card in a column.
    bool LinkPoker(const NormalPoker* normal_poker) const;

    // Replaces every input binding of the card; an empty drag binding means the card cannot be dragged.
    void SetBindings(TapBinding tap, DragBinding drag_start = {});
    // Draws the card above the table with this order until seconds have passed; a new raise replaces it.
    void RaiseLayer(float seconds, int order);
    bool raised() const { return raise_left_ > 0; }

    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData&) override {}
    void Update() override;
    std::string TypeName() const override { return "NormalPoker"; }

private:
    void FindParts();
    void MountFront(engine::Node* front);
    TapBinding tap_;
    DragBinding drag_start_;
    float raise_left_ = 0;  // seconds
};

}  // namespace cardeloom
