// Pictures about to be drawn, named ahead of the frame that draws them, so that a platform can decode them on
// another thread meanwhile (the table's background while start-up reads the rest). Where no platform listens
// (headless runs), naming one does nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/Sprite.h"

namespace engine {

class PicturePrefetch {
public:
    using Listener = std::function<void(const std::shared_ptr<const std::vector<uint8_t>>& png)>;
    // The platform's decoder; an empty one stops listening.
    static void SetListener(Listener listener) { ListenerSlot() = std::move(listener); }
    static void Soon(const Sprite& sprite) {
        if (ListenerSlot() && sprite.png && !sprite.png->empty()) ListenerSlot()(sprite.png);
    }

private:
    static Listener& ListenerSlot() {
        static Listener listener;
        return listener;
    }
};

}  // namespace engine
