#pragma once
// A way out that opens with a key: the main exit ("Exit key") or the secret door ("Secret key",
// and only with both hands empty). Near the player it offers the key button while the key is held
// and the escape button once the key has been used.
#include <string>

#include "game/framework/MissingFields.h"
#include "game/framework/MonoCache.h"

namespace game {

class EscapeButton;
class Inventor;
class PlayerInteract;

class ExitDoor : public MonoCache {
public:
    Ref<SceneObject> buttonUI;    // the exit-key button (ButtonExitKey)
    Ref<SceneObject> buttonExit;  // the escape button
    Ref<Inventor> inventor;
    Ref<PlayerInteract> playerInteract;
    Ref<EscapeButton> escapeButton;
    Ref<SceneObject> openObject;  // the door standing open, shown when the key is used
    std::string tagKey;
    int textNeed = 0;   // prompt while the key is not held and the door is not usable
    int textNeed2 = 0;  // the secret door's prompt while usable but the hands are not empty
    bool isExit = false;  // the key has been used
    bool isSecretDoor = false;

    void DoorStatus();

protected:
    void Run() override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(ExitDoor, MonoCache,
                 (buttonUI, buttonExit, inventor, playerInteract, escapeButton, openObject, tagKey, textNeed, textNeed2, isExit,
                  isSecretDoor),
                 (DoorStatus))
};

}  // namespace game
