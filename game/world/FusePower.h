#pragma once
// The mains power box. The player can switch the mains off and on here; while they are off the
// cameras sleep, the locked card doors lose their readers, the water is safe, the computer is dark
// and the clown walks over to switch them back on. A shotgun shot or an explosion destroys the box
// and cuts the mains until the next respawn.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "game/framework/MissingFields.h"
#include "game/framework/MonoCache.h"
#include "game/world/Door.h"

namespace game {

class Enemy;
class PlayerInteract;
class LightController;

class FusePower : public MonoCache {
public:
    static constexpr int kRepairPoint = 14;  // the clown's waypoint at the box
    static constexpr float kAnimatorDistance = 15.0f;  // beyond this the box's animator sleeps
    static constexpr float kButtonDistance = 10.0f;    // the button is managed only this close

    // Lamp materials of the card doors.
    enum Lamp { GreenOff = 0, RedOff = 1, GreenOn = 2, RedOn = 3 };

    Ref<SceneObject> point;  // the player
    std::vector<Ref<SceneObject>> cameraTrigger;
    std::vector<Ref<SceneObject>> cameraLight;
    std::vector<Ref<SceneObject>> cardDoors;  // 0 the green card door, 2 the yellow one
    std::vector<Material> indicatorDoorMat;   // indexed by Lamp
    std::vector<Ref<Animator>> triggersAnim;  // the cameras' warning lights ("Warning")
    std::vector<Ref<AudioSource>> warningSounds;
    int power = 1;  // 1 on, 0 off; applying turns any other value into 0, so a press toggles
    Ref<SceneObject> buttonUI;
    Ref<SceneObject> electricWater;
    Ref<LightController> lightController;
    Ref<Animator> animator;  // the box's own ("PowerState")
    std::shared_ptr<AudioClip> SoundOn;
    std::shared_ptr<AudioClip> SoundOff;
    Ref<AudioSource> source;
    std::vector<Ref<AudioSource>> musicsBox;
    Ref<Enemy> enemy;
    Ref<PlayerInteract> playerInteract;
    Ref<SceneObject> destroyEffect;
    Ref<SceneObject> destroyObj;
    bool onDestroyPower = false;
    std::string textureCompActive;
    std::string textureCompDeactive;
    Ref<SceneObject> computer;

    // Applies `power` to everything the mains drive.
    void PowerState();
    // A shotgun shot or an explosion on the box: the mains are cut for good (a respawn restores them)
    // and the box offers nothing any more.
    void DestroyPowerBox();

protected:
    // Wakes the box near the player, manages its button, and while the mains are off and the box
    // is whole sends the clown to it every step.
    void FixedRun() override;

private:
    void ApplyOn();
    void ApplyOff(bool retagUnlocked);
    void Tail(bool on, const char* computerTag, const std::string& texture);
    void SetLamps(Door& door, int green, int red);

    MissingFields missing_;

public:
    LB_COMPONENT(FusePower, MonoCache,
                 (point, cameraTrigger, cameraLight, cardDoors, indicatorDoorMat, triggersAnim, warningSounds, power, buttonUI,
                  electricWater, lightController, animator, SoundOn, SoundOff, source, musicsBox, enemy, playerInteract,
                  destroyEffect, destroyObj, onDestroyPower, textureCompActive, textureCompDeactive, computer),
                 (PowerState, DestroyPowerBox))
};

}  // namespace game
