#pragma once
// Tunes the clown for the difficulty chosen in the menu, once, when the level starts: its speeds,
// its ghost flag, how far it hears doors and falling objects, and the extra camera of the hard
// level.
#include "game/framework/GameTypes.h"

namespace game {

class Enemy;

class LoadDifficulty : public Component {
public:
    // Values of one difficulty level.
    struct Level {
        bool ghostMode;
        float speedEvil, speedFast, speedLow, speedCrouch;
        float doorNoiseDistance, objectNoiseDistance;
        bool dopCamera;
    };
    static constexpr Level kGhost{true, 6.51f, 6.62f, 2.65f, 1.62f, 1, 70, false};
    static constexpr Level kEasy{false, 6.48f, 6.497f, 2.65f, 1.62f, 8, 40, false};
    static constexpr Level kNormal{false, 6.51f, 6.62f, 2.65f, 1.62f, 10, 70, false};
    static constexpr Level kHard{false, 6.64f, 6.82f, 2.65f, 1.68f, 12, 140, true};

    // Scene-set.
    Ref<Enemy> enemy;
    Ref<SceneObject> dopCamera;  // shown only at hard
    // A door's (and a dropped object's) noise reaches the clown only from at most this far.
    float doorNoiseDistance = 0;
    float objectNoiseDistance = 0;

    void GhostDiffType();
    void EeasyDiffType();
    void NormalDiffType();
    void HardDiffType();

protected:
    void Start() override;

private:
    void Apply(const Level& level);

public:
    LB_COMPONENT(LoadDifficulty, lb::Component, (enemy, dopCamera, doorNoiseDistance, objectNoiseDistance),
                 (GhostDiffType, EeasyDiffType, NormalDiffType, HardDiffType))
};

}  // namespace game
