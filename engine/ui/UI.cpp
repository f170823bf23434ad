/*
 * Lays out UI objects, finds what lies under a screen point, and turns presses, moves and releases
 * into handler calls, clicks and value changes. Input calls only add to a queue; ProcessInput
 * empties it once the frame reaches its input phase, and between down and up a table of pointers
 * remembers what was pressed. Layout works in canvas units, which are screen pixels divided by the
 * root canvas's scale, so points are converted before they are compared with rectangles. Controls
 * store a new value before they tell listeners, while loading writes the stored values directly
 * and raises no event. Pending input can also be listed as text and queued again from it.
 */
#include "engine/ui/UI.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace lb {

namespace detail {
// The cast is needed only because `bindings_` takes a mutable pointer; the value is read and not
// changed.
Json EventBindingsCodec::Read(const void* value) const {
    return CodecOf<std::vector<EventBinding>>::Get()->Read(bindings_(const_cast<void*>(value)));
}
void EventBindingsCodec::Write(void* value, const Json& j, const ObjectResolver* resolver) const {
    CodecOf<std::vector<EventBinding>>::Get()->Write(bindings_(value), j, resolver);
}
// Only the target references are rewritten through the map. Operation names are plain text and
// stay as they are.
void EventBindingsCodec::Remap(void* value, const Remapper& map) const {
    const FieldCodec& ref = *CodecOf<Ref<Component>>::Get();
    for (EventBinding& b : *bindings_(value)) ref.Remap(&b.target, map);
}
}  // namespace detail

LB_REGISTER(RectTransform)
LB_REGISTER(Canvas)
LB_REGISTER(Graphic)
LB_REGISTER(Image)
LB_REGISTER(Text)
LB_REGISTER(Button)
LB_REGISTER(Slider)
LB_REGISTER(Toggle)
LB_REGISTER(Dropdown)

// ------------------------------------------------------------------ stored values as layout fields
// The values of the controls are private (their setters carry the event rules); layout data
// writes them as stored state, without events, the way a scene is loaded.

namespace {
// Adds a field to the class description by hand, as a getter and a setter working on the
// component. A name that is already present is left alone, so adding twice does no harm.
template <class C, class Get, class Put>
void AddStoredField(const char* name, const char* typeName, Get get, Put put) {
    auto& info = const_cast<ClassInfo&>(C::StaticClass());  // built with new, never const itself
    if (info.FindField(name)) return;
    FieldInfo f;
    f.name = name;
    f.typeName = typeName;
    f.read = [get](const Component& c) { return get(static_cast<const C&>(c)); };
    f.write = [put](Component& c, const Json& j, const ObjectResolver*) { put(static_cast<C&>(c), j); };
    info.fields.push_back(std::move(f));
}

// Whole numbers and fractions are both accepted; a number written as text, such as "5", is
// rejected with a FieldError.
float NumberOf(const Json& j) {
    if (!j.is_number()) throw FieldError("expected a number");
    return j.get<float>();
}
}  // namespace

// The constructor does the work. Its lambdas sit inside a named struct because they reach the
// slider's private members, which a free function could not do without being granted access.
struct SliderFields {
    SliderFields() {
        AddStoredField<Slider>("minValue", "float", [](const Slider& s) { return Json(s.minValue_); },
                               [](Slider& s, const Json& j) { s.minValue_ = NumberOf(j); });
        AddStoredField<Slider>("maxValue", "float", [](const Slider& s) { return Json(s.maxValue_); },
                               [](Slider& s, const Json& j) { s.maxValue_ = NumberOf(j); });
        AddStoredField<Slider>("wholeNumbers", "bool", [](const Slider& s) { return Json(s.wholeNumbers_); },
                               [](Slider& s, const Json& j) {
                                   if (!j.is_boolean()) throw FieldError("expected true or false");
                                   s.wholeNumbers_ = j.get<bool>();
                               });
        // Written without clamping to the range, so the outcome does not depend on whether the
        // value or its limits are loaded first. Going through the setter, a value of 50 loaded
        // while the maximum is still 1 would be cut to 1.
        AddStoredField<Slider>("value", "float", [](const Slider& s) { return Json(s.value()); },
                               [](Slider& s, const Json& j) { s.value_ = NumberOf(j); });
    }
};
struct ToggleFields {
    ToggleFields() {
        AddStoredField<Toggle>("isOn", "bool", [](const Toggle& t) { return Json(t.isOn_); },
                               [](Toggle& t, const Json& j) {
                                   if (!j.is_boolean()) throw FieldError("expected true or false");
                                   t.isOn_ = j.get<bool>();
                               });
    }
};
// The index is not compared with the options here, as they may not be loaded yet.
// RefreshShownValue shows an empty caption for an index outside the list.
struct DropdownFields {
    DropdownFields() {
        AddStoredField<Dropdown>("value", "int", [](const Dropdown& d) { return Json(d.value_); },
                                 [](Dropdown& d, const Json& j) {
                                     if (!j.is_number_integer()) throw FieldError("expected a whole number");
                                     d.value_ = j.get<int>();
                                 });
    }
};
// These objects hold no data; they exist so that their constructors run during static
// initialization and add the fields. Statics in one source file are initialized in order of
// definition, so they stay below the registrations.
static const SliderFields kSliderFields;
static const ToggleFields kToggleFields;
static const DropdownFields kDropdownFields;

// ------------------------------------------------------------------ events

void CallEventBinding(Component* owner, const EventBinding& b) {
    Component* target = b.target.Get();
    if (!target) return;  // a destroyed target is skipped, as a missing listener would be
    // When the bound component lacks the operation, the first component on the same object that
    // has it is used instead. A binding that points at an object's RectTransform thus still
    // reaches an operation on a neighbouring component. If none has it, a warning is logged and
    // nothing is called.
    if (!target->GetClass().FindOperation(b.operation)) {
        Component* found = nullptr;
        for (const auto& c : target->object().components())
            if (!c->destroyRequested() && c->GetClass().FindOperation(b.operation)) {
                found = c.get();
                break;
            }
        if (!found) {
            target->engine().log().Warning("UI event of " + (owner ? owner->DebugName() : std::string("?")) +
                                           ": no operation \"" + b.operation + "\" on " + target->object().Path());
            return;
        }
        target = found;
    }
    EngineCallbacks::Guarded(target, b.operation.c_str(), [&] { target->CallOperation(b.operation); });
}

// ------------------------------------------------------------------ layout

// Component lookup by class description: layout runs it for every graphic of every hit test,
// where a dynamic_cast per component costs several times the whole rectangle computation.
template <class T>
static T* Find(const SceneObject& o) {
    // IsA also accepts derived classes, so looking for Graphic finds an Image derived from it, and
    // it is what makes the static_cast valid. A component waiting to be destroyed counts as
    // already gone.
    const ClassInfo& want = T::StaticClass();
    for (const auto& c : o.components())
        if (c->GetClass().IsA(want) && !c->destroyRequested()) return static_cast<T*>(c.get());
    return nullptr;
}

// The search begins at the object itself, so for an object that carries a canvas the answer is
// that canvas.
static const Canvas* CanvasAbove(const SceneObject& obj) {
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (const Canvas* c = Find<Canvas>(t->object())) return c;
    return nullptr;
}

// Keeps the last canvas met on the way up, so the topmost one wins, unless one with its own
// sorting ends the walk earlier. With canvases A > B > C, where B overrides sorting, an object
// under C gets B; without the override it gets A.
static const Canvas* RootCanvasAbove(const SceneObject& obj) {
    const Canvas* root = nullptr;
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (const Canvas* c = Find<Canvas>(t->object())) {
            root = c;
            if (c->overrideSorting) break;
        }
    return root;
}

// The rectangle an object's children lay out in.
static Rect RectOf(const SceneObject& obj) {
    // The root canvas is tested before the RectTransform because its area comes from the screen
    // and not from anchors. An object with neither passes on its parent's area. RectOf and
    // RectTransform::ScreenRect call each other, but each round moves up to the parent, so the
    // recursion ends at a root canvas or with an empty rectangle at the top.
    if (const Canvas* c = Find<Canvas>(obj); c && c->isRootCanvas()) return c->CanvasRect();
    if (const RectTransform* rt = Find<RectTransform>(obj)) return rt->ScreenRect();
    if (const SceneObject* p = obj.parent()) return RectOf(*p);
    return {};
}

Rect RectTransform::ScreenRect() const {
    const SceneObject& obj = object();
    if (const Canvas* c = Find<Canvas>(obj); c && c->isRootCanvas()) return c->CanvasRect();
    Rect parent = obj.parent() ? RectOf(*obj.parent()) : Rect{};
    // Anchors are fractions of the parent and the other values are canvas units. Take a parent of
    // 200 x 100 at 0,0, both anchors and the pivot at 0.5,0.5, a size delta of 40,20 and a
    // position of 10,0. The anchors meet at 100,50, the pivot point is 110,50, and the result is
    // 40 x 20 at 90,40.
    Vector2 aMin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    Vector2 aMax{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    // The size delta is added to the distance between the anchors. It is the whole size when they
    // coincide, and when they are apart it is a margin: -20 leaves the object 20 units smaller
    // than the anchored span.
    Vector2 size{aMax.x - aMin.x + sizeDelta.x, aMax.y - aMin.y + sizeDelta.y};
    Vector2 pivotPoint{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                       aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

// The result equals the parent's rectangle whatever the pivot is, since the pivot's share is added
// and then taken off again. The pivot is therefore left unchanged.
void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

float Canvas::scaleFactor() const {
    Vector2 screen = UISystem::Of(engine()).screenSize;
    // A missing or negative size would break the division or the logarithm, so the scale falls
    // back to 1. This also keeps the result above zero, which CanvasRect and ScreenToCanvas rely
    // on when they divide by it.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // The two ratios are blended as logarithms, so doubling one side and halving the other cancel
    // out. For a 1000 x 1000 reference on a 4000 x 1000 screen the logs are 2 and 0. A match of
    // 0.5 gives 2 to the power 1, a scale of 2, where a plain average of the ratios would give
    // 2.5.
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(lw + (lh - lw) * m);
}

Rect Canvas::CanvasRect() const {
    // Dividing by the scale gives the canvas's size in its own units: a 4000 x 1000 screen at
    // scale 2 is laid out as 2000 x 500.
    Vector2 screen = UISystem::Of(engine()).screenSize;
    float s = scaleFactor();
    return {0, 0, screen.x / s, screen.y / s};
}

bool Canvas::isRootCanvas() const {
    // A canvas with its own sorting counts as a root even when nested. Otherwise any canvas above
    // makes this one nested, and the search starts at the parent so that it does not find itself.
    if (overrideSorting) return true;
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (Find<Canvas>(t->object())) return false;
    return true;
}

int Canvas::effectiveSortingOrder() const {
    // A nested canvas draws inside its root, so the root's order applies and its own number has no
    // effect.
    if (isRootCanvas()) return sortingOrder;
    const Canvas* root = RootCanvasAbove(object());
    return root ? root->sortingOrder : sortingOrder;
}

void Canvas::OnEnable() { UISystem::Of(engine()).canvases_.emplace_back(this); }

void Canvas::OnDisable() {
    // Also drops entries whose canvas no longer exists, so dead references do not pile up in the
    // list.
    auto& list = UISystem::Of(engine()).canvases_;
    std::erase_if(list, [&](const Ref<Canvas>& c) { return c.Get() == this || !c; });
}

Rect Graphic::ScreenRect() const {
    // A graphic without a RectTransform fills the area of the nearest ancestor that has one, or of
    // the root canvas.
    if (const RectTransform* rt = Find<RectTransform>(object())) return rt->ScreenRect();
    return RectOf(object());
}

// ------------------------------------------------------------------ text

std::string Text::PlainText() const { return richText ? StripTags(text) : text; }

std::string Text::StripTags(std::string_view s) {
    // The names are compared exactly, in lower case, after an optional leading slash and up to any
    // "=". So "<color=red>" and "</color>" go, while "<x>" and "<B>" stay as visible text.
    static const char* kTags[] = {"b", "i", "color", "size", "material", "quad"};
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            size_t close = s.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view inner = s.substr(i + 1, close - i - 1);
                if (!inner.empty() && inner[0] == '/') inner.remove_prefix(1);
                std::string_view tag = inner.substr(0, inner.find('='));
                bool known = false;
                for (const char* k : kTags) known = known || tag == k;
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // When no tag is recognized only the one character is copied, and the scan resumes right
        // after it. In "1 < 2 <b>x</b>" the first "<" pairs with the ">" of "<b>" and is no tag,
        // yet "<b>" is still found later, which leaves "1 < 2 x".
        out += s[i++];
    }
    return out;
}

// ------------------------------------------------------------------ controls

void Slider::Set(float v, bool notify) {
    // The comparison uses the final value, after clamping and rounding, so a request that ends
    // where the slider already stands raises no event. On a whole-number slider from 0 to 10
    // standing at 3, asking for 3.4 changes nothing.
    float next = Mathf::Clamp(v, minValue_, maxValue_);
    if (wholeNumbers_) next = Mathf::Round(next);
    if (next == value_) return;
    value_ = next;
    if (notify) onValueChanged.Invoke(this, next);
}

// The limit is stored first, so that Set pulls the present value into the new range. Raising the
// minimum to 5 with the value at 2 moves the value to 5 and tells the listeners. SetMaxValue and
// SetWholeNumbers work the same way.
void Slider::SetMinValue(float v) {
    if (v == minValue_) return;
    minValue_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    if (v == maxValue_) return;
    maxValue_ = v;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
    if (v == wholeNumbers_) return;
    wholeNumbers_ = v;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range has no position to speak of; answering 0 avoids dividing by zero.
    if (maxValue_ == minValue_) return 0;
    return Mathf::Clamp01((value() - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * Mathf::Clamp01(t)); }

void Slider::SetFromPoint(Vector2 screenPoint) {
    Rect r = RectOf(object());
    // A bar without width gives no position to compute and would divide by zero, so the value
    // stays as it is.
    if (r.width <= 0) return;
    // The bar's rectangle is in canvas units and the touch is in screen pixels. At scale 2, with a
    // bar starting at 100 and 200 wide, a touch at 400 becomes 200, which is half way along.
    // Touches beyond either end are clamped by SetNormalizedValue.
    Vector2 p = UISystem::Of(engine()).ScreenToCanvas(object(), screenPoint);
    SetNormalizedValue((p.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    if (!interactable) return;
    // During a queued DragSlider the exact value is taken from `dragValue_`. Working it out from
    // the press point would bring in rounding from the screen and canvas conversions.
    if (hasDragValue_) SetValue(dragValue_);
    else SetFromPoint(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (interactable) SetFromPoint(data.position);
}

void Toggle::Set(bool v, bool notify) {
    if (v == isOn_) return;
    // Stored before the listeners run, so one that reads the toggle back sees the new state.
    // Setting the present state again raises no event.
    isOn_ = v;
    if (notify) onValueChanged.Invoke(this, v);
}

void Dropdown::Set(int v, bool notify) {
    if (v == value_ || options.empty()) return;
    // With three options a request for 7 selects index 2. An empty list has no valid index, which
    // is why it was turned away above. The caption is refreshed before listeners run, so they find
    // value and text in step.
    value_ = Mathf::Clamp(v, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(this, value_);
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.Get();
    if (!caption) return;
    // The caption is blanked for an index outside the options, which a loaded value may be.
    caption->text = (value_ >= 0 && value_ < static_cast<int>(options.size())) ? options[value_] : std::string();
}

// ------------------------------------------------------------------ the UI system

UISystem& UISystem::Of(Engine& e) {
    if (auto* s = e.GetSystem<UISystem>()) return *s;
    return e.AddSystem(std::make_unique<UISystem>(e));
}

// The calls that report or imitate a finger only store what happened, so they may come at any
// point of a frame; handlers run later from ProcessInput, in the order of the calls.
void UISystem::PointerDown(int id, Vector2 p) { queue_.push_back({Kind::Down, id, p, {}, {}, 0}); }
void UISystem::PointerMove(int id, Vector2 p) { queue_.push_back({Kind::Move, id, p, {}, {}, 0}); }
void UISystem::PointerUp(int id, Vector2 p) { queue_.push_back({Kind::Up, id, p, {}, {}, 0}); }

int UISystem::Press(SceneObject& target) {
    // Each imitated press gets an id of its own from a counter, so several can be held at once.
    // The caller needs the id to lift the finger with PointerUp if the target is destroyed
    // meanwhile.
    int id = nextSyntheticPointer_++;
    queue_.push_back({Kind::PressObject, id, {}, Ref<SceneObject>(&target), {}, 0});
    return id;
}

bool UISystem::PressNamed(const std::string& name) {
    // True means that the press was queued, not that it landed: the object may still be hidden
    // before the input phase, in which case ProcessInput logs a warning.
    SceneObject* obj = engine_.Find(name);
    if (!obj) {
        engine_.log().Warning("Press: no active object named \"" + name + "\"");
        return false;
    }
    Press(*obj);
    return true;
}

void UISystem::Release(SceneObject& target) {
    // The 0 is not used as a pointer id. ProcessInput looks up which pointers hold the object at
    // that time, so a press and its release may be queued together.
    queue_.push_back({Kind::ReleaseObject, 0, {}, Ref<SceneObject>(&target), {}, 0});
}

bool UISystem::ReleaseNamed(const std::string& name) {
    SceneObject* obj = engine_.Find(name);
    if (!obj) {
        engine_.log().Warning("Release: no active object named \"" + name + "\"");
        return false;
    }
    Release(*obj);
    return true;
}

void UISystem::DragSlider(Slider& slider, float value) {
    // One entry stands for a complete press and release. Object and slider are both held as Refs,
    // since either may be gone by the time the entry is handled.
    queue_.push_back({Kind::Drag, nextSyntheticPointer_++, {}, Ref<SceneObject>(&slider.object()), Ref<Slider>(&slider), value});
}

void UISystem::ProcessInput() {
    while (!queue_.empty()) {
        // The entry is taken off the queue before it is handled, because handlers may queue more
        // input. What they add goes to the end and is still handled in this same call.
        Queued q = std::move(queue_.front());
        queue_.pop_front();
        switch (q.kind) {
            case Kind::Down: HandleDown(q.pointerId, q.point, HitTest(q.point), nullptr); break;
            case Kind::Move: HandleMove(q.pointerId, q.point); break;
            case Kind::Up: {
                // The release counts as over the pressed object when the topmost graphic under the
                // finger is that object or lies inside it, so lifting on a button's label still
                // clicks the button. An unknown pointer skips the hit test, and HandleUp then
                // ignores it.
                auto it = pointers_.find(q.pointerId);
                bool over = false;
                if (it != pointers_.end()) {
                    SceneObject* hit = HitTest(q.point);
                    SceneObject* pressed = it->second.data.pointerPress.Get();
                    for (SceneObject* o = hit; o && pressed; o = o->parent()) over = over || o == pressed;
                }
                HandleUp(q.pointerId, q.point, over);
                break;
            }
            case Kind::PressObject:
                if (SceneObject* o = q.object.Get(); o && o->activeInHierarchy()) {
                    // The press is aimed at the centre of the object but skips the hit test, so it
                    // reaches the object even when something else covers it.
                    HandleDown(q.pointerId, CanvasToScreen(*o, RectOf(*o).center()), o, o);
                } else {
                    engine_.log().Warning("Press: the object " + (o ? o->Path() : std::string("(destroyed)")) + " is not active");
                }
                break;
            case Kind::ReleaseObject: {
                // Ids are collected first because HandleUp erases from `pointers_`, which would
                // disturb the loop over it. A pointer matches by the object that was named in the
                // press or by the one that took it, which may be a parent of it.
                std::vector<int> ids;
                for (auto& [id, p] : pointers_)
                    if (p.pressedTarget == q.object.Get() || p.data.pointerPress == q.object.Get()) ids.push_back(id);
                for (int id : ids) HandleUp(id, pointers_[id].data.position, true);
                break;
            }
            case Kind::Drag: {
                Slider* s = q.slider.Get();
                SceneObject* o = q.object.Get();
                if (!s || !o || !o->activeInHierarchy()) {
                    engine_.log().Warning("DragSlider: the slider is destroyed or not active");
                    break;
                }
                // The press lands where the value lies on the bar, so the slider's own pointer-down
                // handling moves it straight to the value: one change, one event.
                Rect r = RectOf(*o);
                float range = s->maxValue() - s->minValue();
                // For a slider from 0 to 10 and a value of 4, t is 0.4, so on a bar starting at 50
                // and 200 wide the press lands at 130. A range of zero uses the left end instead
                // of dividing by zero.
                float t = range != 0 ? Mathf::Clamp01((q.value - s->minValue()) / range) : 0.0f;
                Vector2 point = CanvasToScreen(*o, {r.x + r.width * t, r.center().y});
                // Set only around this one HandleDown, so that a real touch afterwards takes its
                // value from where it lands.
                s->dragValue_ = q.value;
                s->hasDragValue_ = true;
                HandleDown(q.pointerId, point, o, o);
                s->hasDragValue_ = false;
                if (s->isActiveAndEnabled() && s->interactable) s->SetValue(q.value);
                HandleUp(q.pointerId, point, true);
                break;
            }
        }
    }
}

template <class Handler>
static std::vector<Component*> EnabledHandlers(const SceneObject& obj) {
    std::vector<Component*> out;
    for (const auto& c : obj.components())
        if (c->isActiveAndEnabled() && !c->destroyRequested() && dynamic_cast<Handler*>(c.get())) out.push_back(c.get());
    return out;
}

namespace {
bool Clickable(const SceneObject& o) {
    // The first of the three kinds found on the object decides: a toggle is looked for only if
    // there is no button, and a drop-down only if there is neither.
    const Component* c = o.GetComponent<Button>();
    if (!c) c = o.GetComponent<Toggle>();
    if (!c) c = o.GetComponent<Dropdown>();
    return c && c->isActiveAndEnabled();
}
}  // namespace

void UISystem::HandleDown(int id, Vector2 point, SceneObject* hit, SceneObject* directTarget) {
    // The pointer is recorded even when nothing was hit; it then has no pressed object, and its
    // later move and release do nothing. Filling it anew clears what an earlier press with the
    // same id left behind.
    Pointer& p = pointers_[id];
    p.data = {};
    p.data.pointerId = id;
    p.data.position = point;
    p.data.pressPosition = point;
    p.data.hitObject = hit;
    // Kept apart from the object that takes the press. When a label is pressed and its parent
    // handles it, a later Release of the label still finds this pointer.
    p.pressedTarget = directTarget;
    if (!hit) return;

    SceneObject* handlerObject = nullptr;
    std::vector<Component*> handlers;
    // The nearest object with an enabled handler takes the press, and all of its enabled handlers
    // are called; objects further up do not hear of it. A button above the handler gets no click
    // either, because the pressed object is the one HandleUp looks at.
    for (SceneObject* o = hit; o; o = o->parent()) {
        handlers = EnabledHandlers<IPointerDownHandler>(*o);
        if (!handlers.empty()) {
            handlerObject = o;
            break;
        }
    }
    if (!handlerObject) {
        // Nothing handles the press; a button, toggle or drop-down above may still take the
        // click on release.
        for (SceneObject* o = hit; o; o = o->parent())
            if (Clickable(*o)) {
                p.data.pointerPress = o;
                break;
            }
        return;
    }
    p.data.pointerPress = handlerObject;
    PointerEventData data = p.data;  // handlers may queue or release other pointers
    for (Component* c : handlers) {
        Ref<Component> alive(c);
        if (!alive || !c->isActiveAndEnabled()) continue;  // an earlier handler disabled it
        EngineCallbacks::Guarded(c, "OnPointerDown", [&] { dynamic_cast<IPointerDownHandler*>(c)->OnPointerDown(data); });
    }
}

void UISystem::HandleMove(int id, Vector2 point) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    // The position is stored even if the pressed object is hidden or missing, because a release by
    // object uses it as the place where the finger lifts.
    it->second.data.position = point;
    SceneObject* pressed = it->second.data.pointerPress.Get();
    if (!pressed || !pressed->activeInHierarchy()) return;
    PointerEventData data = it->second.data;
    // The drag goes to the object that took the press and not to the one now under the finger, so
    // a slider keeps following after the finger has left its bar.
    for (Component* c : EnabledHandlers<IDragHandler>(*pressed))
        EngineCallbacks::Guarded(c, "OnDrag", [&] { dynamic_cast<IDragHandler*>(c)->OnDrag(data); });
}

void UISystem::HandleUp(int id, Vector2 point, bool overPressed) {
    auto it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerEventData data = it->second.data;
    data.position = point;
    // Erased before any handler runs, so input handled afterwards no longer finds this pointer
    // held. What the handlers need is in the copy made above.
    pointers_.erase(it);
    SceneObject* pressed = data.pointerPress.Get();
    if (!pressed || !pressed->activeInHierarchy()) return;  // hidden meanwhile: no pointer up
    for (Component* c : EnabledHandlers<IPointerUpHandler>(*pressed)) {
        Ref<Component> alive(c);
        if (!alive || !c->isActiveAndEnabled()) continue;
        EngineCallbacks::Guarded(c, "OnPointerUp", [&] { dynamic_cast<IPointerUpHandler*>(c)->OnPointerUp(data); });
    }
    // A click needs the finger to lift over the pressed object. The object's state is read again
    // because a pointer-up handler may have hidden it just now.
    if (!overPressed || !pressed->activeInHierarchy()) return;
    if (Button* b = pressed->GetComponent<Button>(); b && b->isActiveAndEnabled() && b->interactable)
        b->onClick.Invoke(b);
    // A click flips a toggle and moves a drop-down on to its next option (round to the first):
    // the touch form of a list with few entries.
    if (Toggle* t = pressed->GetComponent<Toggle>(); t && t->isActiveAndEnabled() && t->interactable) t->SetIsOn(!t->isOn());
    // The remainder wraps the last option round to the first: with three options, index 2 goes to
    // 3 % 3 = 0. An empty list is ruled out first, as the remainder by zero is undefined.
    if (Dropdown* d = pressed->GetComponent<Dropdown>(); d && d->isActiveAndEnabled() && d->interactable && !d->options.empty())
        d->SetValue((d->value() + 1) % static_cast<int>(d->options.size()));
}

std::vector<Canvas*> UISystem::SortedRootCanvases() const {
    std::vector<Canvas*> roots;
    for (const Ref<Canvas>& r : canvases_)
        if (Canvas* c = r.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // Lowest order first, so later canvases draw on top. A stable sort keeps canvases of equal
    // order in the sequence in which they were enabled, which keeps drawing and hit tests
    // consistent from frame to frame.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void UISystem::CollectGraphics(SceneObject& obj, std::vector<Graphic*>& out) const {
    // A hidden object ends the walk for its whole subtree. Its own graphics are added before those
    // of its children, so children draw over their parent and later siblings over earlier ones.
    if (!obj.activeInHierarchy()) return;
    for (const auto& c : obj.components())
        if (c->GetClass().IsA(Graphic::StaticClass()) && c->isActiveAndEnabled()) out.push_back(static_cast<Graphic*>(c.get()));
    for (Transform* child : obj.transform().children()) {
        // A nested canvas with its own sorting draws as a root of its own.
        if (const Canvas* nested = Find<Canvas>(child->object()); nested && nested->overrideSorting && nested->enabled())
            continue;
        CollectGraphics(child->object(), out);
    }
}

std::vector<Graphic*> UISystem::DrawList() const {
    // The list runs from back to front across all root canvases. HitTest reads it from the end, so
    // what is seen on top is also what gets touched.
    std::vector<Graphic*> out;
    for (Canvas* c : SortedRootCanvases()) CollectGraphics(c->object(), out);
    return out;
}

Vector2 UISystem::ScreenToCanvas(const SceneObject& obj, Vector2 p) const {
    const Canvas* c = CanvasAbove(obj);
    // The scale comes from the root canvas, since nested ones are laid out in its units. An object
    // under no canvas uses a scale of 1, which leaves the point unchanged.
    const Canvas* root = c ? RootCanvasAbove(obj) : nullptr;
    float s = root ? root->scaleFactor() : 1.0f;
    return {p.x / s, p.y / s};
}

// The inverse of ScreenToCanvas for the same object: at scale 2 a canvas point at 200 becomes the
// screen point 400. Queued presses on objects use it because handlers expect screen positions.
Vector2 UISystem::CanvasToScreen(const SceneObject& obj, Vector2 p) const {
    const Canvas* root = CanvasAbove(obj) ? RootCanvasAbove(obj) : nullptr;
    float s = root ? root->scaleFactor() : 1.0f;
    return {p.x * s, p.y * s};
}

SceneObject* UISystem::HitTest(Vector2 screenPoint) const {
    std::vector<Graphic*> list = DrawList();
    // Goes from the front to the back and stops at the first graphic that contains the point. One
    // that is not a raycast target is passed over, so the touch reaches what lies behind it.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        // The point is converted for each graphic separately, because root canvases may have
        // different scales.
        if (g->ScreenRect().Contains(ScreenToCanvas(g->object(), screenPoint))) return &g->object();
    }
    return nullptr;
}

}  // namespace lb

namespace lb {

namespace {

// Indexed by the numeric value of Kind, and QueueRecorded casts an index back to Kind. The order
// here must therefore follow the enum, and a new kind needs a name here and a higher loop bound
// there.
const char* const kQueuedKinds[] = {"down", "move", "up", "press", "release", "drag"};

SceneObject* FindAnyByPath(Engine& e, const std::string& path) {
    // The active scene is searched first, so an object there wins over one with the same path in
    // the persistent scene.
    if (Scene* s = e.activeScene())
        if (SceneObject* o = s->FindByPath(path)) return o;
    return e.persistentScene().FindByPath(path);
}

}  // namespace

std::vector<UISystem::QueuedInput> UISystem::PendingInput() const {
    // Reads the queue without emptying it, so it shows what the next ProcessInput will handle.
    // Objects are written as paths because references mean nothing in another run; one already
    // destroyed leaves the path empty.
    std::vector<QueuedInput> out;
    for (const Queued& q : queue_) {
        QueuedInput in{kQueuedKinds[static_cast<int>(q.kind)], q.pointerId, q.point, {}, q.value};
        if (const SceneObject* o = q.object.Get()) in.object = o->Path();
        out.push_back(std::move(in));
    }
    return out;
}

bool UISystem::QueueRecorded(const QueuedInput& in, std::string& why) {
    // Stays -1 for an unknown name. Each failure returns before the entry is queued and before the
    // id counter moves, so a rejected input leaves the system unchanged and `why` holds the
    // reason.
    int kind = -1;
    for (int k = 0; k < 6; ++k)
        if (in.kind == kQueuedKinds[k]) kind = k;
    if (kind < 0) return why = "no kind of input \"" + in.kind + "\"", false;
    Queued q{static_cast<Kind>(kind), in.pointerId, in.point, {}, {}, in.value};
    const bool needsObject = q.kind == Kind::PressObject || q.kind == Kind::ReleaseObject || q.kind == Kind::Drag;
    // An empty path is a press on an object already gone, which the frame reports as it did then.
    if (needsObject && !in.object.empty()) {
        SceneObject* o = FindAnyByPath(engine_, in.object);
        if (!o) return why = "no object \"" + in.object + "\"", false;
        q.object = Ref<SceneObject>(o);
        if (q.kind == Kind::Drag) {
            // PendingInput writes only the object's path, so the slider a drag needs is looked up
            // on that object again.
            Slider* s = o->GetComponent<Slider>();
            if (!s) return why = "no slider on \"" + in.object + "\"", false;
            q.slider = Ref<Slider>(s);
        }
    }
    // Later presses of the replay's own front end get pointer ids the recording never used.
    if (in.pointerId >= nextSyntheticPointer_) nextSyntheticPointer_ = in.pointerId + 1;
    queue_.push_back(std::move(q));
    return true;
}

}  // namespace lb
