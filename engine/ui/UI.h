#pragma once
// Screen-space interface: canvases of anchored rectangles, graphics (images, texts), controls
// (buttons, sliders, toggles, drop-downs) and the pointer handling that routes touches to them.
// Headless first: the front end draws what these components hold and feeds pointer events in.
//
// Coordinates: canvas pixels and screen points both have their origin at the bottom-left, y up.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/render/Render.h"

namespace lb {

class Text;

// ------------------------------------------------------------------ events

// A scene-set binding: calls `operation` by name on `target` (or, when the target's class has no
// such operation, on the first component of the same object that has it).
struct EventBinding {
    Ref<Component> target;
    std::string operation;
};
BOOST_DESCRIBE_STRUCT(EventBinding, (), (target, operation))

// The listeners of one control event: scene-set bindings (copied with the control, written by
// layout data) and code listeners (kept by the instance only, as they capture run-time state).
// Every listener runs under the engine's error boundary, so one failing listener does not stop
// the others.
template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    std::vector<EventBinding> bindings;

    UIEvent() = default;
    UIEvent(const UIEvent& other) : bindings(other.bindings) {}
    UIEvent& operator=(const UIEvent& other) {
        bindings = other.bindings;
        return *this;
    }

    // Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        listeners_.emplace_back(++lastId_, std::move(fn));
        return lastId_;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [&](const auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    void Bind(Component* target, std::string operation) { bindings.push_back({Ref<Component>(target), std::move(operation)}); }
    size_t listenerCount() const { return listeners_.size() + bindings.size(); }

    // `owner` is the control raising the event (named in failure reports of code listeners).
    void Invoke(Component* owner, Args... args) {
        for (const EventBinding& b : bindings) CallBinding(owner, b);
        auto snapshot = listeners_;  // a listener may add or remove listeners
        for (auto& [id, fn] : snapshot)
            EngineCallbacks::Guarded(owner, "UI event listener", [&] { fn(args...); });
    }

private:
    static void CallBinding(Component* owner, const EventBinding& b);
    std::vector<std::pair<int, Listener>> listeners_;
    int lastId_ = 0;
};

void CallEventBinding(Component* owner, const EventBinding& binding);

template <class... Args>
void UIEvent<Args...>::CallBinding(Component* owner, const EventBinding& b) {
    CallEventBinding(owner, b);
}

namespace detail {
// Layout data writes the scene-set bindings of an event as a list of {target, operation}.
class EventBindingsCodec final : public FieldCodec {
public:
    using Access = std::vector<EventBinding>* (*)(void* event);
    explicit EventBindingsCodec(Access bindings) : bindings_(bindings) {}
    Json Read(const void* value) const override;
    void Write(void* value, const Json& j, const ObjectResolver* resolver) const override;
    bool HasReferences() const override { return true; }
    void Remap(void* value, const Remapper& map) const override;

private:
    Access bindings_;
};

template <class... Args>
struct CodecOf<UIEvent<Args...>> {
    static const FieldCodec* Get() {
        static const EventBindingsCodec codec([](void* e) { return &static_cast<UIEvent<Args...>*>(e)->bindings; });
        return &codec;
    }
};
}  // namespace detail

// ------------------------------------------------------------------ layout

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// The rectangle of a UI element relative to its parent's rectangle.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // In canvas pixels, from the parents' rectangles up to the canvas (which covers the screen).
    Rect ScreenRect() const;
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void Stretch();

    LB_COMPONENT(RectTransform, Component, (anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta), ())
};

// The root of a tree of UI elements. Higher sorting orders draw on top; a nested canvas keeps its
// parent canvas's order unless it overrides the sorting.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;
    Vector2 referenceResolution{1920, 1080};
    // 0: scale with the screen width, 1: with its height; in between, a blend on a log scale.
    float matchWidthOrHeight = 1.0f;

    // Canvas pixels per screen pixel, from the screen size of the UI system.
    float scaleFactor() const;
    // The canvas rectangle in canvas pixels: origin 0, the screen's size divided by the scale.
    Rect CanvasRect() const;
    bool isRootCanvas() const;
    int effectiveSortingOrder() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    LB_COMPONENT(Canvas, Component, (sortingOrder, overrideSorting, referenceResolution, matchWidthOrHeight), ())
};

// Something drawn on a canvas. A graphic with raycastTarget accepts touches and blocks what lies
// behind it.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    Rect ScreenRect() const;

    LB_COMPONENT(Graphic, Component, (color, raycastTarget), ())
};

// A picture by name, tinted by the colour. The alpha is kept as written (may exceed 1); drawing
// clamps it.
class Image : public Graphic {
public:
    std::string sprite;
    float fillAmount = 1.0f;
    // The inputs of its shader, for pictures that animate themselves ("_UnscaledTime").
    Material material = UiMaterial();

private:
    static Material UiMaterial() {
        Material m;
        m.shader = "UI/Default";
        return m;
    }

public:

    LB_COMPONENT(Image, Graphic, (sprite, fillAmount, material), ())
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
BOOST_DESCRIBE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
                    LowerCenter, LowerRight)

// A string drawn with a font. Colour and bold tags stay in `text` for the renderer to interpret.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;
    std::string font = "NotoSans-Regular";
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;

    // The text without its markup tags (when rich text is on); unknown tags stay as written.
    std::string PlainText() const;
    static std::string StripTags(std::string_view text);

    LB_COMPONENT(Text, Graphic, (text, fontSize, font, alignment, richText), ())
};

// ------------------------------------------------------------------ pointer events

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};       // screen point of this event
    Vector2 pressPosition{};  // where the pointer went down
    Ref<SceneObject> pointerPress;  // the object that handled the pointer down (none when nothing did)
    Ref<SceneObject> hitObject;     // the top-most touch-accepting object under the press
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Receives pointer moves while it is the pressed object.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

// ------------------------------------------------------------------ controls

// Clicks fire on release over the pressed object, only while interactable. The game's own
// button handlers act on pointer down (IPointerDownHandler), not through onClick.
class Button : public Component {
public:
    bool interactable = true;
    UIEvent<> onClick;

    LB_COMPONENT(Button, Component, (interactable, onClick), ())
};

// Value setters from code behave as a touch would: clamp, round whole numbers half to even, and
// fire value-changed synchronously only when the stored value really changes.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    bool interactable = true;
    UIEvent<float> onValueChanged;

    float value() const { return wholeNumbers_ ? Mathf::Round(value_) : value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    // Each re-applies the stored value, which may fire value-changed.
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool v);
    // 0..1 position of the value between min and max.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    LB_COMPONENT(Slider, Component, (interactable, onValueChanged), ())

private:
    friend struct SliderFields;
    friend class UISystem;
    void Set(float v, bool notify);
    void SetFromPoint(Vector2 screenPoint);
    float minValue_ = 0, maxValue_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    bool hasDragValue_ = false;  // a headless drag in progress: the press goes straight to this value
    float dragValue_ = 0;
};

class Toggle : public Component {
public:
    bool interactable = true;
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }

    LB_COMPONENT(Toggle, Component, (interactable, onValueChanged), ())

private:
    friend struct ToggleFields;
    void Set(bool v, bool notify);
    bool isOn_ = true;
};

class Dropdown : public Component {
public:
    bool interactable = true;
    // Editing the options does not refresh the caption; call RefreshShownValue.
    std::vector<std::string> options;
    Ref<Text> captionText;
    UIEvent<int> onValueChanged;

    int value() const { return value_; }
    // The same value or no options: nothing. Otherwise clamps, shows the option, fires.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void RefreshShownValue();

    LB_COMPONENT(Dropdown, Component, (interactable, options, captionText, onValueChanged), ())

private:
    friend struct DropdownFields;
    void Set(int v, bool notify);
    int value_ = 0;
};

// ------------------------------------------------------------------ the UI system

// Routes pointer events to UI objects once per frame, after the per-frame callbacks (and at time
// scale 0 too). Pointer events and the headless helpers below are queued and handled in the next
// ProcessInput of the frame loop, in the order they were queued.
class UISystem : public EngineSystem {
public:
    explicit UISystem(Engine& engine) : engine_(engine) {}
    static UISystem& Of(Engine& engine);
    SystemOrder order() const override { return SystemOrder::UI; }

    // The screen in pixels (the front end sets the window size); canvases scale to it.
    Vector2 screenSize{1920, 1080};

    // ---- input from the front end
    void PointerDown(int pointerId, Vector2 screenPoint);
    void PointerMove(int pointerId, Vector2 screenPoint);
    void PointerUp(int pointerId, Vector2 screenPoint);

    // ---- headless helpers (tests, scenarios): queued like real input
    // Pointer down straight on this object (no hit test), bubbling up from it. Returns the pointer id.
    int Press(SceneObject& target);
    // Presses the active object with this name; false (and a warning) when there is none.
    bool PressNamed(const std::string& name);
    // Lifts the pointers pressed on this object (by Press or by a touch that it handled).
    void Release(SceneObject& target);
    bool ReleaseNamed(const std::string& name);
    // Press, then set the value as a drag would, then release.
    void DragSlider(Slider& slider, float value);

    // ---- for the front end
    // The top-most touch-accepting graphic's object under a screen point, or none.
    SceneObject* HitTest(Vector2 screenPoint) const;
    // Visible graphics from back to front.
    std::vector<Graphic*> DrawList() const;
    // Converts a screen point into the canvas pixels of the canvas above this object.
    Vector2 ScreenToCanvas(const SceneObject& obj, Vector2 screenPoint) const;
    Vector2 CanvasToScreen(const SceneObject& obj, Vector2 canvasPoint) const;

    // Pointers held down right now.
    size_t activePointerCount() const { return pointers_.size(); }

    // ---- record and replay: the queued input in plain form, objects named by path
    struct QueuedInput {
        std::string kind;  // "down", "move", "up", "press", "release", "drag"
        int pointerId = 0;
        Vector2 point{};
        std::string object;  // press, release, drag: the object's path ("" once it is destroyed)
        float value = 0;     // drag: the slider's value
    };
    std::vector<QueuedInput> PendingInput() const;
    // Queues one recorded input again; false with `why` when its object or slider is not there.
    bool QueueRecorded(const QueuedInput& input, std::string& why);

    void ProcessInput() override;

private:
    friend class Canvas;
    enum class Kind { Down, Move, Up, PressObject, ReleaseObject, Drag };
    struct Queued {
        Kind kind;
        int pointerId = 0;
        Vector2 point{};
        Ref<SceneObject> object;
        Ref<Slider> slider;
        float value = 0;
    };
    struct Pointer {
        PointerEventData data;
        Ref<SceneObject> pressedTarget;  // the object pressed directly by the headless helpers
    };

    void HandleDown(int id, Vector2 point, SceneObject* hit, SceneObject* directTarget);
    void HandleUp(int id, Vector2 point, bool overPressed);
    void HandleMove(int id, Vector2 point);
    std::vector<Canvas*> SortedRootCanvases() const;
    void CollectGraphics(SceneObject& obj, std::vector<Graphic*>& out) const;

    Engine& engine_;
    std::vector<Ref<Canvas>> canvases_;  // enabled canvases, in enable order
    std::deque<Queued> queue_;
    std::map<int, Pointer> pointers_;
    int nextSyntheticPointer_ = 1000;
};

}  // namespace lb
