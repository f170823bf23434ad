#pragma once
// The Christmas dressing of a scene: decoration shown, carols in the music boxes, festive textures
// on the boxes and the robot, and the clown's first weapon swapped out (his Christmas look carries
// none). On unless the player switched it off; a fresh install starts with it on.
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class WeaponClown;

class ChristmasUpdater : public Component {
public:
    // The toggle's value-changed action: applies its state and stores it.
    void ActivateChristmas();

    // Any of these may be empty where the scene has no such thing.
    std::vector<Ref<SceneObject>> christmasObjects;
    Ref<WeaponClown> weaponClown;
    Ref<SceneObject> baseballBatonUI;
    std::vector<Ref<AudioSource>> christmasMusicBoxes;
    std::shared_ptr<AudioClip> standartMusic;
    std::shared_ptr<AudioClip> christmasMusic;
    Ref<Toggle> christmasToggle;
    // The renderers sharing the robot's and the boxes' materials.
    std::vector<Ref<MeshRenderer>> robotMat;
    std::vector<Ref<MeshRenderer>> boxMat;
    std::string boxTexture;
    std::string christmasBoxTexture;
    std::string robotTexture;
    std::string christmasRobotTexture;

protected:
    void Start() override;

private:
    void Apply(bool christmas);

public:
    LB_COMPONENT(ChristmasUpdater, lb::Component,
                 (christmasObjects, weaponClown, baseballBatonUI, christmasMusicBoxes, standartMusic, christmasMusic,
                  christmasToggle, robotMat, boxMat, boxTexture, christmasBoxTexture, robotTexture,
                  christmasRobotTexture),
                 (ActivateChristmas))
};

}  // namespace game
