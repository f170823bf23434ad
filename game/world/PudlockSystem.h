#pragma once
// The lock-picking panel: a slider moves the pick over the positions 0 to 16, and each frame the
// pick's closeness to the secret position is handed to the turn button. Lives on the panel, so it
// runs only while the panel shows.
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"

namespace game {

class LockButton;

class PudlockSystem : public MonoCache {
public:
    static constexpr int kLastPosition = 16;
    static constexpr int kStartPosition = 8;
    // Anchored heights of the indicators: the one under the pick stands raised.
    static constexpr float kRaisedY = -9.59f;
    static constexpr float kLoweredY = -15.59f;

    Ref<SceneObject> picklockRotate;
    int unlockInt = 0;
    Ref<Slider> slider;
    Ref<LockButton> lockButton;
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> sound;
    std::vector<Ref<Image>> lockIndicators;  // index = pick position
    Ref<Image> sliderHandle;                 // tinted with the lamp colour while turning

    // Z rotation of the pick for a whole-number position 0..16; none for any other value.
    static std::optional<float> PickAngle(float position);
    // Closeness 0..4 of a whole-number position to the secret; none between whole numbers.
    static std::optional<int> Closeness(float position, int secret);

    // Bound to the slider's value change.
    void IndicationPickLock();
    void SoundSlider();
    // The pick's position, rounded; -1 without a slider.
    int Position() const;
    void PaintIndicator(Color color);
    void PaintAll(Color color);

protected:
    void Start() override;
    void Run() override;

private:
    void PlaceIndicators();

public:
    LB_COMPONENT(PudlockSystem, MonoCache,
                 (picklockRotate, unlockInt, slider, lockButton, audioSource, sound, lockIndicators, sliderHandle),
                 (IndicationPickLock, SoundSlider))
};

}  // namespace game
