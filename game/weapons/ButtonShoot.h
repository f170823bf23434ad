#pragma once
// The one shoot button: fires whichever weapon is held. The hands (Inventor) set its shoot type and
// the wall flag; firing itself comes with the weapons.
#include "engine/audio/Audio.h"
#include "game/framework/GameTypes.h"

namespace game {

class Inventor;
class Neutralizer;
class Shotgun;
class Taser;

class ButtonShoot : public Component {
public:
    Ref<SceneObject> point;                     // origin and direction of the shot ray
    std::vector<Ref<SceneObject>> pointsShoot;  // where each type's object is created
    int shootType = 0;                          // 0 spray, 1 neutralizer, 2 glue, 3 shotgun, 4 taser
    std::vector<Ref<SceneObject>> bullet;       // each type's projectile or effect template
    Ref<AudioSource> audioSource;
    Ref<Inventor> inventor;
    Ref<Neutralizer> neutralizer;
    Ref<Shotgun> shotgun;
    Ref<Taser> taser;
    float shootDistance = 0;
    uint32_t layerMask = 0;
    Ref<SceneObject> impactEffect;
    std::vector<int> timeDestabiltyTexts;
    bool isWeaponFlip = false;  // a wall is right in front of the player

    LB_COMPONENT(ButtonShoot, lb::Component,
                 (point, pointsShoot, shootType, bullet, audioSource, inventor, neutralizer, shotgun, taser, shootDistance,
                  layerMask, impactEffect, timeDestabiltyTexts, isWeaponFlip),
                 ())
};

// The reload-by-video button of the empty neutralizer (typeGun 0) or shotgun (1).
class ButtonReloadAds : public Component {
public:
    int typeGun = 0;

    LB_COMPONENT(ButtonReloadAds, lb::Component, (typeGun), ())
};

}  // namespace game
