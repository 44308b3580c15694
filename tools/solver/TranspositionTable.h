// A set of 64-bit position keys with open addressing; clearing costs only what was inserted.
#pragma once
#include <cstdint>
#include <vector>

namespace solver {

class TranspositionTable {
public:
    explicit TranspositionTable(uint64_t expected) {
        uint64_t size = 1024;
        while (size < expected * 2 && size < (uint64_t{1} << 26)) size <<= 1;
        slots_.assign(size, 0);
        mask_ = size - 1;
    }

    // Returns false when the key was already there. Keys are never 0. A full table
    // (only possible past its sizing) keeps answering "new", so the search stays correct.
    bool Insert(uint64_t key) {
        if (used_.size() * 10 >= slots_.size() * 9) return true;
        uint64_t i = key & mask_;
        while (slots_[i]) {
            if (slots_[i] == key) return false;
            i = (i + 1) & mask_;
        }
        slots_[i] = key;
        used_.push_back(static_cast<uint32_t>(i));
        return true;
    }

    void Clear() {
        for (uint32_t i : used_) slots_[i] = 0;
        used_.clear();
    }

private:
    std::vector<uint64_t> slots_;
    std::vector<uint32_t> used_;
    uint64_t mask_ = 0;
};

}  // namespace solver
