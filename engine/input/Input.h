#pragma once
// The on-screen input layer: a joystick for walking, a swipe touchpad for looking, and the named
// axes "Horizontal" and "Vertical" that read the active joystick. Joystick and touchpad are
// components so that the player prefab can hold them as scene objects and scripts can keep
// references to them. The desktop front end, tests and scenarios set them directly.
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"

namespace lb {

class Joystick : public Component {
public:
    // Each axis clamped to -1..1. A hidden or disabled joystick reads zero.
    void SetDirection(float horizontal, float vertical);
    void SetDirection(Vector2 d) { SetDirection(d.x, d.y); }
    // The finger left the stick.
    void Release() { SetDirection(0, 0); }
    float Horizontal() const { return isActiveAndEnabled() ? deflection_.x : 0.0f; }
    float Vertical() const { return isActiveAndEnabled() ? deflection_.y : 0.0f; }
    Vector2 Direction() const { return {Horizontal(), Vertical()}; }
    // Where the finger holds the stick, hidden or not (a recording keeps it as it was set).
    Vector2 heldDirection() const { return deflection_; }

protected:
    void OnEnable() override;
    // A hidden stick never sees its finger lift: it springs back to the centre.
    void OnDisable() override;
    void OnDestroy() override;

private:
    Vector2 deflection_{};

public:
    LB_COMPONENT(Joystick, lb::Component, (), ())
};

class Touchpad : public Component {
public:
    // Multiplies the frame's drag; the look controller writes it every frame.
    float sensitivity = 1.0f;

    // The drag of this frame in pixels; it is gone after the frame.
    void SetDrag(float dx, float dy);
    // Several motion events in one frame add up.
    void AddDrag(float dx, float dy);
    // This frame's drag times the sensitivity; zero when untouched, hidden or disabled.
    float Horizontal() const { return Live() ? drag_.x * sensitivity : 0.0f; }
    float Vertical() const { return Live() ? drag_.y * sensitivity : 0.0f; }
    // Drops the drag of this frame (panels opening reset the look input).
    void Reset() { drag_ = {}; }
    // The drag given for the coming (or current) frame, before sensitivity; zero when none.
    Vector2 pendingDrag() const;

protected:
    void OnDisable() override { Reset(); }

private:
    bool Live() const;
    Vector2 drag_{};
    int64_t dragFrame_ = -1;

public:
    LB_COMPONENT(Touchpad, lb::Component, (sensitivity), ())
};

// Per-engine input state: the named axes and the joystick and touchpad in play.
class InputState : public EngineSystem {
public:
    explicit InputState(Engine& engine) : engine_(engine) {}
    static InputState& Of(Engine& e);
    SystemOrder order() const override { return SystemOrder::Input; }

    // "Horizontal" and "Vertical" come from the active joystick; an unknown name reads 0 and is
    // reported once.
    float GetAxis(const std::string& name);
    // The joystick that feeds the axes: the first one enabled among those active now.
    Joystick* joystick() const;
    // The first active touchpad.
    Touchpad* touchpad() const;

    void ComponentDestroyed(Component& c) override;

private:
    friend class Joystick;
    void Add(Joystick* j);
    void Remove(Joystick* j);

    Engine& engine_;
    std::vector<Joystick*> joysticks_;
    std::vector<std::string> reportedAxes_;
    // The front end asks for the touchpad every frame; the scene is searched only once it changes.
    mutable CachedObjectsOfType<Touchpad> touchpads_;
};

}  // namespace lb
