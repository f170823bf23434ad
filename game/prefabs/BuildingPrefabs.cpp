/*
 * Builds the greybox pieces of a level from layout parameters: boxes for floors, walls, stairs and
 * passages, plus lights, bare points and pick-ups. A builder reads and checks its parameters first
 * and only then creates objects, so a bad value is reported before anything is made for it. The
 * geometry builders fill a BoxLook, make a root and hang boxes from it in the root's own space.
 * Box alone turns a look into collider, renderer, layer and navigation settings. The builders
 * share no state and are reached through the names registered at the end.
 */
#include "game/prefabs/BuildingPrefabs.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Colliders.h"
#include "engine/render/Render.h"
#include "game/prefabs/ItemPrefabs.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/PrefabRegistry.h"
#include "game/framework/Layers.h"

namespace game {

namespace {

// The object that holds the level's hint table.

constexpr float kDefaultWallHeight = 3.5f;
constexpr float kDefaultDoorHeight = 2.2f;

// Gives the colour used when the layout names none. A tag without a colour of its own, "Untagged"
// included, gets the same plaster tone that BoxLook starts with.
Color TagColour(const std::string& tag) {
    if (tag == "Concrete") return {0.55f, 0.55f, 0.55f, 1};
    if (tag == "Wood") return {0.55f, 0.38f, 0.2f, 1};
    if (tag == "Metal") return {0.6f, 0.65f, 0.7f, 1};
    if (tag == "Water") return {0.2f, 0.35f, 0.6f, 1};
    return {0.75f, 0.72f, 0.65f, 1};
}

// The defaults describe a visible, solid box that takes part in the navigation bake. Setting
// trigger overrides part of this in Box: the box is then neither drawn nor baked, whatever
// navigation says.
struct BoxLook {
    std::string tag = "Untagged";
    Color color{0.75f, 0.72f, 0.65f, 1};
    // how the desktop renderer shades it; "Greybox/Plaster" gives walls their own grain
    std::string shader = "Standard";
    int layer = Layers::Default;
    bool navigation = true;
    bool collider = true;
    bool trigger = false;
};

// A box between two corners in the parent's space, drawn as a cube scaled to fit.
SceneObject* Box(Scene& s, SceneObject* parent, const std::string& name, Vector3 lo, Vector3 hi, const BoxLook& look) {
    SceneObject* o = s.CreateObject(name, parent);
    // The corners {-2, -0.3, -3} and {2, 0, 3} give the centre {0, -0.15, 0} and the scale {4,
    // 0.3, 6}. Each side of hi must exceed that of lo, or the box comes out flat or inverted.
    o->transform().SetLocalPosition((lo + hi) * 0.5f);
    o->transform().SetLocalScale(hi - lo);
    o->SetTag(look.tag);
    o->SetLayer(look.layer);
    if (look.collider) {
        auto* c = o->AddComponent<BoxCollider>();
        c->isTrigger = look.trigger;
        c->navigationStatic = look.navigation && !look.trigger;
    }
    if (!look.trigger) {
        auto* r = o->AddComponent<MeshRenderer>();
        r->primitive = PrimitiveType::Box;
        r->material.color = look.color;
        r->material.shader = look.shader;
    }
    return o;
}

std::string TagParam(PrefabArgs& a, const std::string& fallback, bool footstepOnly) {
    std::string tag = a.Text("tag", fallback);
    // The fallback passes through both checks too, so a builder's default tag must itself be
    // declared in the engine.
    if (footstepOnly && !IsFootstepTag(tag))
        a.Fail("tag", "\"" + tag + "\" is not a floor tag (Concrete, Wood, Metal, Water or Untagged)");
    if (!a.scene.engine().IsTagDeclared(tag)) a.Fail("tag", "\"" + tag + "\" is not a declared tag");
    return tag;
}

BoxLook LookParams(PrefabArgs& a, const std::string& defaultTag, bool footstepOnly, bool navigation = true) {
    BoxLook look;
    look.tag = TagParam(a, defaultTag, footstepOnly);
    // The tag has to be read first, since it picks the default colour.
    look.color = a.Colour("color", TagColour(look.tag));
    look.layer = a.Whole("layer", Layers::Default);
    if (look.layer < 0 || look.layer > 31) a.Fail("layer", "a layer is 0 to 31");
    // The default depends on the layer just read: a piece moved off the default layer stays out of
    // the bake unless the layout sets "navigation" itself.
    look.navigation = a.Flag("navigation", navigation && look.layer == Layers::Default);
    return look;
}

float Positive(PrefabArgs& a, const std::string& key, float fallback) {
    float v = a.Number(key, fallback);
    // Written as a negated comparison so that NaN is refused along with zero and negatives; v <= 0
    // would let it through.
    if (!(v > 0)) a.Fail(key, "must be above 0");
    return v;
}

Vector2 RequiredArea(PrefabArgs& a) {
    // Asked separately so that an absent size is reported as missing and not as a side that is too
    // small.
    if (!a.Has("size")) a.Fail("size", "missing");
    Vector2 size = a.Pair("size", {});
    if (!(size.x > 0 && size.y > 0)) a.Fail("size", "both sides must be above 0");
    return size;
}

Vector3 RequiredVolume(PrefabArgs& a) {
    if (!a.Has("size")) a.Fail("size", "missing");
    Vector3 size = a.Vector("size", {});
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) a.Fail("size", "every side must be above 0");
    return size;
}

SceneObject* Group(PrefabArgs& a) { return a.MakeRoot(); }

// The pair's second number is the depth along z. The slab grows downwards from y = 0, so a thicker
// floor leaves the walking surface where it was.
SceneObject* Floor(PrefabArgs& a) {
    Vector2 size = RequiredArea(a);
    float thickness = Positive(a, "thickness", 0.3f);
    BoxLook look = LookParams(a, "Concrete", true);
    SceneObject* root = a.MakeRoot();
    // The slab itself carries the tag: the footstep ray reads the tag of the collider it hits.
    Box(a.scene, root, "Slab", {-size.x / 2, -thickness, -size.y / 2}, {size.x / 2, 0, size.y / 2}, look);
    root->SetTag(look.tag);
    return root;
}

SceneObject* Block(PrefabArgs& a) {
    Vector3 size = RequiredVolume(a);
    BoxLook look = LookParams(a, "Untagged", false);
    // Without a collider the "navigation" parameter has no effect, because Box stores that flag on
    // the collider.
    look.collider = a.Flag("collider", true);
    SceneObject* root = a.MakeRoot();
    Box(a.scene, root, "Box", {-size.x / 2, 0, -size.z / 2}, {size.x / 2, size.y, size.z / 2}, look);
    root->SetTag(look.tag);
    return root;
}

// `at` is the middle of the gap, measured along x from the middle of the wall, so a wall of length
// 6 spans -3 to 3.
struct Gap {
    float at, width, height;
    bool roof;
};

// Cuts the wall into full-height segments between the gaps and a lintel above each gap lower than
// the wall. With length 6, height 3.5 and one gap at 1 of width 1.2 and height 2.2, Segment0 runs
// from -3 to 0.4, Lintel0 from 0.4 to 1.6 between heights 2.2 and 3.5, and Segment1 from 1.6 to 3.
SceneObject* Wall(PrefabArgs& a) {
    // The fallback of 1 only carries an absent length past the positive check, so that the next
    // line can report it as missing.
    float length = Positive(a, "length", 1);
    if (!a.Has("length")) a.Fail("length", "missing");
    float height = Positive(a, "height", kDefaultWallHeight);
    float thickness = Positive(a, "thickness", 0.2f);
    BoxLook look = LookParams(a, "Untagged", false);
    look.shader = "Greybox/Plaster";

    std::vector<Gap> gaps;
    const Json& list = a.Raw("gaps");
    // Null stands for a wall without gaps; the loop below then does not run.
    if (!list.is_null() && !list.is_array()) a.Fail("gaps", "expected a list of gaps");
    for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
        const Json& g = list[i];
        std::string where = "gap " + std::to_string(i);
        if (!g.is_object()) a.Fail("gaps", where + ": expected {\"at\": x, \"width\": w}");
        // A misspelt optional key would otherwise be ignored and the gap would silently take its
        // default.
        for (const auto& [key, v] : g.items())
            if (key != "at" && key != "width" && key != "height" && key != "roof") a.Fail("gaps", where + ": unknown key \"" + key + "\"");
        auto number = [&](const char* key, float fallback) {
            if (!g.contains(key)) return fallback;
            if (!g[key].is_number()) a.Fail("gaps", where + ": \"" + key + "\" expected a number");
            return g[key].get<float>();
        };
        if (!g.contains("at") || !g.contains("width")) a.Fail("gaps", where + ": needs \"at\" and \"width\"");
        Gap gap{number("at", 0), number("width", 0), number("height", kDefaultDoorHeight), false};
        if (g.contains("roof")) {
            if (!g["roof"].is_boolean()) a.Fail("gaps", where + ": \"roof\" expected true or false");
            gap.roof = g["roof"].get<bool>();
        }
        if (!(gap.width > 0) || !(gap.height > 0)) a.Fail("gaps", where + ": width and height must be above 0");
        // A gap may touch the end of the wall exactly; the segment beyond it is then empty and
        // gets dropped.
        if (gap.at - gap.width / 2 < -length / 2 || gap.at + gap.width / 2 > length / 2)
            a.Fail("gaps", where + ": reaches past the end of the wall");
        gaps.push_back(gap);
    }
    // Both the overlap check, which compares neighbours only, and the left-to-right build below
    // rely on this order. Lintel numbers follow it too, while the error messages above count gaps
    // as the layout lists them.
    std::sort(gaps.begin(), gaps.end(), [](const Gap& x, const Gap& y) { return x.at < y.at; });
    for (size_t i = 1; i < gaps.size(); ++i)
        if (gaps[i].at - gaps[i].width / 2 < gaps[i - 1].at + gaps[i - 1].width / 2) a.Fail("gaps", "two gaps overlap");

    SceneObject* root = a.MakeRoot();
    root->SetTag(look.tag);
    float x = -length / 2;
    int segment = 0;
    auto piece = [&](float from, float to) {
        // Leaves out empty slivers, as at a gap flush with the wall's end or between two touching
        // gaps. The number advances only for segments that are built, so the names stay
        // consecutive.
        if (to - from > 1e-4f)
            Box(a.scene, root, "Segment" + std::to_string(segment++), {from, 0, -thickness / 2}, {to, height, thickness / 2}, look);
    };
    for (size_t i = 0; i < gaps.size(); ++i) {
        const Gap& g = gaps[i];
        piece(x, g.at - g.width / 2);
        // A gap as high as the wall or higher is open to the top and gets no lintel, even when
        // marked as roof.
        if (g.height < height) {
            // Over a low passage the lintel is roof: the player's roof check finds it and the
            // clown's mesh passes under it.
            BoxLook lintel = look;
            if (g.roof) {
                lintel.layer = Layers::LowRoof;
                lintel.navigation = false;
            }
            Box(a.scene, root, "Lintel" + std::to_string(i), {g.at - g.width / 2, g.height, -thickness / 2},
                {g.at + g.width / 2, height, thickness / 2}, lintel);
        }
        // The next segment starts where this gap ends.
        x = g.at + g.width / 2;
    }
    piece(x, length / 2);
    return root;
}

// Each step is a solid block from y = 0 up to its own tread, so there is no open space under the
// flight. A rise of 1.1 defaults to ceil(5.5) = 6 steps of about 0.183 each.
SceneObject* Stairs(PrefabArgs& a) {
    if (!a.Has("rise")) a.Fail("rise", "missing");
    if (!a.Has("run")) a.Fail("run", "missing");
    float width = Positive(a, "width", 2);
    float rise = Positive(a, "rise", 1);
    float run = Positive(a, "run", 1);
    int steps = a.Whole("steps", std::max(1, static_cast<int>(std::ceil(rise / 0.2f))));
    if (steps < 1) a.Fail("steps", "must be at least 1");
    // The capsule climbs 0.3 and the clown's mesh 0.4 in one go.
    if (rise / static_cast<float>(steps) > 0.3f) a.Fail("steps", "each step would be higher than 0.3");
    BoxLook look = LookParams(a, "Wood", true);
    SceneObject* root = a.MakeRoot();
    root->SetTag(look.tag);
    float h = rise / static_cast<float>(steps), d = run / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i)
        Box(a.scene, root, "Step" + std::to_string(i), {-width / 2, 0, d * static_cast<float>(i)},
            {width / 2, h * static_cast<float>(i + 1), d * static_cast<float>(i + 1)}, look);
    return root;
}

SceneObject* Landing(PrefabArgs& a) {
    Vector2 size = RequiredArea(a);
    if (!a.Has("height")) a.Fail("height", "missing");
    // The presence check comes first because the fallback of 1 would hide a missing height.
    float height = Positive(a, "height", 1);
    BoxLook look = LookParams(a, "Wood", true);
    SceneObject* root = a.MakeRoot();
    root->SetTag(look.tag);
    Box(a.scene, root, "Platform", {-size.x / 2, 0, -size.y / 2}, {size.x / 2, height, size.y / 2}, look);
    // Where someone standing on the landing is: the top centre.
    SceneObject* top = a.scene.CreateObject("Top", root);
    top->transform().SetLocalPosition({0, height, 0});
    return root;
}

SceneObject* LowPassage(PrefabArgs& a) {
    Vector2 size = RequiredArea(a);
    float bottom = Positive(a, "bottom", 1.4f);
    float top = a.Number("top", kDefaultWallHeight);
    if (!(top > bottom)) a.Fail("top", "must be above the bottom");
    // The opening must be lower than the player's standing height, from feet to capsule centre as
    // measured here, or nobody would need to crouch.
    if (bottom >= PlayerPoints::StandingCentre - PlayerPoints::StandingFeet)
        a.Fail("bottom", "a standing player fits below it, so it is no low passage");
    // Filled by hand instead of through LookParams, so the layout cannot change the layer or put
    // the roof into the navigation bake.
    BoxLook look;
    look.tag = TagParam(a, "Untagged", false);
    look.color = a.Colour("color", {0.45f, 0.4f, 0.4f, 1});
    look.layer = Layers::LowRoof;
    look.navigation = false;
    SceneObject* root = a.MakeRoot();
    root->SetLayer(Layers::LowRoof);
    Box(a.scene, root, "Roof", {-size.x / 2, bottom, -size.y / 2}, {size.x / 2, top, size.y / 2}, look);
    // The clown feels for low passages at its feet, so the room under the roof is a volume of its own.
    BoxLook crouch;
    crouch.layer = Layers::LowPassage;
    crouch.navigation = false;
    // Being a trigger, this volume is neither drawn nor solid; it fills the space from the floor
    // up to the roof's underside.
    crouch.trigger = true;
    Box(a.scene, root, "ClownCrouch", {-size.x / 2, 0, -size.y / 2}, {size.x / 2, bottom, size.y / 2}, crouch);
    return root;
}

SceneObject* LightPrefab(PrefabArgs& a) {
    float range = Positive(a, "range", 10);
    float intensity = a.Number("intensity", 1);
    Color color = a.Colour("color", Color::White());
    // Out-of-range flicker is clamped, not refused: 1.5 becomes 1.
    const float flicker = std::clamp(a.Number("flicker", 0), 0.0f, 1.0f);
    SceneObject* root = a.MakeRoot();
    auto* l = root->AddComponent<Light>();
    l->flicker = flicker;
    l->range = range;
    l->intensity = intensity;
    l->color = color;
    return root;
}

SceneObject* Point(PrefabArgs& a) { return a.MakeRoot(); }

SceneObject* Waypoint(PrefabArgs& a) {
    int index = a.Whole("index", 0);
    if (index < 0 || index > 15) a.Fail("index", "the clown's waypoints are 0 to 15");
    return a.MakeRoot();
}

SceneObject* Marker(PrefabArgs& a) {
    // Called only for its check that a kind is given; the text itself is not used here.
    a.RequiredText("kind");
    Vector3 size = a.Vector("size", {0.3f, 0.3f, 0.3f});
    SceneObject* root = a.MakeRoot();
    // Seen in the greybox, never in the way: no collider.
    BoxLook look;
    look.collider = false;
    look.color = {1, 0, 1, 0.35f};
    Box(a.scene, root, "Placeholder", {-size.x / 2, 0, -size.z / 2}, {size.x / 2, size.y, size.z / 2}, look);
    return root;
}

SceneObject* Item(PrefabArgs& a) {
    std::string item = a.RequiredText("item");
    if (!FindItemLook(item)) a.Fail("item", "\"" + item + "\" is not in the item catalogue");
    // BuildPickup is given a world position, whereas the layout's position is relative to the
    // parent. Without a parent the two are the same.
    Vector3 world = a.parent ? a.parent->transform().TransformPoint(a.position) : a.position;
    SceneObject* o = BuildPickup(a.scene, item, world, a.parent);
    // No MakeRoot runs for this kind, so the entry's name and rotation are applied by hand.
    o->name = a.name;
    o->transform().SetLocalEulerAngles(a.rotation);
    return o;
}

}  // namespace

// Keep this list in step with the wording of the error in TagParam and with the colours in
// TagColour.
bool IsFootstepTag(const std::string& tag) {
    return tag == "Concrete" || tag == "Wood" || tag == "Metal" || tag == "Water" || tag == "Untagged";
}

// These strings are the kinds that layouts refer to, so renaming one breaks the levels using it.
void RegisterBuildingPrefabs(PrefabRegistry& r) {
    r.Register("Group", Group);
    r.Register("Floor", Floor);
    r.Register("Block", Block);
    r.Register("Wall", Wall);
    r.Register("Stairs", Stairs);
    r.Register("Landing", Landing);
    r.Register("LowPassage", LowPassage);
    r.Register("Light", LightPrefab);
    r.Register("RespawnPoint", Point);
    r.Register("Waypoint", Waypoint);
    r.Register("Marker", Marker);
    r.Register("Item", Item);
}

}  // namespace game
