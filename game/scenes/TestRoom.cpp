#include "game/scenes/TestRoom.h"

#include <string>

#include "engine/navigation/Navigation.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/death/DethRespawn.h"
#include "game/death/HealthManager.h"
#include "game/death/TriggerDeth.h"
#include "game/enemy/Enemy.h"
#include "game/flow/LoadDifficulty.h"
#include "game/interaction/ButtonInteract.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/prefabs/DoorPrefabs.h"
#include "game/prefabs/HidingPrefabs.h"
#include "game/prefabs/ItemPrefabs.h"
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/services/AdsInit.h"
#include "game/ui/GiftPresent.h"
#include "game/ui/HintPosition.h"
#include "game/world/HackDoor.h"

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

int CatalogueIndex(std::string_view item) {
    for (size_t i = 0; i < Items::Catalogue.size(); ++i)
        if (Items::Catalogue[i].name == item) return static_cast<int>(i);
    return -1;
}

// One door of each main kind, the metal door and a locker; their noise calls the clown, which
// walks over only while it is shown.
void BuildDoors(Scene& s, SceneObject* room, const PlayerHandles& player, Enemy* clown, LoadDifficulty* difficulty) {
    namespace spot = TestRoomSpots;
    SceneObject* doors = s.CreateObject("Doors", room);
    const DoorLinks links{player.controller, clown, difficulty};
    auto door = [&](const char* name, DoorKind kind, Vector3 at, bool glow = false) {
        DoorSetup d;
        d.name = name;
        d.kind = kind;
        d.position = at;
        d.openGlow = glow;
        BuildDoor(s, d, links, doors);
    };
    door("DoorPlain", DoorKind::Plain, spot::PlainDoor);
    door("DoorRed", DoorKind::Red, spot::RedDoor);
    door("GrateHacksaw", DoorKind::Reshetka, spot::HacksawGrate);
    door("DoorGreenCard", DoorKind::GreenCard, spot::GreenCardDoor, true);
    // The clown bashes this one open when it walks into it shut.
    if (HackDoor* hack = BuildMetalDoor(s, "MetalDoor", spot::MetalDoor, 0, links, doors).hackDoor; hack && clown)
        clown->hackDoor = hack;
    BuildHiddenLocker(s, "WalkInLocker", spot::Locker, 90, links, doors);
}

// Every item on a pedestal, the gift box's gifts and trap, the hint targets and the clown,
// which is returned.
Enemy* BuildGallery(Scene& s, SceneObject* room, const PlayerHandles& player, SceneObject* deathOverlay) {
    namespace spot = TestRoomSpots;
    const Color wall{0.75f, 0.72f, 0.65f, 1};
    SceneObject* gallery = s.CreateObject("Gallery", room);
    Block(s, gallery, "FloorGallery", {-12, -0.5f, 16.5f}, {12, 0, 28.5f}, "Wood", {0.5f, 0.36f, 0.22f, 1});
    Block(s, gallery, "WallGalleryNorth", {-12.5f, -0.5f, 28.5f}, {12.5f, 7, 29}, "Untagged", wall);
    Block(s, gallery, "WallGalleryWest", {-12.5f, -0.5f, 16.5f}, {-12, 7, 28.5f}, "Untagged", wall);
    Block(s, gallery, "WallGalleryEast", {12, -0.5f, 16.5f}, {12.5f, 7, 28.5f}, "Untagged", wall);
    Block(s, gallery, "CeilingGallery", {-12.5f, 7, 16.5f}, {12.5f, 7.5f, 29}, "Untagged", wall);
    SceneObject* lamp = s.CreateObject("GalleryLight", gallery);
    lamp->transform().SetPosition({0, 6.5f, 22.5f});
    lamp->AddComponent<Light>()->range = 30;

    SceneObject* items = s.CreateObject("Items", gallery);
    for (size_t i = 0; i < Items::Catalogue.size(); ++i) {
        Vector3 top = spot::Pedestal(static_cast<int>(i));
        std::string item(Items::Catalogue[i].name);
        Block(s, gallery, "Pedestal " + item, {top.x - 0.25f, 0, top.z - 0.25f}, {top.x + 0.25f, top.y, top.z + 0.25f},
              "Untagged", {0.35f, 0.35f, 0.38f, 1});
        BuildPickup(s, item, top, items);
    }

    // What the gift box can give, and what the boxes burst into.
    SceneObject* templates = s.CreateObject("GalleryTemplates", gallery);
    templates->SetActive(false);
    auto* gifts = s.CreateObject("GiftPresent", gallery)->AddComponent<GiftPresent>();
    for (const char* g : {Items::LockPick, Items::BonusAttemptTicket, Items::Cheese})
        gifts->gifts.push_back(BuildPickup(s, g, {}, templates));
    gifts->trap = s.CreateObject("Trap", templates);
    gifts->screamer = s.CreateObject("Screamer", templates);
    gifts->giftEffect = s.CreateObject("GiftBurst", templates);
    gifts->giftEffect->AddComponent<ParticleEffect>()->loop = false;
    gifts->audioSource = player.playerAudio;
    auto burst = AudioClip::Noise("GiftBurst", 0.3f, 71, 0.6f);
    AudioSystem::Of(s.engine()).AddClip(burst);
    gifts->sound = burst;
    player.buttonInteract->giftPresent = gifts;

    // The clown sleeps in the gallery's north-east corner until something shows it (a respawn
    // does, and scenarios do). Its patrol runs along the gallery's north wall.
    SceneObject* target = s.CreateObject("ClownTarget", player.player);
    target->transform().SetLocalPosition({0, PlayerPoints::StandingPose, 0});
    ClownSetup setup;
    setup.position = spot::ClownHome;
    setup.yaw = 180;
    setup.parent = gallery;
    for (int i = 0; i < 16; ++i) {
        SceneObject* w = s.CreateObject("Waypoint" + std::to_string(i), gallery);
        w->transform().SetPosition({-10.0f + static_cast<float>(i), 0, 28});
        setup.waypoints.push_back(w);
    }
    setup.startPoint = 5;
    setup.target = target;
    setup.targetHead = player.camera;
    setup.playerItemCamera = player.camera->GetComponent<Camera>();
    setup.canvasDisable = {player.canvas};
    setup.dethCanvas = deathOverlay;
    GiveClownItsVoice(player, setup);
    ClownHandles clownHandles = BuildClown(s, setup);
    ArmAgainstClown(player, clownHandles);
    Enemy* clown = clownHandles.enemy;
    clown->object().SetActive(false);
    player.buttonInteract->enemy = clown;

    auto* hints = s.CreateObject("HintCreator", gallery)->AddComponent<HintCreator>();
    hints->hintPosition = player.hintPosition;
    SceneObject* redDoor = s.CreateObject("RedKeyTarget", gallery);
    redDoor->transform().SetPosition(spot::RedKeyHintTarget);
    SceneObject* wallBrick = s.CreateObject("HammerTarget", gallery);
    wallBrick->transform().SetPosition(spot::HammerHintTarget);
    hints->keys = {Items::RedKey, Items::Hammer};
    hints->positions = {redDoor, wallBrick};
    return clown;
}

// A pit in the floor north of the low ceiling: walking into it is a death like falling in a hole
// of the house; what the player carried comes back beside it.
void BuildKillPit(Scene& s, SceneObject* room, const PlayerHandles& player, const LevelManagerHandles& level) {
    namespace spot = TestRoomSpots;
    SceneObject* pit = s.CreateObject("KillPit", room);
    pit->transform().SetPosition(spot::KillPit);
    auto* volume = pit->AddComponent<BoxCollider>();
    volume->size = spot::KillPitSize;
    volume->center = {0, spot::KillPitSize.y / 2, 0};
    volume->isTrigger = true;
    SceneObject* look = s.CreateObject("Mark", pit);
    look->transform().SetLocalPosition({0, 0.01f, 0});
    look->transform().SetLocalScale({spot::KillPitSize.x, 0.02f, spot::KillPitSize.z});
    auto* r = look->AddComponent<MeshRenderer>();
    r->primitive = PrimitiveType::Box;
    r->material.color = {0.05f, 0.02f, 0.02f, 1};
    SceneObject* back = s.CreateObject("DropItemPoint", pit);
    back->transform().SetPosition(spot::KillPitDrop);

    auto* kill = pit->AddComponent<TriggerDeth>();
    kill->dethRespawn = level.dethRespawn;
    kill->dropItemPoint = back;
    kill->healthManager = level.healthManager;
    kill->inventor = player.inventor;
    kill->mainCanvas = player.canvas;
    auto fall = AudioClip::Noise("DeathFall", 0.8f, 57, 0.8f);
    AudioSystem::Of(s.engine()).AddClip(fall);
    kill->soundDeth = fall;
}

}  // namespace

namespace TestRoomSpots {

Vector3 Pedestal(int n) {
    int row = n / GalleryRowLength, column = n % GalleryRowLength;
    return {-10.8f + 1.8f * static_cast<float>(column), PedestalHeight, GalleryRowZ[row]};
}

Vector3 BeforeItem(std::string_view item) {
    Vector3 p = Pedestal(CatalogueIndex(item));
    return {p.x, 0, p.z - 1.2f};
}

}  // namespace TestRoomSpots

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
    // the north wall has the doorway to the gallery
    Block(s, walls, "WallNorthWest", {-12.5f, -0.5f, 16}, {spot::Doorway.x - 1, 7, 16.5f}, "Untagged", wall);
    Block(s, walls, "WallNorthEast", {spot::Doorway.x + 1, -0.5f, 16}, {12.5f, 7, 16.5f}, "Untagged", wall);
    // The doorway's floor, so that the navigation mesh runs on into the gallery.
    Block(s, floors, "FloorDoorway", {spot::Doorway.x - 1, -0.5f, 16}, {spot::Doorway.x + 1, 0, 16.5f}, "Concrete",
          {0.5f, 0.5f, 0.5f, 1});
    Block(s, walls, "WallNorthLintel", {spot::Doorway.x - 1, 2.5f, 16}, {spot::Doorway.x + 1, 7, 16.5f}, "Untagged", wall);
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
    CreateLevelManager(s);
    PlayerHandles player = BuildPlayer(s, start, 0);
    // The hint button pays with a rewarded video.
    s.CreateObject("AdsInit")->AddComponent<AdsInit>();
    // The clown's kill and the death sequence show and hide one overlay.
    SceneObject* deathOverlay = s.CreateObject("ClownDeathOverlay");
    deathOverlay->AddComponent<Canvas>();
    deathOverlay->AddComponent<RectTransform>()->Stretch();
    deathOverlay->AddComponent<Image>()->color = {0.55f, 0, 0, 0.45f};
    deathOverlay->SetActive(false);
    Enemy* clown = BuildGallery(s, room, player, deathOverlay);
    LevelStartHandles intro = BuildLevelStart(s, player, clown, false);
    BuildDoors(s, room, player, clown, intro.loadDifficulty);

    // Deaths respawn the player where it starts; the clown goes back to its corner.
    LevelManagerSetup death;
    death.enemy = clown;
    death.enemyRespawn = clown->transform().position();
    death.gameOverScene = kTestRoomGameOverScene;
    LevelManagerHandles level = BuildLevelManager(s, player, death);
    level.dethRespawn->dethCanvas = deathOverlay;
    clown->dethRespawn = level.dethRespawn;
    clown->healthManager = level.healthManager;
    BuildKillPit(s, room, player, level);

    // The mesh bakes when the scene has loaded, but only if the navigation system is there by
    // then; the clown, which would make it, sleeps hidden.
    NavMeshWorld::Of(s.engine());

    HidingHandles hiding = BuildHidingInterface(s, player, clown);
    BuildBed(s, hiding, spot::BedPlace, 0, room);
    BuildLocker(s, hiding, spot::LockerPlace, 270, room);
}

void RegisterTestRoomScene(lb::Engine& engine) { engine.RegisterScene(kTestRoomSceneName, BuildTestRoom); }

}  // namespace game
