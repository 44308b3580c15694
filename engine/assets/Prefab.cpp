// Parsing prefabs and building their node trees: nodes first, then components with their fields, then node
// references, and only then Awake (the tree is kept inactive until it is complete).
#include "engine/assets/Prefab.h"

#include <fmt/format.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Reads prefab JSON and turns it into live node trees. Loading checks the JSON's shape once;
// Instantiate then checks the tree and its nested prefabs against the loaded packages and
// registered components, so Build can look both up without testing the results. While building,
// component readers queue their node references in the shared PrefabBuild, and Instantiate runs
// that queue before it activates the root.
constexpr int kMaxNesting = 16;  // deeper nesting can only be a prefab that contains itself

using Json = nlohmann::ordered_json;

// The first package in load order that yields a prefab wins; an entry of that name that is not a
// valid prefab is passed over. Packages cache what they load, so Check and Build get the same
// object.
std::shared_ptr<Prefab> FindPrefab(const std::string& name) {
    for (auto& b : AssetBundle::GetAllLoadedAssetBundles())
        if (auto p = b->LoadAsset<Prefab>(name)) return p;
    return nullptr;
}

// One bad element rejects the whole value rather than being replaced alone. Extra elements are
// ignored, so [1, 2, 3] reads as 1, 2.
Vec2 ReadVec2(const Json& j, Vec2 def) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return def;
    return {j[0].get<float>(), j[1].get<float>()};
}
Vec3 ReadVec3(const Json& j, Vec3 def) {
    if (!j.is_array() || j.size() < 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number()) return def;
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}
}  // namespace

// The state of one Instantiate call. Field readers hold a reference to it, so they must not be
// kept beyond that call.
class PrefabBuild {
public:
    explicit PrefabBuild(World* w) : world(w) {}
    World* world;
    // Node reference assignments, run in the order they were queued.
    std::vector<std::function<void()>> deferred;
    std::string error;

    // Walks the tree (and nested prefabs) to find anything that would leave it half built.
    bool Check(const Json& j, int depth) {
        // Child levels count as well as nested prefabs. The root is at 0, so a node at depth 16
        // passes and one at 17 is refused.
        if (depth > kMaxNesting) return Fail("prefabs nest too deeply (a prefab containing itself?)");
        if (j.contains("prefab")) {
            std::string ref = j["prefab"].is_string() ? j["prefab"].get<std::string>() : "";
            auto p = FindPrefab(ref);
            if (!p) return Fail(fmt::format("nested prefab \"{}\" is not in any loaded package", ref));
            if (!Check(p->root(), depth + 1)) return false;
        }
        if (j.contains("components"))
            for (auto& c : j["components"]) {
                std::string type = c.value("type", "");
                if (!ComponentRegistry::Has(type)) return Fail(fmt::format("unknown component type \"{}\"", type));
            }
        if (j.contains("children"))
            for (auto& ch : j["children"])
                if (!Check(ch, depth + 1)) return false;
        return true;
    }
    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }

    // The base is the node that reference paths start from; null means a prefab begins here and
    // its first node becomes the base. is_top marks the root of the whole instance, and is passed
    // on when that root is itself a nested prefab.
    Node* Build(const Json& j, Node* parent, Node* base, bool is_top) {
        Node* node = nullptr;
        if (j.contains("prefab")) {
            auto p = FindPrefab(j["prefab"].get<std::string>());
            // The null base makes the nested prefab's own references start at its own root. The
            // node that comes back then receives the outer fields, components and children below.
            node = Build(p->root(), parent, nullptr, is_top);
        } else {
            std::string name = j.value("name", "");
            node = parent ? parent->CreateChild(name) : world->CreateNode(name, nullptr);
            // This has to come before any component is added, or components could wake before
            // their fields and references are set.
            if (is_top) node->SetActive(false);
        }
        if (!base) base = node;
        // For a nested prefab this runs after its own values were applied, so the outer ones
        // override them.
        ApplyNode(j, *node, is_top);
        if (j.contains("components"))
            for (auto& c : j["components"]) {
                std::string type = c.value("type", "");
                // The factory is used without a test because Check has already refused unknown
                // types.
                Component* comp = (*ComponentRegistry::FindFactory(type))(*node);
                // Without a reader the component keeps the state its factory gave it.
                if (auto* reader = ComponentRegistry::FindReader(type); reader && *reader && comp)
                    (*reader)(*comp, PrefabFields(c, *this, base));
            }
        // Children keep the base of the prefab that declares them, not their parent node, so paths
        // mean the same at every level.
        if (j.contains("children"))
            for (auto& ch : j["children"]) Build(ch, node, base, false);
        return node;
    }

    // Absent or mistyped values leave the node as it is. Under a nested prefab that means keeping
    // what the nested prefab set.
    void ApplyNode(const Json& j, Node& n, bool is_top) {
        if (j.contains("name") && j["name"].is_string()) n.SetName(j["name"].get<std::string>());
        // The top node's flag is left to Instantiate; applying it here could activate an
        // unfinished tree.
        if (!is_top && j.contains("active") && j["active"].is_boolean()) n.SetActive(j["active"].get<bool>());
        if (j.contains("rect") && j["rect"].is_object()) {
            const Json& r = j["rect"];
            if (r.contains("anchor_min")) n.SetAnchorMin(ReadVec2(r["anchor_min"], n.anchorMin()));
            if (r.contains("anchor_max")) n.SetAnchorMax(ReadVec2(r["anchor_max"], n.anchorMax()));
            if (r.contains("pivot")) n.SetPivot(ReadVec2(r["pivot"], n.pivot()));
            if (r.contains("size")) n.SetSizeDelta(ReadVec2(r["size"], n.sizeDelta()));
            if (r.contains("pos")) n.SetAnchoredPosition(ReadVec2(r["pos"], n.anchoredPosition()));
        }
        if (j.contains("z") && j["z"].is_number()) {
            // Only z changes; x and y are read back after the rect has been applied.
            Vec3 p = n.localPosition();
            n.SetLocalPosition({p.x, p.y, j["z"].get<float>()});
        }
        if (j.contains("euler")) n.SetLocalEulerAngles(ReadVec3(j["euler"], n.localEulerAngles()));
        if (j.contains("scale")) n.SetLocalScale(ReadVec3(j["scale"], n.localScale()));
    }
};

// Returns the first problem found, or an empty string. Check and Build read names, types and
// references without testing their JSON kind, and a wrong kind would throw there. Rects, positions
// and other values are not checked here, since their readers tolerate bad input.
std::string Prefab::CheckShape(const Json& j) {
    if (!j.is_object()) return "a node is not a JSON object";
    if (j.contains("name") && !j["name"].is_string()) return "a node name is not a string";
    if (j.contains("prefab") && !j["prefab"].is_string()) return "a nested prefab reference is not a string";
    if (j.contains("components")) {
        if (!j["components"].is_array()) return "\"components\" is not an array";
        for (auto& c : j["components"])
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) return "a component has no \"type\"";
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) return "\"children\" is not an array";
        for (auto& ch : j["children"])
            if (auto e = CheckShape(ch); !e.empty()) return e;
    }
    return "";
}

std::shared_ptr<Prefab> Prefab::FromJson(const std::string& name, Json root) {
    if (auto e = CheckShape(root); !e.empty()) {
        Log::Warning("prefab {} is malformed: {}", name, e);
        return nullptr;
    }
    auto p = std::make_shared<Prefab>();
    p->name_ = name;
    p->root_ = std::move(root);
    return p;
}

std::shared_ptr<Prefab> Prefab::FromBytes(const std::string& name, const std::string& bytes) {
    // Building a prefab walks its node tree recursively, so its depth is bounded before anything is built.
    auto j = ParseBoundedJson<Json>(bytes, JsonLimits{16u << 20, 128, 1u << 22}, "prefab " + name);
    if (!j) return nullptr;
    return FromJson(name, std::move(*j));
}

Node* Instantiate(const Prefab& prefab, Node* parent, World* world) {
    // An explicit world wins, then the parent's, then the current one.
    if (!world) world = parent ? parent->world() : World::Current();
    if (!world) {
        Log::Warning("cannot instantiate {}: no world", prefab.name());
        return nullptr;
    }
    PrefabBuild build(world);
    // All refusals happen before the first node is created, so a failed call leaves nothing to
    // clean up.
    if (!build.Check(prefab.root(), 0)) {
        Log::Warning("cannot instantiate prefab {}: {}", prefab.name(), build.error);
        return nullptr;
    }
    Node* root = build.Build(prefab.root(), parent, nullptr, true);
    // Every node now exists, including those of nested prefabs, so a reference may point forwards
    // or backwards in the file.
    for (auto& d : build.deferred) d();
    // Only a literal false keeps the root inactive; 0 or null still activates it. The flag comes
    // from the prefab passed in, not from a nested prefab standing at its root.
    bool active = !prefab.root().contains("active") || prefab.root()["active"] != false;
    root->SetActive(active);
    return root;
}

// Field readers.

float PrefabFields::Float(const char* key, float def) const {
    return j_.contains(key) && j_[key].is_number() ? j_[key].get<float>() : def;
}
int PrefabFields::Int(const char* key, int def) const {
    // Fractions are accepted and cut towards zero: 2.7 gives 2.
    return j_.contains(key) && j_[key].is_number() ? j_[key].get<int>() : def;
}
bool PrefabFields::Bool(const char* key, bool def) const {
    // Numbers do not count as booleans, so 1 gives the default.
    return j_.contains(key) && j_[key].is_boolean() ? j_[key].get<bool>() : def;
}
std::string PrefabFields::String(const char* key, std::string def) const {
    return j_.contains(key) && j_[key].is_string() ? j_[key].get<std::string>() : def;
}
Vec2 PrefabFields::Vector2(const char* key, Vec2 def) const { return j_.contains(key) ? ReadVec2(j_[key], def) : def; }
Vec3 PrefabFields::Vector3(const char* key, Vec3 def) const { return j_.contains(key) ? ReadVec3(j_[key], def) : def; }
// Elements that are not strings are dropped, so the result can be shorter than the array.
std::vector<std::string> PrefabFields::Strings(const char* key) const {
    std::vector<std::string> out;
    if (j_.contains(key) && j_[key].is_array())
        for (auto& v : j_[key])
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

// Accepts an array of three or four numbers, or "#rrggbb" with an optional alpha pair. Without
// alpha the colour is opaque. Array values are taken as they are, with no range check here.
std::optional<Color> PrefabFields::ParseColor(const Json& v) {
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return std::nullopt;
            c[i] = v[i].get<float>();
        }
        return Color{c[0], c[1], c[2], c[3]};
    }
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return std::nullopt;
        if (s[0] != '#') return std::nullopt;
        int ch[4] = {255, 255, 255, 255};
        // i + 1 steps over the '#', and i / 2 is the channel. "#ff8000" gives 255, 128 and 0 at i
        // = 0, 2 and 4, and alpha stays 255.
        for (size_t i = 0; i + 1 < s.size(); i += 2) {
            int val = 0;
            for (char c : s.substr(i + 1, 2)) {
                int d = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
                if (d < 0) return std::nullopt;
                // For "80" this gives 8, then 8 * 16 + 0 = 128.
                val = val * 16 + d;
            }
            ch[i / 2] = val;
        }
        return Color::FromRgba8(ch[0], ch[1], ch[2], ch[3]);
    }
    return std::nullopt;
}

Color PrefabFields::ColorValue(const char* key, Color def) const {
    if (!j_.contains(key)) return def;
    return ParseColor(j_[key]).value_or(def);
}

std::shared_ptr<TextureAsset> PrefabFields::Texture(const char* key) const {
    // An absent or empty field is silent; a name that no package can supply is logged.
    std::string name = String(key);
    if (name.empty()) return nullptr;
    for (auto& b : AssetBundle::GetAllLoadedAssetBundles())
        if (auto t = b->LoadAsset<TextureAsset>(name)) return t;
    Log::Warning("texture \"{}\" is not in any loaded package", name);
    return nullptr;
}

// An absent or non-string field never calls assign, so the component keeps its default. An empty
// path means the base node itself, and a path that finds nothing assigns null.
void PrefabFields::NodeRef(const char* key, std::function<void(Node*)> assign) const {
    if (!j_.contains(key) || !j_[key].is_string()) return;
    std::string path = j_[key].get<std::string>();
    // The base is held by handle and looked up again when the queue runs, where a null result is
    // allowed for.
    Handle<Node> base(base_);
    build_.deferred.push_back([base, path, assign = std::move(assign)] {
        Node* b = base.get();
        Node* n = !b ? nullptr : path.empty() ? b : b->Find(path);
        if (b && !n) Log::Warning("prefab node reference \"{}\" under {} names no node", path, b->name());
        assign(n);
    });
}

// Without any string paths assign is not called.
void PrefabFields::NodeRefs(const char* key, std::function<void(std::vector<Node*>)> assign) const {
    std::vector<std::string> paths = Strings(key);
    if (paths.empty()) return;
    Handle<Node> base(base_);
    build_.deferred.push_back([base, paths, assign = std::move(assign)] {
        std::vector<Node*> out;
        if (Node* b = base.get())
            for (auto& p : paths) out.push_back(p.empty() ? b : b->Find(p));
        assign(std::move(out));
    });
}

}  // namespace engine
