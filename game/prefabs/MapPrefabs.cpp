#include "game/prefabs/MapPrefabs.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/death/DethRespawn.h"
#include "game/enemy/Enemy.h"
#include "game/framework/Layers.h"
#include "game/prefabs/BuildContext.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/prefabs/LayoutFinds.h"
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/prefabs/PrefabRegistry.h"
#include "game/prefabs/RobotPrefab.h"
#include "game/ui/LanguageData.h"
#include "game/ui/Map.h"
#include "game/ui/MapElement.h"
#include "game/ui/OpenAllMapButton.h"
#include "game/ui/PodvalMusicEffect.h"
#include "game/ui/SwitchMapFloor.h"
#include "game/ui/TextIds.h"

namespace game {

namespace {

constexpr const char* kMapName = "Map";
constexpr Vector2 kPlanSize{1000, 1000};

// What the map's entry publishes for the rooms' entries.
struct MapHandles {
    Map* map = nullptr;
    SceneObject* plan = nullptr;  // the panel the rooms' pictures lie on
    float scale = 14;             // pixels per metre
    Vector2 origin{};             // the world point [x, z] at the plan's centre
};

MapHandles& FindMap(BuildContext& c, const PrefabArgs& a) {
    MapHandles* m = c.Find<MapHandles>(c.EntryNamed(kMapName));
    if (!m) throw LayoutError("object \"" + a.path + "\" (" + a.kind + "): the scene has no \"Map\" entry");
    return *m;
}
PlayerHandles& FindPlayer(BuildContext& c, const PrefabArgs& a) {
    PlayerHandles* p = c.Find<PlayerHandles>("Player");
    if (!p) throw LayoutError("object \"" + a.path + "\" (" + a.kind + "): the scene has no \"Player\" entry");
    return *p;
}

int FloorParam(PrefabArgs& a) {
    const int floor = a.Whole("floor", Map::kMainFloor);
    if (floor != Map::kMainFloor && floor != Map::kPodvalFloor) a.Fail("floor", "must be -3 (the main floor) or -4 (the basement)");
    return floor;
}

Vector3 SizeParam(PrefabArgs& a) {
    if (!a.Has("size")) a.Fail("size", "missing");
    const Vector3 size = a.Vector("size", {});
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) a.Fail("size", "every side must be above 0");
    return size;
}

// The entry's root as a trigger box standing on its position, passed through by every ray.
SceneObject* Volume(PrefabArgs& a, Vector3 size) {
    SceneObject* root = a.MakeRoot();
    root->SetLayer(Layers::IgnoreRaycast);
    auto* box = root->AddComponent<BoxCollider>();
    box->size = size;
    box->center = {0, size.y / 2, 0};
    box->isTrigger = true;
    return root;
}

SceneObject* Panel(Scene& s, const std::string& name, SceneObject* parent, Vector2 anchor, Vector2 at, Vector2 size, Color color) {
    SceneObject* o = s.CreateObject(name, parent);
    parts::Place(o, anchor, at, size);
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
    return o;
}

// "Map": the map screen, a canvas of its own over the game interface, hidden until the player's
// map button opens it. Parameters: `scale` 14 (pixels per metre of the plan), `origin` [x, z] (the
// world point at the plan's centre), `mainIcon` and `podvalIcon` [x, y] (the player's icon on the
// plan for each floor). It adds the map button to the player's interface, the "PlayerMap" probe
// to the player, and hands the map to the death sequence, which resets it at a respawn.
SceneObject* MapPrefab(PrefabArgs& a) {
    if (a.name != kMapName) a.Fail("name", "the map is found by the name \"Map\"");
    Scene& s = a.scene;
    MapHandles h;
    h.scale = a.Number("scale", 14);
    if (!(h.scale > 0)) a.Fail("scale", "must be above 0");
    h.origin = a.Pair("origin", {});
    const Vector2 mainIcon = a.Pair("mainIcon", {});
    const Vector2 podvalIcon = a.Pair("podvalIcon", {});

    SceneObject* root = a.MakeRoot();
    root->AddComponent<RectTransform>()->Stretch();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 40;
    canvas->overrideSorting = true;
    Panel(s, "Backdrop", root, {0.5f, 0.5f}, {}, {4000, 4000}, {0.08f, 0.07f, 0.06f, 1});
    SceneObject* sheet = Panel(s, "Plan", root, {0.5f, 0.5f}, {0, -20}, kPlanSize, {0.93f, 0.89f, 0.8f, 1});
    // The rooms lie under the icon, whatever order their entries come in.
    h.plan = s.CreateObject("Rooms", sheet);
    h.plan->AddComponent<RectTransform>()->Stretch();
    Text* header = parts::Label(s, "Header", root, "", 56, TextAnchor::UpperCenter);
    header->object().GetComponent<RectTransform>()->anchoredPosition = {0, -20};
    SceneObject* icon = Panel(s, "PlayerIcon", sheet, {0.5f, 0.5f}, {}, {28, 28}, {0.85f, 0.1f, 0.1f, 1});
    SceneObject* reveal = parts::UIButton(s, root, "ButtonOpenAllMap", {1, 0}, {-200, 120}, true, {340, 110});
    reveal->GetComponent<Image>()->sprite = "ButtonWide";
    reveal->GetComponent<Image>()->color = {0.75f, 0.2f, 0.15f, 1};
    Text* revealText = parts::Label(s, "Label", reveal, "", 30);
    SceneObject* close = parts::UIButton(s, root, "ButtonCloseMap", {1, 1}, {-90, -90}, true, {120, 120});

    // The source comes first, so that it is awake when the map wakes on opening and plays.
    auto* source = root->AddComponent<AudioSource>();
    source->playOnAwake = false;
    Map* map = h.map = root->AddComponent<Map>();
    map->audioSource = source;
    map->drawSound = parts::Named(AudioSystem::Of(s.engine()), AudioClip::Noise("MapDraw", 0.9f, 1301, 0.25f));
    map->floorHeaderText = header;
    map->headerTextId = TextIds::Gameplay::MapFloor;
    map->mapPos = icon;
    map->pIconPosMain = {mainIcon.x, mainIcon.y, 0};
    map->pIconPosPodval = {podvalIcon.x, podvalIcon.y, 0};
    reveal->AddComponent<OpenAllMapButton>()->map = map;
    a.context.Publish(a.path, h);

    BuildContext& c = a.context;
    c.Link([&c, root, map, revealText, close, path = a.path, kind = a.kind] {
        PlayerHandles* p = c.Find<PlayerHandles>("Player");
        if (!p) throw LayoutError("object \"" + path + "\" (" + kind + "): the scene has no \"Player\" entry");
        map->languageData = p->languageData;
        parts::Translated(revealText, p->languageData, TextIds::Gameplay::MapRevealAll);
        SceneObject* open = parts::UIButton(c.scene, p->canvas, "ButtonMap", {1, 1}, {-90, -260}, true, {120, 120});
        open->GetComponent<Button>()->onClick.AddListener([screen = Ref<SceneObject>(root)] {
            if (screen) screen->SetActive(true);
        });
        close->GetComponent<Button>()->onClick.AddListener([screen = Ref<SceneObject>(root)] {
            if (screen) screen->SetActive(false);
        });
        // The probe rooms are found by: a small body, so that the rooms' volumes hear it.
        SceneObject* probe = c.scene.CreateObject("PlayerMap", p->player);
        probe->SetTag("PlayerMap");
        probe->SetLayer(Layers::IgnoreRaycast);
        probe->transform().SetLocalPosition({0, 0, 0});
        auto* sphere = probe->AddComponent<SphereCollider>();
        sphere->radius = 0.2f;
        sphere->isTrigger = true;
        probe->AddComponent<Rigidbody>()->isKinematic = true;
        if (LevelManagerHandles* death = c.Find<LevelManagerHandles>("LevelManager"))
            if (death->dethRespawn) death->dethRespawn->map = map;
        root->SetActive(false);
    });
    return root;
}

// "MapElement": one room of the map. Parameters: `floor` -3 (the main floor) or -4 (the basement),
// `size` [x, y, z] (the room's volume standing on the position; its x and z are also the picture's
// extent on the plan), `label` (text id of the room's name on the plan; none when absent), `color`.
SceneObject* MapElementPrefab(PrefabArgs& a) {
    const int floor = FloorParam(a);
    const Vector3 size = SizeParam(a);
    const int label = a.Whole("label", -1);
    const Color color = a.Colour("color", {0.55f, 0.5f, 0.42f, 1});
    SceneObject* root = Volume(a, size);
    auto* element = root->AddComponent<MapElement>();
    BuildContext& c = a.context;
    MapHandles& m = FindMap(c, a);
    PlayerHandles& p = FindPlayer(c, a);
    c.Link([&c, root, element, floor, size, label, color, m, language = p.languageData] {
        const Vector3 at = root->transform().position();
        const Vector2 centre{(at.x - m.origin.x) * m.scale, (at.z - m.origin.y) * m.scale};
        // A thin margin keeps neighbouring rooms apart on the plan.
        SceneObject* picture = Panel(c.scene, root->name, m.plan, {0.5f, 0.5f}, centre,
                                     {size.x * m.scale - 4, size.z * m.scale - 4}, color);
        element->spriteRenderer = picture->GetComponent<Image>();
        element->spriteRenderer->SetEnabled(false);
        if (label >= 0) {
            Text* name = parts::Label(c.scene, "Label", picture, "", 18);
            parts::Translated(name, language, label);
            name->object().SetActive(false);
            element->textElement = &name->object();
        }
        element->map = m.map;
        (floor == Map::kPodvalFloor ? m.map->podvalFloorElements : m.map->mainFloorElements).push_back(element);
    });
    return root;
}

// "SwitchMapFloor": a volume on the stairs; `size` [x, y, z], `floor` -3 or -4 (the floor the map
// shows once the player walks in).
SceneObject* SwitchMapFloorPrefab(PrefabArgs& a) {
    const int floor = FloorParam(a);
    SceneObject* root = Volume(a, SizeParam(a));
    auto* sw = root->AddComponent<SwitchMapFloor>();
    sw->floorNumber = floor;
    BuildContext& c = a.context;
    MapHandles& m = FindMap(c, a);
    sw->map = m.map;
    return root;
}

// "PodvalMusicEffect": a music zone; `size` [x, y, z], `on` true (walking in switches its music
// sources on; false switches them off), `music` false (true: it carries a looping music source of
// its own, off until a zone switches it on), `clip` "PodvalMusic" (what that source loops: each
// storey has its own ambience). Other sources are named in its fields.
SceneObject* PodvalMusicPrefab(PrefabArgs& a) {
    const bool on = a.Flag("on", true);
    const bool ownMusic = a.Flag("music", false);
    const std::string clip = a.Text("clip", "PodvalMusic");
    if (clip.empty()) a.Fail("clip", "names the sound the zone's music source loops");
    SceneObject* root = Volume(a, SizeParam(a));
    auto* zone = root->AddComponent<PodvalMusicEffect>();
    zone->on = on;
    if (ownMusic) {
        SceneObject* speaker = a.scene.CreateObject("Music", root);
        auto* source = speaker->AddComponent<AudioSource>();
        source->clip = parts::Named(AudioSystem::Of(a.scene.engine()), AudioClip::Tone(clip, 6.0f, 55));
        source->loop = true;
        source->playOnAwake = true;
        source->volume = 0.35f;
        source->SetEnabled(false);
        zone->music.push_back(source);
        BuildContext& c = a.context;
        c.Link([&c, source] {
            if (PlayerHandles* p = game::FindPlayer(c)) MuteInShop(*p, source);
        });
    }
    return root;
}

// "ClownRobot": the robot clown standing on the position, facing the rotation's yaw; `points`
// (object paths of its waypoint loop, in order), `speed` 2, `speedRotate` 4 (the turret), `force` 40
// (its bullets' push). Wired to the player and the clown; the death sequence silences its sounds.
SceneObject* ClownRobotPrefab(PrefabArgs& a) {
    if (a.name != "ClownRobot") a.Fail("name", "the robot is named \"ClownRobot\"");
    ClownRobotSetup setup;
    setup.position = a.position;
    setup.yaw = a.rotation.y;
    setup.speed = a.Number("speed", setup.speed);
    setup.speedRotate = a.Number("speedRotate", setup.speedRotate);
    setup.bulletForce = a.Number("force", setup.bulletForce);
    const Json& points = a.Raw("points");
    if (!points.is_array() || points.empty()) a.Fail("points", "a list of the object paths of its waypoints is required");
    BuildContext& c = a.context;
    for (const Json& path : points) {
        if (!path.is_string()) a.Fail("points", "every waypoint is an object path");
        SceneObject* point = c.Require(path.get<std::string>());
        if (!point) a.Fail("points", "no object \"" + path.get<std::string>() + "\" in the scene");
        setup.points.push_back(point);
    }
    PlayerHandles& p = FindPlayer(c, a);
    ClownHandles* clown = c.Find<ClownHandles>(c.EntryNamed("Clown"));
    if (a.parent) a.Fail("parent", "the robot stands at the root of the scene");
    ClownRobotHandles h = BuildClownRobot(a.scene, setup, p, clown ? clown->enemy : nullptr);
    c.Link([&c, h] {
        if (LevelManagerHandles* death = c.Find<LevelManagerHandles>("LevelManager"); death && death->dethRespawn)
            for (AudioSource* s : h.sounds) death->dethRespawn->robotSounds.push_back(s);
    });
    return h.robot;
}

// "RobotChecker": a trigger box standing on the position, `size` [x, y, z], on the layer the robot
// clown's scan ray turns back at: it bounds the robot's reach without blocking anyone.
SceneObject* RobotCheckerPrefab(PrefabArgs& a) {
    SceneObject* root = Volume(a, SizeParam(a));
    root->SetLayer(Layers::Number("RobotChecker"));
    return root;
}

}  // namespace

void RegisterMapPrefabs(PrefabRegistry& r) {
    r.Register("Map", MapPrefab);
    r.Register("MapElement", MapElementPrefab);
    r.Register("SwitchMapFloor", SwitchMapFloorPrefab);
    r.Register("PodvalMusicEffect", PodvalMusicPrefab);
    r.Register("ClownRobot", ClownRobotPrefab);
    r.Register("RobotChecker", RobotCheckerPrefab);
}

}  // namespace game
