#pragma once
// The death sequence. A survived death drops what the player carried, costs a balloon (or, on
// the last balloon, a ticket), resets the clown, the player and the level objects a death can
// leave in a changed state, and plays a 7.1 s cut-scene before handing control back. The death
// that ends the run shows the dead camera and loads the game-over scene half a second later.
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class ButtonReadText;
class ButtonTrap;
class ComputeGame;
class DialogRespawn;
class Door;
class Enemy;
class EnemyCamera;
class FusePower;
class HealthManager;
class HintPosition;
class Inventor;
class ItemsImage;
class Map;
class StartLevel;

class DethRespawn : public MonoCache {
public:
    // Length of the respawn cut-scene, and the wait before the game-over scene loads.
    static constexpr float kRespawnSeconds = 7.1f;
    static constexpr float kLoadDethSceneDelay = 0.5f;

    bool start = false;  // the respawn countdown runs
    Ref<SceneObject> mainCanvas;
    std::vector<Ref<ButtonReadText>> buttonsRead;
    Ref<SceneObject> startCamera;
    Ref<SceneObject> mainCameraTransform;
    float timer = 0;
    Ref<SceneObject> player;
    Ref<SceneObject> playerRespawn;
    Ref<SceneObject> sceneMusic;
    Ref<AudioSource> attackMusic;
    Ref<Enemy> enemy;
    Ref<SceneObject> head;
    Ref<SceneObject> enemyRespawn;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;  // the sound of the current death; every killer sets it
    Ref<Inventor> inventor;
    Ref<ItemsImage> itemsImage;
    Ref<SceneObject> pointDrop;        // where this death drops the carried items
    Ref<SceneObject> playerPointDrop;  // the usual drop point, restored after each respawn
    Ref<Door> whiteDoor;
    Ref<FusePower> powerScr;
    Ref<ButtonTrap> buttonTrap;
    Ref<SceneObject> joystick;
    Ref<SceneObject> trapEffect;
    Ref<Touchpad> touchpad;
    Ref<StartLevel> startLevel;  // the introduction's hand-over, while it still exists
    std::vector<Ref<EnemyCamera>> enemyCameras;
    Ref<HealthManager> healthManager;
    Ref<DialogRespawn> dialogRespawn;
    bool isEnemyDie = false;  // the clown has been destroyed
    Ref<SceneObject> deadCamera;
    std::string loadDethSceneName;
    Ref<Camera> playerItemCamera;
    Ref<SceneObject> dethCanvas;
    std::vector<Ref<AudioSource>> robotSounds;
    Ref<ComputeGame> computeGame;
    Ref<SceneObject> computeCanvasActive;
    Ref<HintPosition> hintPosition;
    Ref<Map> map;

    // A survived death. The caller has set `sound` (and, for a kill volume, `pointDrop`).
    void Deth();
    // The death that ends the run.
    void EndDeth();
    // Loads the game-over scene; reached as the timed call "LoadDethScene".
    void LoadDethScene();

    // The decision every killer makes: another life while more than one balloon is left or a
    // ticket is held.
    static bool Survives(const HealthManager& health, const Inventor& inventor);
    // Sets the sound of this death and then respawns or ends the run, as decided above.
    void Kill(std::shared_ptr<AudioClip> deathSound, const HealthManager& health, const Inventor& inventor);

protected:
    void Run() override;

private:
    void SilenceMusic();
    void DropItems();
    void EmptyHands();
    void PayAndResetClown();
    void PutPlayerBack();
    void ResetLevel();
    void ResetTrap();
    void ResetScreens();

    friend struct LevelManagerWiring;
    std::vector<Ref<Text>> textsReset;  // texts emptied at every respawn

public:
    LB_COMPONENT(DethRespawn, MonoCache,
                 (start, mainCanvas, buttonsRead, startCamera, mainCameraTransform, timer, player, playerRespawn,
                  sceneMusic, attackMusic, enemy, head, enemyRespawn, audioSource, sound, inventor, itemsImage,
                  pointDrop, playerPointDrop, whiteDoor, powerScr, buttonTrap, joystick, trapEffect, touchpad,
                  startLevel, enemyCameras, healthManager, dialogRespawn, isEnemyDie, deadCamera, loadDethSceneName,
                  playerItemCamera, dethCanvas, robotSounds, computeGame, computeCanvasActive, hintPosition, map,
                  textsReset),
                 (Deth, EndDeth, LoadDethScene))
};

// A copy of a drop template whose landing makes no noise (an item given back by a death should
// not call the clown).
SceneObject* SpawnQuietCopy(const SceneObject& tmpl, Vector3 position, Quaternion rotation);
// The item name a drop template carries ("" without a label).
const std::string& TemplateItemName(const SceneObject& tmpl);

}  // namespace game
