// Multicast events with listener ids, safe against listeners that add or remove listeners while invoked.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    uint64_t AddListener(Listener fn) {
        listeners_.push_back({next_id_, std::move(fn)});
        return next_id_++;
    }
    void RemoveListener(uint64_t id) {
        for (auto& l : listeners_)
            if (l.id == id) l.fn = nullptr;
        if (invoking_ == 0) Compact();
    }
    void RemoveAllListeners() {
        for (auto& l : listeners_) l.fn = nullptr;
        if (invoking_ == 0) Compact();
    }
    void Invoke(Args... args) {
        ++invoking_;
        size_t n = listeners_.size();  // listeners added now run from the next invoke on
        for (size_t i = 0; i < n; ++i) {
            if (!listeners_[i].fn) continue;
            auto fn = listeners_[i].fn;  // a copy: the listener may remove itself
            fn(args...);
        }
        --invoking_;
        if (invoking_ == 0) Compact();
    }
    size_t Count() const {
        size_t c = 0;
        for (auto& l : listeners_) c += l.fn ? 1 : 0;
        return c;
    }

private:
    struct Entry {
        uint64_t id;
        Listener fn;
    };
    void Compact() {
        std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> listeners_;
    uint64_t next_id_ = 1;
    int invoking_ = 0;
};

}  // namespace engine
