/*
 * Builds the clown as one object tree with its components wired together, along with the animator
 * controller that moves it and the navigation settings it needs. BuildClown works on a hidden
 * object: first collider, body and agent, then the visible body, then eyes, sounds and drops, and
 * last the behaviour components, which take pointers to what came before. The body is either the
 * model or a set of primitives, and MakeClownController follows the same choice, because its clips
 * address the joints by name. FitNavigationToClown shares the clown's radius and height with the
 * agent, so mesh and agent agree.
 */
#include "game/prefabs/ClownPrefab.h"

#include <algorithm>
#include <string>

#include "game/death/DethRespawn.h"
#include "game/death/HealthManager.h"
#include "game/enemy/Destability.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/FootstepsAI.h"
#include "game/enemy/ReplicyClown.h"
#include "game/flow/LoadDifficulty.h"
#include "game/ui/LanguageData.h"
#include "game/world/FusePower.h"
#include "game/world/HackDoor.h"
#include "game/framework/Layers.h"
#include "game/prefabs/ClownCosmeticsPrefab.h"
#include "game/prefabs/ClownModelPrefab.h"
#include "game/prefabs/PrefabParts.h"

namespace game {

// The prefab sets the few sounds and the overlay the clown keeps to itself.
struct ClownWiring {
    // The lost sound and its source travel separately: BuildClown makes the source without a clip,
    // and the clip goes to the Enemy here.
    static void Set(Enemy& e, std::shared_ptr<AudioClip> lost, AudioSource* source, SceneObject* dethCanvas) {
        e.lostSound = std::move(lost);
        e.musicAuidoSource = source;
        e.dethCanvas = dethCanvas;
    }
};

namespace {

// Height of the "Body" pivot above the clown's feet. BuildClown places the torso at it and the
// default Pose uses it too, so the standing pose equals the built one.
constexpr float kBodyHeight = 1.15f;
constexpr float kCrouchBodyHeight = 0.75f;

// One pose, or a swing between two poses: torso height and pitch, arm pitch (left, right; the
// right arm swings opposite while walking), head pitch.
struct Pose {
    // The defaults describe standing upright, so `Pose{}` is a usable pose. Angles are degrees
    // about the local x axis: a positive torso pitch leans forward, and a negative arm pitch lifts
    // a hanging arm to the front, level at about -90. Arms and head hang below the torso and add
    // its pitch to their own.
    float bodyY = kBodyHeight;
    float bodyPitch = 0;
    float armL = 0;
    float armR = 0;
    float headPitch = 0;
};

using parts::Curve;

// Holds `a`, or for a looping clip swings a -> b -> a over `length` seconds.
std::shared_ptr<AnimationClip> PoseClip(const std::string& name, Pose a, Pose b, float length, bool loop,
                                        std::vector<float> steps = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->loop = loop;
    clip->length = length;
    const float h = length / 2;
    // Builds the keys for one channel of the pose; `get` picks the value out of `a` or `b`. A
    // looping clip of 0.6 gets keys at 0, 0.3 and 0.6, and ends on the pose it began with, so the
    // repeat has no jump. A clip that does not loop ignores `b`.
    auto keys = [&](auto get) {
        return loop ? std::vector<Keyframe>{{0, get(a)}, {h, get(b)}, {length, get(a)}} : std::vector<Keyframe>{{0, get(a)}, {length, get(a)}};
    };
    // The paths start below the object that holds the Animator, the clown itself. They must match
    // the names and nesting that BuildClown gives the primitive parts, or the curve has nothing to
    // move.
    clip->curves.push_back(Curve("Body", CurveProperty::LocalPosition, keys([](const Pose& p) { return Vector3{0, p.bodyY, 0}; })));
    clip->curves.push_back(Curve("Body", CurveProperty::LocalEulerAngles, keys([](const Pose& p) { return Vector3{p.bodyPitch, 0, 0}; })));
    clip->curves.push_back(Curve("Body/ArmL", CurveProperty::LocalEulerAngles, keys([](const Pose& p) { return Vector3{p.armL, 0, 0}; })));
    clip->curves.push_back(Curve("Body/ArmR", CurveProperty::LocalEulerAngles, keys([](const Pose& p) { return Vector3{p.armR, 0, 0}; })));
    clip->curves.push_back(Curve("Body/Head", CurveProperty::LocalEulerAngles, keys([](const Pose& p) { return Vector3{p.headPitch, 0, 0}; })));
    for (float t : steps) clip->events.push_back({t, "AudioPlay"});  // a foot comes down
    clip->Finish();
    return clip;
}

// Makes a joint with its visible mesh in a child of its own. The scale goes on the mesh only, so
// parts hung below the joint are not stretched by it.
SceneObject* Part(Scene& s, const std::string& name, SceneObject* parent, Vector3 local, PrimitiveType shape, Vector3 scale,
                  Color color) {
    SceneObject* o = s.CreateObject(name, parent);
    o->transform().SetLocalPosition(local);
    if (shape != PrimitiveType::None) {
        // The mesh is created before anything else can be hung on the part, so it is child 0;
        // BuildClown relies on that when it collects the renderers.
        SceneObject* mesh = s.CreateObject(name + "Mesh", o);
        // For an arm of height 0.75 the mesh then moves down by 0.375, which puts its top at the
        // pivot and its lower end at -0.75, where the weapon points go.
        mesh->transform().SetLocalScale(scale);
        // Arms hang from the shoulder: the mesh sits below the pivot.
        if (name.rfind("Arm", 0) == 0) mesh->transform().SetLocalPosition({0, -scale.y * 0.5f, 0});
        auto* r = mesh->AddComponent<MeshRenderer>();
        r->primitive = shape;
        r->material.color = color;
    }
    return o;
}

// An empty marker below `parent`, used for eyes, sounds and weapon points; `yaw` turns it about
// the vertical, relative to the parent.
SceneObject* Point(Scene& s, const std::string& name, SceneObject* parent, Vector3 local, float yaw = 0) {
    SceneObject* o = s.CreateObject(name, parent);
    o->transform().SetLocalPosition(local);
    o->transform().SetLocalRotation(Quaternion::Euler(0, yaw, 0));
    return o;
}

// Registers a generated clip with the audio system and hands the same clip back, so it can be made
// and assigned in one expression.
std::shared_ptr<AudioClip> Clip(AudioSystem& audio, std::shared_ptr<AudioClip> clip) {
    audio.AddClip(clip);
    return clip;
}

// Sources start out fully positional; the callers that want a sound heard evenly everywhere set
// spatialBlend back to 0 afterwards. `clip` may be null for a source that gets its sound later.
AudioSource* Source(SceneObject* o, std::shared_ptr<AudioClip> clip, bool loop, bool playOnAwake, float volume) {
    auto* a = o->AddComponent<AudioSource>();
    a->clip = std::move(clip);
    a->loop = loop;
    a->playOnAwake = playOnAwake;
    a->volume = volume;
    a->spatialBlend = 1;
    return a;
}

}  // namespace

// Adds the states first, then the transitions, which look states up by name or index. The priority
// is written into the conditions: "Dead" beats the stun bools, and those beat the "EnemyAnimStay"
// value.
std::shared_ptr<AnimatorController> MakeClownController(Engine* engine, const SkinnedModel* model) {
    auto c = std::make_shared<AnimatorController>();
    c->name = kClownController;
    AnimatorParameter p;
    p.name = "EnemyAnimStay";
    p.type = ParameterType::Int;
    c->parameters.push_back(p);
    // The stun's poses win over the walking ones while their bool is set.
    const char* stunBools[] = {"DieBack", "DieForward", "DieCrouch", "Destability", "GlueDestability"};
    for (const char* b : stunBools) {
        AnimatorParameter s;
        s.name = b;
        s.type = ParameterType::Bool;
        c->parameters.push_back(s);
    }

    // The footsteps fall where today's generated clips put them, in the model's walks as well.
    struct StateClip {
        const char* state;
        const char* modelClip;
        bool loop;
        std::vector<float> steps;
    };
    // The first nine rows are indexed by the "EnemyAnimStay" value, so their order is part of the
    // contract with Enemy. The later rows are found by name and may be in any order.
    const StateClip modelled[] = {
        {"Stay", "Idle", true, {}},
        {"Walk", "Walk", true, {0.25f, 0.75f}},
        {"Run", "Run", true, {0.15f, 0.45f}},
        {"Attack", "Attack", true, {}},
        {"CrouchWalk", "CrouchWalk", true, {0.3f, 0.9f}},
        {"CrouchAttack", "CrouchAttack", true, {}},
        {"Drop", "Drop", false, {}},
        {"Repair", "Repair", true, {}},
        {"CrouchStay", "CrouchStay", true, {}},
        {"DieBack", "FallBack", false, {}},
        {"DieForward", "FallForward", false, {}},
        {"DieCrouch", "FallCrouch", false, {}},
        {"Destability", "Stagger", true, {}},
        {"GlueDestability", "Glued", true, {}},
        {"Dead", "Dead", false, {}},
        {"GetUpBack", "GetUpBack", false, {}},
        {"GetUpForward", "GetUpForward", false, {}},
        {"BashDoor", "Bash", true, {}},
    };
    // Both arguments are needed for the model's clips. With either one null the controller falls
    // back to the poses, which only fit the primitive body.
    if (model && engine) {
        // A state is added even when the model lacks its clip, so the indices of the first nine
        // stay right.
        for (const StateClip& sc : modelled)
            c->states.push_back({sc.state, ClownClip(*engine, *model, sc.modelClip, sc.loop, sc.steps), 1});
    } else {
        const Pose stand{};
        // The head's -25 nearly cancels the torso's 30, leaving the face tilted by 5 degrees, so
        // the crouching clown still looks ahead.
        const Pose crouch{kCrouchBodyHeight, 30, -20, -20, -25};
        // With the torso leaning 10 degrees, arms at -95 end up 85 degrees from straight down,
        // just short of level in front.
        const Pose reach{kBodyHeight, 10, -95, -95, 0};
        const Pose reachLow{kCrouchBodyHeight, 30, -110, -110, -25};
        const Pose bent{kBodyHeight, 35, -50, -50, 15};
        const Pose fixing{kBodyHeight, 15, -70, -60, 20};
        // Same order as the first nine rows of the table above. The walking clips put their
        // footsteps at a quarter and three quarters of the length, halfway between the two
        // extremes of the swing: 0.25 and 0.75 of 1.0, or 0.3 and 0.9 of 1.2.
        c->states = {
            {"Stay", PoseClip("ClownStay", stand, stand, 1.0f, false), 1},
            {"Walk", PoseClip("ClownWalk", {kBodyHeight, 0, 25, -25, 0}, {kBodyHeight, 0, -25, 25, 0}, 1.0f, true, {0.25f, 0.75f}), 1},
            {"Run", PoseClip("ClownRun", {kBodyHeight - 0.05f, 12, 45, -45, -5}, {kBodyHeight - 0.05f, 12, -45, 45, -5}, 0.6f, true, {0.15f, 0.45f}), 1},
            {"Attack", PoseClip("ClownAttack", reach, {kBodyHeight, 15, -120, -120, 0}, 0.4f, true), 1},
            {"CrouchWalk", PoseClip("ClownCrouchWalk", crouch, {kCrouchBodyHeight, 30, -35, -5, -25}, 1.2f, true, {0.3f, 0.9f}), 1},
            {"CrouchAttack", PoseClip("ClownCrouchAttack", reachLow, {kCrouchBodyHeight, 35, -130, -130, -25}, 0.4f, true), 1},
            {"Drop", PoseClip("ClownDrop", bent, bent, 1.0f, false), 1},
            {"Repair", PoseClip("ClownRepair", fixing, {kBodyHeight, 15, -60, -75, 20}, 0.8f, true), 1},
            {"CrouchStay", PoseClip("ClownCrouchStay", crouch, crouch, 1.0f, false), 1},
        };
        // Lying down lowers the torso's pivot to 0.25 and tips it 85 degrees, backward here and
        // forward in the next pose, so the body rests along the floor.
        const Pose lyingBack{0.25f, -85, -160, -160, -10};
        const Pose lyingFront{0.25f, 85, -170, -170, 10};
        const Pose heap{0.4f, 60, -30, -30, 40};
        c->states.push_back({"DieBack", PoseClip("ClownDieBack", lyingBack, lyingBack, 1.0f, false), 1});
        c->states.push_back({"DieForward", PoseClip("ClownDieForward", lyingFront, lyingFront, 1.0f, false), 1});
        c->states.push_back({"DieCrouch", PoseClip("ClownDieCrouch", heap, heap, 1.0f, false), 1});
        c->states.push_back({"Destability", PoseClip("ClownStagger", {kBodyHeight, -15, 60, -70, 20}, {kBodyHeight, 15, -70, 60, -20}, 0.7f, true), 1});
        c->states.push_back({"GlueDestability", PoseClip("ClownGlued", {kBodyHeight - 0.1f, 20, -40, -40, 10}, {kBodyHeight - 0.15f, 25, -60, -20, 15}, 1.2f, true), 1});
        c->states.push_back({"Dead", PoseClip("ClownDead", lyingBack, lyingBack, 1.0f, false), 1});
        // Without a model, bashing a door shares the attack clip. It is read by index, so the nine
        // walking states must already be in place.
        c->states.push_back({"BashDoor", c->states[Enemy::AttackStand].clip, 1});
    }
    const int walkingStates = 9;  // one per "EnemyAnimStay" value, first
    // Burnt in the ritual's fire: it falls and never gets up again.
    AnimatorParameter dead;
    dead.name = "Dead";
    dead.type = ParameterType::Bool;
    c->parameters.push_back(dead);
    // Set with the attack value while it breaks a door down.
    AnimatorParameter atDoor;
    atDoor.name = "AttackDoor";
    atDoor.type = ParameterType::Bool;
    c->parameters.push_back(atDoor);
    c->defaultState = "Stay";
    // This transition names no `from` state, so it is not tied to one; the walking transitions
    // further down are.
    AnimatorTransition fall;
    fall.to = "Dead";
    fall.conditions.push_back({"Dead", ConditionMode::If, 0});
    c->transitions.push_back(fall);
    for (const char* b : stunBools) {
        AnimatorTransition t;
        t.to = b;
        t.conditions.push_back({b, ConditionMode::If, 0});
        // Without this condition a stun bool that is still set could pull the burnt clown out of
        // "Dead".
        t.conditions.push_back({"Dead", ConditionMode::IfNot, 0});
        c->transitions.push_back(t);
    }
    // The stun lets go of its bool as the clown starts to get up (Destability); the model's
    // clips then stand it up before it walks again.
    std::vector<std::string> gettingUp;
    for (auto [from, to] : {std::pair{"DieBack", "GetUpBack"}, std::pair{"DieForward", "GetUpForward"}}) {
        // Only the model's table has getting-up states. The primitive body skips this and goes
        // from the fallen pose straight to a walking state.
        if (c->FindState(to) < 0) continue;
        gettingUp.push_back(to);
        AnimatorTransition up;
        up.from = from;
        up.to = to;
        // Holds once the bool that caused the fall is cleared. The walking transitions out of the
        // fallen state can hold at that same moment, and this one stands ahead of them in the
        // list.
        up.conditions.push_back({from, ConditionMode::IfNot, 0});
        up.conditions.push_back({"Dead", ConditionMode::IfNot, 0});
        c->transitions.push_back(up);
        AnimatorTransition stand;
        stand.from = to;
        stand.to = "Stay";
        // There is no condition besides the exit time, so the getting-up clip plays out, and
        // "Stay" then leads on to whatever "EnemyAnimStay" asks for.
        stand.hasExitTime = true;
        c->transitions.push_back(stand);
    }
    // From any state but a getting-up one (which finishes first) to the one "EnemyAnimStay" names;
    // the attack value at a door bashes it.
    const int bashDoor = c->FindState("BashDoor");
    for (const AnimatorState& from : c->states) {
        // "Dead" gets no way out at all, which is what makes it final. A getting-up state has only
        // its exit to "Stay" here, so a change of "EnemyAnimStay" does not cut it short.
        if (std::find(gettingUp.begin(), gettingUp.end(), from.name) != gettingUp.end() || from.name == "Dead") continue;
        // Ten rounds: 0 to 8 lead to the state of that index, and the extra round 9 leads to
        // "BashDoor".
        for (int i = 0; i <= walkingStates; ++i) {
            const int to = i < walkingStates ? i : bashDoor;
            // A transition from a state to itself would hold for as long as the value stays the
            // same.
            if (c->states[static_cast<size_t>(to)].name == from.name) continue;
            AnimatorTransition t;
            t.from = from.name;
            t.to = c->states[static_cast<size_t>(to)].name;
            // Round 9 compares with the attack value as well, since no "EnemyAnimStay" value
            // stands for bashing.
            t.conditions.push_back({"EnemyAnimStay", ConditionMode::Equals, static_cast<float>(i < walkingStates ? i : Enemy::AttackStand)});
            // Two targets share the attack value, so "AttackDoor" decides between them: unset for
            // the plain attack, set for the door. Exactly one of the two can hold.
            if (i == Enemy::AttackStand || i == walkingStates)
                t.conditions.push_back({"AttackDoor", i == walkingStates ? ConditionMode::If : ConditionMode::IfNot, 0});
            // "EnemyAnimStay" may still name a walking state during a stun, so every stun bool has
            // to be clear before the value counts again.
            for (const char* b : stunBools) t.conditions.push_back({b, ConditionMode::IfNot, 0});
            t.conditions.push_back({"Dead", ConditionMode::IfNot, 0});
            c->transitions.push_back(t);
        }
    }
    // Comes last, when all parameters, states and transitions are in the controller.
    c->Prepare();
    return c;
}

// Writes the bake settings and does not bake, so call it before the navigation mesh is built.
void FitNavigationToClown(Engine& engine) {
    // A door's frame leaves 1.2 between its posts. Baked for a wider body, a doorway kept only a
    // strip two cells wide, and where the cell grid fell on the posts (it moves whenever the house
    // grows) decided whether the strip survived.
    NavMeshBuildSettings& bake = NavMeshWorld::Of(engine).settings;
    // With a radius of 0.4, a 1.2 wide doorway keeps a strip of 1.2 - 2 * 0.4 = 0.4 for the centre
    // of the body.
    bake.agentRadius = ClownPoints::Radius;
    bake.agentHeight = ClownPoints::Height;
}

// Pointers in `setup` are passed on as they are, null included. The order matters: the controller
// has to match the body chosen here, and Enemy, stun, footsteps and voice each take objects built
// earlier.
ClownHandles BuildClown(Scene& s, const ClownSetup& setup) {
    AudioSystem& audio = AudioSystem::Of(s.engine());
    ClownHandles h;

    // Built hidden and shown at the end, so nothing runs half-wired.
    SceneObject* clown = s.CreateObject("Clown", setup.parent);
    clown->SetActive(false);
    clown->SetTag("Clown");
    clown->SetLayer(Layers::Clown);
    clown->transform().SetPosition(setup.position);
    clown->transform().SetRotation(Quaternion::Euler(0, setup.yaw, 0));
    h.clown = clown;

    h.capsule = clown->AddComponent<CapsuleCollider>();
    // The clown's origin is at its feet, so the centre sits at half the height and the capsule
    // spans 0 to 2.
    h.capsule->center = {0, ClownPoints::Height / 2, 0};
    h.capsule->radius = ClownPoints::Radius;
    h.capsule->height = ClownPoints::Height;
    // Trigger volumes only see the clown through a body; the agent moves it.
    h.body = clown->AddComponent<Rigidbody>();
    h.body->isKinematic = true;
    h.body->useGravity = false;
    h.agent = clown->AddComponent<NavMeshAgent>();
    h.agent->radius = ClownPoints::Radius;
    h.agent->height = ClownPoints::Height;
    h.agent->angularSpeed = 360;
    h.agent->speed = setup.speedLow;

    // The modelled clown; the plain one of primitives when its file is missing or broken.
    const std::shared_ptr<const SkinnedModel> model = LoadClownModel(s.engine());
    if (model) {
        ClownBody body = BuildClownBody(s, clown, model);
        // The face point follows the head's animation. The fallback is fixed to the clown at
        // standing eye height and does not.
        h.head = body.face ? body.face : Point(s, "Head", clown, {0, ClownPoints::EyeUp, 0});
        DressClown(s, clown, body.meshes, body.hands);
    } else {
        const Color skin{0.95f, 0.92f, 0.88f, 1}, suit{0.75f, 0.1f, 0.15f, 1}, sleeve{0.95f, 0.8f, 0.1f, 1};
        // The part names "Body", "Head", "ArmL" and "ArmR" are the ones PoseClip's curves look
        // for; renaming one here leaves it unanimated.
        SceneObject* body = Part(s, "Body", clown, {0, kBodyHeight, 0}, PrimitiveType::Capsule, {0.7f, 0.9f, 0.45f}, suit);
        h.head = Part(s, "Head", body, {0, 0.7f, 0}, PrimitiveType::Sphere, {0.42f, 0.45f, 0.42f}, skin);
        SceneObject* nose = Part(s, "Nose", h.head, {0, 0, 0.22f}, PrimitiveType::Sphere, {0.1f, 0.1f, 0.1f}, {0.9f, 0, 0, 1});
        SceneObject* armL = Part(s, "ArmL", body, {-0.45f, 0.35f, 0}, PrimitiveType::Capsule, {0.16f, 0.75f, 0.16f}, sleeve);
        SceneObject* armR = Part(s, "ArmR", body, {0.45f, 0.35f, 0}, PrimitiveType::Capsule, {0.16f, 0.75f, 0.16f}, sleeve);
        // Each part's own mesh object, not the first mesh below it (the body's would be the head's).
        std::vector<MeshRenderer*> meshes;
        for (SceneObject* part : {body, h.head, nose, armL, armR})
            meshes.push_back(part->transform().GetChild(0)->object().GetComponent<MeshRenderer>());
        DressClown(s, clown, meshes, {Point(s, "WeaponHoldL", armL, {0, -0.75f, 0}), Point(s, "WeaponHoldR", armR, {0, -0.75f, 0})});
    }
    h.animator = clown->AddComponent<Animator>();
    // `model` is null exactly when the primitive body was built, so the clips always suit the
    // joints below the clown.
    h.animator->controller = MakeClownController(&s.engine(), model.get());

    h.eyeUp = Point(s, "EyeUp", clown, {0, ClownPoints::EyeUp, 0});
    h.eyeDown = Point(s, "EyeDown", clown, {0, ClownPoints::EyeDown, 0});
    // One point faces straight back and the others 30 degrees to either side of it.
    for (float yaw : {150.0f, 180.0f, 210.0f})
        h.backVision.push_back(Point(s, "BackVision" + std::to_string(static_cast<int>(yaw)), clown, {0, ClownPoints::BackVision, 0}, yaw));
    // Behind the clown and outside its 0.4 radius, so a dropped object does not start inside its
    // capsule.
    h.pointDrop = Point(s, "PointDrop", clown, {0, 0.3f, -0.7f});

    SceneObject* chase = Point(s, "ChaseMusic", clown, {0, ClownPoints::EyeUp, 0});
    // Loops from the moment the clown is shown, but at volume 0, so it stays unheard until its
    // volume is raised.
    h.attackMusic = Source(chase, Clip(audio, AudioClip::Tone("MusicChase", 4.0f, 55, 0.4f)), true, true, 0);
    h.attackMusic->spatialBlend = 0;
    SceneObject* lost = Point(s, "LostSound", clown, {0, ClownPoints::EyeUp, 0});
    h.musicSource = Source(lost, nullptr, false, false, 1);
    h.musicSource->spatialBlend = 0;
    h.screamerSound = Point(s, "Screamer", clown, {0, ClownPoints::EyeUp, 0});
    // The source plays on awake and its object is hidden, so showing the object is what sets off
    // the scream. The bashing sound works the same way but loops while shown.
    Source(h.screamerSound, Clip(audio, AudioClip::Noise("ClownScream", 0.9f, 91, 0.8f)), false, true, 1);
    h.screamerSound->SetActive(false);
    h.soundAttackDoor = Point(s, "BashSound", clown, {0, 1.2f, 0.5f});
    Source(h.soundAttackDoor, Clip(audio, AudioClip::Noise("ClownBash", 0.5f, 93, 0.7f)), true, true, 1);
    h.soundAttackDoor->SetActive(false);

    std::vector<SceneObject*> drops = setup.dropObject;
    // Templates given by the level are used as they are; the generated ones are only made when
    // there are none, and `h.dropTemplates` stays null otherwise.
    if (drops.empty()) {
        // The holder is a sibling of the clown, so the templates do not move with it, and they
        // stay hidden when the clown is shown.
        h.dropTemplates = s.CreateObject("ClownDropTemplates", setup.parent);
        h.dropTemplates->SetActive(false);
        const Color colors[] = {{0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.6f, 0.2f, 1}, {0.2f, 0.3f, 0.8f, 1}, {0.9f, 0.7f, 0.1f, 1}, {0.6f, 0.2f, 0.7f, 1}};
        for (int i = 0; i < Enemy::kDropKinds; ++i) {
            SceneObject* d = s.CreateObject("ClownDrop" + std::to_string(i), h.dropTemplates);
            // Each kind is larger than the last by 15 percent of the base size: the first is 0.25,
            // the third 0.25 * 1.3 = 0.325.
            d->transform().SetLocalScale(Vector3{0.25f, 0.25f, 0.25f} * (1.0f + 0.15f * static_cast<float>(i)));
            d->AddComponent<BoxCollider>();
            d->AddComponent<Rigidbody>();
            auto* r = d->AddComponent<MeshRenderer>();
            r->primitive = i % 2 ? PrimitiveType::Sphere : PrimitiveType::Box;
            r->material.color = colors[i];
            drops.push_back(d);
        }
    }

    Enemy& e = *clown->AddComponent<Enemy>();
    h.enemy = &e;
    e.offset = {0, 0, 0};
    e.target = setup.target;
    e.agent = h.agent;
    for (SceneObject* w : setup.waypoints) e.pointsWalk.push_back(w);
    e.pointInt = setup.startPoint;
    // Starts at the standing eye; the Enemy also gets both eye points, standing and crouching.
    e.pointEye = h.eyeUp;
    e.eyeDown = h.eyeDown;
    e.eyeUp = h.eyeUp;
    e.speedLow = setup.speedLow;
    e.speedFast = setup.speedFast;
    e.speedEvil = setup.speedEvil;
    e.speedCrouch = setup.speedCrouch;
    e.animator = h.animator;
    e.crouchLayer = Layers::ClownCrouch;
    e.clownObjLayer = Layers::ClownClearArea;
    e.distanceAttack = setup.distanceAttack;
    e.head = h.head;
    e.targetHead = setup.targetHead;
    for (SceneObject* c : setup.canvasDisable) e.canvasDisable.push_back(c);
    e.timerDeth = setup.timerDeth;
    e.sceneMusic = setup.sceneMusic;
    e.attackMusic = h.attackMusic;
    e.screamerSound = h.screamerSound;
    e.dethRespawn = setup.dethRespawn;
    e.punchSound = Clip(audio, AudioClip::Noise("ClownPunch", 0.4f, 97, 0.9f));
    for (SceneObject* d : drops) e.dropObject.push_back(d);
    e.pointDrop = h.pointDrop;
    e.fusePower = setup.fusePower;
    for (SceneObject* b : h.backVision) e.pointsBackVision.push_back(b);
    e.ignoreMaskRay = Layers::ClownRay;
    e.hackDoor = setup.hackDoor;
    e.soundAttackDoor = h.soundAttackDoor;
    e.healthManager = setup.healthManager;
    e.loadDifficulty = setup.loadDifficulty;
    e.playerItemCamera = setup.playerItemCamera;
    ClownWiring::Set(e, Clip(audio, AudioClip::Tone("ClownLost", 1.5f, 40, 0.5f)), h.musicSource, setup.dethCanvas);

    SceneObject* run = Point(s, "RunSound", clown, {0, 0.2f, 0});
    h.runSound = Source(run, nullptr, true, false, 1);
    h.destability = clown->AddComponent<Destability>();
    h.destability->enemy = &e;
    h.destability->animator = h.animator;
    h.destability->audioRun = h.runSound;
    h.destability->textTimer = setup.textTimer;

    // Generated stand-ins until recorded steps ship: heavier, lower bursts than the player's.
    h.footsteps = clown->AddComponent<FootstepsAI>();
    h.footsteps->pointRay = Point(s, "FootRay", clown, {0, 0.5f, 0});
    h.footsteps->playerPosition = setup.target;
    // Makes three variants for one surface, with seeds `seed` to `seed` + 2. The calls below are
    // ten apart, so no two surfaces share a seed.
    auto set = [&](const std::string& kind, uint32_t seed) {
        std::vector<std::shared_ptr<AudioClip>> clips;
        for (int i = 0; i < 3; ++i)
            clips.push_back(Clip(audio, AudioClip::Noise("ClownStep" + kind + std::to_string(i), 0.16f, seed + static_cast<uint32_t>(i), 0.7f)));
        return clips;
    };
    h.footsteps->concrete = set("Concrete", 201);
    h.footsteps->metal = set("Metal", 211);
    h.footsteps->wood = set("Wood", 221);
    h.footsteps->water = set("Water", 231);
    // Concrete is the set in use at the start, so there are steps to play before another surface
    // is picked.
    h.footsteps->audios = h.footsteps->concrete;
    h.footsteps->audioSource = Source(Point(s, "StepSound", clown, {0, 0.1f, 0}), nullptr, false, false, 1);

    // The voice needs the subtitle and the language table; a clown built without them is mute.
    if (setup.subtitle && setup.languageData) {
        // Hung on the head object, so the voice comes from wherever the head is.
        SceneObject* voiceObj = Point(s, "Voice", h.head, {0, -0.1f, 0.2f});
        ReplicyClown& voice = *voiceObj->AddComponent<ReplicyClown>();
        h.voice = &voice;
        for (int i = 0; i < ReplicyClown::kLines; ++i) {
            // `text` always gets one entry per line, with 0 where the setup gave none: three given
            // ids leave the rest at 0. `voiceLine` is not padded and can be shorter, so the two
            // must not be assumed to have equal length.
            voice.text.push_back(i < static_cast<int>(setup.voiceTexts.size()) ? setup.voiceTexts[static_cast<size_t>(i)] : 0);
            if (i < static_cast<int>(setup.voiceLines.size())) voice.voiceLine.push_back(setup.voiceLines[static_cast<size_t>(i)]);
            voice.talkSound.push_back(Clip(audio, AudioClip::Tone("ClownLine" + std::to_string(i), 1.2f + 0.1f * static_cast<float>(i),
                                                                  140.0f + 12.0f * static_cast<float>(i), 0.4f)));
        }
        voice.audioSource = Source(voiceObj, nullptr, false, false, ReplicyClown::kPatrolVolume);
        voice.uiText = setup.subtitle;
        voice.playerPos = setup.target;
        voice.enemy = &e;
        voice.destability = h.destability;
        voice.languageData = setup.languageData;
        voice.footsteps = h.footsteps;
    }

    // The scream and bashing objects were hidden on their own and stay hidden here.
    clown->SetActive(true);
    return h;
}

}  // namespace game
