// Prefab readers for the engine's UI components and particle effects, so screens, cards and effects can be
// described in prefabs.
#include "engine/assets/AssetBundle.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PrizeWheel.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Switch.h"

namespace engine {

namespace {

// Fills the engine's UI and particle components from the JSON fields of a prefab.
// RegisterEngineComponents gives ComponentRegistry one reader per component type, and the registry
// later calls it with a live component and its PrefabFields. Most reads pass the member's current
// value as the default, so an absent key leaves what the component's constructor set. Enum names,
// sprites and the fields shared by related types go through the helpers here. References to other
// nodes are only queued by a reader and are assigned once the whole tree exists.
std::shared_ptr<const Sprite> FindSprite(const std::string& name) {
    // A prefab without a sprite field arrives here as an empty name, which is an ordinary case: no
    // sprite and no log line.
    if (name.empty()) return nullptr;
    // The first package that has the name wins, so a sprite present in two packages comes from the
    // one listed earlier. The lookup happens once, while the fields are read, so the package must
    // be loaded before the prefab is built.
    for (auto& b : AssetBundle::GetAllLoadedAssetBundles())
        if (auto s = b->LoadAsset<Sprite>(name)) return s;
    Log::Warning("sprite \"{}\" is not in any loaded package", name);
    return nullptr;
}

// Turns a field's text into an enum value by trying the names in order, with an exact,
// case-sensitive match. For material, "grey" gives Material::Grey, while "Grey" matches nothing,
// logs a warning and returns def.
template <class E>
E Pick(const PrefabFields& f, const char* key, std::initializer_list<std::pair<const char*, E>> names, E def) {
    std::string v = f.String(key);
    for (auto& [n, e] : names)
        if (v == n) return e;
    // An absent key reads as an empty string and takes the default silently; only text that was
    // given and not recognised is logged.
    if (!v.empty()) Log::Warning("unknown value \"{}\" for {}", v, key);
    return def;
}

// One table of names serves both a label's alignment and a layout group's child_alignment, so the
// two fields accept the same nine values, vertical part first.
TextAnchor Anchor(const PrefabFields& f, const char* key, TextAnchor def) {
    return Pick<TextAnchor>(f, key,
                            {{"upper_left", TextAnchor::UpperLeft},
                             {"upper_center", TextAnchor::UpperCenter},
                             {"upper_right", TextAnchor::UpperRight},
                             {"middle_left", TextAnchor::MiddleLeft},
                             {"middle_center", TextAnchor::MiddleCenter},
                             {"middle_right", TextAnchor::MiddleRight},
                             {"lower_left", TextAnchor::LowerLeft},
                             {"lower_center", TextAnchor::LowerCenter},
                             {"lower_right", TextAnchor::LowerRight}},
                            def);
}

// The part that Image and Label have in common. Their readers call it before reading their own
// fields, so a field added here becomes available to both.
void ReadGraphic(Graphic& g, const PrefabFields& f) {
    g.color = f.ColorValue("color", g.color);
    g.raycastTarget = f.Bool("raycast", g.raycastTarget);
    g.material = Pick<Material>(f, "material",
                                {{"default", Material::Default},
                                 {"grey", Material::Grey},
                                 {"card", Material::Card},
                                 {"hole_mask", Material::HoleMask}},
                                g.material);
}

void ReadLayoutGroup(LayoutGroup& g, const PrefabFields& f) {
    // The check must come before the lookup: json() is const, and indexing a const JSON object
    // with a key it lacks is undefined in nlohmann::json.
    if (f.Has("padding")) {
        auto p = f.json()["padding"];  // [left, right, top, bottom]
        // Padding is taken whole or not at all: [10, 10, 5, 5] is applied, while [10, 10] or a
        // list holding a string leaves the group's padding as it was, without a log line. The
        // order of the tests matters, since indexing by number throws on a JSON object and
        // get<float> throws on a string.
        if (p.is_array() && p.size() == 4 && p[0].is_number() && p[1].is_number() && p[2].is_number() &&
            p[3].is_number())
            g.padding = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>(), p[3].get<float>()};
    }
    g.childAlignment = Anchor(f, "child_alignment", g.childAlignment);
}

// Takes the common base of the horizontal and vertical groups, so this one function can be
// registered directly as the reader of both.
void ReadLine(HorizontalOrVerticalLayoutGroup& g, const PrefabFields& f) {
    ReadLayoutGroup(g, f);
    g.spacing = f.Float("spacing", g.spacing);
    g.childControlWidth = f.Bool("control_width", g.childControlWidth);
    g.childControlHeight = f.Bool("control_height", g.childControlHeight);
    g.childForceExpandWidth = f.Bool("expand_width", g.childForceExpandWidth);
    g.childForceExpandHeight = f.Bool("expand_height", g.childForceExpandHeight);
}

}  // namespace

// Has to run before a prefab naming one of these types is instantiated, because an unknown type
// makes the whole prefab build nothing. The names prefabs use are not written here: Register takes
// each from the TypeName() of a default-constructed T.
void RegisterEngineComponents() {
    ComponentRegistry::Register<Canvas>([](Canvas& c, const PrefabFields& f) {
        c.sortingOrder = f.Int("sorting_order", c.sortingOrder);
        c.overrideSorting = f.Bool("override_sorting", c.overrideSorting);
    });
    ComponentRegistry::Register<CanvasScaler>([](CanvasScaler& c, const PrefabFields& f) {
        c.referenceResolution = f.Vector2("reference_resolution", c.referenceResolution);
    });
    ComponentRegistry::Register<CanvasGroup>([](CanvasGroup& c, const PrefabFields& f) {
        c.alpha = f.Float("alpha", c.alpha);
        c.interactable = f.Bool("interactable", c.interactable);
        c.blocksRaycasts = f.Bool("blocks_raycasts", c.blocksRaycasts);
        c.ignoreParentGroups = f.Bool("ignore_parent_groups", c.ignoreParentGroups);
    });
    ComponentRegistry::Register<Image>([](Image& i, const PrefabFields& f) {
        ReadGraphic(i, f);
        // Unlike the other fields, the sprite has no fallback to the current value: an absent or
        // unknown name sets it to null.
        i.sprite = FindSprite(f.String("sprite"));
        i.type = Pick<ImageType>(
            f, "image_type",
            {{"simple", ImageType::Simple}, {"sliced", ImageType::Sliced}, {"filled", ImageType::Filled}}, i.type);
        i.preserveAspect = f.Bool("preserve_aspect", i.preserveAspect);
        i.fillCenter = f.Bool("fill_center", i.fillCenter);
        // The fill fields are read whatever image_type says, so they are kept even on an image
        // that is not of the filled type.
        i.fillMethod = Pick<FillMethod>(f, "fill_method",
                                        {{"horizontal", FillMethod::Horizontal}, {"vertical", FillMethod::Vertical}},
                                        i.fillMethod);
        i.fillOrigin = f.Int("fill_origin", i.fillOrigin);
        i.fillAmount = f.Float("fill_amount", i.fillAmount);
    });
    ComponentRegistry::Register<Label>([](Label& l, const PrefabFields& f) {
        ReadGraphic(l, f);
        l.text = f.String("text", l.text);
        l.font = f.String("font", l.font);
        l.fontSize = f.Float("font_size", l.fontSize);
        l.alignment = Anchor(f, "alignment", l.alignment);
        l.wrap = f.Bool("wrap", l.wrap);
        l.lineSpacing = f.Float("line_spacing", l.lineSpacing);
        l.outlineColor = f.ColorValue("outline_color", l.outlineColor);
        l.outlineWidth = f.Float("outline_width", l.outlineWidth);
    });
    ComponentRegistry::Register<Button>([](Button& b, const PrefabFields& f) {
        b.interactable = f.Bool("interactable", b.interactable);
        b.pressedScale = f.Float("pressed_scale", b.pressedScale);
        // The target may be a node that is not built yet, so the assignment is deferred. The
        // lambda holds the button by reference, which requires the component to stay at the same
        // address until references are resolved. A reference that resolves to no node assigns
        // null.
        f.ComponentRef<Graphic>("target_graphic", [&b](Graphic* g) { b.targetGraphic = g; });
    });
    ComponentRegistry::Register<Toggle>([](Toggle& t, const PrefabFields& f) {
        t.interactable = f.Bool("interactable", t.interactable);
        t.isOn = f.Bool("is_on", t.isOn);
        // This is a reference to a node, not to a Graphic component as in Button, so the node
        // needs no particular component to be accepted.
        f.NodeRef("graphic", [&t](Node* n) { t.graphic = n; });
    });
    ComponentRegistry::Register<Switch>([](Switch& s, const PrefabFields& f) {
        s.interactable = f.Bool("interactable", s.interactable);
        s.isOn = f.Bool("is_on", s.isOn);
        s.onColor = f.ColorValue("on_color", s.onColor);
        s.offColor = f.ColorValue("off_color", s.offColor);
        s.onKnobX = f.Float("on_knob_x", s.onKnobX);
        s.offKnobX = f.Float("off_knob_x", s.offKnobX);
        s.duration = f.Float("duration", s.duration);
        f.NodeRef("knob", [&s](Node* n) { s.knob = n; });
        f.ComponentRef<Graphic>("track", [&s](Graphic* g) { s.track = g; });
    });
    ComponentRegistry::Register<LayoutElement>([](LayoutElement& e, const PrefabFields& f) {
        e.ignoreLayout = f.Bool("ignore_layout", e.ignoreLayout);
        e.minWidth = f.Float("min_width", e.minWidth);
        e.minHeight = f.Float("min_height", e.minHeight);
        e.preferredWidth = f.Float("preferred_width", e.preferredWidth);
        e.preferredHeight = f.Float("preferred_height", e.preferredHeight);
        e.flexibleWidth = f.Float("flexible_width", e.flexibleWidth);
        e.flexibleHeight = f.Float("flexible_height", e.flexibleHeight);
    });
    // ReadLine accepts a reference to the base class, so it converts to the reader type of either
    // derived group without a wrapper.
    ComponentRegistry::Register<HorizontalLayoutGroup>(ReadLine);
    ComponentRegistry::Register<VerticalLayoutGroup>(ReadLine);
    // The grid shares only padding and child alignment with the line groups. Its spacing key holds
    // a two-component vector, where theirs holds a single number.
    ComponentRegistry::Register<GridLayoutGroup>([](GridLayoutGroup& g, const PrefabFields& f) {
        ReadLayoutGroup(g, f);
        g.cellSize = f.Vector2("cell_size", g.cellSize);
        g.spacing = f.Vector2("spacing", g.spacing);
        g.constraint =
            Pick<GridLayoutGroup::Constraint>(f, "constraint",
                                              {{"flexible", GridLayoutGroup::Constraint::Flexible},
                                               {"fixed_column_count", GridLayoutGroup::Constraint::FixedColumnCount},
                                               {"fixed_row_count", GridLayoutGroup::Constraint::FixedRowCount}},
                                              g.constraint);
        g.constraintCount = f.Int("constraint_count", g.constraintCount);
    });
    ComponentRegistry::Register<ContentSizeFitter>([](ContentSizeFitter& c, const PrefabFields& f) {
        using M = ContentSizeFitter::FitMode;
        // Named once so that both axes accept the same words. Passing the list to Pick copies only
        // a handle; the array behind it lives as long as this variable, which covers both calls.
        std::initializer_list<std::pair<const char*, M>> modes = {
            {"unconstrained", M::Unconstrained}, {"min_size", M::MinSize}, {"preferred_size", M::PreferredSize}};
        c.horizontalFit = Pick<M>(f, "horizontal_fit", modes, c.horizontalFit);
        c.verticalFit = Pick<M>(f, "vertical_fit", modes, c.verticalFit);
    });
    // No fields to read, but it must still be registered for prefabs to name it; the registry
    // skips an empty reader.
    ComponentRegistry::Register<RectMask>();
    ComponentRegistry::Register<ScrollRect>([](ScrollRect& s, const PrefabFields& f) {
        s.horizontal = f.Bool("horizontal", s.horizontal);
        s.vertical = f.Bool("vertical", s.vertical);
        s.inertia = f.Bool("inertia", s.inertia);
        s.decelerationRate = f.Float("deceleration_rate", s.decelerationRate);
        f.NodeRef("content", [&s](Node* n) { s.content = n; });
        f.NodeRef("viewport", [&s](Node* n) { s.viewport = n; });
    });
    ComponentRegistry::Register<PrizeWheel>([](PrizeWheel& w, const PrefabFields& f) {
        w.pointerAngle = f.Float("pointer_angle", w.pointerAngle);
        // Float works in single precision, so the member is narrowed to serve as the default, and
        // an absent key writes that narrowed value back.
        w.duration = f.Float("duration", static_cast<float>(w.duration));
        w.turns = f.Int("turns", w.turns);
        w.stopSpread = f.Float("stop_spread", w.stopSpread);
        f.NodeRef("rotor", [&w](Node* n) { w.rotor = n; });
        // The segments arrive together in one call after the tree exists, and go through
        // SetSegments instead of being written to a member.
        f.NodeRefs("segments", [&w](std::vector<Node*> nodes) { w.SetSegments(std::move(nodes)); });
    });
    ComponentRegistry::Register<ParticleSystem>([](ParticleSystem& p, const PrefabFields& f) {
        p.burstCount = f.Int("burst_count", p.burstCount);
        p.rateOverTime = f.Float("rate_over_time", p.rateOverTime);
        p.duration = f.Float("duration", p.duration);
        p.looping = f.Bool("looping", p.looping);
        p.playOnAwake = f.Bool("play_on_awake", p.playOnAwake);
        p.maxParticles = f.Int("max_particles", p.maxParticles);
        p.emitRadius = f.Float("emit_radius", p.emitRadius);
        // The two ends of a range are independent keys: a prefab giving only lifetime_min keeps
        // the component's own lifetimeMax. The speed pair works the same way.
        p.lifetimeMin = f.Float("lifetime_min", p.lifetimeMin);
        p.lifetimeMax = f.Float("lifetime_max", p.lifetimeMax);
        p.speedMin = f.Float("speed_min", p.speedMin);
        p.speedMax = f.Float("speed_max", p.speedMax);
        p.direction = f.Float("direction", p.direction);
        p.spread = f.Float("spread", p.spread);
        p.gravity = f.Float("gravity", p.gravity);
        p.startSize = f.Float("start_size", p.startSize);
        p.endSize = f.Float("end_size", p.endSize);
        p.startAlpha = f.Float("start_alpha", p.startAlpha);
        p.endAlpha = f.Float("end_alpha", p.endAlpha);
        p.angularSpeed = f.Float("angular_speed", p.angularSpeed);
        p.randomRotation = f.Bool("random_rotation", p.randomRotation);
        p.color = f.ColorValue("color", p.color);
        // As with Image, an absent or unknown name leaves the sprite null.
        p.sprite = FindSprite(f.String("sprite"));
        // The field is read as a signed int and then widened to 64 bits, so a seed of -1 becomes
        // 18446744073709551615.
        p.seed = uint64_t(f.Int("seed", int(p.seed)));
    });
}

}  // namespace engine
