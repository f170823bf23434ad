// The player's hands, aim and hints: a model per holdable item under the hands, pick-up
// templates for dropping, the weapons' ammunition state, and the interface that goes with them
// (crosshair states, prompt, hand pictures that select a hand, counters, the pick-up, drop, shoot
// and hint buttons).
#include <map>

#include "engine/physics/Colliders.h"
#include "game/framework/NameObject.h"
#include "game/interaction/ButtonInteract.h"
#include "game/interaction/Inventor.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/interaction/PlayerInteract.h"
#include "game/prefabs/ItemPrefabs.h"
#include "game/player/HandPhysics.h"
#include "game/player/PosMarker.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/ui/HintButton.h"
#include "game/ui/HintPosition.h"
#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"
#include "game/weapons/ButtonShoot.h"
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

Text* Counter(Scene& s, SceneObject* canvas, const std::string& name, Vector2 position) {
    SceneObject* o = s.CreateObject(name, canvas);
    Place(o, {0, 1}, position, {150, 80});
    o->AddComponent<Image>()->sprite = name;
    return parts::Label(s, "Count", o, "0", 40, TextAnchor::MiddleRight);
}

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

// The mask halves are small models inside a large frame: the hands set their frame-sized local
// scale for each hand.
SceneObject* MaskModel(Scene& s, const std::string& item, SceneObject* parent) {
    SceneObject* holder = s.CreateObject(item, parent);
    holder->AddComponent<NameObject>()->tagName = item;
    holder->transform().SetLocalScale({0.015f, 0.015f, 0.015f});
    SceneObject* piece = Child(s, "MaskPiece", holder);
    piece->transform().SetLocalScale({13, 17, 17});
    auto* r = piece->AddComponent<MeshRenderer>();
    r->primitive = PrimitiveType::Box;
    r->material.color = Color::White();
    holder->SetActive(false);
    return holder;
}

}  // namespace

std::shared_ptr<AnimatorController> MakeHandsController() {
    auto dip = std::make_shared<AnimationClip>();
    dip->name = "HandsPickUp";
    AnimationCurve curve;
    curve.property = CurveProperty::LocalPosition;
    const Vector3 rest{0, -0.35f, 0.45f};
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

void BuildPlayerHands(Scene& s, PlayerHandles& h) {
    AudioSystem& audio = AudioSystem::Of(s.engine());
    SceneObject* player = h.player;
    SceneObject* canvas = h.canvas;
    h.languageData = SceneLanguage(s);

    // ---- the models in the hands
    SceneObject* hands = &h.hands->object();
    h.handsAnimator = hands->AddComponent<Animator>();
    h.handsAnimator->controller = MakeHandsController();
    h.handsRoot = Child(s, "Items", hands);
    std::map<std::string, SceneObject*> model;
    for (const auto& e : Items::Catalogue) {
        if (!Items::IsHeld(e.name)) continue;
        std::string item(e.name);
        bool mask = item == Items::PartOfMask1 || item == Items::PartOfMask2;
        model[item] = mask ? MaskModel(s, item, h.handsRoot) : BuildHandModel(s, item, h.handsRoot);
    }
    // Pick-up templates for what the hands put down: kept under a hidden root, copied where dropped.
    SceneObject* templates = s.CreateObject("DropTemplates");
    templates->SetActive(false);
    std::vector<Ref<SceneObject>> dropItems;
    for (const auto& e : Items::Catalogue)
        if (Items::IsHeld(e.name)) dropItems.push_back(BuildPickup(s, std::string(e.name), {}, templates));

    h.pointDrop = Child(s, "PointDrop", player, {0, 0, 0.7f});

    // ---- interface
    h.crosshair->sprite = kAimKnob;
    if (auto* r = h.crosshair->object().GetComponent<RectTransform>()) r->sizeDelta = {6, 6};

    SceneObject* hand1 = UIButton(s, canvas, "HandLeftImage", {0, 0}, {560, 110}, true, {170, 170});
    SceneObject* hand2 = UIButton(s, canvas, "HandRightImage", {1, 0}, {-560, 110}, true, {170, 170});
    Text* picks = Counter(s, canvas, "CounterLockPicks", {420, -80});
    Text* tickets = Counter(s, canvas, "CounterTickets", {600, -80});
    SceneObject* interactObj = UIButton(s, canvas, "ButtonInteract", {1, 0}, {-380, 260}, false);
    SceneObject* dropObj = UIButton(s, canvas, "ButtonDrop", {1, 0}, {-560, 260}, false);
    SceneObject* shootObj = UIButton(s, canvas, "ButtonShoot", {1, 0}, {-380, 460}, false);
    SceneObject* reloadObj = UIButton(s, canvas, "ButtonReloadAds", {1, 0}, {-380, 460}, false);
    auto* reload = reloadObj->AddComponent<ButtonReloadAds>();
    SceneObject* hintObj = UIButton(s, canvas, "HintButton", {0, 1}, {120, -220}, false, {120, 120});
    SceneObject* magazineObj = s.CreateObject("ShotgunMagazine", canvas);
    Place(magazineObj, {1, 1}, {-120, -80}, {160, 60});
    auto* magazine = magazineObj->AddComponent<Image>();
    magazineObj->SetActive(false);

    // ---- the hands
    auto* inv = player->AddComponent<Inventor>();
    h.inventor = inv;
    for (auto& [name, m] : model) inv->items.push_back(m);
    inv->dropItems = dropItems;
    inv->buttonDrop = dropObj;
    inv->buttonShoot = shootObj;
    inv->buttonShootAds = reloadObj;
    inv->shotgunMagazineUI = magazineObj;
    inv->itemsT = h.handsRoot;
    inv->triggerWall = Layers::ItemWall;
    inv->glueLineT = Child(s, "GlueLine", model[Items::Glue], {0, 0, 0.5f});
    inv->partMask1T = &model[Items::PartOfMask1]->transform().children().front()->object();
    inv->partMask2T = &model[Items::PartOfMask2]->transform().children().front()->object();
    auto cardText = [&](const char* card, const char* label) {
        SceneObject* t = Child(s, "CardText", model[card], {0, 0.6f, 0});
        t->AddComponent<WorldText>()->text = label;
        return t;
    };
    inv->redCardTextT = cardText(Items::RedCard, "RED");
    inv->greenCardTextT = cardText(Items::GreenCard, "GREEN");
    inv->yellowCardTextT = cardText(Items::YellowCard, "YELLOW");
    SceneObject* can = Child(s, "EmptySprayCan", model[Items::BugSpray]);
    can->AddComponent<BoxCollider>()->size = {1, 1, 1};
    inv->emptySprayObj = can;
    SceneObject* glueEffect = Child(s, "GlueEffect", player);
    glueEffect->SetActive(false);
    inv->glueEffect = glueEffect;

    auto* images = canvas->AddComponent<ItemsImage>();
    h.itemsImage = images;
    images->imageHand1 = hand1->GetComponent<Image>();
    images->imageHand2 = hand2->GetComponent<Image>();
    for (const auto& e : Items::Catalogue)
        if (Items::IsHeld(e.name)) images->sprites.emplace_back(e.name);
    images->spriteNull = "EmptyHand1";
    images->spriteNull2 = "EmptyHand2";
    images->picklockTextUI = picks;
    images->ticketTextUI = tickets;
    images->inventor = inv;
    inv->itemsImage = images;

    // ---- weapons: which button the hand shows depends on their ammunition
    auto* shotgun = model[Items::Shotgun]->AddComponent<Shotgun>();
    shotgun->shootButton = shootObj;
    shotgun->adsButton = reloadObj;
    shotgun->bulletsTypeUI = {"Shell1", "Shell2", "Shell3"};
    shotgun->bulletMagazineUI = magazine;
    // The clown it alarms and the shell it ejects are the level's to give.
    shotgun->Wire(nullptr, h.controller, nullptr, nullptr, player);
    auto* neutralizer = model[Items::Neutralizer]->AddComponent<Neutralizer>();
    neutralizer->shootButton = shootObj;
    neutralizer->adsButton = reloadObj;
    neutralizer->shootModel = Child(s, "Loaded", model[Items::Neutralizer]);
    neutralizer->model = Child(s, "Empty", model[Items::Neutralizer]);
    auto* taser = model[Items::Taser]->AddComponent<Taser>();
    taser->shootButton = shootObj;
    taser->catridge = Child(s, "Cartridge", model[Items::Taser], {0, 0, 0.5f});
    auto* shoot = shootObj->AddComponent<ButtonShoot>();
    h.buttonShoot = shoot;
    SceneObject* shootPoint = Child(s, "ShootPoint", h.camera, {0, -0.2f, 0.6f});
    shoot->point = h.pointRay;
    shoot->layerMask = Layers::PlayerShot;
    shoot->pointsShoot = {shootPoint, shootPoint, shootPoint, shootPoint, shootPoint};
    shoot->audioSource = h.playerAudio;
    shoot->inventor = inv;
    shoot->neutralizer = neutralizer;
    shoot->shotgun = shotgun;
    shoot->taser = taser;
    shoot->languageData = h.languageData;
    reload->Wire(shotgun, neutralizer);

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

    auto handSwitch = Named(audio, AudioClip::Tone("HandSwitch", 0.1f, 520));
    SceneObject* handObjs[2] = {hand1, hand2};
    for (int i = 0; i < 2; ++i) {
        auto* b = handObjs[i]->AddComponent<ButtonInventor>();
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
    aim->textPudlock = T::PromptPadlock;
    aim->textBrokenDoor = T::PromptBrokenDoor;
    aim->textWatchClock = T::PromptClock;
    aim->textBedHide = T::PromptBedHideRefused;
    aim->languageData = h.languageData;
    pickUp->playerInteract = aim;
}

}  // namespace game
