#include "game/prefabs/GeneratorPrefab.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Colliders.h"
#include "game/enemy/Enemy.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/PlayerInteract.h"
#include "game/ui/HintPosition.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/prefabs/DoorPrefabs.h"
#include "game/prefabs/LayoutFinds.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/ui/TextIds.h"
#include "game/world/Door.h"
#include "game/world/Generator.h"
#include "game/world/GeneratorButtons.h"
#include "game/world/LightController.h"

namespace game {

namespace {

namespace T = TextIds::Gameplay;

constexpr Vector3 kBody{1.2f, 1.0f, 0.8f};
constexpr Color kCase{0.45f, 0.4f, 0.18f, 1}, kDarkMetal{0.15f, 0.15f, 0.17f, 1}, kRunning{1.0f, 0.7f, 0.2f, 1};

// The filler cap lifts while petrol goes in and settles back.
std::shared_ptr<AnimationClip> PouringClip(Vector3 rest) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "GeneratorPouring";
    AnimationCurve curve;
    curve.property = CurveProperty::LocalPosition;
    const Vector3 lifted{rest.x, rest.y + 0.12f, rest.z};
    curve.keys = {{0, rest}, {0.3f, lifted}, {1.5f, lifted}, {1.8f, rest}};
    clip->curves.push_back(curve);
    clip->length = 1.8f;
    clip->Finish();
    return clip;
}

// The body shakes while the engine runs.
std::shared_ptr<AnimatorController> RunningController(Vector3 rest) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "GeneratorRunning";
    clip->loop = true;
    AnimationCurve curve;
    curve.path = "Body";
    curve.property = CurveProperty::LocalPosition;
    const Vector3 up{rest.x, rest.y + 0.01f, rest.z};
    curve.keys = {{0, rest}, {0.05f, up}, {0.1f, rest}};
    clip->curves.push_back(curve);
    clip->length = 0.1f;
    clip->Finish();
    auto c = std::make_shared<AnimatorController>();
    c->name = "Generator";
    c->states = {{"Running", clip, 1}};
    c->defaultState = "Running";
    c->Prepare();
    return c;
}

// "Generator": the basement generator standing on the position, its control side facing local +z;
// `door` (path of the red card "Door" entry it powers, built before it; required), `lighting`
// (path of the object with the `LightController` whose generator lights it switches on, required).
// Builds the body (tag "Generator", the aim's target), the arm "Handle" shown once fitted, the
// filler cap "Cap" (its pouring animation), the running glow "Engine" shown once started and the
// two buttons on the game interface: "ButtonGenerator" (fit the arm, pour petrol) and
// "ButtonGeneratorStart" (the starter, offered with both in). Started, it sends the clown to
// waypoint 15 and adds waypoint 12 to its round. The basement cameras are its `Generator` fields
// `camerasEvilPodval` and `animatorsEvilCam`.
SceneObject* GeneratorPrefab(PrefabArgs& a) {
    const std::string doorPath = a.RequiredText("door"), lightingPath = a.RequiredText("lighting");
    const float yaw = Yaw(a);
    Scene& s = a.scene;
    BuildContext& c = a.context;
    PlayerHandles& p = NeedPlayer(a, c);
    SceneObject* leaf = c.Require(doorPath + "/Hinge/Leaf");
    if (!leaf || !leaf->GetComponent<Door>()) a.Fail("door", "\"" + doorPath + "\" is not a \"Door\" entry");
    SceneObject* lighting = c.Require(lightingPath);
    auto* lights = lighting ? lighting->GetComponent<LightController>() : nullptr;
    if (!lights) a.Fail("lighting", "\"" + lightingPath + "\" has no LightController");

    SceneObject* root = TargetRoot(a, yaw, "Generator", kBody);
    const Vector3 bodyRest{0, kBody.y / 2, 0};
    SceneObject* body = parts::DrawnBox(s, "Body", root, bodyRest, kBody, kCase);
    parts::Dress(s, body, parts::ModelFile("generator"));
    parts::DrawnBox(s, "Socket", body, {kBody.x / 2 - 0.15f, 0.1f, kBody.z / 2 + 0.02f}, {0.1f, 0.1f, 0.04f}, kDarkMetal);
    SceneObject* handle =
        parts::DrawnBox(s, "Handle", root, {kBody.x / 2 - 0.15f, bodyRest.y + 0.1f, kBody.z / 2 + 0.2f}, {0.06f, 0.06f, 0.4f}, kDarkMetal);
    handle->SetActive(false);
    const Vector3 capRest{-kBody.x / 4, kBody.y + 0.04f, 0};
    SceneObject* cap = parts::DrawnBox(s, "Cap", root, capRest, {0.14f, 0.08f, 0.14f}, kDarkMetal);
    SceneObject* engineGlow = parts::Point(s, "Engine", root, {0, kBody.y + 0.3f, kBody.z / 2 + 0.3f});
    auto* glow = engineGlow->AddComponent<Light>();
    glow->color = kRunning;
    glow->range = 3;
    engineGlow->SetActive(false);

    auto* g = root->AddComponent<Generator>();
    g->playerInteract = p.playerInteract;
    g->inventor = p.inventor;
    g->lightController = lights;
    g->handle = handle;
    g->doorObj = leaf;
    g->generatorEngine = engineGlow;
    g->indicatorCardDoor = LampMaterial(true, true);
    g->textNeedFull = T::PromptGeneratorNeedBoth;
    g->textNeedGas = T::PromptGeneratorNeedGas;
    g->textNeedArm = T::PromptGeneratorNeedArm;
    auto* running = root->AddComponent<Animator>();
    running->controller = RunningController(bodyRest);
    running->SetEnabled(false);
    g->anim = running;

    auto* audio = root->AddComponent<AudioSource>();
    audio->spatialBlend = 1;
    auto* pour = cap->AddComponent<Animation>();
    pour->clip = PouringClip(capRest);
    auto button = [&](const std::string& name, bool starter) {
        SceneObject* o = parts::ActionButton(s, p.canvas, name);
        auto* b = o->AddComponent<GeneratorButtons>();
        b->generator = g;
        b->inventor = p.inventor;
        b->hintPosition = p.hintPosition;
        b->isFinalButton = starter;
        b->audioSource = audio;
        b->handleSound = parts::NamedNoise(s, "GeneratorArmFit", 0.4f, 127);
        b->gasolineSound = parts::NamedNoise(s, "GeneratorPour", 1.5f, 131);
        b->starterSound = parts::NamedNoise(s, "GeneratorStart", 1.2f, 137);
        b->anim = pour;
        return o;
    };
    g->buttonActive = button("ButtonGenerator", false);
    g->buttonInteract = button("ButtonGeneratorStart", true);

    c.Link([&c, g, lacking = Lacking(a, "\"Clown\" entry (the generator draws it over)")] {
        g->enemy = Present(FindClown(c), lacking).enemy;
    });
    return root;
}

}  // namespace

void RegisterGeneratorPrefab(PrefabRegistry& r) { r.Register("Generator", GeneratorPrefab); }

}  // namespace game
