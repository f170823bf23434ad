#pragma once
// A way out that opens with a key: the main exit ("Exit key") or the secret door ("Secret key").
// The aim reads whether it is usable and its prompts; the key button and escape come with the exits.
#include "game/framework/MonoCache.h"

namespace game {

class ExitDoor : public MonoCache {
public:
    std::string tagKey;
    int textNeed = 0;  // prompt while the key is not held and the door is not usable
    int textNeed2 = 0;  // the secret door's prompt while usable but the hands are not empty
    bool isExit = false;  // the key has been used
    bool isSecretDoor = false;

    LB_COMPONENT(ExitDoor, MonoCache, (tagKey, textNeed, textNeed2, isExit, isSecretDoor), ())
};

}  // namespace game
