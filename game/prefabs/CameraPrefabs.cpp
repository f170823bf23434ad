#include "game/prefabs/CameraPrefabs.h"

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Render.h"
#include "game/death/DethRespawn.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyCamera.h"
#include "game/enemy/EvilCameraDestroy.h"
#include "game/flow/LoadDifficulty.h"
#include "game/framework/Layers.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/prefabs/LayoutFinds.h"
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/player/PosMarker.h"
#include "game/prefabs/PrefabParts.h"
#include "game/world/FusePower.h"

namespace game {

namespace {

constexpr Vector3 kBody{0.22f, 0.18f, 0.34f};
constexpr Color kCase{0.82f, 0.82f, 0.8f, 1}, kLens{0.05f, 0.05f, 0.08f, 1}, kWarning{1, 0.15f, 0.1f, 1};

// "SecurityCamera": a camera body at the position looking along local +z (tag "EvilCamera", its
// box the shot's target) with its warning lamp "Lamp" and glow, the sparks shown once it is shot,
// and its view volume "View": a trigger box of `size` [x, y, z] (required) standing on `viewAt`
// (required, in the camera's space), where the player sets off the alarm and calls the clown.
// `power` (path of a "PowerBox" entry): the mains switch the view and the lamp; `hard` false: the
// extra camera the difficulty shows on hard only. A respawn silences it (the level's death sequence).
SceneObject* SecurityCamera(PrefabArgs& a) {
    const Vector3 viewSize = BoxSize(a);
    if (!a.Has("viewAt")) a.Fail("viewAt", "required: where the view volume stands, in the camera's space");
    const Vector3 viewAt = a.Vector("viewAt", {});
    const std::string powerPath = a.Text("power", "");
    const bool hardOnly = a.Flag("hard", false);
    Scene& s = a.scene;
    BuildContext& c = a.context;
    PlayerHandles& p = NeedPlayer(a, c);

    SceneObject* root = a.MakeRoot();
    root->SetTag("EvilCamera");
    root->AddComponent<BoxCollider>()->size = kBody;
    parts::DrawnBox(s, "Case", root, {}, kBody, kCase);
    parts::DrawnBox(s, "Lens", root, {0, 0, kBody.z / 2 + 0.01f}, {0.1f, 0.1f, 0.03f}, kLens);
    auto* animator = root->AddComponent<Animator>();
    animator->controller = parts::BoolController("SecurityCamera", "Warning");

    SceneObject* lamp = parts::Point(s, "Lamp", root, {0, kBody.y / 2 + 0.03f, 0});
    auto* light = lamp->AddComponent<Light>();
    light->color = kWarning;
    light->range = 2;
    light->intensity = 0.6f;
    SceneObject* glow = parts::DrawnBox(s, "Glow", lamp, {}, {0.04f, 0.04f, 0.04f}, kWarning);
    SceneObject* sparks = parts::Point(s, "Sparks", root);
    auto* burst = sparks->AddComponent<ParticleEffect>();
    burst->loop = false;
    burst->duration = 0.1f;
    burst->emissionRate = 200;
    burst->lifetime = 0.6f;
    burst->color = {1, 0.85f, 0.4f, 1};
    sparks->SetActive(false);

    // Out of every ray: neither the aim nor the shots nor the clown's eyes stop at the view.
    SceneObject* view = parts::Point(s, "View", root, viewAt);
    view->SetLayer(Layers::IgnoreRaycast);
    auto* volume = view->AddComponent<BoxCollider>();
    volume->size = viewSize;
    volume->center = {0, viewSize.y / 2, 0};
    volume->isTrigger = true;
    auto* alarm = view->AddComponent<AudioSource>();
    alarm->clip = parts::Named(AudioSystem::Of(s.engine()), AudioClip::Tone("Alarm", 2.0f, 800, 0.5f));
    alarm->loop = true;
    alarm->spatialBlend = 1;
    alarm->SetEnabled(false);
    auto* camera = view->AddComponent<EnemyCamera>();
    camera->posMarker = p.posMarker;
    camera->cameraLightAnim = animator;
    camera->soundEffect = alarm;

    auto* body = root->AddComponent<EvilCameraDestroy>();
    body->enemyCamera = camera;
    body->SetParts(light, glow, sparks);

    FusePower* mains = nullptr;
    if (!powerPath.empty()) {
        SceneObject* box = c.Require(powerPath);
        mains = box ? box->GetComponent<FusePower>() : nullptr;
        if (!mains) a.Fail("power", "\"" + powerPath + "\" is not a \"PowerBox\" entry");
    }
    c.Link([&c, camera, view, lamp, animator, mains, hardOnly, root, clownLacking = Lacking(a, "\"Clown\" entry (the camera calls it)"),
            deathLacking = Lacking(a, "\"LevelManager\" entry (a respawn silences the camera)"),
            startLacking = Lacking(a, "\"LevelStart\" entry (its difficulty shows the camera on hard)")] {
        camera->enemy = Present(FindClown(c), clownLacking).enemy;
        Present(FindDeath(c), deathLacking).dethRespawn->enemyCameras.push_back(camera);
        if (mains) {
            mains->cameraTrigger.push_back(view);
            mains->cameraLight.push_back(lamp);
            mains->warningSounds.push_back(camera->soundEffect.Get());
            // A hidden camera's animator takes no setting (and says so), so the extra one is left out.
            if (!hardOnly) mains->triggersAnim.push_back(animator);
        }
        // Hidden until the difficulty says hard, so that no stored difficulty leaves it out too.
        if (hardOnly) {
            Present(FindStart(c), startLacking).loadDifficulty->dopCamera = root;
            root->SetActive(false);
        }
    });
    return root;
}

}  // namespace

void RegisterCameraPrefabs(PrefabRegistry& r) { r.Register("SecurityCamera", SecurityCamera); }

}  // namespace game
