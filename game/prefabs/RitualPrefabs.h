#pragma once
// The attic ritual and what hangs on it, built for a player:
//   BuildRitual        the ritual spot with the torn picture, four candles, the pizza spot, the five
//                      sigils (with the order numbers the finished mask reveals), their effects, the
//                      buttons in the player's interface, and the fire that opens at the end
//   BuildBurnable      something tagged "Candle" that the lighter burns away
//   BuildPaperMask     the paper mask with its two halves; finished, it reveals the sigils' numbers
//   BuildSecretHand    the clown's hand that comes out with the secret key after the defeat
//   BuildDefeatVolume  the volume in the fire that destroys the clown walking into it
//
// The ritual's root stands on the floor at the middle of the ritual spot; the picture hangs on its
// local -z side, facing +z. The sigils stand on a ring around the spot, on the scenery layer so that
// the aim and the sigil ray find them; the pizza spot and the defeat volume are on the layer that
// neither the aim nor the clown's rays see.
#include <array>
#include <vector>

#include "engine/animation/Animator.h"
#include "game/framework/GameTypes.h"

namespace game {

struct ClownHandles;
struct PlayerHandles;
class Candle;
class CandleChecker;
class DethRespawn;
class ExitObryadChecker;
class HealthManager;
class Inventor;
class LighterButton;
class MaskChecker;
class MaskEnabler;
class OwnButton;
class OwnContolRay;
class Picture;
class PizzaChecker;
class SecretClownHand;
class TriggerDeadClown;
class WinLevelSystem;
class WoodenMask;

// Sets the references these classes keep private (a level's layout sets them by name).
struct RitualWiring {
    static void Mask(MaskChecker& mask, SceneObject* buttonUI, Inventor* inventor, SceneObject* maskPassive,
                     SceneObject* maskActive);
    static void Reveals(WoodenMask& mask, const std::vector<SceneObject*>& objectsMask);
    static void Enabler(MaskEnabler& enabler, WoodenMask* mask);
    static void Hand(SecretClownHand& secret, SceneObject* hand, SceneObject* secretKey, Animator* anim);
};

inline constexpr float kSigilRing = 1.8f;        // radius of the sigils' ring around the spot
inline constexpr float kPictureDistance = 2.6f;  // from the spot to the picture's wall
inline constexpr const char* kSecretHandController = "SecretHand";

struct RitualSetup {
    Vector3 position{};  // the middle of the ritual spot, on the floor
    float yaw = 0;
    SceneObject* parent = nullptr;
    // Where the fire opens (the doorway's middle, on the floor, in the parent's space) and which way the doorway runs.
    Vector3 fire{0, 0, 3};
    float fireYaw = 0;
};

struct RitualHandles {
    SceneObject* root = nullptr;
    ExitObryadChecker* checker = nullptr;
    OwnContolRay* ownRay = nullptr;
    Picture* picture = nullptr;
    SceneObject* pictureButton = nullptr;
    std::array<Candle*, 4> candles{};
    CandleChecker* candleChecker = nullptr;
    SceneObject* lighterButton = nullptr;
    LighterButton* lighter = nullptr;
    PizzaChecker* pizzaSpot = nullptr;
    SceneObject* own = nullptr;                  // the sigils' holder
    std::array<SceneObject*, 5> sigils{};        // numbers 1 to 5
    std::array<SceneObject*, 5> sigilNumbers{};  // the order labels the mask reveals, hidden
    SceneObject* ownButtonObj = nullptr;
    OwnButton* ownButton = nullptr;
    SceneObject* hellEffect = nullptr;  // the fire, hidden until the ritual is done
};

RitualHandles BuildRitual(Scene& scene, const PlayerHandles& player, const RitualSetup& setup);

// A box of `size` standing on `floor` that the lighter dissolves.
Candle* BuildBurnable(Scene& scene, const PlayerHandles& player, Vector3 floor, Vector3 size, SceneObject* parent = nullptr);

struct PaperMaskHandles {
    SceneObject* mask = nullptr;
    MaskChecker* checker = nullptr;
    SceneObject* button = nullptr;
    SceneObject* maskPassive = nullptr;
    SceneObject* maskActive = nullptr;
    SceneObject* leftMask = nullptr;
    SceneObject* rightMask = nullptr;
    WoodenMask* woodenMask = nullptr;
};

// The mask hangs at `position` facing `yaw`; finished, it shows `reveals` while the clown lives.
PaperMaskHandles BuildPaperMask(Scene& scene, const PlayerHandles& player, DethRespawn* dethRespawn, Vector3 position,
                                float yaw, const std::vector<SceneObject*>& reveals, SceneObject* parent = nullptr);

struct SecretHandHandles {
    SceneObject* root = nullptr;
    SecretClownHand* secretHand = nullptr;
    SceneObject* hand = nullptr;
    SceneObject* secretKey = nullptr;
    Animator* animator = nullptr;
};

// The hand reaches up at `position` (on the floor) holding the key within reach of a standing player.
SecretHandHandles BuildSecretHand(Scene& scene, Vector3 position, float yaw = 0, SceneObject* parent = nullptr);

// The hand's animator: "Hold" until the trigger "Off" sends it back down.
std::shared_ptr<AnimatorController> MakeSecretHandController();

struct DefeatLinks {
    const ClownHandles* clown = nullptr;
    const PlayerHandles* player = nullptr;
    DethRespawn* dethRespawn = nullptr;
    HealthManager* healthManager = nullptr;
    WinLevelSystem* winLevel = nullptr;
    SecretClownHand* secretHand = nullptr;
    SceneObject* maskEffect = nullptr;
    SceneObject* clownMarkEffect = nullptr;
};

// A trigger box of `size` standing on the parent's origin (the ritual's fire), with the fire that
// flares up when the clown dies in it.
TriggerDeadClown* BuildDefeatVolume(Scene& scene, SceneObject* parent, Vector3 size, const DefeatLinks& links);

}  // namespace game
