// Input test helpers: a component that records every pointer event it receives, with the finger id.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"

namespace inputtest {

// Writes each pointer event it receives as one line of text into a log owned by the test. Every
// handler goes through Put, so all kinds of event share one format and one order. As it implements
// every interface listed here, it also takes drags, which keeps those events from bubbling past
// its node.
struct PointerRecorder : engine::Component,
                         engine::IPointerDownHandler,
                         engine::IPointerUpHandler,
                         engine::IPointerClickHandler,
                         engine::IBeginDragHandler,
                         engine::IDragHandler,
                         engine::IEndDragHandler {
    // Borrowed, so the vector must outlive any event sent to this component.
    std::vector<std::string>* log;
    std::string name;
    PointerRecorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void Put(const char* what, const engine::PointerEventData& d) {
        // Gives lines such as "card down 0": name, event, finger id.
        log->push_back(name + " " + what + " " + std::to_string(d.pointerId));
    }
    void OnPointerDown(engine::PointerEventData& d) override { Put("down", d); }
    void OnPointerUp(engine::PointerEventData& d) override { Put("up", d); }
    void OnPointerClick(engine::PointerEventData& d) override { Put("click", d); }
    void OnBeginDrag(engine::PointerEventData& d) override { Put("begin", d); }
    void OnDrag(engine::PointerEventData& d) override { Put("drag", d); }
    void OnEndDrag(engine::PointerEventData& d) override { Put("end", d); }
};

}  // namespace inputtest
