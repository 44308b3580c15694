// A set of 64-bit position keys with open addressing that grows with the work, up to a fixed capacity, and
// shrinks back when cleared, so a quick answer never pays for the memory a hard one needed.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver {

class TranspositionTable {
public:
    static constexpr size_t kInitialSlots = size_t{1} << 14;

    // max_bytes: the table never takes more than this; a full table answers Full.
    explicit TranspositionTable(size_t max_bytes) : max_slots_(kInitialSlots) {
        while (max_slots_ * 2 * sizeof(uint64_t) <= max_bytes) max_slots_ *= 2;
        slots_.assign(kInitialSlots, 0);
    }

    enum class Insertion { New, Seen, Full };

    // Keys are never 0.
    Insertion Insert(uint64_t key) {
        if ((used_ + 1) * 4 > slots_.size() * 3) {
            if (slots_.size() >= max_slots_) return Contains(key) ? Insertion::Seen : Insertion::Full;
            Grow();
        }
        const size_t mask = slots_.size() - 1;
        size_t i = key & mask;
        while (slots_[i]) {
            if (slots_[i] == key) return Insertion::Seen;
            i = (i + 1) & mask;
        }
        slots_[i] = key;
        ++used_;
        return Insertion::New;
    }

    // Starts loading the slot where a probe for `key` begins, so that work done before the probe hides the miss.
    void Prefetch(uint64_t key) const { __builtin_prefetch(slots_.data() + (key & (slots_.size() - 1))); }

    bool Contains(uint64_t key) const {
        const size_t mask = slots_.size() - 1;
        for (size_t i = key & mask; slots_[i]; i = (i + 1) & mask)
            if (slots_[i] == key) return true;
        return false;
    }

    void Clear() {
        if (slots_.size() > kInitialSlots) {
            std::vector<uint64_t>(kInitialSlots, 0).swap(slots_);
        } else {
            std::fill(slots_.begin(), slots_.end(), 0);
        }
        used_ = 0;
    }

    size_t Bytes() const { return slots_.size() * sizeof(uint64_t); }
    size_t Size() const { return used_; }

private:
    void Grow() {
        std::vector<uint64_t> old(slots_.size() * 2, 0);
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (uint64_t key : old) {
            if (!key) continue;
            size_t i = key & mask;
            while (slots_[i]) i = (i + 1) & mask;
            slots_[i] = key;
        }
    }

    std::vector<uint64_t> slots_;
    size_t used_ = 0;
    size_t max_slots_;
};

}  // namespace solver
