// Component types known by name, so prefabs can create them and fill their serialised fields.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"

namespace engine {

class PrefabBuild;

// The serialised fields of one component in a prefab, with readers that fall back to defaults.
class PrefabFields {
public:
    PrefabFields(const nlohmann::ordered_json& j, PrefabBuild& build, Node* base) : j_(j), build_(build), base_(base) {}
    const nlohmann::ordered_json& json() const { return j_; }
    bool Has(const char* key) const { return j_.contains(key); }
    float Float(const char* key, float def = 0) const;
    int Int(const char* key, int def = 0) const;
    bool Bool(const char* key, bool def = false) const;
    std::string String(const char* key, std::string def = "") const;
    Vec2 Vector2(const char* key, Vec2 def = {}) const;
    Vec3 Vector3(const char* key, Vec3 def = {}) const;
    Color ColorValue(const char* key, Color def = Color::White()) const;
    std::vector<std::string> Strings(const char* key) const;
    // A texture named by the field, from the loaded packages; none when absent.
    std::shared_ptr<TextureAsset> Texture(const char* key) const;
    // Node references are prefab-relative paths, handed over once the whole tree exists.
    void NodeRef(const char* key, std::function<void(Node*)> assign) const;
    void NodeRefs(const char* key, std::function<void(std::vector<Node*>)> assign) const;
    template <class T>
    void ComponentRef(const char* key, std::function<void(T*)> assign) const {
        NodeRef(key, [assign = std::move(assign)](Node* n) { assign(n ? n->GetComponent<T>() : nullptr); });
    }

    static std::optional<Color> ParseColor(const nlohmann::ordered_json& v);

private:
    const nlohmann::ordered_json& j_;
    PrefabBuild& build_;
    Node* base_;  // the root of the prefab that declared these fields
};

class ComponentRegistry {
public:
    using Factory = std::function<Component*(Node&)>;
    using Reader = std::function<void(Component&, const PrefabFields&)>;

    static void Register(const std::string& type, Factory factory, Reader reader);
    // Registers T under the name its TypeName() gives, so the name is written once, in the type; reader fills
    // a T from its fields (may be empty).
    template <class T>
    static void Register(std::function<void(T&, const PrefabFields&)> reader = {}) {
        Register(
            T().TypeName(), [](Node& n) -> Component* { return n.AddComponent<T>(); },
            [reader = std::move(reader)](Component& c, const PrefabFields& f) {
                if (reader) reader(static_cast<T&>(c), f);
            });
    }
    // Whether T is registered under its name.
    template <class T>
    static bool Has() {
        return Has(T().TypeName());
    }
    static bool Has(const std::string& type);
    static std::vector<std::string> Names();
    static const Factory* FindFactory(const std::string& type);
    static const Reader* FindReader(const std::string& type);
    static void Unregister(const std::string& type);

private:
    struct Entry {
        Factory factory;
        Reader reader;
    };
    static std::map<std::string, Entry>& Table();
};

// Registers the engine's own UI components (Canvas, Image, Label, Button, layouts, ...) under their names.
void RegisterEngineComponents();

}  // namespace engine
