// Prefab export of the table's trees.
#include "table/TablePrefabs.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "framework/LocalizationLabel.h"
#include "table/TableAssets.h"

namespace cardeloom {

using nlohmann::ordered_json;

namespace {

// Vectors become bare arrays with x first, the form that every point in the prefab JSON takes.
ordered_json V2(engine::Vec2 v) { return ordered_json::array({v.x, v.y}); }
ordered_json Colour(engine::Color c) { return ordered_json::array({c.r, c.g, c.b, c.a}); }

// The enum's value indexes the table directly, so the names must stay in the enum's order and the
// value must lie in 0 to 8: value 4 gives "middle_center".
const char* AnchorName(engine::TextAnchor a) {
    static const char* names[] = {"upper_left",   "upper_center", "upper_right",  "middle_left", "middle_center",
                                  "middle_right", "lower_left",   "lower_center", "lower_right"};
    return names[int(a)];
}

// The part that images and labels share. A material is written only for Card, so a missing
// "material" key stands for every other one.
void Graphic(ordered_json& j, const engine::Graphic& g) {
    j["color"] = Colour(g.color);
    j["raycast"] = g.raycastTarget;
    if (g.material == engine::Material::Card) j["material"] = "card";
}

// Tries the known component types one after another, and the first cast that succeeds decides
// which fields are written. A component that matches none of them still yields an object holding
// its type name alone, so a new type needs its own branch here before its fields reach the prefab.
ordered_json ComponentOf(const engine::Component& c) {
    ordered_json j;
    j["type"] = c.TypeName();
    if (auto* image = dynamic_cast<const engine::Image*>(&c)) {
        if (image->sprite) {
            // The name TableAssets gives the sprite is preferred, and the sprite's own name is
            // used when that is empty. An image without a sprite gets no "sprite" key at all.
            std::string name = TableAssets::SpriteName(image->sprite.get());
            j["sprite"] = name.empty() ? image->sprite->name : name;
        }
        Graphic(j, *image);
        // Only two values are written, so any image type other than Sliced comes out as "simple".
        j["image_type"] = image->type == engine::ImageType::Sliced ? "sliced" : "simple";
    } else if (auto* label = dynamic_cast<const engine::Label*>(&c)) {
        Graphic(j, *label);
        j["text"] = label->text;
        if (!label->font.empty()) j["font"] = label->font;
        j["font_size"] = label->fontSize;
        j["alignment"] = AnchorName(label->alignment);
        // A label with no outline width leaves out both outline keys, even if an outline colour is
        // set on it.
        if (label->outlineWidth > 0) {
            j["outline_color"] = Colour(label->outlineColor);
            j["outline_width"] = label->outlineWidth;
        }
    } else if (auto* button = dynamic_cast<const engine::Button*>(&c)) {
        j["interactable"] = button->interactable;
    } else if (auto* group = dynamic_cast<const engine::CanvasGroup*>(&c)) {
        j["alpha"] = group->alpha;
        j["interactable"] = group->interactable;
    } else if (auto* canvas = dynamic_cast<const engine::Canvas*>(&c)) {
        j["sorting_order"] = canvas->sortingOrder;
    } else if (auto* scaler = dynamic_cast<const engine::CanvasScaler*>(&c)) {
        j["reference_resolution"] = V2(scaler->referenceResolution);
    } else if (auto* text = dynamic_cast<const Corvinel::Localization::UILocalization*>(&c)) {
        j["key"] = text->key;
    } else if (auto* row = dynamic_cast<const engine::HorizontalOrVerticalLayoutGroup*>(&c)) {
        j["spacing"] = row->spacing;
        j["control_width"] = row->childControlWidth;
        j["control_height"] = row->childControlHeight;
        j["expand_width"] = row->childForceExpandWidth;
        j["expand_height"] = row->childForceExpandHeight;
        j["child_alignment"] = AnchorName(row->childAlignment);
    }
    return j;
}

}  // namespace

// Works depth first: the node writes its own fields, then nests the result of the same call for
// each child, in sibling order. The ordered JSON type keeps keys in the order they are assigned,
// so moving these statements changes the text of the prefab. The node must not be null.
ordered_json TablePrefabs::Export(const engine::Node* node) {
    ordered_json j;
    j["name"] = node->name();
    // Keys are left out when they hold the default, so a missing "active" means active. It is the
    // node's own flag that counts, not whether a parent hides it.
    if (!node->activeSelf()) j["active"] = false;
    j["rect"] = {{"anchor_min", V2(node->anchorMin())},
                 {"anchor_max", V2(node->anchorMax())},
                 {"pivot", V2(node->pivot())},
                 {"size", V2(node->sizeDelta())},
                 {"pos", V2(node->anchoredPosition())}};
    if (node->localEulerAngles() != engine::Vec3{}) {
        auto e = node->localEulerAngles();
        j["euler"] = ordered_json::array({e.x, e.y, e.z});
    }
    if (node->localScale() != engine::Vec3::One()) {
        auto s = node->localScale();
        j["scale"] = ordered_json::array({s.x, s.y, s.z});
    }
    ordered_json components = ordered_json::array();
    // A component already marked for destruction can still be in the node's list, so it is skipped
    // here to keep it out of the prefab.
    for (auto& c : node->components())
        if (!c->IsDestroying()) components.push_back(ComponentOf(*c));
    if (!components.empty()) j["components"] = components;
    ordered_json children = ordered_json::array();
    for (auto* child : node->children()) children.push_back(Export(child));
    if (!children.empty()) j["children"] = children;
    return j;
}

// Builds the card in a world of its own that lives only for this call. The returned JSON holds
// copies of names and numbers, so it stays valid after the world and its nodes are gone.
ordered_json TablePrefabs::PokerPrefab() {
    engine::World world;
    engine::Node* holder = world.CreateNode("holder");
    engine::Node* card = TableAssets::CreatePoker(holder);
    return Export(card);
}

}  // namespace cardeloom
