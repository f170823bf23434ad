#pragma once
// After the clown's defeat a hand comes out holding the secret key; once the player has taken the
// key, the hand goes back.
#include "engine/animation/Animator.h"
#include "game/framework/MonoCache.h"

namespace game {

class SecretClownHand : public MonoCache {
public:
    static constexpr float kHandDelay = 7.0f;

    // The hand comes out kHandDelay seconds from now.
    void WaitActiveHand();
    // Reached as the timed call "ActiveHand".
    void ActiveHand();

    bool IsActive() const { return isActive; }

protected:
    void Run() override;

private:
    friend struct RitualWiring;
    bool isActive = false;
    Ref<SceneObject> hand;
    Ref<SceneObject> secretKey;  // the key item in the hand
    Ref<Animator> anim;          // trigger "Off"

public:
    LB_COMPONENT(SecretClownHand, MonoCache, (isActive, hand, secretKey, anim), (WaitActiveHand, ActiveHand))
};

}  // namespace game
