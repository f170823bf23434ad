#include "game/prefabs/ExitPrefabs.h"

#include <vector>

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "game/enemy/Enemy.h"
#include "game/flow/EscapeButton.h"
#include "game/framework/TimeDestroy.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/interaction/PlayerInteract.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/prefabs/LayoutFinds.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/player/PosMarker.h"
#include "game/ui/HintPosition.h"
#include "game/ui/TextIds.h"
#include "game/world/ButtonExitKey.h"
#include "game/world/ButtonLadderPart.h"
#include "game/world/Door.h"
#include "game/world/ExitDoor.h"
#include "game/world/ExitDoorStatus.h"
#include "game/world/MineExitDoor.h"
#include "game/world/PickaxeButton.h"
#include "game/world/WoodBlock.h"
#include "game/world/WoodBlockButton.h"
#include "game/world/WoodCrashTrigger.h"

namespace game {

namespace {

namespace T = TextIds::Gameplay;

constexpr float kExitWidth = 1.58f, kExitHeight = 2.18f, kExitThickness = 0.12f;
constexpr float kPlankFreeze = 3.0f;  // seconds a fallen plank keeps its body

constexpr Color kExitWood{0.3f, 0.2f, 0.12f, 1}, kSecretWall{0.55f, 0.5f, 0.42f, 1}, kPlank{0.55f, 0.4f, 0.24f, 1},
    kBrick{0.55f, 0.25f, 0.18f, 1}, kRock{0.4f, 0.38f, 0.35f, 1}, kBars{0.35f, 0.35f, 0.38f, 1};

struct BarricadeHandles {
    SceneObject* root = nullptr;
    WoodBlock* block = nullptr;
    WoodBlockButton* crowbar = nullptr;  // planks only
};

// "ExitDoor": a way out standing in a doorway, the escape button of "LevelStart" offered once its
// key has been used.
//   `secret` false  the secret door ("Secret key", tag "SecretDoor", empty hands) instead of the
//                   main exit ("Exit key", tag "ExitDoor")
//   `grate`, `planks`  paths of the "Door" entry of kind Grate and the "WoodBlock" entry that bar
//                   the main exit: the planks take their tool once the grate is unlocked (both or
//                   neither)
// Builds the door (its collider the aim's target), a hidden child "Open" (the door standing open)
// and the exit-key button on the game interface.
SceneObject* ExitDoorPrefab(PrefabArgs& a) {
    const float yaw = Yaw(a);
    const bool secret = a.Flag("secret", false);
    const std::string grate = a.Text("grate", ""), planks = a.Text("planks", "");
    if (grate.empty() != planks.empty()) a.Fail(grate.empty() ? "grate" : "planks", "the grate and the planks go together");
    if (secret && !grate.empty()) a.Fail("grate", "only the main exit is barred");

    Scene& s = a.scene;
    const Vector3 leaf{kExitWidth, kExitHeight, kExitThickness};
    SceneObject* root = TargetRoot(a, yaw, secret ? "SecretDoor" : "ExitDoor", leaf);
    parts::DrawnBox(s, "Leaf", root, {0, kExitHeight / 2, 0}, leaf, secret ? kSecretWall : kExitWood);
    // Ajar: the leaf turned on its hinge, drawn only, so the aim still finds the doorway.
    SceneObject* open = parts::Point(s, "Open", root, {-kExitWidth / 2, 0, 0});
    parts::DrawnBox(s, "Leaf", open, {0.2f, kExitHeight / 2, -0.5f}, {kExitThickness, kExitHeight, 1.0f}, secret ? kSecretWall : kExitWood)
        ->transform()
        .SetLocalEulerAngles({0, 20, 0});
    open->SetActive(false);

    auto* exit = root->AddComponent<ExitDoor>();
    exit->isSecretDoor = secret;
    exit->tagKey = secret ? Items::SecretKey : Items::ExitKey;
    exit->textNeed = secret ? T::PromptNeedSecretKey : T::PromptNeedExitKey;
    exit->textNeed2 = T::PromptSecretDoorHandsFull;
    exit->openObject = open;

    BuildContext& c = a.context;
    PlayerHandles& p = NeedPlayer(a, c);
    SceneObject* keyObj = parts::ActionButton(s, p.canvas, secret ? "ButtonSecretKey" : "ButtonExitKey");
    auto* key = keyObj->AddComponent<ButtonExitKey>();
    key->exitDoor = exit;
    key->inventor = p.inventor;
    key->hintPosition = p.hintPosition;
    key->audioSource = p.playerAudio;
    key->sound = parts::NamedNoise(s, secret ? "SecretDoorUnlock" : "ExitDoorUnlock", 0.6f, secret ? 83 : 79);
    exit->buttonUI = keyObj;
    exit->inventor = p.inventor;
    exit->playerInteract = p.playerInteract;

    LinkEscape(a, [exit](EscapeButton* escape, SceneObject* button) {
        exit->escapeButton = escape;
        exit->buttonExit = button;
    });
    if (grate.empty()) return root;

    // The grate's leaf carries its Door; the planks are published by their own entry.
    SceneObject* grateRoot = c.Require(grate);
    if (!grateRoot) a.Fail("grate", "no object \"" + grate + "\" in the scene");
    SceneObject* grateLeaf = s.FindByPath(grate + "/Hinge/Leaf");
    Door* grateDoor = grateLeaf ? grateLeaf->GetComponent<Door>() : nullptr;
    if (!grateDoor) a.Fail("grate", "\"" + grate + "\" is not a \"Door\" entry");
    BarricadeHandles* barricade = c.Find<BarricadeHandles>(planks);
    if (!barricade || !barricade->crowbar) a.Fail("planks", "\"" + planks + "\" is not a \"WoodBlock\" entry of planks");
    auto* status = root->AddComponent<ExitDoorStatus>();
    status->reshetkaDoor = grateDoor;
    status->woodBlock = barricade->block;
    status->exitDoor = exit;
    barricade->crowbar->statusExitDoor = status;
    // The planks wait for the grate.
    barricade->block->SetEnabled(false);
    return root;
}

struct ObstacleKind {
    const char* tag;
    Color colour;
};
constexpr ObstacleKind kObstacles[] = {
    {"WoodBlock", kPlank}, {"WallBrick", kBrick}, {"ReshetkaPodval", kBars}, {"Blockage", kRock}};

// The loose planks over the barricade: drawn only until pried off, then they drop and freeze.
std::vector<Ref<SceneObject>> LoosePlanks(PrefabArgs& a, Vector3 size) {
    std::vector<Ref<SceneObject>> planks;
    const int count = std::max(2, static_cast<int>(size.y / 0.5f));
    for (int i = 0; i < count; ++i) {
        const float y = size.y * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const float tilt = (i % 2 == 0 ? 1.0f : -1.0f) * 8.0f;
        SceneObject* plank = parts::DrawnBox(a.scene, a.name + "Plank" + std::to_string(i), a.parent, {}, {size.x + 0.3f, 0.18f, 0.05f},
                                  kPlank);
        plank->transform().SetLocalPosition(a.position + Quaternion::Euler(0, a.rotation.y, 0) * Vector3{0, y, 0});
        plank->transform().SetLocalEulerAngles({0, a.rotation.y, tilt});
        auto* box = plank->AddComponent<BoxCollider>();
        box->SetEnabled(false);
        plank->AddComponent<Rigidbody>()->SetUseGravity(false);
        auto* freeze = plank->AddComponent<DestroyRigidbody>();
        freeze->timer = kPlankFreeze;
        freeze->SetEnabled(false);
        planks.push_back(plank);
    }
    return planks;
}

// "WoodBlock": an obstacle across a passage, cleared with a tool held while the aim is on it.
//   `size` [x, y, z] (required): its blocking box, standing on the position
//   `tag` "WoodBlock" (planks, crowbar), "WallBrick", "ReshetkaPodval" or "Blockage" (break button)
//   `tool` (required) and `tool2` (a second tool that also works): item names
//   `noisy` false: breaking calls the clown, however far it is
// Planks build loose planks beside it ("<name>Plank0", ...) that fall when pried off; the other
// kinds a model child "Stone" that goes with the blocking box. Its buttons are on the game interface.
SceneObject* WoodBlockPrefab(PrefabArgs& a) {
    const Vector3 size = BoxSize(a);
    const std::string tag = a.Text("tag", "WoodBlock");
    const ObstacleKind* kind = nullptr;
    for (const ObstacleKind& k : kObstacles)
        if (tag == k.tag) kind = &k;
    if (!kind) a.Fail("tag", "unknown obstacle \"" + tag + "\" (one of WoodBlock, WallBrick, ReshetkaPodval, Blockage)");
    const std::string tool = a.RequiredText("tool"), tool2 = a.Text("tool2", "");
    const bool noisy = a.Flag("noisy", false);
    const bool planks = tag == std::string("WoodBlock");
    if (planks && !tool2.empty()) a.Fail("tool2", "planks come off with one tool");
    const float yaw = Yaw(a);

    Scene& s = a.scene;
    BuildContext& c = a.context;
    PlayerHandles& p = NeedPlayer(a, c);
    SceneObject* root = TargetRoot(a, yaw, tag, size);
    auto* box = root->GetComponent<BoxCollider>();
    auto* block = root->AddComponent<WoodBlock>();
    block->tagKey = tool;
    block->tagKey2 = tool2;
    block->isAnotherWay = !tool2.empty();
    block->textNeed = planks ? T::PromptNeedCrowbar : tool == Items::Screwdriver ? T::PromptNeedScrewdriver : T::PromptNeedPickaxe;
    block->point = p.player;
    block->inventor = p.inventor;
    block->playerInteract = p.playerInteract;
    auto* hum = root->AddComponent<AudioSource>();
    hum->spatialBlend = 1;
    hum->maxDistance = WoodBlock::kSoundDistance;
    block->audioSource = hum;

    BarricadeHandles h{root, block, nullptr};
    if (planks) {
        SceneObject* buttonObj = parts::ActionButton(s, p.canvas, "ButtonWoodBlock");
        auto* crowbar = buttonObj->AddComponent<WoodBlockButton>();
        crowbar->woodBlock = root;
        crowbar->woodPlank = LoosePlanks(a, size);
        crowbar->inventor = p.inventor;
        crowbar->hintPosition = p.hintPosition;
        crowbar->audioSource = p.playerAudio;
        crowbar->sound = parts::NamedNoise(s, "PlanksPry", 0.9f, 89);
        block->buttonUI = buttonObj;
        h.crowbar = crowbar;
    } else {
        SceneObject* stone = parts::DrawnBox(s, "Stone", root, {0, size.y / 2, 0}, size, kind->colour);
        auto breakButton = [&](const std::string& name) {
            SceneObject* buttonObj = parts::ActionButton(s, p.canvas, name);
            auto* b = buttonObj->AddComponent<PickaxeButton>();
            b->destroyStone = stone;
            b->colider = box;
            b->inventor = p.inventor;
            b->hintPosition = p.hintPosition;
            b->posMarker = p.posMarker;
            b->isNoize = noisy;
            b->audioSource = hum;
            b->sound = parts::NamedNoise(s, tag + "Break", 1.0f, 97);
            c.Link([&c, b] {
                ClownHandles* clown = FindClown(c);
                b->enemy = clown ? clown->enemy : nullptr;
            });
            return buttonObj;
        };
        block->buttonUI = breakButton("Button" + tag);
        if (block->isAnotherWay) block->buttonUIAnother = breakButton("Button" + tag + "2");
    }
    c.Publish(a.path, h);
    return root;
}

// "Ladder": the way out of the mine shaft, standing on the position against a wall behind it
// (local -z); `height` 3.2. Builds the ladder's frame (tag "Ladder", the aim's target), its two
// missing parts "Part1" and "Part2" (shown as they are fitted) and the fit-part button; with both
// parts it offers the escape button of "LevelStart" (type 2).
SceneObject* LadderPrefab(PrefabArgs& a) {
    const float height = a.Number("height", 3.2f);
    if (!(height > 1)) a.Fail("height", "must be more than 1");
    const float yaw = Yaw(a);
    Scene& s = a.scene;
    BuildContext& c = a.context;
    PlayerHandles& p = NeedPlayer(a, c);
    SceneObject* root = TargetRoot(a, yaw, "Ladder", {0.8f, height, 0.15f});
    for (float x : {-0.35f, 0.35f}) parts::DrawnBox(s, x < 0 ? "RailLeft" : "RailRight", root, {x, height / 2, 0}, {0.06f, height, 0.06f}, kPlank);
    auto* ladder = root->AddComponent<MineExitDoor>();
    for (int i = 0; i < 2; ++i) {
        // Each part is the rungs of one half of the ladder.
        SceneObject* part = parts::Point(s, "Part" + std::to_string(i + 1), root, {0, height * 0.5f * static_cast<float>(i), 0});
        for (int r = 0; r < 4; ++r)
            parts::DrawnBox(s, "Rung" + std::to_string(r), part, {0, height * 0.125f * (static_cast<float>(r) + 0.5f), 0}, {0.7f, 0.05f, 0.05f},
                 kPlank);
        ladder->partsObj.push_back(part);
    }
    ladder->PartsChecker();
    ladder->textNeed = T::PromptLadderNeedPart;
    ladder->inventor = p.inventor;
    ladder->playerInteract = p.playerInteract;
    SceneObject* buttonObj = parts::ActionButton(s, p.canvas, "ButtonLadderPart");
    auto* fit = buttonObj->AddComponent<ButtonLadderPart>();
    fit->mineExit = ladder;
    fit->inventor = p.inventor;
    fit->hintPosition = p.hintPosition;
    fit->audioSource = p.playerAudio;
    fit->sound = parts::NamedNoise(s, "LadderPartFit", 0.5f, 113);
    ladder->buttonUI = buttonObj;
    LinkEscape(a, [ladder](EscapeButton* escape, SceneObject* button) {
        ladder->escapeButton = escape;
        ladder->buttonExit = button;
    });
    return root;
}

// "WoodCrashTrigger": loose planks over a passage that crash down on the player walking under them.
//   `size` [x, y, z] (required): the trigger box standing on the position
//   `planks` 3: how many hang at the box's top, across local x
// Builds the trigger and the planks ("<name>Plank0", ...) beside it, and a landing strip tagged
// "DestroyWoodConcrete" on the floor below, where the planks stop.
SceneObject* WoodCrashTriggerPrefab(PrefabArgs& a) {
    const Vector3 size = BoxSize(a);
    const int count = a.Whole("planks", 3);
    if (count < 1) a.Fail("planks", "at least one plank");
    Scene& s = a.scene;
    SceneObject* root = TriggerBox(a, size, 0);
    auto* trap = root->AddComponent<WoodCrashTrigger>();
    trap->audioSource = root->AddComponent<AudioSource>();
    trap->audioSource->spatialBlend = 1;
    trap->soundCrash = parts::NamedNoise(s, "PlanksCrash", 1.0f, 127);
    const Quaternion turn = Quaternion::Euler(0, a.rotation.y, 0);
    SceneObject* landing = parts::Point(s, a.name + "Landing", a.parent, a.position + Vector3{0, 0.01f, 0});
    landing->transform().SetLocalEulerAngles({0, a.rotation.y, 0});
    landing->SetTag(WoodCrashTrigger::kLandingTag);
    auto* strip = landing->AddComponent<BoxCollider>();
    strip->size = {size.x, 0.02f, size.z};
    for (int i = 0; i < count; ++i) {
        const float x = size.x * ((static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f);
        SceneObject* plank = parts::DrawnBox(s, a.name + "Plank" + std::to_string(i), a.parent, {}, {0.18f, 0.05f, size.z}, kPlank);
        plank->transform().SetLocalPosition(a.position + turn * Vector3{x, size.y - 0.1f, 0});
        plank->transform().SetLocalEulerAngles({0, a.rotation.y, 0});
        plank->AddComponent<BoxCollider>();
        auto* body = plank->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        plank->AddComponent<WoodCrashTrigger>();
        trap->woodPhysics.push_back(body);
    }
    return root;
}

}  // namespace

void RegisterExitPrefabs(PrefabRegistry& r) {
    r.Register("ExitDoor", ExitDoorPrefab);
    r.Register("WoodBlock", WoodBlockPrefab);
    r.Register("Ladder", LadderPrefab);
    r.Register("WoodCrashTrigger", WoodCrashTriggerPrefab);
}

}  // namespace game
