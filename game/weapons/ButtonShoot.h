#pragma once
// The one shoot button: fires whichever weapon is held. The hands (Inventor) set its shoot type and
// the wall flag; the press plays the shot, creates its projectile or effect and, for the spray, the
// neutralizer and the shotgun, casts the shot ray whose first hit decides what happens.
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class Destability;
class FusePower;
class Inventor;
class LanguageData;
class Neutralizer;
class ReplicyClown;
class Shotgun;
class Taser;

class ButtonShoot : public Component, public IPointerDownHandler {
public:
    enum Type : int { Spray = 0, NeutralizerShot = 1, Glue = 2, ShotgunShot = 3, TaserShot = 4 };
    static constexpr float kSprayDistance = 5.0f;
    static constexpr float kGunDistance = 20.0f;
    static constexpr float kGlueRay = 10.0f;
    static constexpr float kTextSeconds = 4.0f;  // how long every stun message stays

    Ref<SceneObject> point;                     // origin and direction of the shot ray
    std::vector<Ref<SceneObject>> pointsShoot;  // where each type's object is created
    int shootType = 0;                          // 0 spray, 1 neutralizer, 2 glue, 3 shotgun, 4 taser
    std::vector<Ref<SceneObject>> bullet;       // each type's projectile or effect template
    Ref<AudioSource> audioSource;
    std::vector<std::shared_ptr<AudioClip>> sounds;  // each type's shot sound
    std::vector<std::shared_ptr<AudioClip>> impact;  // 0 neutralizer hit, 1 shotgun hit, 2 hit on a clown
    Ref<Inventor> inventor;
    Ref<Neutralizer> neutralizer;
    Ref<Shotgun> shotgun;
    Ref<Taser> taser;
    float shootDistance = 0;
    uint32_t layerMask = 0;
    Ref<ReplicyClown> replicyClown;  // the clown's voice; its Enemy is the one shots are heard by
    Ref<SceneObject> impactEffect;
    std::vector<int> timeDestabiltyTexts;  // stun messages: 0 spray, 1 neutralizer, 2 shotgun
    bool isWeaponFlip = false;             // a wall is right in front of the player
    Ref<LanguageData> languageData;

    void OnPointerDown(const PointerEventData&) override;

    // The mains box blown up by a shot or a blast: off for good, and no longer offered to the aim.
    static void DestroyPowerBox(FusePower& box);

private:
    void ShootRay();
    void UseUpHeldItem();
    void CreateAt(int type);
    void HitSound(int index);
    void StunClown(SceneObject& clownObj, float seconds, bool hard, bool glue, int textIndex, bool spray);
    void HitPaper(SceneObject& o);

public:
    LB_COMPONENT(ButtonShoot, lb::Component,
                 (point, pointsShoot, shootType, bullet, audioSource, sounds, impact, inventor, neutralizer, shotgun, taser,
                  shootDistance, layerMask, replicyClown, impactEffect, timeDestabiltyTexts, isWeaponFlip, languageData),
                 ())
};

}  // namespace game
