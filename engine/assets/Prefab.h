// Prefabs: JSON descriptions of node trees with components, and Instantiate, which builds one under a parent.
// The format is described in docs/prefab-format.md.
#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Node;
class World;

// NOLINTNEXTLINE(bugprone-exception-escape): the JSON member's move asserts invariants and never throws.
class Prefab {
public:
    const std::string& name() const { return name_; }
    const nlohmann::ordered_json& root() const { return root_; }

    // None (and a log line) when the text is not JSON or not a node tree.
    static std::shared_ptr<Prefab> FromBytes(const std::string& name, const std::string& bytes);
    static std::shared_ptr<Prefab> FromJson(const std::string& name, nlohmann::ordered_json root);
    // Empty when the tree is well formed; else the first problem found.
    static std::string CheckShape(const nlohmann::ordered_json& node);

private:
    std::string name_;
    nlohmann::ordered_json root_;
};

// Builds the prefab's tree as the last child of parent (a root of World::Current() when parent is null).
// Components see their serialised fields and node references before Awake runs. A prefab that names an
// unknown component type, or nests a missing prefab, builds nothing: the result is null and a line is logged.
Node* Instantiate(const Prefab& prefab, Node* parent, World* world = nullptr);

}  // namespace engine
