#pragma once
// The renderer's own CPU work, kept apart from GL so that it can be tested and measured without
// a display: which cameras draw, what each one sees (culled by its view), in which order
// (opaque front to back, transparent back to front), under which lights, plus the screen-space
// interface with button states. The GL side only submits what the plan lists.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/desktop/ItemLabels.h"
#include "app/desktop/Math3D.h"
#include "app/desktop/Surfaces.h"
#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"

namespace desktop {

struct DrawItem {
    const lb::Mesh* mesh = nullptr;
    const lb::Material* material = nullptr;
    Mat4 model;
    Mat3 normal;
    float depth = 0;  // distance along the camera's view
    Surface surface = Surface::None;
};

enum class BillboardKind { Sprite, WorldText, ItemLabel };
struct BillboardItem {
    BillboardKind kind = BillboardKind::Sprite;
    const lb::Component* source = nullptr;  // SpriteRenderer, WorldText or NameObject
    Mat4 model;
    lb::Color color;
    int sortingOrder = 0;
    float depth = 0;
    // Labels the front end adds itself (item names) carry their text here and always face the
    // camera; `source` is then the labelled object's NameObject.
    std::string label;
};

struct LineItem {
    lb::Vector3 start, end;
    float width = 0.05f;
    lb::Color color;
};

struct ParticleItem {
    lb::Vector3 origin;
    int count = 0;
    float time = 0, lifetime = 1;
    lb::Color color;
    uint32_t seed = 0;
};

struct LightItem {
    lb::LightType type = lb::LightType::Point;
    lb::Vector3 position, direction;
    lb::Color color;  // times intensity
    float range = 10;
    float cosHalfAngle = 0;
};

// A light's depth picture for its shadows: what it sees through `viewProjection` and the opaque
// meshes that cast shadows into that view.
struct ShadowItem {
    size_t light = 0;  // index in the camera's lights
    Mat4 viewProjection;
    std::vector<DrawItem> casters;
};

struct CameraPlan {
    const lb::Camera* camera = nullptr;
    Mat4 view, projection, viewProjection;
    lb::Vector3 position;
    lb::Color background;
    bool clearColor = true;
    std::vector<DrawItem> opaque, transparent;
    std::vector<BillboardItem> billboards;  // drawn after the transparent meshes, back to front
    std::vector<LineItem> lines;
    std::vector<ParticleItem> particles;
    std::vector<LightItem> lights;  // the few that light this view, most important first
    std::vector<ShadowItem> shadows;  // for the first of those lights, as the quality allows
    std::vector<const lb::ImageEffect*> effects;  // enabled ones, in order
};

struct UiItem {
    // Solid: a plain rectangle the front end draws itself (the parts of a slider)
    enum Kind { Picture, Label, Solid } kind = Picture;
    const lb::Graphic* graphic = nullptr;
    lb::Rect rect;       // screen pixels, origin bottom-left
    lb::Color color;     // alpha clamped to 0..1, pressed and disabled looks applied
    float fill = 1;      // images: horizontal fill
    float scale = 1;     // screen pixels per canvas pixel (text sizes)
    // Turned elements (a lock's pick, a clock's hands): each corner of `rect` is turned by `angle`
    // degrees (anticlockwise, about the origin) and moved by `shift`; this folds the z turns of the
    // element and of its parents, each about its own pivot.
    float angle = 0;
    lb::Vector2 shift{};
    lb::Vector2 Place(lb::Vector2 corner) const;
};

// The turn of `graphic`'s element and its parents up to the canvas, about their pivots, in screen
// pixels. No turn leaves angle 0 and shift 0.
void TurnOf(const lb::Graphic& graphic, UiItem& item);

// The scale that an interface element's transform and its parents' give it, up to its canvas
// (a squashed head of the computer game); PlanInterface applies it about the element's pivot.
lb::Vector2 ScaleOf(const lb::SceneObject& obj);

// How a slider is drawn over its rectangle: a track across the middle, filled up to the value, a
// tick per step of a slider of whole numbers, and a knob at the value, tinted with the slider
// picture's colour (a lock's lamp colour shows on it).
inline constexpr lb::Color kSliderTrack{0.22f, 0.22f, 0.27f, 1};
inline constexpr lb::Color kSliderFill{0.95f, 0.78f, 0.2f, 1};
inline constexpr lb::Color kSliderTick{0.55f, 0.55f, 0.6f, 1};
inline constexpr lb::Color kSliderKnob{0.96f, 0.96f, 0.96f, 1};
inline constexpr int kSliderMaxTicks = 12;
// A toggle is a switch: the track goes the fill colour and the knob moves right when it is on. A
// drop-down gets an arrow at its right end, in its caption's colour.
inline constexpr int kArrowRows = 5;

// What a graphics quality level buys. The software renderer spends its time filling pixels, so the
// lighter levels trade lights, shadow maps, full-screen passes and finally the 3D view's resolution.
struct RenderQuality {
    size_t maxLights = 8;
    int shadowMaps = 2;     // lights per view that cast shadows
    int shadowSize = 1024;  // texels a side of each shadow map
    bool softShadows = true;  // filtered comparisons (soft edges) instead of the nearest texel
    bool imageEffects = true;
    float resolutionScale = 1;  // the 3D view's share of the window's pixels, per side
    // By the level's name ("High", "Medium", "Low"); an unknown name gets the best.
    static RenderQuality ForLevel(const std::string& name);
};

// Darkness with distance: beyond a few metres rooms fade into the fog colour, a share of the
// ambient light.
inline constexpr float kFogDensity = 0.045f;
inline constexpr float kFogShare = 0.3f;
inline constexpr float kLowResolutionScale = 0.6f;
// A point light's shadow map looks down from it over this cone (degrees), from this near plane.
inline constexpr float kPointShadowFov = 140.0f;
inline constexpr float kShadowNear = 0.05f;

struct FramePlan {
    int width = 0, height = 0;
    lb::Color ambient;
    lb::Color fog;
    RenderQuality quality;
    std::vector<CameraPlan> cameras;
    std::vector<UiItem> ui;
};

bool IsTransparent(const lb::Material& m);
// Drawn in its own colour, whatever the lights (screens, glows, bulbs).
bool IsUnlit(const lb::Material& m);

// The cameras' field of view is vertical, as the game sets it for a landscape screen. In a window
// taller than wide it applies to the width instead, up to kMaxTallFov vertically, so a phone held
// upright still sees what is beside it.
inline constexpr float kMaxTallFov = 110.0f;
float VerticalFov(float fieldOfView, float aspect);

class RenderPlanner {
public:
    static constexpr size_t kMaxLights = 8;

    // `pressed`: objects held down by the front end's pointers, drawn with the pressed look.
    void Build(lb::Engine& engine, int width, int height, const std::vector<const lb::SceneObject*>& pressed,
               FramePlan& out);

    RenderQuality quality;

private:
    struct Sphere {
        lb::Vector3 centre;
        float radius = 0;
        lb::Vector3 lo, hi;  // the box the sphere holds
        uint64_t revision = 0;
    };
    const Sphere& BoundsOf(const lb::Mesh* mesh);
    void PlanCamera(lb::Engine& engine, const lb::Camera& cam, float aspect, bool first, CameraPlan& out);
    void PlanShadows(lb::Engine& engine, CameraPlan& out);
    void PlanLights(lb::Engine& engine);
    void PlanInterface(lb::Engine& engine, const std::vector<const lb::SceneObject*>& pressed, FramePlan& out);
    static void PlanSlider(const lb::Slider& slider, const UiItem& area, bool pressed, FramePlan& out);
    static void PlanToggle(const lb::Toggle& toggle, const UiItem& area, bool pressed, FramePlan& out);
    static void PlanDropdownArrow(const lb::Dropdown& dropdown, const UiItem& area, FramePlan& out);

    std::unordered_map<const lb::Mesh*, Sphere> bounds_;
    ItemLabels labels_;
    std::vector<ItemLabel> labelScratch_;
    std::vector<LightItem> allLights_;
    // Lights that went out or came on when the lighting set-up last changed (the mains cut or
    // restored, the generator started): they stutter for a moment, as failing lamps do.
    struct Switched {
        const lb::Light* source = nullptr;  // compared, never read
        LightItem light;
        double since = 0;
        bool on = false;
    };
    std::vector<Switched> switched_;
    std::vector<std::pair<const lb::Light*, LightItem>> lastLights_;
    const lb::Scene* lastScene_ = nullptr;
    std::string lastSceneName_;
    lb::Color lastAmbient_{};
};

// How much of a light shines at `time`: a steady light 1; a flickering one (its `flicker` share)
// dips and drops out now and then, each at its own pace by `seed`.
float FlickerAt(float flicker, double time, uint32_t seed);
// A lamp coming on or going out after a switch `age` seconds ago: 0 or 1 in stutters, settled
// after kSwitchStutter seconds (on: 1, off: 0).
inline constexpr double kSwitchStutter = 0.6;
float StutterAt(bool on, double age, uint32_t seed);

}  // namespace desktop
