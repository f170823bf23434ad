#pragma once
// The ladder way out of the mine: two ladder parts are fitted one by one; with both in place the
// escape button is offered while the aim is on the ladder.
#include <vector>

#include "game/framework/MissingFields.h"
#include "game/framework/MonoCache.h"

namespace game {

class EscapeButton;
class Inventor;
class PlayerInteract;

class MineExitDoor : public MonoCache {
public:
    std::vector<Ref<SceneObject>> partsObj;  // the two parts, shown as they are fitted
    int partsInt = 0;                        // parts fitted
    Ref<EscapeButton> escapeButton;
    Ref<PlayerInteract> playerInteract;
    Ref<Inventor> inventor;
    bool isExit = false;
    Ref<SceneObject> buttonUI;    // the fit-part button (ButtonLadderPart)
    Ref<SceneObject> buttonExit;  // the escape button
    int textNeed = 0;             // prompt while no part is held

    void PartsChecker();

protected:
    void Run() override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(MineExitDoor, MonoCache,
                 (partsObj, partsInt, escapeButton, playerInteract, inventor, isExit, buttonUI, buttonExit, textNeed),
                 (PartsChecker))
};

}  // namespace game
