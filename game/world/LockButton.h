#pragma once
// The hold-to-turn button of the lock-picking panel. Held, it turns the lock cylinder towards the
// limit of the pick's closeness; at the secret position the cylinder reaches its full turn and
// the padlock opens, anywhere else the pick wears while it is held and breaks at zero.
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class PudlockRay;
class PudlockSystem;

class LockButton : public MonoCache, public IPointerDownHandler, public IPointerUpHandler {
public:
    static constexpr float kFullHealth = 100.0f;
    // Strength lost per second of holding at a wrong position: 100 points last about 2.12 s.
    static constexpr float kWearPerSecond = 47.2f;

    // Turning limit (a negative quaternion z) and lamp colour for each closeness 0..4.
    struct Turning {
        float limit;
        Color color;
    };
    static constexpr Turning kTurning[5] = {{-0.05f, {1, 0, 0, 1}},
                                            {-0.2f, {1, 0.55f, 0, 1}},
                                            {-0.36f, {1, 0.92f, 0.016f, 1}},
                                            {-0.5f, {0.77f, 1, 0, 1}},
                                            {-0.7f, {0, 1, 0, 1}}};

    Ref<SceneObject> locker;  // the cylinder that turns
    int lockerState = 0;
    bool unlockProcess = false;
    float state = 0;
    Ref<PudlockRay> pudlockRay;
    Ref<PudlockSystem> pudlockSystem;
    float healthPicklock = kFullHealth;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> soundStart;
    Ref<AudioSource> playerSource;
    std::shared_ptr<AudioClip> destroySound;
    Ref<AudioSource> soundLoop;

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    // Cylinder straight, button released, pick back at the middle.
    void ResetLock();

protected:
    void FixedRun() override;

private:
    void Turn(float dt);
    void SpringBack(float dt);
    void Wear(float dt);
    void SetLoop(bool on);
    float CylinderZ() const;

    Color indicatorColor = Color::White();

public:
    LB_COMPONENT(LockButton, MonoCache,
                 (locker, lockerState, unlockProcess, state, pudlockRay, pudlockSystem, healthPicklock, audioSource,
                  soundStart, playerSource, destroySound, soundLoop, indicatorColor),
                 (ResetLock))
};

}  // namespace game
