/*
 * Assembles the robot as a tree of scene objects and hands back pointers to the parts that other
 * code drives. BuildClownRobot goes straight to ClownRobotWiring::Build, which makes the root with
 * its collider, body and agent, then hangs the visuals, turret, shield, alarm and lamp under it.
 * The ClownRobot component comes after those pieces, because its fields are filled with pointers
 * to them. The turret and the robot point at each other, so that link is closed near the end, and
 * the list of sound sources is gathered last of all.
 */
#include "game/prefabs/RobotPrefab.h"

#include "engine/animation/Animator.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "game/enemy/ClownRobot.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/LazerTurel.h"
#include "game/enemy/TaserRotate.h"
#include "game/framework/Layers.h"
#include "game/player/MobileFirstPersonController.h"
#include "game/player/PosMarker.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/weapons/TaserBullet.h"

namespace game {

namespace {

using parts::Named;
using parts::Point;
using parts::Shape;

constexpr Color kShell{0.55f, 0.57f, 0.6f, 1};
constexpr Color kDark{0.12f, 0.12f, 0.13f, 1};

// One flag sets both looping and starting by itself: the engine, reload and alarm sounds loop and
// start unasked, while the shot and spark sources wait to be played. The clip may be null, as for
// the turret's shot source.
AudioSource* Source(SceneObject* o, std::shared_ptr<AudioClip> clip, bool loop) {
    auto* a = o->AddComponent<AudioSource>();
    a->clip = std::move(clip);
    a->loop = loop;
    a->playOnAwake = loop;
    a->spatialBlend = 1;
    a->maxDistance = 25;
    return a;
}

// The templates lie hidden under the robot's own root; copies are shown where they are made.
SceneObject* BulletTemplate(Scene& s, SceneObject* parent, float force) {
    AudioSystem& audio = AudioSystem::Of(s.engine());
    SceneObject* b = s.CreateObject("TaserBullet", parent);
    b->AddComponent<SphereCollider>()->radius = 0.05f;
    // Without gravity the dart is not pulled down on its way, so it keeps the line it was fired
    // along.
    b->AddComponent<Rigidbody>()->SetUseGravity(false);
    Shape(s, "Dart", b, PrimitiveType::Capsule, {}, {0.04f, 0.04f, 0.12f}, {0.9f, 0.85f, 0.2f, 1});
    auto* bullet = b->AddComponent<TaserBullet>();
    bullet->force = force;
    bullet->soundDeth = Named(audio, AudioClip::Noise("RobotTaserDeath", 0.6f, 611, 0.7f));
    // Both death sounds share one clip, so a change to the clip above is heard in both cases.
    bullet->soundClownDeth = bullet->soundDeth;
    b->SetActive(false);
    return b;
}

// Four boxes in a zigzag row: x runs -0.4, -0.13, 0.14, 0.41, while i % 2 puts z at 0, 0.2, 0,
// 0.2. Like the bullet, the object is hidden after its pieces are in place.
SceneObject* DebrisTemplate(Scene& s, SceneObject* parent) {
    SceneObject* d = s.CreateObject("RobotDebris", parent);
    for (int i = 0; i < 4; ++i)
        Shape(s, "Piece" + std::to_string(i), d, PrimitiveType::Box,
              {-0.4f + 0.27f * static_cast<float>(i), 0.05f, 0.2f * static_cast<float>(i % 2)}, {0.2f, 0.1f, 0.25f}, kShell);
    d->SetActive(false);
    return d;
}

}  // namespace

struct ClownRobotWiring {
    // The enemy pointer is stored and not followed here, so a null one passes through to the
    // ClownRobot component.
    static ClownRobotHandles Build(Scene& s, const ClownRobotSetup& setup, const PlayerHandles& p, Enemy* enemy) {
        AudioSystem& audio = AudioSystem::Of(s.engine());
        ClownRobotHandles h;
        SceneObject* root = h.robot = s.CreateObject("ClownRobot");
        root->SetTag("ClownRobot");
        root->transform().SetPosition(setup.position);
        root->transform().SetRotation(Quaternion::Euler(0, setup.yaw, 0));
        auto* box = root->AddComponent<BoxCollider>();
        // Up to the top of its head, so that a shot from a standing player's eyes meets it.
        box->size = {0.9f, 1.8f, 0.9f};
        // Half the height, so the box stands on the root's origin and spans y from 0 to 1.8. Its
        // front face lies at z = 0.45, which leaves the scan point at z = 0.5 just clear of it; a
        // deeper box needs that point moved forward too.
        box->center = {0, 0.9f, 0};
        auto* body = root->AddComponent<Rigidbody>();
        // A kinematic body is not pushed by forces or gravity, which leaves the movement to the
        // NavMeshAgent. The mass counts only if something later turns this off.
        body->isKinematic = true;
        body->mass = 40;
        auto* agent = root->AddComponent<NavMeshAgent>();
        agent->speed = setup.speed;
        agent->radius = 0.45f;
        agent->height = 1.4f;
        auto* animator = root->AddComponent<Animator>();
        // The swing finds its target by the child name "Body" and starts from (0, 0.75, 0), the
        // same place the shell is given below. Rename or move the shell and this entry has to
        // follow.
        animator->controller = parts::SwingController({"RobotIdle", "idleStay", false, "Body", CurveProperty::LocalPosition,
                                                       {0, 0.75f, 0}, {0, 0.7f, 0}, 0.3f});
        h.engine = Source(root, Named(audio, AudioClip::Noise("RobotEngine", 1.0f, 601, 0.2f)), true);

        SceneObject* shell = Shape(s, "Body", root, PrimitiveType::Cylinder, {0, 0.75f, 0}, {0.8f, 0.6f, 0.8f}, kShell);
        // Head and nose share one parent because ClownRobot takes a single object as destroyObj.
        // The shell, wheels and turret hang elsewhere and are not part of it.
        SceneObject* parts = s.CreateObject("Parts", root);
        Shape(s, "Head", parts, PrimitiveType::Sphere, {0, 1.5f, 0}, {0.45f, 0.45f, 0.45f}, {0.9f, 0.9f, 0.92f, 1});
        Shape(s, "Nose", parts, PrimitiveType::Sphere, {0, 1.5f, 0.24f}, {0.12f, 0.12f, 0.12f}, {0.9f, 0.1f, 0.1f, 1});
        (void)shell;
        SceneObject* wheels = s.CreateObject("Wheels", root);
        // The wheels stand at x = -0.3, 0 and 0.3. The quarter turn about z lays each cylinder's
        // axis along x, and a centre at 0.15, half the 0.3 width, brings the rim down to the
        // root's ground level.
        for (int i = 0; i < 3; ++i)
            Shape(s, "Wheel" + std::to_string(i), wheels, PrimitiveType::Cylinder,
                  {-0.3f + 0.3f * static_cast<float>(i), 0.15f, 0}, {0.3f, 0.05f, 0.3f}, kDark)
                ->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));

        // The scan ray leaves from the front at chest height, outside the robot's own box.
        SceneObject* pointRay = Point(s, "PointRay", root, {0, 1.0f, 0.5f});

        SceneObject* turret = s.CreateObject("Turret", root);
        turret->transform().SetLocalPosition({0, 1.15f, 0});
        // The pose comes from TaserRotate itself, so the turret is built in the same resting pose
        // that class defines.
        turret->transform().SetLocalRotation(TaserRotate::RestingPose());
        Shape(s, "Barrel", turret, PrimitiveType::Box, {0, 0, 0.3f}, {0.12f, 0.12f, 0.45f}, kDark);
        // The barrel is centred at z = 0.3 and is 0.45 long, so it ends at 0.525; 0.65 puts the
        // muzzle point beyond it. As a child of the turret, the point turns with the aim.
        h.pointShoot = Point(s, "PointShoot", turret, {0, 0, 0.65f});
        h.lazer = s.CreateObject("Lazer", turret);
        h.lazer->transform().SetLocalPosition({0, 0.1f, 0.55f});
        auto* line = h.lazer->AddComponent<LineRenderer>();
        line->width = 0.01f;
        line->color = {1, 0.1f, 0.1f, 1};
        h.laser = h.lazer->AddComponent<LazerTurel>();
        h.laser->lineRenderer = line;
        h.laser->ignoreMask = Layers::Mask({"Default", "Player"});
        h.lazer->SetActive(false);
        SceneObject* cartridge = Shape(s, "TaserCatridge", turret, PrimitiveType::Box, {0, 0.1f, 0.1f}, {0.1f, 0.06f, 0.15f},
                                       {0.9f, 0.85f, 0.2f, 1});
        cartridge->SetActive(false);
        // The looping tone sits on an object of its own, which can be hidden without hiding the
        // turret. ClownRobot receives this object, not the source on it.
        SceneObject* reload = Point(s, "ReloadSound", turret);
        Source(reload, Named(audio, AudioClip::Tone("RobotReload", 0.8f, 520)), true);
        reload->SetActive(false);
        // No clip is set here: ClownRobot gets this source as audioSource and the shot clip
        // separately as soundAttackTurel.
        h.shotSource = Source(turret, nullptr, false);
        h.turret = turret->AddComponent<TaserRotate>();
        h.turret->speedRotate = setup.speedRotate;
        h.turret->controller = p.controller;

        // A sphere 2 across, centred at 0.8, covers y from -0.2 to 1.8 and so reaches the top of
        // the collider box. The alpha of 0.35 keeps the robot visible through it.
        h.electricShield = Shape(s, "ElectricShield", root, PrimitiveType::Sphere, {0, 0.8f, 0}, {2, 2, 2}, {0.3f, 0.6f, 1, 0.35f});
        h.electricShield->SetActive(false);
        h.warningSound = Point(s, "WarningSound", root, {0, 1.6f, 0});
        Source(h.warningSound, Named(audio, AudioClip::Tone("RobotAlarm", 0.5f, 880)), true);
        h.warningSound->SetActive(false);
        SceneObject* lamp = Point(s, "WarningLight", root, {0, 1.8f, 0});
        Shape(s, "Bulb", lamp, PrimitiveType::Sphere, {}, {0.12f, 0.12f, 0.12f}, {1, 0.2f, 0.1f, 1});
        auto* lampAnim = lamp->AddComponent<Animator>();
        lampAnim->controller = parts::SwingController({"RobotWarning", "Warning", false, "Bulb", CurveProperty::LocalScale,
                                                        {1, 1, 1}, {2, 2, 2}, 0.2f});
        h.electricError = Point(s, "ElectricError", root, {0, 0.6f, 0});
        Source(h.electricError, Named(audio, AudioClip::Noise("RobotSparks", 0.7f, 607, 0.25f)), false);
        h.electricError->SetActive(false);
        SceneObject* music = s.CreateObject("MusicRobotTriggers", root);

        ClownRobot* r = h.clownRobot = root->AddComponent<ClownRobot>();
        r->pointRay = pointRay;
        r->agent = agent;
        r->animator = animator;
        // The waypoints are added one by one in the order given, which becomes the order of the
        // robot's own list; an empty setup leaves that list empty.
        for (SceneObject* o : setup.points) r->points.push_back(o);
        r->target = p.player;
        r->destroyObj = parts;
        r->spawnObj = DebrisTemplate(s, root);
        r->ignoreMask = Layers::Mask({"Default", "Player", "RobotChecker"});
        r->engine = h.engine;
        r->lazer = h.lazer;
        r->bullet = BulletTemplate(s, root, setup.bulletForce);
        r->pointShoot = h.pointShoot;
        r->electricShield = h.electricShield;
        r->taserCatridge = cartridge;
        r->audioSource = h.shotSource;
        r->soundAttackTurel = Named(audio, AudioClip::Noise("RobotShot", 0.25f, 603, 0.8f));
        r->soundReloadTurel = reload;
        r->bodyPhysics = body;
        r->wheels = wheels;
        r->electricError = h.electricError;
        r->enemy = enemy;
        r->cameraAnim = lampAnim;
        r->warningSound = h.warningSound;
        r->musicRobotTriggers = music;
        r->posMarker = p.posMarker;
        r->mobileFirst = p.controller;
        // This could not be set with the turret's other fields, since the robot component did not
        // exist yet.
        h.turret->clownRobot = r;
        // The argument true includes hidden objects. It is needed because the reload, alarm and
        // spark sources are already inactive, and a search of shown objects would miss them. A
        // source added to the robot after this line would be missing from the list.
        h.sounds = root->GetComponentsInChildren<AudioSource>(true);
        return h;
    }
};

ClownRobotHandles BuildClownRobot(Scene& s, const ClownRobotSetup& setup, const PlayerHandles& player, Enemy* enemy) {
    return ClownRobotWiring::Build(s, setup, player, enemy);
}

}  // namespace game
