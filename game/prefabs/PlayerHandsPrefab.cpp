// The player's hands, aim and hints: a model per holdable item under the hands, pick-up
// templates for dropping, the weapons' ammunition state, and the interface that goes with them
// (crosshair states, prompt, hand pictures that select a hand, counters, the pick-up, drop, shoot
// and hint buttons).
#include <map>

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemy/Destability.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/ReplicyClown.h"
#include "game/framework/TimeDestroy.h"
#include "game/framework/NameObject.h"
#include "game/interaction/ButtonInteract.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/interaction/PlayerInteract.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/prefabs/DoorPrefabs.h"
#include "game/prefabs/ItemPrefabs.h"
#include "game/player/HandPhysics.h"
#include "game/player/HandsView.h"
#include "game/player/PosMarker.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/ui/HintButton.h"
#include "game/ui/HintPosition.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "game/weapons/BulletForce.h"
#include "game/weapons/ButtonShoot.h"
#include "game/weapons/TaserBullet.h"
#include "game/weapons/Weapons.h"
#include "game/framework/Layers.h"

namespace game {

namespace {

namespace T = TextIds::Gameplay;

using parts::Named;
using parts::Place;
using parts::UIButton;

SceneObject* Child(Scene& s, const std::string& name, SceneObject* parent, Vector3 local = {}) {
    return parts::Point(s, name, parent, local);
}

// The picture on the left, the digits beside it on the right: never one over the other, and large
// enough to read when the interface is scaled down for an upright window.
Text* Counter(Scene& s, SceneObject* canvas, const std::string& name, Vector2 position) {
    // Placed about their centres, the 120-wide picture covers 0 to 120 of the 200-wide box and the
    // 72-wide digits cover 128 to 200, which leaves a gap of 8. Widening either one means widening
    // the box too.
    SceneObject* o = s.CreateObject(name, canvas);
    Place(o, {0, 1}, position, {200, 80});
    SceneObject* icon = s.CreateObject("Icon", o);
    Place(icon, {0, 0.5f}, {60, 0}, {120, 60});
    icon->AddComponent<Image>()->sprite = name;
    SceneObject* digits = s.CreateObject("Count", o);
    Place(digits, {1, 0.5f}, {-36, 0}, {72, 80});
    Text* t = digits->AddComponent<Text>();
    t->text = "0";
    t->fontSize = 60;
    t->alignment = TextAnchor::MiddleLeft;
    t->raycastTarget = false;
    return t;
}

// Tries the LevelManager's table first, then an object named "LanguageData". An object that is
// found but lacks the component falls through to the next choice, so the caller gets a usable
// pointer in each case.
LanguageData* SceneLanguage(Scene& s) {
    if (SceneObject* o = s.Find("LevelManager"))
        if (auto* l = o->GetComponent<LanguageData>()) return l;
    if (SceneObject* o = s.Find("LanguageData"))
        if (auto* l = o->GetComponent<LanguageData>()) return l;
    // Set to the gameplay table before it wakes and loads.
    SceneObject* o = s.CreateObject("LanguageData");
    o->SetActive(false);
    auto* l = o->AddComponent<LanguageData>();
    l->idTranslate = LanguageFile::Gameplay;
    o->SetActive(true);
    return l;
}

// Where the left hand closes, from the hands' rest point (below the view): low on the left of the
// picture, about half a metre ahead of the eye. The right hand's is its mirror image.
constexpr Vector3 kLeftGrip{-0.19f, 0.25f, 0.06f};
// Colour handed to DrawModel together with the capsule shape, the same for both hands.
constexpr Color kSleeve{0.17f, 0.21f, 0.3f, 1};

// The mask halves are small models inside a large frame: the hands set their frame-sized local
// scale for each hand, and the model below the piece undoes it.
SceneObject* MaskModel(Scene& s, const std::string& item, SceneObject* parent) {
    // The frame and piece scales multiply to 0.015 * 13 = 0.195 across and 0.015 * 17 = 0.255 in
    // the other two axes. The drawn model gets the inverse, about 5.13 and 3.92, so it ends at its
    // own size while the hands still find the scales they expect. The item must be in the look
    // table, since the result is dereferenced at once.
    SceneObject* holder = s.CreateObject(item, parent);
    holder->AddComponent<NameObject>()->tagName = item;
    constexpr float kFrame = 0.015f;
    constexpr Vector3 kPiece{13, 17, 17};
    holder->transform().SetLocalScale({kFrame, kFrame, kFrame});
    // Must stay the holder's first child: BuildPlayerHands finds the mask piece by taking the
    // front of the child list.
    SceneObject* piece = Child(s, "MaskPiece", holder);
    piece->transform().SetLocalScale(kPiece);
    const ItemLook& look = *FindItemLook(item);
    SceneObject* shape = Child(s, "ItemModel", piece);
    if (parts::DrawModel(shape, parts::ModelFile(look.model), PrimitiveType::Box, Color::White()))
        shape->transform().SetLocalScale({1 / (kFrame * kPiece.x), 1 / (kFrame * kPiece.y), 1 / (kFrame * kPiece.z)});
    holder->SetActive(false);
    return holder;
}



// A short burst of particles that clears itself away.
SceneObject* Burst(Scene& s, const std::string& name, SceneObject* parent, Color color, int count, float seconds) {
    SceneObject* o = s.CreateObject(name, parent);
    auto* p = o->AddComponent<ParticleEffect>();
    p->loop = false;
    p->duration = 0.05f;
    // The whole burst leaves within 0.05 s, so the rate is the count divided by that time: 40
    // particles give 800 a second.
    p->emissionRate = static_cast<float>(count) / p->duration;
    p->lifetime = seconds;
    p->color = color;
    // The last particle starts at 0.05 s and lives for the full lifetime, so the object has to
    // outlast both. With a lifetime of 0.8 s the last one fades at 0.85 s and the object goes at
    // 1.0 s.
    o->AddComponent<TimeDestroy>()->timer = seconds + 0.2f;
    return o;
}

// A small sphere that flies on its own, kept out of every ray so that the shot's own ray, the aim
// and the clown's eyes look past it.
SceneObject* Projectile(Scene& s, const std::string& name, SceneObject* parent, float radius, Color color) {
    SceneObject* o = s.CreateObject(name, parent);
    o->SetLayer(Layers::IgnoreRaycast);
    o->AddComponent<SphereCollider>()->radius = radius;
    // Without gravity the shot keeps to a straight line instead of dropping short of the aim.
    o->AddComponent<Rigidbody>()->useGravity = false;
    SceneObject* look = s.CreateObject("Model", o);
    // The sphere shape is one unit across, so its scale is the diameter: a radius of 0.05 gives
    // 0.1, matching the collider. The scale sits on a child so that the collider's radius is not
    // scaled as well.
    look->transform().SetLocalScale({radius * 2, radius * 2, radius * 2});
    auto* r = look->AddComponent<MeshRenderer>();
    r->primitive = PrimitiveType::Sphere;
    r->material.color = color;
    return o;
}

struct ShotTemplates {
    std::vector<Ref<SceneObject>> bullet;  // by shoot type
    SceneObject* impact = nullptr;
};

// Each weapon's projectile or effect and the hit effect, kept under a hidden root and copied where fired.
ShotTemplates BuildShotTemplates(Scene& s, AudioSystem& audio, SceneObject* root) {
    // The result points into the objects made under the root, which the scene owns. The root must
    // outlive whoever keeps the templates.
    ShotTemplates t;
    SceneObject* spray = Burst(s, "SprayCloud", root, {0.55f, 0.85f, 0.35f, 0.6f}, 40, 0.8f);

    SceneObject* bolt = Projectile(s, "NeutralizerBolt", root, 0.05f, {0.3f, 0.6f, 1, 1});
    bolt->AddComponent<BulletForce>()->force = 30;
    bolt->AddComponent<TimeDestroy>()->timer = 3;

    // Unlike the bursts and the bolt, the puddle gets no TimeDestroy, so no time limit is set on
    // it here. The flat scale is on the child, which leaves the puddle's own transform unscaled
    // when a copy is placed.
    SceneObject* puddle = s.CreateObject("GluePuddle", root);
    SceneObject* pool = s.CreateObject("Model", puddle);
    pool->transform().SetLocalScale({1.2f, 0.02f, 1.2f});
    auto* glue = pool->AddComponent<MeshRenderer>();
    glue->primitive = PrimitiveType::Cylinder;
    glue->material.color = {0.92f, 0.92f, 0.85f, 1};

    SceneObject* blast = Burst(s, "ShotgunBlast", root, {1, 0.8f, 0.4f, 1}, 30, 0.25f);

    // Made before the dart, because the dart's TaserBullet keeps a pointer to this same effect.
    t.impact = Burst(s, "ShotImpact", root, {0.7f, 0.7f, 0.65f, 1}, 20, 0.5f);

    SceneObject* dart = Projectile(s, "TaserBullet", root, 0.04f, {1, 0.9f, 0.2f, 1});
    auto* taser = dart->AddComponent<TaserBullet>();
    taser->force = 20;
    // The taser's stun text travels with the dart, which is why the shoot button's list of stun
    // texts has no entry for it.
    taser->textDestability = T::StunTaser;
    taser->impactEffect = t.impact;
    taser->soundDeth = Named(audio, AudioClip::Noise("TaserZap", 0.4f, 71, 0.6f));
    taser->soundClownDeth = Named(audio, AudioClip::Tone("TaserClownShock", 0.6f, 180));

    // The position in this list is the shoot type: 0 spray, 1 neutralizer, 2 glue, 3 shotgun, 4
    // taser. The shoot button's sounds follow the same order, so a new weapon has to be added to
    // both at the same index.
    t.bullet = {spray, bolt, puddle, blast, dart};
    return t;
}

}  // namespace

// Builds two clips, a one-second idle without curves and the dip, and joins them so that the
// "PickUp" trigger plays the dip.
std::shared_ptr<AnimatorController> MakeHandsController() {
    auto dip = std::make_shared<AnimationClip>();
    dip->name = "HandsPickUp";
    AnimationCurve curve;
    curve.property = CurveProperty::LocalPosition;
    // Must equal the local position BuildPlayer gives the Hands object. The curve writes the whole
    // position, not an offset, so a different value here would make the hands jump when the dip
    // starts.
    const Vector3 rest{0, -0.35f, 0.45f};
    // The height goes from -0.35 to -0.47 in 0.15 s and is back at -0.35 by 0.35 s. The last key
    // equals the first, so the hands finish where they began.
    curve.keys = {{0, rest}, {0.15f, {rest.x, rest.y - 0.12f, rest.z}}, {0.35f, rest}};
    dip->curves.push_back(curve);
    dip->length = 0.35f;
    dip->Finish();
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "HandsIdle";
    idle->loop = true;
    idle->length = 1;
    idle->Finish();
    return parts::TriggeredClip(kHandsController, "PickUp", idle, dip);
}

// Fills in the second half of the handles from the first. The player, canvas, camera, ray point,
// hands, controller, pose marker, player audio, crosshair and prompt must already be set, and
// player and canvas should still be hidden, because many components here get their references some
// lines after they are added.
void BuildPlayerHands(Scene& s, PlayerHandles& h) {
    AudioSystem& audio = AudioSystem::Of(s.engine());
    SceneObject* player = h.player;
    SceneObject* canvas = h.canvas;
    // Comes first because the shoot button and the aim both copy this pointer further down.
    h.languageData = SceneLanguage(s);

    // ---- the models in the hands
    SceneObject* hands = &h.hands->object();
    h.handsAnimator = hands->AddComponent<Animator>();
    h.handsAnimator->controller = MakeHandsController();
    // The hands close round their grips low on each side of the view; the active hand's item sits
    // in its grip, the other hand's a plain copy in the other.
    SceneObject* leftGrip = Child(s, "LeftHand", hands, kLeftGrip);
    // Only x changes sign, giving {0.19, 0.25, 0.06}. With the hands resting at {0, -0.35, 0.45}
    // under the camera, both grips end 0.1 below the eye line and 0.51 ahead.
    SceneObject* rightGrip = Child(s, "RightHand", hands, {-kLeftGrip.x, kLeftGrip.y, kLeftGrip.z});
    SceneObject* leftHand = Child(s, "HandModel", leftGrip);
    SceneObject* rightHand = Child(s, "HandModel", rightGrip);
    parts::DrawModel(leftHand, parts::ModelFile("hand_left"), PrimitiveType::Capsule, kSleeve);
    parts::DrawModel(rightHand, parts::ModelFile("hand_right"), PrimitiveType::Capsule, kSleeve);
    SceneObject* idle = Child(s, "OtherHandItem", hands);
    h.handsRoot = Child(s, "Items", hands);
    // Lets the code below reach a model by item name. Each name looked up later must be a held
    // item of the catalogue, because operator[] would insert a null pointer for any other and the
    // next call through it would crash.
    std::map<std::string, SceneObject*> model;
    std::vector<Ref<SceneObject>> idleModels;
    for (const auto& e : Items::Catalogue) {
        if (!Items::IsHeld(e.name)) continue;
        std::string item(e.name);
        bool mask = item == Items::PartOfMask1 || item == Items::PartOfMask2;
        // Masks need the framed model for the active hand, since the inventory gets their inner
        // piece. The copy for the other hand is an ordinary hand model for masks as well.
        model[item] = mask ? MaskModel(s, item, h.handsRoot) : BuildHandModel(s, item, h.handsRoot);
        idleModels.push_back(BuildHandModel(s, item, idle));
    }
    // The view's inventor is filled in further down, once the Inventor component exists.
    auto* view = hands->AddComponent<HandsView>();
    view->leftGrip = leftGrip;
    view->rightGrip = rightGrip;
    view->leftHand = leftHand;
    view->rightHand = rightHand;
    view->activeItems = h.handsRoot;
    view->idleItems = idle;
    view->idleModels = std::move(idleModels);
    // Pick-up templates for what the hands put down: kept under a hidden root, copied where dropped.
    SceneObject* templates = s.CreateObject("DropTemplates");
    // Hidden before anything is put under it, so that the pick-ups and the shotgun shell are
    // created inactive and neither fall nor count down as templates.
    templates->SetActive(false);
    std::vector<Ref<SceneObject>> dropItems;
    for (const auto& e : Items::Catalogue)
        if (Items::IsHeld(e.name)) dropItems.push_back(BuildPickup(s, std::string(e.name), {}, templates));

    // Hangs on the player, not the camera. At 0.7 ahead it lies 0.3 outside the capsule, whose
    // radius is 0.4.
    h.pointDrop = Child(s, "PointDrop", player, {0, 0, 0.7f});

    // ---- interface
    h.crosshair->sprite = kAimKnob;
    // BuildPlayer sized the crosshair 24 by 24 for its own picture; the knob is drawn much
    // smaller.
    if (auto* r = h.crosshair->object().GetComponent<RectTransform>()) r->sizeDelta = {6, 6};

    SceneObject* hand1 = UIButton(s, canvas, "HandLeftImage", {0, 0}, {560, 110}, true, {170, 170});
    SceneObject* hand2 = UIButton(s, canvas, "HandRightImage", {1, 0}, {-560, 110}, true, {170, 170});
    Text* picks = Counter(s, canvas, "CounterLockPicks", {440, -80});
    // The counters are 200 wide and their positions 220 apart, which leaves 20 between them.
    Text* tickets = Counter(s, canvas, "CounterTickets", {660, -80});
    SceneObject* interactObj = UIButton(s, canvas, "ButtonInteract", {1, 0}, {-380, 260}, false);
    SceneObject* dropObj = UIButton(s, canvas, "ButtonDrop", {1, 0}, {-560, 260}, false);
    SceneObject* shootObj = UIButton(s, canvas, "ButtonShoot", {1, 0}, {-380, 460}, false);
    // Shares the exact place of ButtonShoot. The shotgun and the neutralizer are given both
    // buttons, so that one can stand in for the other as ammunition runs out; both showing at once
    // would overlap.
    SceneObject* reloadObj = UIButton(s, canvas, "ButtonReloadAds", {1, 0}, {-380, 460}, false);
    // Added now but wired to the shotgun and the neutralizer only after those two have been
    // created.
    auto* reload = reloadObj->AddComponent<ButtonReloadAds>();
    SceneObject* hintObj = UIButton(s, canvas, "HintButton", {0, 1}, {120, -220}, false, {120, 120});
    SceneObject* magazineObj = s.CreateObject("ShotgunMagazine", canvas);
    Place(magazineObj, {1, 1}, {-120, -80}, {160, 60});
    auto* magazine = magazineObj->AddComponent<Image>();
    magazineObj->SetActive(false);

    // ---- the hands
    auto* inv = player->AddComponent<Inventor>();
    h.inventor = inv;
    view->inventor = inv;
    // A std::map is walked in name order, while the drop templates and the hand pictures are in
    // catalogue order. The same index in these lists can therefore mean different items, so match
    // them by name.
    for (auto& [name, m] : model) inv->items.push_back(m);
    inv->dropItems = dropItems;
    inv->buttonDrop = dropObj;
    inv->buttonShoot = shootObj;
    inv->buttonShootAds = reloadObj;
    inv->shotgunMagazineUI = magazineObj;
    inv->itemsT = h.handsRoot;
    inv->triggerWall = Layers::ItemWall;
    // Parented to the glue's hand model, so the line's start moves with the item and is hidden
    // with it. The glue particles are attached to this point later, so it has to be set before
    // them.
    inv->glueLineT = Child(s, "GlueLine", model[Items::Glue], {0, 0, 0.5f});
    // Takes the MaskPiece, the holder's first child, and not the holder: the piece carries the 13,
    // 17, 17 scale that the hands change for each hand.
    inv->partMask1T = &model[Items::PartOfMask1]->transform().children().front()->object();
    inv->partMask2T = &model[Items::PartOfMask2]->transform().children().front()->object();
    // The label is a child of its card's model, so it shows and hides with the card. It is fixed
    // text and does not come from the language table.
    auto cardText = [&](const char* card, const char* label) {
        SceneObject* t = Child(s, "CardText", model[card], {0, 0.6f, 0});
        t->AddComponent<WorldText>()->text = label;
        return t;
    };
    inv->redCardTextT = cardText(Items::RedCard, "RED");
    inv->greenCardTextT = cardText(Items::GreenCard, "GREEN");
    inv->yellowCardTextT = cardText(Items::YellowCard, "YELLOW");
    // The spent can is thrown into the house: a body of its own, not part of the hidden hand model.
    SceneObject* can = s.CreateObject("EmptySprayCan");
    {
        const ItemLook& look = *FindItemLook(Items::BugSpray);
        // The look's size serves as both the collider's size and the model's scale, so the visible
        // can and its body have the same extent.
        can->AddComponent<BoxCollider>()->size = look.size;
        can->AddComponent<Rigidbody>()->mass = 0.2f;
        auto* r = Child(s, "Model", can)->AddComponent<MeshRenderer>();
        r->object().transform().SetLocalScale(look.size);
        r->primitive = look.shape;
        r->material.color = {0.4f, 0.45f, 0.4f, 1};
        can->SetActive(false);
    }
    inv->emptySprayObj = can;
    // The glue's landing: a marker on the floor below the muzzle while the glue is held.
    SceneObject* glueEffect = s.CreateObject("GlueEffect");
    auto* glueMarker = Child(s, "Marker", glueEffect)->AddComponent<MeshRenderer>();
    // The flattening is on the child, so the effect's root can be moved over the floor without
    // carrying a scale.
    glueMarker->object().transform().SetLocalScale({0.6f, 0.01f, 0.6f});
    glueMarker->primitive = PrimitiveType::Cylinder;
    glueMarker->material.color = {0.95f, 0.95f, 0.9f, 0.6f};
    glueEffect->SetActive(false);
    inv->glueEffect = glueEffect;

    auto* images = canvas->AddComponent<ItemsImage>();
    h.itemsImage = images;
    images->imageHand1 = hand1->GetComponent<Image>();
    images->imageHand2 = hand2->GetComponent<Image>();
    // Same catalogue and same filter as the hand models, and each picture is named after its item.
    // A new held item therefore needs a picture with exactly its catalogue name.
    for (const auto& e : Items::Catalogue)
        if (Items::IsHeld(e.name)) images->sprites.emplace_back(e.name);
    images->spriteNull = "EmptyHand1";
    images->spriteNull2 = "EmptyHand2";
    images->picklockTextUI = picks;
    images->ticketTextUI = tickets;
    images->inventor = inv;
    // The inventory and its pictures refer to each other, so this second link can be made only
    // once both exist.
    inv->itemsImage = images;

    // ---- weapons: which button the hand shows depends on their ammunition
    auto* shotgun = model[Items::Shotgun]->AddComponent<Shotgun>();
    shotgun->shootButton = shootObj;
    shotgun->adsButton = reloadObj;
    shotgun->bulletsTypeUI = {"Shell1", "Shell2", "Shell3"};
    shotgun->bulletMagazineUI = magazine;
    // The clown it alarms is the level's to give (ArmAgainstClown).
    SceneObject* shell = Child(s, "Shell", templates);
    {
        auto* r = shell->AddComponent<MeshRenderer>();
        shell->transform().SetLocalScale({0.03f, 0.03f, 0.07f});
        r->primitive = PrimitiveType::Cylinder;
        r->material.color = {0.8f, 0.15f, 0.1f, 1};
        shell->AddComponent<TimeDestroy>()->timer = 2;
    }
    // The shell template and the port it leaves from must exist by now. The null is the place of
    // the clown, which is built separately.
    shotgun->Wire(nullptr, h.controller, shell, Child(s, "ShellPort", model[Items::Shotgun], {0.05f, 0.05f, 0}), player);
    auto* neutralizer = model[Items::Neutralizer]->AddComponent<Neutralizer>();
    neutralizer->shootButton = shootObj;
    neutralizer->adsButton = reloadObj;
    neutralizer->shootModel = Child(s, "Loaded", model[Items::Neutralizer]);
    neutralizer->model = Child(s, "Empty", model[Items::Neutralizer]);
    // The taser gets no reload button, and ButtonReloadAds is wired without it.
    auto* taser = model[Items::Taser]->AddComponent<Taser>();
    taser->shootButton = shootObj;
    taser->catridge = Child(s, "Cartridge", model[Items::Taser], {0, 0, 0.5f});
    auto* shoot = shootObj->AddComponent<ButtonShoot>();
    h.buttonShoot = shoot;
    // Lies 0.2 below the view line and 0.6 ahead of the eye, whereas the ray point is on the view
    // line at 0.5. The shoot button receives both, so effects can leave from about hand height
    // while the aim stays centred.
    SceneObject* shootPoint = Child(s, "ShootPoint", h.camera, {0, -0.2f, 0.6f});
    shoot->point = h.pointRay;
    shoot->layerMask = Layers::PlayerShot;
    // One entry for each of the five shoot types. They all share a point now, but the list must
    // keep its length to match the templates and sounds.
    shoot->pointsShoot = {shootPoint, shootPoint, shootPoint, shootPoint, shootPoint};
    shoot->audioSource = h.playerAudio;
    shoot->inventor = inv;
    shoot->neutralizer = neutralizer;
    shoot->shotgun = shotgun;
    shoot->taser = taser;
    shoot->languageData = h.languageData;
    SceneObject* shotTemplates = s.CreateObject("ShotTemplates");
    // Has to come before the templates are built: under an active root their TimeDestroy timers
    // would run and remove the templates themselves.
    shotTemplates->SetActive(false);
    ShotTemplates shots = BuildShotTemplates(s, audio, shotTemplates);
    shoot->bullet = shots.bullet;
    shoot->impactEffect = shots.impact;
    shoot->sounds = {Named(audio, AudioClip::Noise("ShotSpray", 0.6f, 41, 0.4f)),
                     Named(audio, AudioClip::Noise("ShotNeutralizer", 0.3f, 43, 0.6f)),
                     Named(audio, AudioClip::Noise("ShotGlue", 0.4f, 47, 0.35f)),
                     Named(audio, AudioClip::Noise("ShotShotgun", 0.5f, 53, 0.95f)),
                     Named(audio, AudioClip::Tone("ShotTaser", 0.3f, 1400, 0.4f))};
    shoot->impact = {Named(audio, AudioClip::Noise("HitNeutralizer", 0.2f, 59, 0.5f)),
                     Named(audio, AudioClip::Noise("HitShotgun", 0.25f, 67, 0.7f)),
                     Named(audio, AudioClip::Tone("HitClown", 0.3f, 140, 0.7f))};
    // Shorter than the lists by shoot type: glue has no entry, so the shotgun is at index 2 here
    // but at 3 among the templates and sounds.
    shoot->timeDestabiltyTexts = {T::StunSpray, T::StunNeutralizer, T::StunShotgun};
    reload->Wire(shotgun, neutralizer);
    // The stun message, written by the clown's stun and cleared when it wears off.
    h.stunText = parts::Label(s, "StunText", canvas, "", 36);
    Place(&h.stunText->object(), {0.5f, 1}, {0, -200}, {900, 80});
    // What the clown says, shown while it is near.
    h.clownSubtitle = parts::Label(s, "ClownSubtitle", canvas, "", 38);
    Place(&h.clownSubtitle->object(), {0.5f, 0}, {0, 330}, {1300, 90});

    // While the glue is held: the landing marker follows the floor below the muzzle.
    auto* line = player->AddComponent<LinePosition>();
    SceneObject* glueSpray = Child(s, "GlueSpray", inv->glueLineT.Get());
    auto* glueParticles = glueSpray->AddComponent<ParticleEffect>();
    glueParticles->emissionRate = 4;
    glueParticles->color = {0.95f, 0.95f, 0.9f, 1};
    line->particleSys = glueParticles;
    line->pointStart = inv->glueLineT.Get();
    line->inventor = inv;
    line->glueSpawnRenderer = glueEffect;
    line->gluePoint = shootPoint;
    // Starts off, like the hidden landing marker. The inventory holds references to both, so it
    // can turn them on together.
    line->SetEnabled(false);
    inv->linePosition = line;

    // ---- hints
    SceneObject* marker = s.CreateObject("HintMarker");
    auto* markerText = marker->AddComponent<WorldText>();
    markerText->color = {1, 0.85f, 0.2f, 1};
    marker->SetActive(false);
    SceneObject* cameraHint = Child(s, "CameraHint", h.camera);
    cameraHint->SetActive(false);
    auto* hints = s.CreateObject("HintPosition")->AddComponent<HintPosition>();
    h.hintPosition = hints;
    hints->inventor = inv;
    hints->playerPos = player;
    hints->marker = marker;
    hints->markerText = markerText;
    hints->hintButton = hintObj;
    hints->cameraHint = cameraHint;
    // The hint position holds the button's object and the button holds the hint position, so
    // either side can reach the other.
    h.hintButton = hintObj->AddComponent<HintButton>();
    h.hintButton->hintPosition = hints;
    h.hintButton->inventor = inv;

    // ---- buttons
    auto* pickUp = interactObj->AddComponent<ButtonInteract>();
    h.buttonInteract = pickUp;
    pickUp->inventor = inv;
    pickUp->pointDrop = h.pointDrop;
    pickUp->audioSource = h.playerAudio;
    pickUp->sound = Named(audio, AudioClip::Tone("PickUp", 0.15f, 660));
    pickUp->animator = h.handsAnimator;
    pickUp->posMarker = h.posMarker;
    pickUp->hintPosition = hints;

    auto* drop = dropObj->AddComponent<ButtonDrop>();
    h.buttonDrop = drop;
    drop->inventor = inv;
    drop->hintPosition = hints;
    drop->pointDrop = h.pointDrop;
    drop->audioSource = h.playerAudio;
    drop->throwSound = Named(audio, AudioClip::Noise("Throw", 0.2f, 61, 0.5f));

    // One clip serves both hand buttons, so it is created and registered once, outside the loop.
    auto handSwitch = Named(audio, AudioClip::Tone("HandSwitch", 0.1f, 520));
    SceneObject* handObjs[2] = {hand1, hand2};
    for (int i = 0; i < 2; ++i) {
        auto* b = handObjs[i]->AddComponent<ButtonInventor>();
        // 0 is the left hand and 1 the right, the same order as imageHand1 and imageHand2 and as
        // handButtons in the handles.
        b->idButton = i;
        b->inventor = inv;
        b->hintPosition = hints;
        b->audioSource = h.playerAudio;
        b->sound = handSwitch;
        b->animator = h.handsAnimator;
        h.handButtons[i] = b;
    }

    // ---- the aim
    auto* aim = player->AddComponent<PlayerInteract>();
    h.playerInteract = aim;
    aim->pointRay = h.pointRay;
    aim->buttonUI = interactObj;
    aim->buttonInteract = pickUp;
    aim->textAim = h.prompt;
    aim->inventor = inv;
    aim->aim = h.crosshair;
    aim->aimKnob = kAimKnob;
    aim->aimActive = kAimActive;
    aim->ignoreMask = Layers::PlayerAim;
    // These are ids from the gameplay texts, not strings. A LevelManager that brings its own
    // LanguageData must therefore have the gameplay table loaded, or the prompts would come out
    // wrong.
    aim->textPudlock = T::PromptPadlock;
    aim->textBrokenDoor = T::PromptBrokenDoor;
    aim->textWatchClock = T::PromptClock;
    aim->textBedHide = T::PromptBedHideRefused;
    aim->languageData = h.languageData;
    // Closes the loop between the two: the aim was given the pick-up button above, and the button
    // can learn of the aim only now.
    pickUp->playerInteract = aim;
}


// Only writes into the setup, so it has no effect on a clown that is already built. The player
// must be built first, since the labels and the language table come from its handles.
void GiveClownItsVoice(const PlayerHandles& p, ClownSetup& setup) {
    setup.subtitle = p.clownSubtitle;
    setup.languageData = p.languageData;
    setup.textTimer = p.stunText;
    setup.voiceTexts = {T::ClownPatrol1, T::ClownPatrol2, T::ClownPatrol3, T::ClownChase1,  T::ClownChase2, T::ClownChase3,
                        T::ClownChase4,  T::ClownSprayed, T::ClownDeadLine, T::ClownShot, T::ClownComputer};
    // Runs parallel to voiceTexts, 11 entries each: index 7 is the sprayed line in both. Adding or
    // moving a line in one list alone would pair a voice with the wrong subtitle.
    setup.voiceLines = {"ClownPatrol1", "ClownPatrol2", "ClownPatrol3", "ClownChase1",  "ClownChase2", "ClownChase3",
                        "ClownChase4",  "ClownSprayed", "ClownDeadLine", "ClownShot", "ClownComputer"};
}

// Completes the links that need both sides. A player without a shoot button or shotgun is skipped
// without error, and so is a clown without a destability part.
void ArmAgainstClown(const PlayerHandles& p, const ClownHandles& c) {
    if (Shotgun* gun = p.buttonShoot ? p.buttonShoot->shotgun.Get() : nullptr) gun->WireClown(c.enemy);
    if (p.buttonShoot) p.buttonShoot->replicyClown = c.voice;
    // Fills the label only when it is empty, so one set earlier through the clown's setup is kept.
    if (c.destability && !c.destability->textTimer) c.destability->textTimer = p.stunText;
}

}  // namespace game
