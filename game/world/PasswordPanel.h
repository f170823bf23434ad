#pragma once
// The code panel by a code door. Each frame it offers the keypad button while a code panel is in
// the aim; after every key it checks the display: more than five characters clear it, and `open`
// says whether it shows the code exactly.
#include <string>

#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class PlayerInteract;

class PasswordPanel : public MonoCache {
public:
    static constexpr size_t kMaxLength = 5;

    Ref<Text> uiText;  // the keypad's display
    bool open = false;  // the display equals the code
    Ref<PlayerInteract> playerInteract;
    Ref<SceneObject> buttonUI;
    std::string password;

    void Panel();

protected:
    void Run() override;

public:
    LB_COMPONENT(PasswordPanel, MonoCache, (uiText, open, playerInteract, buttonUI, password), (Panel))
};

}  // namespace game
