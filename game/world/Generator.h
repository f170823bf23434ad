#pragma once
// The basement generator: fit the arm and pour petrol, in either order, then press the starter.
// Running, it lights the basement, wakes the basement cameras, powers the red card door and draws
// the clown over; it runs for good.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/render/Render.h"
#include "game/framework/MissingFields.h"
#include "game/framework/MonoCache.h"
#include "game/world/Door.h"

namespace game {

class Enemy;
class Inventor;
class LightController;
class PlayerInteract;

class Generator : public MonoCache {
public:
    bool isHandle = false;    // the arm is fitted
    bool isCanister = false;  // petrol is poured
    bool isOpen = false;      // both done: the starter may be pressed
    Ref<SceneObject> buttonActive;    // the use-item button
    Ref<SceneObject> buttonInteract;  // the starter
    Ref<PlayerInteract> playerInteract;
    std::string tagKey = "Generator arm";
    std::string tagKey2 = "Gasoline canister";
    int textNeedFull = 0;  // nothing fitted
    int textNeedGas = 0;   // the arm is fitted, no petrol
    int textNeedArm = 0;   // petrol poured, no arm
    Ref<Inventor> inventor;
    Ref<LightController> lightController;
    Ref<SceneObject> handle;   // the visible arm
    Ref<SceneObject> doorObj;  // the red card door
    Ref<SceneObject> generatorEngine;
    std::vector<Ref<SceneObject>> camerasEvilPodval;
    std::vector<Ref<Animator>> animatorsEvilCam;
    Ref<Animator> anim;
    Ref<Enemy> enemy;
    Material indicatorCardDoor;  // the red card door's red lamp once powered

    void GeneratorEngine();
    void StartGenerator();

protected:
    void Run() override;

private:
    MissingFields missing_;

public:
    LB_COMPONENT(Generator, MonoCache,
                 (isHandle, isCanister, isOpen, buttonActive, buttonInteract, playerInteract, tagKey, tagKey2, textNeedFull,
                  textNeedGas, textNeedArm, inventor, lightController, handle, doorObj, generatorEngine, camerasEvilPodval,
                  animatorsEvilCam, anim, enemy, indicatorCardDoor),
                 (GeneratorEngine, StartGenerator))
};

}  // namespace game
