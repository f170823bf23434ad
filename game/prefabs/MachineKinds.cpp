#include "game/prefabs/MachineKinds.h"

#include "game/prefabs/BuildContext.h"
#include "game/prefabs/ClownPrefab.h"
#include "game/prefabs/GameplayPrefabs.h"
#include "game/prefabs/LevelManagerPrefab.h"
#include "game/prefabs/MiniGamePrefabs.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/ui/TextIds.h"

namespace game {

namespace {

// The death sequence resets the computer game and every note reader; a level without one has
// nothing to reset them.
DethRespawn* Death(BuildContext& c) {
    LevelManagerHandles* death = FindDeath(c);
    return death ? death->dethRespawn : nullptr;
}

// "PuzzleBox": the puzzle box standing on the position, its tiles on the front (local -z), with
// its panel and buttons on the player's interface. What it holds goes under its child "Inside"
// (an `Item` entry with that parent), out of reach until the box opens. No parameters.
SceneObject* PuzzleBoxKind(PrefabArgs& a) {
    const PlayerHandles& p = NeedPlayer(a, a.context);
    return Adopt(a, BuildPuzzleBox(a.scene, p, WorldPosition(a, a.position), WorldYaw(a)).box);
}

// "GameComputer": the computer with the hit-the-heads game on a desk at the position, its screen
// facing local -z, and the safe the game opens at exactly 105 points.
//   `safe`  [x, y, z] (required)  where the safe stands, in the parent's space; it is the sibling
//                                 "<name>Safe", and what it holds goes under its child "Inside"
// A respawn resets the game.
SceneObject* GameComputerKind(PrefabArgs& a) {
    if (!a.Has("safe")) a.Fail("safe", "missing (where the safe stands)");
    const Vector3 safe = a.Vector("safe", {});
    BuildContext& c = a.context;
    const PlayerHandles& p = NeedPlayer(a, c);
    const float yaw = WorldYaw(a);
    GameComputerHandles h = BuildGameComputer(a.scene, p, Death(c), WorldPosition(a, a.position), WorldPosition(a, safe), yaw);
    h.safe->name = a.name + "Safe";
    if (a.parent) h.safe->SetParent(a.parent, true);
    return Adopt(a, h.computer);
}

// "ReadableComputer": the computer whose mail tells how the safe opens, on a desk at the
// position, screen towards local -z. Read while it is tagged "Paper" (the mains switch it when a
// power box feeds it); shot, it distracts the clown walking past once, with the clown's line.
// No parameters.
SceneObject* ReadableComputerKind(PrefabArgs& a) {
    BuildContext& c = a.context;
    const PlayerHandles& p = NeedPlayer(a, c);
    ClownHandles* clown = FindClown(c);
    MachineHandles h = BuildReadableComputer(a.scene, p, clown ? clown->voice : nullptr, WorldPosition(a, a.position), WorldYaw(a));
    return Adopt(a, h.machine);
}

// "Note": a sheet lying at the position, read through the read button.
//   `text`  (required)  the gameplay text id of its page
// A respawn closes it.
SceneObject* NoteKind(PrefabArgs& a) {
    if (!a.Has("text")) a.Fail("text", "missing (the gameplay text id of the page)");
    const int text = a.Whole("text", 0);
    if (text < 0 || text >= TextIds::Gameplay::kCount)
        a.Fail("text", "no gameplay text " + std::to_string(text) + " (0 to " + std::to_string(TextIds::Gameplay::kCount - 1) + ")");
    BuildContext& c = a.context;
    const PlayerHandles& p = NeedPlayer(a, c);
    SceneObject* note = BuildNote(a.scene, p, Death(c), WorldPosition(a, a.position), text, a.name).note;
    note->transform().SetRotation(Quaternion::Euler(0, WorldYaw(a), 0));
    return Adopt(a, note);
}

// "Projector": the projector standing on the position, throwing its picture along local +z.
//   `throwDistance` 3  how far ahead the picture falls (on a wall)
// The projector button is offered while it is aimed at; a shot breaks it for good.
SceneObject* ProjectorKind(PrefabArgs& a) {
    const float distance = a.Number("throwDistance", 3);
    if (!(distance > 0)) a.Fail("throwDistance", "must be above 0");
    const PlayerHandles& p = NeedPlayer(a, a.context);
    return Adopt(a, BuildProjector(a.scene, p, WorldPosition(a, a.position), WorldYaw(a), distance).machine);
}

// "Subwoofer": the loudspeaker standing on the position, playing its beat until a shot breaks it.
// No parameters.
SceneObject* SubwooferKind(PrefabArgs& a) {
    return Adopt(a, BuildSubwoofer(a.scene, WorldPosition(a, a.position), WorldYaw(a)).machine);
}

}  // namespace

void RegisterMachineKinds(PrefabRegistry& r) {
    r.Register("PuzzleBox", PuzzleBoxKind);
    r.Register("GameComputer", GameComputerKind);
    r.Register("ReadableComputer", ReadableComputerKind);
    r.Register("Note", NoteKind);
    r.Register("Projector", ProjectorKind);
    r.Register("Subwoofer", SubwooferKind);
}

}  // namespace game
