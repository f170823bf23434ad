/*
 * Builds the attic ritual and its related pieces out of primitives, colliders and game components,
 * then points those components at each other and at the player's inventory, canvas and audio.
 * BuildRitual makes the root and its ExitObryadChecker first, and passes one RitualHandles through
 * five helpers that hang their parts on that root and record them for the caller. The remaining
 * builders stand apart and are joined through handles: the sigil numbers made here go to the paper
 * mask as the objects it reveals, and the secret hand goes to the defeat volume. Things that
 * appear later in play are created up front and switched off, so the references to them can be set
 * at build time.
 */
#include "game/prefabs/RitualPrefabs.h"

#include <string>

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Render.h"
#include "game/death/DethRespawn.h"
#include "game/death/HealthManager.h"
#include "game/death/MaskEnabler.h"
#include "game/death/TriggerDeadClown.h"
#include "game/death/WoodenMask.h"
#include "game/enemy/Destability.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/ReplicyClown.h"
#include "game/enemy/SecretClownHand.h"
#include "game/flow/WinLevelSystem.h"
#include "game/framework/NameObject.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/interaction/PlayerInteract.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/prefabs/ItemPrefabs.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/ui/HintPosition.h"
#include "game/ui/TextIds.h"
#include "game/world/ButtonMaskPart.h"
#include "game/world/ButtonPicture.h"
#include "game/world/Candle.h"
#include "game/world/CandleChecker.h"
#include "game/world/ExitObryadChecker.h"
#include "game/world/LighterButton.h"
#include "game/world/MaskChecker.h"
#include "game/world/OwnButton.h"
#include "game/world/OwnContolRay.h"
#include "game/world/Picture.h"
#include "game/world/PizzaChecker.h"

namespace game {

namespace {

namespace T = TextIds::Gameplay;
using parts::Named;
using parts::Point;

// Volumes on this layer block neither the aim nor the clown's rays.
constexpr int kVolumeLayer = 2;
// Where the action buttons of the game interface sit; only one of them shows at a time.
constexpr Vector2 kActionAnchor{1, 0}, kActionPosition{-560, 460};

constexpr Color kSigilIdle{0.3f, 0.05f, 0.05f, 1}, kSigilLit{1, 0.15f, 0.05f, 1}, kWax{0.92f, 0.88f, 0.75f, 1},
    kFlame{1, 0.6f, 0.15f, 1}, kFrame{0.3f, 0.2f, 0.12f, 1}, kPaper{0.85f, 0.8f, 0.65f, 1}, kBlood{0.5f, 0.02f, 0.02f, 1},
    kGlow{0.6f, 0.1f, 0.6f, 1}, kSkin{0.95f, 0.92f, 0.88f, 1}, kSleeve{0.95f, 0.8f, 0.1f, 1}, kMask{0.95f, 0.93f, 0.85f, 1};

// The scale goes on the object itself, so whatever is parented to a shape is scaled with it.
// Colliders with sizes in world units therefore sit on an unscaled parent, and the sigil numbers
// have to undo the scale.
SceneObject* Shape(Scene& s, const std::string& name, SceneObject* parent, Vector3 local, Vector3 scale, PrimitiveType shape,
                   Color color) {
    SceneObject* o = Point(s, name, parent, local);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = shape;
    r->material.color = color;
    return o;
}

// Hands back the object it was given, so a creation can be wrapped and assigned in one expression.
// Components may still be added to the object afterwards, as happens with the sigil numbers and
// the finished mask.
SceneObject* Hidden(SceneObject* o) {
    o->SetActive(false);
    return o;
}

// A glow of particles with a light, for the ritual's effects and flames.
SceneObject* Glow(Scene& s, const std::string& name, SceneObject* parent, Vector3 local, Color color, float range, float rate) {
    SceneObject* o = Point(s, name, parent, local);
    auto* p = o->AddComponent<ParticleEffect>();
    p->color = color;
    p->emissionRate = rate;
    auto* light = o->AddComponent<Light>();
    light->color = color;
    light->range = range;
    return o;
}

// Returns a fresh material by value on each call, so the idle one held by the checker and the lit
// one held by the button can be changed independently.
Material SigilMaterial(bool lit) {
    Material m;
    m.shader = lit ? "Unlit" : "Standard";
    m.color = lit ? kSigilLit : kSigilIdle;
    return m;
}

std::shared_ptr<AudioClip> Tone(Engine& engine, const std::string& name, float seconds, float hz) {
    return Named(AudioSystem::Of(engine), AudioClip::Tone(name, seconds, hz, 0.4f));
}

// Needs h.root and h.checker to be set already. The picture's layers are stacked along local z, at
// 0.01 for the blank image, 0.02 for the strips and 0.03 for the blood, so that they don't share a
// plane and flicker against each other.
void BuildPicture(Scene& s, const PlayerHandles& player, RitualHandles& h) {
    Engine& engine = s.engine();
    SceneObject* frame = Point(s, "Picture", h.root, {0, 1.6f, -kPictureDistance});
    frame->SetTag("Picture");
    frame->AddComponent<BoxCollider>()->size = {1.0f, 0.8f, 0.06f};
    Shape(s, "Frame", frame, {0, 0, -0.02f}, {1.0f, 0.8f, 0.03f}, PrimitiveType::Box, kFrame);
    auto* pic = frame->AddComponent<Picture>();
    pic->nullImage = Shape(s, "NullImage", frame, {0, 0, 0.01f}, {0.9f, 0.7f, 1}, PrimitiveType::Quad, kFrame);
    // Three strips 0.3 wide, centred at -0.3, 0 and 0.3, run from -0.45 to 0.45 and so exactly
    // cover the 0.9 wide blank image.
    pic->cartina1 = Hidden(Shape(s, "Cartina1", frame, {-0.3f, 0, 0.02f}, {0.3f, 0.7f, 1}, PrimitiveType::Quad, kPaper));
    pic->cartina2 = Hidden(Shape(s, "Cartina2", frame, {0, 0, 0.02f}, {0.3f, 0.7f, 1}, PrimitiveType::Quad, kPaper));
    pic->cartina3 = Hidden(Shape(s, "Cartina3", frame, {0.3f, 0, 0.02f}, {0.3f, 0.7f, 1}, PrimitiveType::Quad, kPaper));
    // The checker shares the strips with the Picture component instead of having its own. This
    // copies the pointers, so it must come after all three strips are made.
    h.checker->partOfCartina = {pic->cartina1, pic->cartina2, pic->cartina3};
    h.checker->bloodCartina = Hidden(Shape(s, "BloodCartina", frame, {0, 0, 0.03f}, {0.9f, 0.7f, 1}, PrimitiveType::Quad, kBlood));
    pic->point = player.player;
    pic->inventor = player.inventor;
    pic->playerInteract = player.playerInteract;
    pic->exitObryad = h.checker;
    pic->audioSource = frame->AddComponent<AudioSource>();
    pic->sound = Tone(engine, "PicturePart", 0.3f, 520);
    pic->soundComplete = Tone(engine, "PictureComplete", 0.8f, 390);
    pic->textNeedAll = T::PromptPictureNeedAll;
    pic->textNeedSome = T::PromptPictureNeedSome;

    // The button is made on the player's canvas, not under the ritual's root, so it doesn't follow
    // the root when that is moved or switched off. Button and picture hold references to each
    // other, which is why buttonUI is set only once the button exists.
    h.pictureButton = parts::UIButton(s, player.canvas, "ButtonPicture", kActionAnchor, kActionPosition, false);
    auto* button = h.pictureButton->AddComponent<ButtonPicture>();
    button->pictureScr = pic;
    button->inventor = player.inventor;
    button->hintPosition = player.hintPosition;
    pic->buttonUI = h.pictureButton;
    h.picture = pic;
}

void BuildCandles(Scene& s, const PlayerHandles& player, RitualHandles& h) {
    Engine& engine = s.engine();
    SceneObject* group = Point(s, "Candles", h.root);
    // Corners of a square around the pizza spot. Each is about 1.56 from the middle (1.1 times the
    // square root of 2), which keeps the candles inside the sigils' ring of 1.8.
    const Vector3 spots[4] = {{-1.1f, 0, -1.1f}, {1.1f, 0, -1.1f}, {1.1f, 0, 1.1f}, {-1.1f, 0, 1.1f}};
    for (int i = 0; i < 4; ++i) {
        // Raised by half the collider's height of 0.3, so the collider reaches from the floor to
        // 0.3.
        SceneObject* c = Point(s, "Candle" + std::to_string(i + 1), group, spots[i] + Vector3{0, 0.15f, 0});
        c->SetTag("Candle");
        // Larger than the wax so that the short aim finds it.
        c->AddComponent<BoxCollider>()->size = {0.25f, 0.3f, 0.25f};
        Shape(s, "Wax", c, {}, {0.08f, 0.15f, 0.08f}, PrimitiveType::Cylinder, kWax);
        auto* candle = c->AddComponent<Candle>();
        // Burnable boxes carry the same tag and component; this flag is what tells a ritual candle
        // from them.
        candle->isCandle = true;
        candle->textNeed = T::PromptCandleNeedLighter;
        candle->point = player.player;
        candle->exitObryad = h.checker;
        candle->fireParticle = Hidden(Glow(s, "Flame", c, {0, 0.2f, 0}, kFlame, 3, 15));
        h.candles[static_cast<size_t>(i)] = candle;
    }

    // One button serves all four candles, so it is built after the loop, and the checker that
    // holds it sits on the group instead of on a single candle.
    h.lighterButton = parts::UIButton(s, player.canvas, "ButtonLighter", kActionAnchor, kActionPosition, false);
    h.lighter = h.lighterButton->AddComponent<LighterButton>();
    h.lighter->inventor = player.inventor;
    h.lighter->hintPosition = player.hintPosition;
    h.lighter->audioSource = player.playerAudio;
    h.lighter->sound = Tone(engine, "LighterFlick", 0.25f, 1400);
    h.candleChecker = group->AddComponent<CandleChecker>();
    h.candleChecker->buttonUI = h.lighterButton;
    h.candleChecker->inventor = player.inventor;
    h.candleChecker->playerInteract = player.playerInteract;
}

void BuildPizzaSpot(Scene& s, RitualHandles& h) {
    // The centre at 0.2 with a height of 0.4 makes the volume reach from the floor to 0.4. The
    // plate, 0.19 below that centre, lies 0.01 above the floor.
    SceneObject* spot = Point(s, "PizzaSpot", h.root, {0, 0.2f, 0});
    spot->SetLayer(kVolumeLayer);
    auto* volume = spot->AddComponent<BoxCollider>();
    volume->size = {0.8f, 0.4f, 0.8f};
    volume->isTrigger = true;
    Shape(s, "Plate", spot, {0, -0.19f, 0}, {0.5f, 0.01f, 0.5f}, PrimitiveType::Cylinder, kFrame);
    h.pizzaSpot = spot->AddComponent<PizzaChecker>();
    h.pizzaSpot->exitObryad = h.checker;
}

// Fills the checker's ownRenderers and ownNames in step, one entry of each per sigil, so that the
// same index means the same sigil in both lists and in h.sigils. The handle arrays have five
// places and are indexed without a check, so kOwnCount must not exceed five.
void BuildSigils(Scene& s, const PlayerHandles& player, RitualHandles& h) {
    ExitObryadChecker& checker = *h.checker;
    h.own = Point(s, "Own", h.root);
    const std::string order = ExitObryadChecker::kOwnSequence;
    for (int i = 0; i < ExitObryadChecker::kOwnCount; ++i) {
        // Around the spot, from the picture's side clockwise.
        const float turn = 36.0f + 72.0f * static_cast<float>(i);
        // The picture is at turn 0, on the -z side. The turns are 36, 108, 180, 252 and 324
        // degrees, so the first and last sigils stand to either side of the line to the picture
        // and the third is opposite it. At 36 degrees the place is about (-1.06, 0.3, -1.46).
        const Vector3 at = Quaternion::Euler(0, turn, 0) * Vector3{0, 0.3f, -kSigilRing};
        SceneObject* sigil = Shape(s, "Sigil" + std::to_string(i + 1), h.own, at, {0.3f, 0.6f, 0.3f}, PrimitiveType::Box,
                                   kSigilIdle);
        sigil->SetTag("Own");
        sigil->AddComponent<BoxCollider>();
        auto* label = sigil->AddComponent<NameObject>();
        label->tagName = ExitObryadChecker::kOwnNames[i];
        checker.ownRenderers.push_back(sigil->GetComponent<MeshRenderer>());
        checker.ownNames.push_back(label);
        h.sigils[static_cast<size_t>(i)] = sigil;

        // Its place in the right order, painted above it and seen only through the finished mask.
        // The label undoes the sigil's scale, which would shrink it past reading, and faces the
        // middle of the ring, where the player stands to touch the sigils.
        SceneObject* number = Hidden(Point(s, "Number", sigil, {0, 0.85f, 0}));
        // Undoing the scale is exact because the sigil's x and z scales are equal, so the turn
        // about y below doesn't skew the text. With 0.3, 0.6, 0.3 the label's scale becomes about
        // 3.33, 1.67, 3.33. Its offset is still scaled: 0.85 times 0.6 puts it 0.51 above the
        // sigil's centre.
        const Vector3 sigilScale = sigil->transform().localScale();
        number->transform().SetLocalScale({1 / sigilScale.x, 1 / sigilScale.y, 1 / sigilScale.z});
        number->transform().SetLocalRotation(Quaternion::Euler(0, turn + 180.0f, 0));
        auto* text = number->AddComponent<WorldText>();
        // Finds this sigil's digit in the sequence and shows its place counted from one. In a
        // sequence "31524", for example, sigil 1 is found at index 1 and shows 2. The sequence
        // must contain each digit from 1 to kOwnCount: for an absent one, find returns npos, and
        // adding one wraps to 0.
        text->text = std::to_string(order.find(static_cast<char>('1' + i)) + 1);
        text->size = 1.2f;
        text->color = kGlow;
        h.sigilNumbers[static_cast<size_t>(i)] = number;
    }
    checker.ownMaterial = SigilMaterial(false);
    // Hides the sigils together through their holder, while each number also has its own switch. A
    // number therefore needs both the holder and itself active before it can be seen.
    checker.own = Hidden(h.own);

    h.ownButtonObj = parts::UIButton(s, player.canvas, "ButtonOwn", kActionAnchor, kActionPosition, false);
    h.ownButton = h.ownButtonObj->AddComponent<OwnButton>();
    h.ownButton->activeMaterial = SigilMaterial(true);
    h.ownButton->exitObryad = h.checker;
    // Sits on the root, which stays active, and not on the holder that was just switched off. Its
    // point is the player's pointRay, unlike the picture and the candles, which take the player
    // object.
    h.ownRay = h.root->AddComponent<OwnContolRay>();
    h.ownRay->buttonUI = h.ownButtonObj;
    h.ownRay->ownButton = h.ownButton;
    h.ownRay->point = player.pointRay;
}

// The glows hang on the ritual's root, but the fire is made under setup.parent, so the ritual's
// own position and yaw don't move it. A caller that wants it below the root has to reparent it
// keeping its world place, as RitualKind does.
void BuildEffects(Scene& s, const RitualSetup& setup, RitualHandles& h) {
    Engine& engine = s.engine();
    ExitObryadChecker& checker = *h.checker;
    checker.nonActiveEffect = Glow(s, "NonActiveEffect", h.root, {0, 0.1f, 0}, kSigilIdle, 2, 4);
    checker.activeEffect = Glow(s, "ActiveEffect", h.root, {0, 1.2f, 0}, kGlow, 3, 8);
    checker.ownEffect = Hidden(Glow(s, "OwnEffect", h.root, {0, 0.5f, 0}, kSigilLit, 4, 30));
    checker.source = h.root->AddComponent<AudioSource>();
    checker.ownSound = Tone(engine, "OwnTouch", 0.3f, 300);
    checker.activeSound = Tone(engine, "RitualActive", 1.2f, 110);
    checker.badSound = Tone(engine, "RitualWrong", 0.8f, 70);
    checker.portalSound = Tone(engine, "RitualPortal", 2.0f, 55);

    // The fire fills the doorway; the level gives it its defeat volume.
    h.hellEffect = Hidden(Point(s, "HellEffect", setup.parent, setup.fire));
    // This sets a world heading, whereas setup.fire above is an offset in the parent's space. The
    // two spaces coincide when there is no parent, which is how RitualKind calls it, with both
    // values already converted to world space.
    h.hellEffect->transform().SetRotation(Quaternion::Euler(0, setup.fireYaw, 0));
    Glow(s, "Flames", h.hellEffect, {0, 1, 0}, kFlame, 6, 60);
    checker.hellEffect = h.hellEffect;
}

// Makes a clip that moves the child "Arm" in a straight line up or down, with one key at time 0
// and one at `length`. The path is looked up by name below the animator's object, so it must match
// the name BuildSecretHand gives the arm. Finish comes last, once the curve and the length are in
// place.
std::shared_ptr<AnimationClip> HandClip(const std::string& name, float from, float to, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    AnimationCurve curve;
    curve.path = "Arm";
    curve.property = CurveProperty::LocalPosition;
    curve.keys = {{0, {0, from, 0}}, {length, {0, to, 0}}};
    clip->curves.push_back(curve);
    clip->length = length;
    clip->Finish();
    return clip;
}

}  // namespace

void RitualWiring::Mask(MaskChecker& mask, SceneObject* buttonUI, Inventor* inventor, SceneObject* maskPassive,
                        SceneObject* maskActive) {
    mask.buttonUI = buttonUI;
    mask.inventor = inventor;
    mask.maskPassive = maskPassive;
    mask.maskActive = maskActive;
}

// Replaces whatever list the mask had, so a second call doesn't add to the first. Copying by range
// lets the mask keep its references in a different element type from plain pointers.
void RitualWiring::Reveals(WoodenMask& mask, const std::vector<SceneObject*>& objectsMask) {
    mask.objectsMask.assign(objectsMask.begin(), objectsMask.end());
}

void RitualWiring::Enabler(MaskEnabler& enabler, WoodenMask* mask) { enabler.woodenMask = mask; }

void RitualWiring::Hand(SecretClownHand& secret, SceneObject* hand, SceneObject* secretKey, Animator* anim) {
    secret.hand = hand;
    secret.secretKey = secretKey;
    secret.anim = anim;
}

// The root and the checker must exist before the helpers run, since each of them uses one or both
// without checking for null. Position and yaw are world values even when setup.parent is given.
// The handles returned are plain pointers to objects in the scene.
RitualHandles BuildRitual(Scene& s, const PlayerHandles& player, const RitualSetup& setup) {
    RitualHandles h;
    h.root = s.CreateObject("Ritual", setup.parent);
    h.root->transform().SetPosition(setup.position);
    h.root->transform().SetRotation(Quaternion::Euler(0, setup.yaw, 0));
    h.checker = h.root->AddComponent<ExitObryadChecker>();
    BuildPicture(s, player, h);
    BuildCandles(s, player, h);
    BuildPizzaSpot(s, h);
    BuildSigils(s, player, h);
    BuildEffects(s, setup, h);
    return h;
}

Candle* BuildBurnable(Scene& s, const PlayerHandles& player, Vector3 floor, Vector3 size, SceneObject* parent) {
    SceneObject* o = s.CreateObject("Burnable", parent);
    // `floor` is a world position, and the object's origin is the middle of the box: a box 1 high
    // standing on height 0 has its centre at 0.5.
    o->transform().SetPosition(floor + Vector3{0, size.y / 2, 0});
    o->SetTag("Candle");
    // The collider sits on the unscaled object and takes the full size, while the visible box is a
    // scaled child. Putting both on one object would apply the size to the collider twice.
    o->AddComponent<BoxCollider>()->size = size;
    SceneObject* model = Shape(s, "Model", o, {}, size, PrimitiveType::Box, kPaper);
    // Has to be a reference: the shader and the dissolve value are written into the renderer's own
    // material, and a copy would be lost.
    Material& m = model->GetComponent<MeshRenderer>()->material;
    m.shader = "Dissolve";
    m.SetFloat(Candle::kDissolveInput, 0.1f);
    auto* c = o->AddComponent<Candle>();
    // Marks this as something that burns away, not a ritual candle. In keeping with that, no
    // exitObryad or flame is set on it.
    c->isCandle = false;
    c->textNeed = T::PromptBurnNeedLighter;
    c->point = player.player;
    return c;
}

// `dethRespawn` may be null at this point: PaperMaskKind passes null and fills it in from a link
// that runs once the whole scene exists. `reveals` holds existing objects, such as the sigils'
// numbers, so the ritual must be built before the mask.
PaperMaskHandles BuildPaperMask(Scene& s, const PlayerHandles& player, DethRespawn* dethRespawn, Vector3 position, float yaw,
                                const std::vector<SceneObject*>& reveals, SceneObject* parent) {
    Engine& engine = s.engine();
    PaperMaskHandles h;
    h.mask = s.CreateObject("PaperMask", parent);
    h.mask->transform().SetPosition(position);
    h.mask->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    h.mask->SetTag("PaperMask");
    h.mask->AddComponent<BoxCollider>()->size = {0.5f, 0.6f, 0.08f};
    h.maskPassive = Shape(s, "MaskPassive", h.mask, {}, {0.45f, 0.55f, 0.03f}, PrimitiveType::Box, kFrame);
    // The halves are children of the scaled backing, so their numbers are fractions of it. Half of
    // 0.45 makes each 0.225 wide, centred 0.1125 to its side, and 0.8 of the 0.03 depth puts them
    // 0.024 forward, clear of the backing's face at 0.015. They also disappear with the backing
    // when it is switched off.
    h.leftMask = Hidden(Shape(s, "LeftMask", h.maskPassive, {-0.25f, 0, 0.8f}, {0.5f, 1, 1}, PrimitiveType::Quad, kMask));
    h.rightMask = Hidden(Shape(s, "RightMask", h.maskPassive, {0.25f, 0, 0.8f}, {0.5f, 1, 1}, PrimitiveType::Quad, kMask));
    h.maskActive = Hidden(Shape(s, "MaskActive", h.mask, {0, 0, 0.03f}, {0.45f, 0.55f, 1}, PrimitiveType::Quad, kMask));

    h.woodenMask = h.mask->AddComponent<WoodenMask>();
    h.woodenMask->dethRespawn = dethRespawn;
    RitualWiring::Reveals(*h.woodenMask, reveals);
    // The enabler goes on the finished mask itself, which is still switched off here, and needs
    // the WoodenMask to have been added to the root first.
    RitualWiring::Enabler(*h.maskActive->AddComponent<MaskEnabler>(), h.woodenMask);

    h.checker = h.mask->AddComponent<MaskChecker>();
    h.checker->playerInteract = player.playerInteract;
    h.checker->textNeed = T::PromptMaskNeedParts;
    h.checker->textNeed2 = T::PromptMaskNeedOnePart;
    h.button = parts::UIButton(s, player.canvas, "ButtonMaskPart", kActionAnchor, kActionPosition, false);
    RitualWiring::Mask(*h.checker, h.button, player.inventor, h.maskPassive, h.maskActive);
    auto* fit = h.button->AddComponent<ButtonMaskPart>();
    fit->maskChecker = h.checker;
    fit->inventor = player.inventor;
    fit->hintPosition = player.hintPosition;
    fit->leftMask = h.leftMask;
    fit->rightMask = h.rightMask;
    fit->audioSource = player.playerAudio;
    fit->sound = Tone(engine, "MaskPart", 0.3f, 660);
    return h;
}

// Builds a new two-state controller on each call. "Off" names a trigger as well as a state: the
// transition's condition refers to the trigger, its target to the state. No transition leads out
// of "Off", so a lowered hand stays down.
std::shared_ptr<AnimatorController> MakeSecretHandController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = kSecretHandController;
    AnimatorParameter off;
    off.name = "Off";
    off.type = ParameterType::Trigger;
    c->parameters.push_back(off);
    // "Hold" keys the same height at both ends and so keeps the arm still. "Off" lowers it by 1.4
    // in one second, enough to take a key at 1.15 down to 0.25 below the floor.
    c->states = {{"Hold", HandClip("SecretHandHold", 0, 0, 0.1f), 1}, {"Off", HandClip("SecretHandOff", 0, -1.4f, 1.0f), 1}};
    c->defaultState = "Hold";
    AnimatorTransition t;
    t.from = "Hold";
    t.to = "Off";
    t.conditions.push_back({"Off", ConditionMode::If, 0});
    c->transitions.push_back(t);
    c->Prepare();
    return c;
}

// The SecretClownHand component sits on the root, which stays active, while the hand it controls
// starts hidden. The animator is on "Hand" with "Arm" directly below it, as the clips' path
// requires; the sleeve, the palm and the key hang on the arm and move with it.
SecretHandHandles BuildSecretHand(Scene& s, Vector3 position, float yaw, SceneObject* parent) {
    SecretHandHandles h;
    h.root = s.CreateObject("SecretClownHand", parent);
    h.root->transform().SetPosition(position);
    h.root->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
    h.hand = Hidden(Point(s, "Hand", h.root));
    SceneObject* arm = Point(s, "Arm", h.hand);
    Shape(s, "Sleeve", arm, {0, 0.45f, 0}, {0.14f, 0.9f, 0.14f}, PrimitiveType::Cylinder, kSleeve);
    Shape(s, "Palm", arm, {0, 1.0f, 0}, {0.16f, 0.2f, 0.08f}, PrimitiveType::Sphere, kSkin);
    h.animator = h.hand->AddComponent<Animator>();
    h.animator->controller = MakeSecretHandController();
    // The key lies in the open palm and stays there until it is taken.
    h.secretKey = BuildPickup(s, Items::SecretKey, {0, 1.1f, 0}, arm);
    // Fixes the key's final place relative to the arm, whatever position the pickup was built
    // with.
    h.secretKey->transform().SetLocalPosition({0, 1.15f, 0});
    // A body left to gravity would fall out of the palm and wouldn't follow the arm, so physics is
    // told to leave it alone. A pickup without a body needs nothing.
    if (auto* body = h.secretKey->GetComponent<Rigidbody>()) {
        body->isKinematic = true;
        body->useGravity = false;
    }
    h.secretHand = h.root->AddComponent<SecretClownHand>();
    RitualWiring::Hand(*h.secretHand, h.hand, h.secretKey, h.animator);
    return h;
}

// Copies what it needs out of `links`, so the struct itself may be temporary, though the objects
// it points to must outlast the volume's use of them. A null clown or player skips that group of
// references. DefeatVolumeKind calls this from a link, when the other entries' objects already
// exist.
TriggerDeadClown* BuildDefeatVolume(Scene& s, SceneObject* parent, Vector3 size, const DefeatLinks& links) {
    // Half the height lifts the box onto the parent's origin: with a size of 2.2 the centre is at
    // 1.1.
    SceneObject* o = Point(s, "DefeatVolume", parent, {0, size.y / 2, 0});
    o->SetLayer(kVolumeLayer);
    auto* volume = o->AddComponent<BoxCollider>();
    volume->size = size;
    volume->isTrigger = true;
    auto* t = o->AddComponent<TriggerDeadClown>();
    t->fireEffect = Hidden(Glow(s, "ClownFire", parent, {0, 1, 0}, kFlame, 8, 120));
    if (const ClownHandles* c = links.clown) {
        t->enemy = c->enemy;
        t->destability = c->destability;
        t->agent = c->agent;
        t->animator = c->animator;
        t->replicyClown = c->voice;
        // The trigger wants the object that carries the music, not the audio component, so the
        // component is checked for null before its object is taken.
        if (c->attackMusic) t->attackAmbient = &c->attackMusic->object();
    }
    if (const PlayerHandles* p = links.player) {
        // The weapon models are found by item name under the player's hands. One that isn't there
        // is skipped, so the list can be shorter than five but holds no nulls.
        for (const char* weapon : {Items::BugSpray, Items::Neutralizer, Items::Glue, Items::Shotgun, Items::Taser})
            if (SceneObject* model = p->handsRoot ? p->handsRoot->FindChild(weapon) : nullptr) t->weapons.push_back(model);
        // Reads the inventory's interface references as they are now, so they must have been set
        // before this call.
        if (Inventor* inv = p->inventor) t->disableUI = {inv->buttonShoot, inv->buttonShootAds, inv->shotgunMagazineUI};
    }
    // These are passed on as given, nulls included; DefeatVolumeKind, for one, leaves maskEffect
    // and clownMarkEffect unset.
    t->dethRespawn = links.dethRespawn;
    t->healthManager = links.healthManager;
    t->winLevel = links.winLevel;
    t->secretHand = links.secretHand;
    t->maskEffect = links.maskEffect;
    t->clownMarkEffect = links.clownMarkEffect;
    return t;
}

}  // namespace game
