/*
 * Turns a catalogue item's name into a scene object, either a pick-up with physics or a model for
 * the hand. Both builders look the name up in one constant table, throw if it is absent, and let
 * DrawLook fit the model or the fallback shape to the size given there. The pick-up separates its
 * unscaled body, which carries the collider and rigid body, from a scaled child that is only
 * drawn. The hand model is scaled itself and starts hidden.
 */
#include "game/prefabs/ItemPrefabs.h"

#include <array>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/framework/NameObject.h"
#include "game/interaction/ItemCatalogue.h"
#include "game/prefabs/CanisterPrefab.h"
#include "game/prefabs/PrefabParts.h"
#include "game/ui/TextIds.h"
#include "game/weapons/ImpactEffect.h"

namespace game {

namespace {

namespace T = TextIds::Gameplay;
using P = PrimitiveType;

// Shared fallback colours; changing one recolours every row below that uses it.
constexpr Color kWhite{0.95f, 0.95f, 0.92f, 1}, kRed{0.85f, 0.12f, 0.1f, 1}, kYellow{0.95f, 0.8f, 0.1f, 1},
    kGreen{0.15f, 0.7f, 0.2f, 1}, kSteel{0.6f, 0.62f, 0.66f, 1}, kWood{0.55f, 0.36f, 0.18f, 1},
    kBrass{0.75f, 0.6f, 0.25f, 1}, kPaper{0.9f, 0.88f, 0.78f, 1}, kDark{0.2f, 0.2f, 0.22f, 1},
    kOrange{0.95f, 0.5f, 0.1f, 1}, kPurple{0.55f, 0.25f, 0.7f, 1}, kBlue{0.2f, 0.45f, 0.9f, 1},
    kPink{0.95f, 0.6f, 0.7f, 1};
// Shared sizes for items of one family. A change here alters the fallback shape, the collider and
// possibly the landing sound of each item in that family.
constexpr Vector3 kKey{0.08f, 0.03f, 0.2f}, kCard{0.15f, 0.01f, 0.1f}, kTool{0.06f, 0.06f, 0.45f},
    kPart{0.25f, 0.04f, 0.25f}, kCan{0.12f, 0.25f, 0.12f};

// One row per catalogue item, in the field order of ItemLook. The array length must follow the
// number of rows: too small does not compile, and too large leaves blank rows at the end that an
// empty name would match. No size component may be zero, because DrawLook divides by them.
constexpr std::array<ItemLook, 37> kLooks{{
    {Items::WhiteKey, "white_key", T::ItemWhiteKey, P::Box, kKey, kWhite},
    {Items::RedKey, "red_key", T::ItemRedKey, P::Box, kKey, kRed},
    {Items::YellowKey, "yellow_key", T::ItemYellowKey, P::Box, kKey, kYellow},
    {Items::GreenKey, "green_key", T::ItemGreenKey, P::Box, kKey, kGreen},
    {Items::RedCard, "red_card", T::ItemRedCard, P::Box, kCard, kRed},
    {Items::GreenCard, "green_card", T::ItemGreenCard, P::Box, kCard, kGreen},
    {Items::YellowCard, "yellow_card", T::ItemYellowCard, P::Box, kCard, kYellow},
    {Items::OldKey, "old_key", T::ItemOldKey, P::Box, kKey, kBrass},
    {Items::Hacksaw, "hacksaw", T::ItemHacksaw, P::Box, {0.04f, 0.12f, 0.5f}, kSteel},
    {Items::ExitKey, "exit_key", T::ItemExitKey, P::Box, {0.1f, 0.04f, 0.25f}, kBrass},
    {Items::SecretKey, "secret_key", T::ItemSecretKey, P::Box, kKey, kPurple},
    {Items::Screwdriver, "screwdriver", T::ItemScrewdriver, P::Cylinder, {0.04f, 0.15f, 0.04f}, kOrange},
    {Items::Crowbar, "crowbar", T::ItemCrowbar, P::Box, {0.05f, 0.05f, 0.7f}, kRed},
    {Items::Hammer, "hammer", T::ItemHammer, P::Box, {0.12f, 0.06f, 0.35f}, kWood},
    {Items::Pickaxe, "pickaxe", T::ItemPickaxe, P::Box, {0.45f, 0.06f, 0.6f}, kSteel},
    {Items::PartOfTheLadder, "ladder_part", T::ItemLadderPart, P::Box, {0.4f, 0.05f, 0.8f}, kWood},
    {Items::Fuse, "fuse", T::ItemFuse, P::Cylinder, {0.05f, 0.06f, 0.05f}, kBlue},
    {Items::GasolineCanister, "gasoline_canister", T::ItemGasolineCanister, P::Box, {0.25f, 0.35f, 0.15f}, kRed},
    {Items::GeneratorArm, "generator_arm", T::ItemGeneratorArm, P::Box, {0.06f, 0.06f, 0.4f}, kDark},
    {Items::Lighter, "lighter", T::ItemLighter, P::Box, {0.04f, 0.07f, 0.02f}, kOrange},
    {Items::PartOfThePicture, "picture_part", T::ItemPicturePart, P::Box, kPart, kPaper},
    {Items::PartOfMask1, "mask_part_1", T::ItemMaskPart1, P::Box, kPart, kWhite},
    {Items::PartOfMask2, "mask_part_2", T::ItemMaskPart2, P::Box, kPart, kPink},  // the painted half, told from the first
    {Items::Pizza, "pizza", T::ItemPizza, P::Cylinder, {0.3f, 0.02f, 0.3f}, kOrange},
    {Items::PartOfThePuzzle1, "puzzle_part_1", T::ItemPuzzlePart1, P::Box, kPart, kBlue},
    {Items::PartOfThePuzzle2, "puzzle_part_2", T::ItemPuzzlePart2, P::Box, kPart, kGreen},
    {Items::Cheese, "cheese", T::ItemCheese, P::Box, {0.12f, 0.08f, 0.12f}, kYellow},
    {Items::BugSpray, "bug_spray", T::ItemBugSpray, P::Cylinder, {0.07f, 0.12f, 0.07f}, kGreen},
    {Items::Neutralizer, "neutralizer", T::ItemNeutralizer, P::Box, {0.08f, 0.15f, 0.35f}, kBlue},
    {Items::Glue, "glue", T::ItemGlue, P::Cylinder, {0.06f, 0.1f, 0.06f}, kWhite},
    {Items::Shotgun, "shotgun", T::ItemShotgun, P::Box, {0.07f, 0.12f, 0.9f}, kDark},
    {Items::Taser, "taser", T::ItemTaser, P::Box, {0.05f, 0.12f, 0.2f}, kYellow},
    {Items::LockPick, "lock_pick", T::ItemLockPick, P::Box, {0.02f, 0.01f, 0.12f}, kSteel},
    {Items::SetOfLockPicks, "lock_pick_set", T::ItemLockPickSet, P::Box, {0.12f, 0.03f, 0.15f}, kSteel},
    {Items::BonusAttemptTicket, "bonus_ticket", T::ItemBonusTicket, P::Box, {0.15f, 0.005f, 0.08f}, kYellow},
    {Items::GiftBox, "gift_box", T::ItemGiftBox, P::Box, {0.35f, 0.35f, 0.35f}, kRed},
    {Items::ScreamerBox, "screamer_box", T::ItemScreamerBox, P::Box, {0.35f, 0.35f, 0.35f}, kPurple},
}};

// Small items get a larger collider than their shape so the short aim ray finds them.
constexpr float kMinPickupSize = 0.2f;

// Landing sounds by weight: a knock for large items, a clink for small ones.
std::vector<std::shared_ptr<AudioClip>> LandingSounds(Engine& engine, const ItemLook& look) {
    // Weight is judged by the volume of the look's size. The canister, 0.25 x 0.35 x 0.15, gives
    // about 0.013 and knocks; the hammer, 0.12 x 0.06 x 0.35, gives about 0.0025 and clinks.
    const bool heavy = look.size.x * look.size.y * look.size.z > 0.004f;
    AudioSystem& audio = AudioSystem::Of(engine);
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (int i = 0; i < 2; ++i) {
        // The names are numbered from 1 and depend only on the weight class, so all heavy items
        // use ItemKnock1 and ItemKnock2. The two variants differ by seed for the knock and by
        // pitch, 1800 and 2200, for the clink.
        const std::string name = std::string(heavy ? "ItemKnock" : "ItemClink") + std::to_string(i + 1);
        auto clip = heavy ? AudioClip::Noise(name, 0.25f, 83u + static_cast<uint32_t>(i), 0.8f)
                          : AudioClip::Tone(name, 0.12f, 1800.0f + 400.0f * static_cast<float>(i), 0.4f);
        audio.AddClip(clip);
        clips.push_back(clip);
    }
    return clips;
}

// How a held model leans in the fist: its far end raised towards the eye, so a flat key or card
// shows its face rather than its edge.
constexpr Vector3 kHeldTilt{-35, 0, 0};

// The item's model at its own size under `o`, whose scale is the look's size (the fallback shape
// is that primitive scaled); the model's child undoes the scale. A pick-up (`floor` given) rests
// its lowest point that far below `o`, on the bottom of its collider; a held model leans in the
// hand, turned in a child of its own so that the turn never meets the scale.
void DrawLook(Scene& s, SceneObject* o, const ItemLook& look, std::optional<float> floor = {}) {
    // This scale sizes the fallback primitive. A real model must not inherit it, which is why the
    // branch below adds a child that cancels it.
    o->transform().SetLocalScale(look.size);
    const std::string file = parts::ModelFile(look.model);
    // Loaded here to learn whether the model can be read and, for a pick-up, to get its bounds.
    auto mesh = RenderWorld::Of(s.engine()).LoadMesh(file);
    if (!mesh) {
        parts::DrawModel(o, file, look.shape, look.color);
        return;
    }
    SceneObject* unscaled = s.CreateObject("ItemModel", o);
    // The reciprocal cancels the parent's scale on each axis: a crowbar height of 0.05 times 20 is
    // 1 again, so the mesh keeps its own dimensions.
    unscaled->transform().SetLocalScale({1 / look.size.x, 1 / look.size.y, 1 / look.size.z});
    SceneObject* model = unscaled;
    if (floor) {
        auto [lo, hi] = mesh->Bounds();
        // The offset is divided by the height because the parent's scale multiplies it again. With
        // a floor of 0.1, a height of 0.05 and a mesh whose lowest point is -0.02, the offset is
        // (-0.1 + 0.02) / 0.05 = -1.6. That becomes -0.08 in the world, and the mesh's bottom
        // lands at -0.1.
        unscaled->transform().SetLocalPosition({0, (-*floor - lo.y) / look.size.y, 0});
    } else {
        // Turning the unscaled object itself would put a rotation between two uneven scales and
        // skew the mesh; one level further down the scales have already cancelled out.
        model = s.CreateObject("Lean", unscaled);
        model->transform().SetLocalEulerAngles(kHeldTilt);
    }
    parts::DrawModel(model, file, look.shape, look.color);
}

}  // namespace

// A linear search for an exact, case-sensitive match. The pointer refers to the constant table, so
// it stays valid for the whole run and the caller must not free it.
const ItemLook* FindItemLook(std::string_view item) {
    for (const auto& l : kLooks)
        if (l.item == item) return &l;
    return nullptr;
}

// The name is checked before anything is created, so an unknown item throws and leaves no
// half-built object in the scene. The position is in world space even when a parent is given.
SceneObject* BuildPickup(Scene& s, const std::string& item, Vector3 position, SceneObject* parent) {
    const ItemLook* look = FindItemLook(item);
    if (!look) throw std::invalid_argument("there is no item \"" + item + "\" in the catalogue");
    SceneObject* o = s.CreateObject(item, parent);
    o->SetTag("Item Object");
    // Each axis is widened separately: a key of 0.08 x 0.03 x 0.2 gets a 0.2 cube, while a crowbar
    // becomes 0.2 x 0.2 x 0.7.
    Vector3 box{std::max(look->size.x, kMinPickupSize), std::max(look->size.y, kMinPickupSize),
                std::max(look->size.z, kMinPickupSize)};
    // The object's origin is the middle of the collider, so it is raised by half the widened
    // height, not half the item's own, to put the bottom at the given position.
    o->transform().SetPosition({position.x, position.y + box.y / 2, position.z});
    auto* label = o->AddComponent<NameObject>();
    // The label holds the text id for display, while tagName below holds the catalogue name that
    // identifies the item.
    label->name = look->nameText;
    label->tagName = item;
    o->AddComponent<BoxCollider>()->size = box;
    o->AddComponent<Rigidbody>();
    auto* voice = o->AddComponent<AudioSource>();
    voice->playOnAwake = false;
    voice->spatialBlend = 1;
    auto* impact = o->AddComponent<ImpactEffect>();
    impact->impactSounds = LandingSounds(s.engine(), *look);
    impact->isNoize = true;
    // The look goes on a child because its scale would otherwise stretch the collider. Half the
    // collider's height is passed as the floor, so a thin model lies on the ground and does not
    // hover in the middle of its box.
    DrawLook(s, s.CreateObject("Model", o), *look, box.y / 2);
    // The canister alone needs further setup, done once its body, label and model are in place.
    if (item == Items::GasolineCanister) ArmCanister(s, *o);
    return o;
}

// Throws for an unknown name, like BuildPickup. It adds no collider or rigid body, and the object
// carries only the catalogue name, without a display text.
SceneObject* BuildHandModel(Scene& s, const std::string& item, SceneObject* parent) {
    const ItemLook* look = FindItemLook(item);
    if (!look) throw std::invalid_argument("there is no item \"" + item + "\" in the catalogue");
    SceneObject* o = s.CreateObject(item, parent);
    o->AddComponent<NameObject>()->tagName = item;
    // No floor is passed, which selects the leaning pose when the model loads.
    DrawLook(s, o, *look);
    o->SetActive(false);
    return o;
}

}  // namespace game
