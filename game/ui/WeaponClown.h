#pragma once
// Shows the stored weapon in every hand of one clown model. The weapon models are all hidden in
// the scene; the choice is read once when the model starts, so a change shows from the next scene.
#include <vector>

#include "game/framework/GameTypes.h"

namespace game {

// The weapon models of one hand, indexed by the weapon's item id (0 to 3).
struct ClownHand {
    std::vector<Ref<SceneObject>> weapons;
};
BOOST_DESCRIBE_STRUCT(ClownHand, (), (weapons))

inline constexpr int kClownWeapons = 4;

class WeaponClown : public Component {
public:
    std::vector<ClownHand> clownHand;

    int weaponId() const { return weaponId_; }

protected:
    void Start() override;

private:
    int weaponId_ = 0;

public:
    LB_COMPONENT(WeaponClown, lb::Component, (clownHand), ())
};

}  // namespace game
