#include "game/scenes/TestRoom.h"

#include <string>

#include "engine/physics/Colliders.h"
#include "engine/render/Render.h"
#include "game/prefabs/PlayerPrefab.h"

namespace game {

namespace {

using namespace lb;

// A solid box between two corners, drawn as a cube scaled to fit.
SceneObject* Block(Scene& s, SceneObject* parent, const std::string& name, Vector3 lo, Vector3 hi,
                   const std::string& tag, Color color, int layer = 0) {
    SceneObject* o = s.CreateObject(name, parent);
    o->transform().SetPosition((lo + hi) * 0.5f);
    o->transform().SetLocalScale(hi - lo);
    o->SetTag(tag);
    o->SetLayer(layer);
    o->AddComponent<BoxCollider>()->navigationStatic = layer == 0;
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = PrimitiveType::Box;
    r->material.color = color;
    return o;
}

SceneObject* Patch(Scene& s, SceneObject* parent, const std::string& name, Vector3 centre, const std::string& tag,
                   Color color) {
    return Block(s, parent, name, {centre.x - 2, -0.5f, centre.z - 4}, {centre.x + 2, 0, centre.z + 4}, tag, color);
}

}  // namespace

void BuildTestRoom(Scene& s) {
    namespace spot = TestRoomSpots;
    SceneObject* room = s.CreateObject("Room");

    SceneObject* floors = s.CreateObject("Floors", room);
    Patch(s, floors, "FloorConcrete", spot::Concrete, "Concrete", {0.55f, 0.55f, 0.55f, 1});
    Patch(s, floors, "FloorWood", spot::Wood, "Wood", {0.55f, 0.38f, 0.2f, 1});
    Patch(s, floors, "FloorMetal", spot::Metal, "Metal", {0.6f, 0.65f, 0.7f, 1});
    Patch(s, floors, "FloorWater", spot::Water, "Water", {0.2f, 0.35f, 0.6f, 1});
    Patch(s, floors, "FloorUntagged", spot::Untagged, "Untagged", {0.4f, 0.4f, 0.3f, 1});
    Patch(s, floors, "FloorBed", spot::Bed, "Bed", {0.6f, 0.3f, 0.35f, 1});
    // the northern half: concrete everywhere
    Block(s, floors, "FloorNorth", {-12, -0.5f, 4}, {12, 0, 16}, "Concrete", {0.5f, 0.5f, 0.5f, 1});

    SceneObject* walls = s.CreateObject("Walls", room);
    const Color wall{0.75f, 0.72f, 0.65f, 1};
    Block(s, walls, "WallSouth", {-12.5f, -0.5f, -4.5f}, {12.5f, 7, -4}, "Untagged", wall);
    Block(s, walls, "WallNorth", {-12.5f, -0.5f, 16}, {12.5f, 7, 16.5f}, "Untagged", wall);
    Block(s, walls, "WallWest", {-12.5f, -0.5f, -4}, {-12, 7, 16}, "Untagged", wall);
    Block(s, walls, "WallEast", {12, -0.5f, -4}, {12.5f, 7, 16}, "Untagged", wall);
    Block(s, room, "Ceiling", {-12.5f, 7, -4.5f}, {12.5f, 7.5f, 16.5f}, "Untagged", wall);

    // A soffit hanging from the ceiling down to 1.4: only a crouched player fits below it.
    Block(s, room, "LowCeiling", {-6, spot::LowCeilingBottom, 6}, {0, 7, 10}, "Untagged", {0.45f, 0.4f, 0.4f, 1},
          PlayerLayers::Roof);

    SceneObject* hide = s.CreateObject("HidingZone", room);
    hide->transform().SetPosition({spot::HidingZone.x, 0.5f, spot::HidingZone.z});
    hide->SetLayer(PlayerLayers::Hiding);
    auto* zone = hide->AddComponent<BoxCollider>();
    zone->size = {3, 1, 3};
    zone->isTrigger = true;

    Block(s, room, "LedgeLow", {0, 0, 10}, {6, spot::LowLedgeHeight, 16}, "Wood", {0.5f, 0.35f, 0.2f, 1});
    Block(s, room, "LedgeHigh", {6, 0, 10}, {12, spot::HighLedgeHeight, 16}, "Metal", {0.55f, 0.6f, 0.65f, 1});

    SceneObject* light = s.CreateObject("Light", room);
    light->transform().SetPosition({0, 6.5f, 6});
    auto* l = light->AddComponent<Light>();
    l->range = 30;

    Vector3 start = spot::Concrete;
    start.y = PlayerPoints::StandingCentre;
    BuildPlayer(s, start, 0);
}

void RegisterTestRoomScene(lb::Engine& engine) { engine.RegisterScene(kTestRoomSceneName, BuildTestRoom); }

}  // namespace game
