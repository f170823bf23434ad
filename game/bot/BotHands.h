#pragma once
// The bot's fingers: the on-screen joystick, the touchpad and the buttons shown on screen, fed
// through the same input layer and UI event path as the scenario runner's steps. A press goes down
// in one frame and lifts in the next, as a tap does.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace game::bot {

class BotHands {
public:
    explicit BotHands(lb::Engine& engine) : engine_(engine) {}

    // Held from the next frame until changed; -1..1 on each axis.
    void Walk(float x, float y);
    // Turns the view by degrees in the next frame (yaw right, pitch down), through the touchpad's
    // drag and its sensitivity, at most a swipe's worth per frame.
    void Look(float yawDegrees, float pitchDegrees);
    // Whether the button is on screen and would take a tap now.
    bool CanPress(const std::string& name) const;
    // Taps a button that can be pressed; false (no tap) otherwise.
    bool Press(const std::string& name);

    // Around every frame: applies the stick and the drag, lifts the finger of last frame's tap.
    void BeforeFrame();
    void AfterFrame();
    // Lets go of everything (the run ended or a scene changed).
    void LetGo();

    static constexpr float kMaxTurnPerFrame = 12.0f;

private:
    lb::Engine& engine_;
    float walkX_ = 0, walkY_ = 0, yaw_ = 0, pitch_ = 0;
    std::vector<lb::Ref<lb::SceneObject>> down_;  // pressed this frame, lifted after it
};

}  // namespace game::bot
