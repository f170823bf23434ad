#pragma once
// The player's three health balloons: how many are left, and their icons and decorations.
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class HealthManager : public Component {
public:
    int healthAmount = 3;
    std::vector<Ref<Image>> healthSprites;  // balloon icons 0 to 2
    std::vector<Ref<SceneObject>> balloons;  // balloon decorations 0 to 2
    std::string healthPassive;               // the picture of a burst balloon

    // Redraws the balloons for the count left. Balloons only ever burst, from the last one down.
    void HealthUI();

private:
    void Burst(size_t index);

public:
    LB_COMPONENT(HealthManager, lb::Component, (healthAmount, healthSprites, balloons, healthPassive), (HealthUI))
};

}  // namespace game
