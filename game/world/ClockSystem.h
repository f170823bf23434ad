#pragma once
// The clock panel: two sliders set the hour and minute hands, on the panel and on the clock in the
// world; the clock opens the moment both match the time of the note, with no confirm key. Lives
// on the panel, so it runs only while the panel shows.
#include <memory>
#include <optional>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class ClockSystem : public Component {
public:
    int minutes = 0;  // a step 1..12: step m is 5·m minutes, 12 the full hour
    int hours = 0;    // 1..12
    Ref<SceneObject> hourArrow;
    Ref<SceneObject> minuteArrow;
    Ref<SceneObject> minuteArrowUI;
    Ref<SceneObject> hourArrowUI;
    Ref<Slider> sliderHour;
    Ref<Slider> sliderMinute;
    Ref<Animator> animator;  // the clock's; bool "isOpened"
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> soundRotate;
    std::shared_ptr<AudioClip> soundUnlock;
    Ref<SceneObject> mainCanvas;
    Ref<SceneObject> trigger;  // the "WatchClock" object in the world
    Ref<Camera> playerItemCamera;
    Ref<Animator> perehodEffect;

    // Z rotations of the hands for a whole slider value 1..12; none for any other value.
    static std::optional<float> PanelAngle(float value);
    static std::optional<float> WorldHourAngle(float value);
    static std::optional<float> WorldMinuteAngle(float value);

    void Open();
    // Bound to the sliders' value change.
    void SoundSlider();

protected:
    void Update() override;

public:
    LB_COMPONENT(ClockSystem, lb::Component,
                 (minutes, hours, hourArrow, minuteArrow, minuteArrowUI, hourArrowUI, sliderHour, sliderMinute, animator,
                  audioSource, soundRotate, soundUnlock, mainCanvas, trigger, playerItemCamera, perehodEffect),
                 (Open, SoundSlider))
};

}  // namespace game
