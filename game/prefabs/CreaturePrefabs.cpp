/*
 * Builds creatures and scares from primitive shapes, generated sounds and clips made in code, then
 * wires each behaviour component to the parts it drives. A builder creates the objects first, adds
 * colliders, sound and animation, and hands these to the component last. Two builders also write
 * into objects they are given: the trap interface fills fields of the death sequence, and the glue
 * puddle enters the shoot button's list, so the player must be built before either. Clips find
 * their target by child name, so the path in a clip and the name given to the shape have to match.
 */
#include "game/prefabs/CreaturePrefabs.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/death/DethRespawn.h"
#include "game/enemy/ButtonTrap.h"
#include "game/enemy/GhostScreamer.h"
#include "game/enemy/Rat.h"
#include "game/enemy/ScreamerHeadRotate.h"
#include "game/enemy/ScreamerTrigger.h"
#include "game/enemy/ScreamerWolfTrigger.h"
#include "game/enemy/Spider.h"
#include "game/enemy/Trap.h"
#include "game/enemy/TriggerGlue.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "game/weapons/ButtonShoot.h"
#include "game/world/Door.h"

namespace game {

namespace {

namespace T = TextIds::Gameplay;
using parts::Named;

// A looping source starts by itself and a one-shot waits to be played, because playOnAwake follows
// loop. Without a clip the source serves a component that holds its own sounds.
AudioSource* Source(SceneObject* o, std::shared_ptr<AudioClip> clip = nullptr, bool loop = false) {
    auto* a = o->AddComponent<AudioSource>();
    a->clip = std::move(clip);
    a->loop = loop;
    a->playOnAwake = loop;
    a->spatialBlend = 1;
    a->maxDistance = 20;
    return a;
}

std::shared_ptr<AudioClip> Noise(Scene& s, const std::string& name, float seconds, uint32_t seed, float amplitude = 0.5f) {
    return Named(AudioSystem::Of(s.engine()), AudioClip::Noise(name, seconds, seed, amplitude));
}
std::shared_ptr<AudioClip> Tone(Scene& s, const std::string& name, float seconds, float hz) {
    return Named(AudioSystem::Of(s.engine()), AudioClip::Tone(name, seconds, hz, 0.4f));
}

// The points get no parent, so they stay where they are while the creature that follows them
// moves. Names count from 0, as in SpiderPoint0, and repeat when a second spider is built, so use
// the returned pointers rather than a search by name. An empty list gives no points.
std::vector<SceneObject*> Loop(Scene& s, const std::string& name, const std::vector<Vector3>& at) {
    std::vector<SceneObject*> points;
    for (size_t i = 0; i < at.size(); ++i) {
        SceneObject* p = s.CreateObject(name + "Point" + std::to_string(i));
        p->transform().SetPosition(at[i]);
        points.push_back(p);
    }
    return points;
}

// Volumes lie on the layer that rays pass through, so that the aim and the shots see past them.
constexpr int kVolumeLayer = 2;

// The layer is set on the whole object, so anything else on it is passed by rays too. The box is
// returned so that callers can shift its centre.
BoxCollider* Volume(SceneObject* o, Vector3 size) {
    o->SetLayer(kVolumeLayer);
    auto* box = o->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return box;
}

// A looping clip that rocks the object's `path` child, for the small creatures' walk.
std::shared_ptr<AnimationClip> Wobble(const std::string& name, const std::string& path, float degrees, float seconds) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->loop = true;
    AnimationCurve curve;
    curve.path = path;
    curve.property = CurveProperty::LocalEulerAngles;
    // The last key equals the first, so the loop restarts without a jump. With 8 degrees and 0.3
    // seconds the child turns from -8 to 8 by 0.15 and is back at -8 at 0.3.
    curve.keys = {{0, {0, -degrees, 0}}, {seconds / 2, {0, degrees, 0}}, {seconds, {0, -degrees, 0}}};
    c->curves.push_back(curve);
    c->Finish();
    return c;
}

}  // namespace

SpiderHandles BuildSpider(Scene& s, const std::vector<Vector3>& points, Vector3 up, float speed) {
    SpiderHandles h;
    h.points = Loop(s, "Spider", points);
    h.spider = s.CreateObject("Spider");
    h.spider->SetTag("Spider");
    // front() on an empty list is undefined behaviour, so without points the spider simply stays
    // where it was created.
    if (!points.empty()) h.spider->transform().SetPosition(points.front());
    h.spider->AddComponent<BoxCollider>()->size = {0.3f, 0.15f, 0.3f};
    SceneObject* body = parts::Shape(s, "Body", h.spider, PrimitiveType::Sphere, {0, 0.05f, 0}, {0.18f, 0.1f, 0.22f}, {0.08f, 0.06f, 0.05f, 1});
    // Four boxes at z -0.6, -0.2, 0.2 and 0.6, each long enough to stick out on both sides as a
    // pair of legs. As children of Body they rock with it.
    for (int i = 0; i < 4; ++i)
        parts::Shape(s, "Legs" + std::to_string(i), body, PrimitiveType::Box, {0, -0.1f, -0.6f + 0.4f * static_cast<float>(i)},
              {2.4f, 0.1f, 0.1f}, {0.05f, 0.04f, 0.03f, 1});
    auto* anim = h.spider->AddComponent<Animation>();
    anim->clip = Wobble("SpiderWalk", "Body", 8, 0.3f);
    anim->playAutomatically = true;
    // Being a loop, the footsteps start by themselves and go on for as long as the source is
    // active.
    Source(h.spider, Noise(s, "SpiderSteps", 0.6f, 401, 0.15f), true);
    h.walk = h.spider->AddComponent<Spider>();
    h.walk->SetPoints(h.points);
    h.walk->speed = speed;
    h.walk->worldVector = up;
    h.walk->anim = anim;
    return h;
}

RatHandles BuildRat(Scene& s, const std::vector<Vector3>& points, float speed, float reach) {
    RatHandles h;
    h.points = Loop(s, "Rat", points);
    const std::vector<SceneObject*>& loop = h.points;
    h.rat = s.CreateObject("Rat");
    if (!points.empty()) h.rat->transform().SetPosition(points.front());
    // Its volume is where it smells dropped cheese; the body itself blocks nothing.
    h.rat->SetLayer(kVolumeLayer);
    // The radius is the distance at which cheese is noticed; raising it does not make the rat any
    // bigger to walk into, since the sphere is a trigger.
    h.rat->AddComponent<SphereCollider>()->radius = reach;
    h.rat->GetComponent<SphereCollider>()->isTrigger = true;
    SceneObject* body = parts::Shape(s, "Body", h.rat, PrimitiveType::Capsule, {0, 0.06f, 0}, {0.1f, 0.1f, 0.25f}, {0.35f, 0.3f, 0.28f, 1});
    // Lays the upright capsule along z. The RatEat swing below starts from the same 90 degrees, so
    // change both together or the body jumps when it plays.
    body->transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
    parts::Shape(s, "Tail", h.rat, PrimitiveType::Box, {0, 0.03f, -0.25f}, {0.02f, 0.02f, 0.25f}, {0.6f, 0.45f, 0.45f, 1});
    auto* anim = h.rat->AddComponent<Animator>();
    anim->controller = parts::SwingController({"RatEat", "Flip", false, "Body", CurveProperty::LocalEulerAngles, {90, 0, 0}, {60, 0, 0}, 0.2f});
    h.squeak = parts::Point(s, "Squeak", h.rat);
    // This loop would be heard from the start, so its object is switched off just below and handed
    // to the Rat, which can sound it by switching the object on.
    Source(h.squeak, Tone(s, "RatSqueak", 0.4f, 2400), true);
    h.squeak->SetActive(false);
    h.run = h.rat->AddComponent<Rat>();
    h.run->SetPoints(loop);
    h.run->speed = speed;
    h.run->anim = anim;
    h.run->wiehSound = h.squeak;
    return h;
}

TrapInterfaceHandles BuildTrapInterface(Scene& s, const PlayerHandles& p, DethRespawn& death) {
    TrapInterfaceHandles h;
    h.effect = s.CreateObject("TrapEffect", p.canvas);
    h.effect->AddComponent<RectTransform>()->Stretch();
    auto* tint = h.effect->AddComponent<Image>();
    tint->color = {0.5f, 0, 0, 0.3f};
    // The tint is stretched over the canvas, so it must not catch the touches meant for the
    // controls.
    tint->raycastTarget = false;
    h.effect->SetActive(false);

    h.button = parts::UIButton(s, p.canvas, kTrapButtonName, {0.5f, 0}, {0, 300}, false, {260, 260});
    h.button->GetComponent<Image>()->sprite = kTrapSprites[0];
    Text* hint = parts::Label(s, "Label", h.button, "", 36, TextAnchor::LowerCenter);
    auto* hintRect = hint->object().GetComponent<RectTransform>();
    hintRect->anchoredPosition = {0, -80};
    hintRect->sizeDelta = {400, 0};  // wider than the button: the line stays on one row
    parts::Translated(hint, p.languageData, T::TrapFree);
    h.buttonTrap = h.button->AddComponent<ButtonTrap>();
    // The whole picture list goes to the component, while the button itself starts on the first
    // entry.
    h.buttonTrap->sprites.assign(std::begin(kTrapSprites), std::end(kTrapSprites));
    h.buttonTrap->audioSource = p.playerAudio;
    h.buttonTrap->sound = Noise(s, "TrapTug", 0.15f, 411, 0.4f);

    death.buttonTrap = h.buttonTrap;
    death.trapEffect = h.effect;
    // A joystick the death sequence already has is kept, and a player without one leaves the field
    // as it was.
    if (!death.joystick && p.joystick) death.joystick = &p.joystick->object();
    return h;
}

TrapHandles BuildTrap(Scene& s, Vector3 position, float yaw) {
    TrapHandles h;
    h.trap = s.CreateObject("BearTrap");
    h.trap->transform().SetPosition(position);
    h.trap->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    // The centre is raised by half the height, so the box reaches from the floor to 0.3 above it.
    Volume(h.trap, {0.6f, 0.3f, 0.6f})->center = {0, 0.15f, 0};
    const Color steel{0.4f, 0.4f, 0.42f, 1};
    parts::Shape(s, "Plate", h.trap, PrimitiveType::Cylinder, {0, 0.01f, 0}, {0.5f, 0.01f, 0.5f}, steel);
    // An empty point serves as the pivot of each jaw: turning it swings the teeth below it. The
    // controller finds JawLeft by this name.
    SceneObject* left = parts::Point(s, "JawLeft", h.trap, {-0.25f, 0.02f, 0});
    SceneObject* right = parts::Point(s, "JawRight", h.trap, {0.25f, 0.02f, 0});
    parts::Shape(s, "Teeth", left, PrimitiveType::Box, {-0.02f, 0, 0}, {0.03f, 0.02f, 0.5f}, steel);
    parts::Shape(s, "Teeth", right, PrimitiveType::Box, {0.02f, 0, 0}, {0.03f, 0.02f, 0.5f}, steel);
    auto* animator = h.trap->AddComponent<Animator>();
    animator->controller =
        parts::SwingController({"BearTrap", "TrapTrigger", false, "JawLeft", CurveProperty::LocalEulerAngles, {}, {0, 0, -80}, 0.08f});
    h.jaws = h.trap->AddComponent<Trap>();
    h.jaws->animator = animator;
    // The source carries no clip, since the snap and the opening sound are both kept by the Trap.
    h.jaws->audioSource = Source(h.trap);
    h.jaws->soundActive = Noise(s, "TrapSnap", 0.25f, 421, 0.9f);
    h.jaws->soundPassive = Noise(s, "TrapOpen", 0.35f, 422, 0.5f);
    return h;
}

SceneObject* BuildGluePuddle(Scene& s, const PlayerHandles& p) {
    SceneObject* puddle = s.CreateObject("GluePuddle");
    // The template lies far under the house; copies are made where the glue lands.
    puddle->transform().SetPosition({0, -200, 0});
    parts::Shape(s, "Glue", puddle, PrimitiveType::Cylinder, {0, 0.005f, 0}, {1.2f, 0.005f, 1.2f}, {0.9f, 0.9f, 0.8f, 0.9f});
    Source(puddle);
    // The volume is a child of its own because Volume changes the layer of the object it is put
    // on; the puddle and its sound source keep theirs.
    SceneObject* volume = parts::Point(s, "GlueVolume", puddle);
    Volume(volume, {1.2f, 1.0f, 1.2f})->center = {0, 0.5f, 0};
    auto* glue = volume->AddComponent<TriggerGlue>();
    glue->triggeredSound = Noise(s, "GlueStuck", 0.5f, 431, 0.4f);
    glue->textDestability = T::StunGlue;
    // Without a shoot button the puddle is still built and returned, but no weapon gets it.
    if (ButtonShoot* shoot = p.buttonShoot) {
        // Grows the list just far enough for the Glue index and never shortens it, so bullets set
        // earlier keep their places.
        if (shoot->bullet.size() <= ButtonShoot::Glue) shoot->bullet.resize(ButtonShoot::Glue + 1);
        shoot->bullet[ButtonShoot::Glue] = puddle;
    }
    return puddle;
}

GhostScreamer* BuildGhostScreamer(Scene& s, Door& door, Vector3 position, float yaw) {
    SceneObject* ghost = s.CreateObject("Ghost");
    ghost->transform().SetPosition(position);
    ghost->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    // It waits behind the closed door, where nobody sees it.
    parts::Shape(s, "Figure", ghost, PrimitiveType::Capsule, {0, 1, 0}, {0.6f, 0.9f, 0.4f}, {0.9f, 0.95f, 1, 0.6f});
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "GhostRush";
    AnimationCurve curve;
    curve.path = "Figure";
    // The first key is the figure's own resting place, so the rush starts without a jump. In 0.8
    // seconds it moves 2.5 forward along the ghost's z, so yaw decides where it rushes.
    curve.keys = {{0, {0, 1, 0}}, {0.8f, {0, 1.1f, 2.5f}}};
    clip->curves.push_back(curve);
    clip->events.push_back({0.9f, "ScreamerDestroy"});
    clip->Finish();
    // The last key lies at 0.8, so the clip is lengthened to reach the event at 0.9. A shorter
    // length would end the clip before ScreamerDestroy is due.
    clip->length = 0.9f;
    auto* anim = ghost->AddComponent<Animation>();
    anim->clip = clip;
    // Animation and scream are both switched off here and handed to the GhostScreamer together
    // with the door.
    anim->SetEnabled(false);
    AudioSource* scream = Source(ghost, Noise(s, "GhostScream", 0.9f, 441, 0.9f));
    // Source leaves one-shots silent on awake; this one is meant to sound as soon as it is
    // enabled.
    scream->playOnAwake = true;
    scream->SetEnabled(false);
    auto* g = ghost->AddComponent<GhostScreamer>();
    g->SetParts(&door, anim, scream);
    return g;
}

ScreamerHeadRotate* BuildWatchingHead(Scene& s, Vector3 position, float speed) {
    SceneObject* head = s.CreateObject("WatchingHead");
    head->transform().SetPosition(position);
    parts::Shape(s, "Face", head, PrimitiveType::Sphere, {}, {0.35f, 0.4f, 0.35f}, {0.9f, 0.85f, 0.8f, 1});
    // The nose sits on the +z side of the face, which makes the direction the head looks in
    // visible.
    parts::Shape(s, "Nose", head, PrimitiveType::Sphere, {0, 0, 0.18f}, {0.08f, 0.08f, 0.08f}, {0.9f, 0.1f, 0.1f, 1});
    auto* r = head->AddComponent<ScreamerHeadRotate>();
    r->SetSpeed(speed);
    return r;
}

SceneObject* BuildScreamTrigger(Scene& s, Vector3 centre, Vector3 size) {
    SceneObject* o = s.CreateObject("ScreamTrigger");
    o->transform().SetPosition(centre);
    Volume(o, size);
    // The source and the clip are passed separately, so nothing sounds until the component plays
    // it.
    o->AddComponent<ScreamerTrigger>()->SetParts(Source(o), Noise(s, "Scream", 1.2f, 451, 0.9f));
    return o;
}

SceneObject* BuildWolfTrigger(Scene& s, Vector3 centre, Vector3 size, Vector3 eyesAt) {
    // The eyes are a separate object with a position of their own, so they can shine far away from
    // the box that sets them off.
    SceneObject* eyes = s.CreateObject("WolfEyes");
    eyes->transform().SetPosition(eyesAt);
    for (float x : {-0.08f, 0.08f}) {
        SceneObject* eye = parts::Shape(s, "Eye", eyes, PrimitiveType::Sphere, {x, 0, 0}, {0.05f, 0.03f, 0.05f}, {1, 0.85f, 0.1f, 1});
        eye->GetComponent<MeshRenderer>()->material.shader = "Unlit";
    }
    // Switching off the parent hides both eyes at once, and the trigger needs just this one object
    // to show them.
    eyes->SetActive(false);
    SceneObject* o = s.CreateObject("WolfTrigger");
    o->transform().SetPosition(centre);
    Volume(o, size);
    o->AddComponent<ScreamerWolfTrigger>()->SetEyes(eyes);
    return o;
}

}  // namespace game
