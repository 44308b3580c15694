// Builds package archives: entries in a fixed order with fixed times, so the same inputs give the same bytes.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Hash128.h"

namespace engine {

class AssetBundleWriter {
public:
    explicit AssetBundleWriter(std::string bundle_name) : name_(std::move(bundle_name)) {}
    void Add(std::string entry_name, std::string bytes) {
        entries_.emplace_back(std::move(entry_name), std::move(bytes));
    }
    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }
    // The content hash: entry names and bytes, independent of compression and archive layout.
    Hash128 ContentHash() const;
    // The archive bytes; empty with *error set on failure.
    std::string Write(std::string* error = nullptr) const;

private:
    std::string name_;
    std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace engine
