#pragma once
// The code panel by a door.
// The aim reads whether the display shows the code; the keypad comes with the code panel.
#include "game/framework/MonoCache.h"

namespace game {

class PasswordPanel : public MonoCache {
public:
    std::string password;
    bool open = false;  // the display equals the code

    LB_COMPONENT(PasswordPanel, MonoCache, (password, open), ())
};

}  // namespace game
