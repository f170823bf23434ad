#pragma once
// Offers the read button while a readable page is in sight, and the projector button while the
// projector is.
#include "game/framework/MonoCache.h"

namespace game {

class PlayerInteract;

class BookChecker : public MonoCache {
public:
    Ref<SceneObject> buttonUI;   // the read button (a ButtonPanel)
    Ref<SceneObject> buttonUI2;  // the projector button
    Ref<PlayerInteract> playerInteract;

protected:
    void Run() override;

public:
    LB_COMPONENT(BookChecker, MonoCache, (buttonUI, buttonUI2, playerInteract), ())
};

}  // namespace game
