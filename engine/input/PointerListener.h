// Pointer events as engine::Event lists on a node, so code can bind and rebind taps and drags without a class
// of its own. Kinds without listeners are passed over, so a node bound only for taps never swallows a drag.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerEvents.h"

namespace engine {

class PointerListener : public Component,
                        public IPointerEventFilter,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    Event<PointerEventData&> onPointerDown;
    Event<PointerEventData&> onPointerUp;
    Event<PointerEventData&> onClick;
    Event<PointerEventData&> onBeginDrag;
    Event<PointerEventData&> onDrag;
    Event<PointerEventData&> onEndDrag;

    void RemoveAllBindings() {
        onPointerDown.RemoveAllListeners(), onPointerUp.RemoveAllListeners(), onClick.RemoveAllListeners();
        onBeginDrag.RemoveAllListeners(), onDrag.RemoveAllListeners(), onEndDrag.RemoveAllListeners();
    }

    bool HandlesPointerEvent(PointerEventKind kind) const override {
        switch (kind) {
            case PointerEventKind::Down: return onPointerDown.Count() > 0;
            case PointerEventKind::Up: return onPointerUp.Count() > 0;
            case PointerEventKind::Click: return onClick.Count() > 0;
            case PointerEventKind::BeginDrag: return onBeginDrag.Count() > 0;
            case PointerEventKind::Drag: return onDrag.Count() > 0;
            case PointerEventKind::EndDrag: return onEndDrag.Count() > 0;
        }
        return false;
    }
    void OnPointerDown(PointerEventData& d) override { onPointerDown.Invoke(d); }
    void OnPointerUp(PointerEventData& d) override { onPointerUp.Invoke(d); }
    void OnPointerClick(PointerEventData& d) override { onClick.Invoke(d); }
    void OnBeginDrag(PointerEventData& d) override { onBeginDrag.Invoke(d); }
    void OnDrag(PointerEventData& d) override { onDrag.Invoke(d); }
    void OnEndDrag(PointerEventData& d) override { onEndDrag.Invoke(d); }
    std::string TypeName() const override { return "PointerListener"; }
};

}  // namespace engine
