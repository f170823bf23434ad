#include "game/death/HealthManager.h"

namespace game {

LB_REGISTER(HealthManager)

void HealthManager::HealthUI() {
    if (healthAmount == 2) {
        Burst(2);
    } else if (healthAmount == 1) {
        Burst(1);
        Burst(2);
    }
}

void HealthManager::Burst(size_t index) {
    // A level with fewer icons than balloons still counts right; the missing icon is named in the log.
    if (index < healthSprites.size() && healthSprites[index]) healthSprites[index]->sprite = healthPassive;
    else engine().log().Warning(DebugName() + ": no balloon icon " + std::to_string(index) + " in healthSprites");
    if (index < balloons.size() && balloons[index]) balloons[index]->SetActive(false);
}

}  // namespace game
