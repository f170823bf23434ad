#include "game/prefabs/RitualKinds.h"

#include "game/death/DethRespawn.h"
#include "game/death/WoodenMask.h"
#include "game/prefabs/BuildContext.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/prefabs/GameplayPrefabs.h"
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/prefabs/LevelStartPrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/RitualPrefabs.h"
#include "game/world/Candle.h"

namespace game {

namespace {

// The handles another kind published at `key`'s path, or a fault naming what should be there.
template <class T>
T& Referenced(PrefabArgs& a, const std::string& key, const std::string& kind) {
    const std::string path = a.RequiredText(key);
    SceneObject* o = a.context.Require(path);
    T* found = o ? a.context.Find<T>(path) : nullptr;
    if (!found) a.Fail(key, o ? "\"" + path + "\" is not a " + kind + " entry" : "no object \"" + path + "\" in the scene");
    return *found;
}

// "Ritual": the ritual spot on the floor at the position: the torn picture on its local -z side,
// exactly four candles, the pizza spot in the middle, the five sigils on a ring around it (hidden
// until the three offerings are made), their buttons on the player's interface, and the fire.
//   `fire` (required)  offset [x, y, z] of the fire from the position, in the parent's space: the
//                      middle of the doorway it closes, on the floor
//   `fireYaw` 0        the fire's heading in the parent's space (its local x across the doorway)
// The fire is the child "HellEffect", hidden until the sigils are touched in the right order; a
// `DefeatVolume` entry under it is what kills the clown there.
SceneObject* RitualKind(PrefabArgs& a) {
    if (!a.Has("fire")) a.Fail("fire", "missing (the doorway the fire closes)");
    const Vector3 fire = a.Vector("fire", {});
    const float fireYaw = a.Number("fireYaw", 0);
    const PlayerHandles& p = NeedPlayer(a, a.context);
    RitualSetup setup;
    setup.position = WorldPosition(a, a.position);
    setup.yaw = WorldYaw(a);
    setup.fire = WorldPosition(a, a.position + fire);
    setup.fireYaw = fireYaw + (setup.yaw - a.rotation.y);
    RitualHandles h = BuildRitual(a.scene, p, setup);
    // Under the ritual, so that the defeat volume's entry can name it as its parent.
    h.hellEffect->SetParent(h.root, true);
    a.context.Publish(a.path, h);
    return Adopt(a, h.root);
}

// "Burnable": a box of `size` [x, y, z] (required) standing on the position, tagged "Candle":
// the lighter sets it on fire and it dissolves in about 1.35 s.
SceneObject* BurnableKind(PrefabArgs& a) {
    const Vector3 size = BoxSize(a);
    Candle* c = BuildBurnable(a.scene, NeedPlayer(a, a.context), WorldPosition(a, a.position), size);
    SceneObject* o = &c->object();
    o->transform().SetRotation(Quaternion::Euler(0, WorldYaw(a), 0));
    return Adopt(a, o);
}

// "PaperMask": the paper mask hanging at the position, facing local +z, with its two halves to
// fit ("Part of mask 1" and "Part of mask 2") through its button on the player's interface.
//   `ritual` (required)  path of the `Ritual` entry whose sigils' order numbers the finished mask
//                        shows, while the clown lives
SceneObject* PaperMaskKind(PrefabArgs& a) {
    RitualHandles& ritual = Referenced<RitualHandles>(a, "ritual", "Ritual");
    BuildContext& c = a.context;
    const std::vector<SceneObject*> numbers(ritual.sigilNumbers.begin(), ritual.sigilNumbers.end());
    PaperMaskHandles h = BuildPaperMask(a.scene, NeedPlayer(a, c), nullptr, WorldPosition(a, a.position), WorldYaw(a), numbers);
    c.Link([&c, mask = h.woodenMask, lacking = Lacking(a, "\"LevelManager\" entry (the mask reads the clown's death from it)")] {
        mask->dethRespawn = Present(FindDeath(c), lacking).dethRespawn;
    });
    return Adopt(a, h.mask);
}

// "SecretHand": the clown's hand that reaches up from the floor at the position with the
// "Secret key" 7 s after the clown's defeat, and goes back down once the key is taken. Hidden
// until then. No parameters.
SceneObject* SecretHandKind(PrefabArgs& a) {
    SecretHandHandles h = BuildSecretHand(a.scene, WorldPosition(a, a.position), WorldYaw(a));
    a.context.Publish(a.path, h);
    return Adopt(a, h.root);
}

// "DefeatVolume": the trigger box in the ritual's fire (its parent, the ritual's "HellEffect")
// that the clown dies in for good: one balloon left, the good ending, the player's weapons gone
// and the secret hand's timer started.
//   `size` [1.6, 2.2, 1.2]  the box standing on the position: across the doorway, up, through it
//   `hand` (required)       path of the `SecretHand` entry that brings the secret key
SceneObject* DefeatVolumeKind(PrefabArgs& a) {
    static const Vector3 kDoorway{1.6f, 2.2f, 1.2f};
    const Vector3 size = BoxSize(a, &kDoorway);
    SecretHandHandles& hand = Referenced<SecretHandHandles>(a, "hand", "SecretHand");
    if (!a.parent) a.Fail("parent", "missing (the volume stands in the ritual's fire)");
    BuildContext& c = a.context;
    NeedPlayer(a, c);
    SceneObject* root = a.MakeRoot();
    c.Link([&c, root, size, secret = hand.secretHand,
            lacking = Lacking(a, "\"Clown\", \"LevelManager\" or \"LevelStart\" entry (the defeat stops the clown, "
                                 "spares the balloons and turns the ending)")] {
        ClownHandles* clown = FindClown(c);
        LevelManagerHandles* death = FindDeath(c);
        LevelStartHandles* start = FindStart(c);
        if (!clown || !death || !start) throw LayoutError(lacking);
        DefeatLinks links;
        links.clown = clown;
        links.player = FindPlayer(c);
        links.dethRespawn = death->dethRespawn;
        links.healthManager = death->healthManager;
        links.winLevel = start->win;
        links.secretHand = secret;
        BuildDefeatVolume(c.scene, root, size, links);
    });
    return root;
}

}  // namespace

void RegisterRitualKinds(PrefabRegistry& r) {
    r.Register("Ritual", RitualKind);
    r.Register("Burnable", BurnableKind);
    r.Register("PaperMask", PaperMaskKind);
    r.Register("SecretHand", SecretHandKind);
    r.Register("DefeatVolume", DefeatVolumeKind);
}

}  // namespace game
