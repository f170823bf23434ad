/*
 * Turns the state of the scene into a FramePlan: lists of what to draw, in order, with no graphics
 * calls of its own. Build gathers the frame's lights first, poses the skinned meshes, then plans
 * each camera, which culls, sorts and picks from those lights, and finally the interface. The
 * planner remembers mesh bounds and the previous frame's lights, so that lamps can stutter when
 * the lighting changes. Plans point at live meshes, materials and components, so they must be used
 * before the scene changes.
 */
#include "app/desktop/RenderPlan.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/Hash.h"
#include "engine/core/Transform.h"
#include "engine/render/GltfSkin.h"

namespace desktop {

namespace {

using lb::Vector3;

// A point is on the inner side when a*x + b*y + c*z + d is not negative.
struct Plane {
    float a, b, c, d;
};

// The six clip planes of a GL view-projection matrix, pointing inwards.
std::array<Plane, 6> FrustumPlanes(const Mat4& m) {
    std::array<Plane, 6> p{};
    for (int i = 0; i < 3; ++i) {
        for (int s = 0; s < 2; ++s) {
            // Clip space keeps -w <= x <= w, which gives w + x >= 0 for s = 0 and w - x >= 0 for s
            // = 1. Adding or subtracting row i and row 3 yields those two planes, and likewise for
            // y and z.
            float sign = s == 0 ? 1.0f : -1.0f;
            Plane& q = p[static_cast<size_t>(i * 2 + s)];
            q.a = m.at(3, 0) + sign * m.at(i, 0);
            q.b = m.at(3, 1) + sign * m.at(i, 1);
            q.c = m.at(3, 2) + sign * m.at(i, 2);
            q.d = m.at(3, 3) + sign * m.at(i, 3);
            // With a unit normal the plane value is a distance in world units, which SphereVisible
            // compares with a radius. A zero normal is left alone to avoid dividing by zero.
            float len = std::sqrt(q.a * q.a + q.b * q.b + q.c * q.c);
            if (len > 0) q = {q.a / len, q.b / len, q.c / len, q.d / len};
        }
    }
    return p;
}

// At a plane distance of -1.5 a sphere of radius 1 is dropped and one of radius 2 stays. Near a
// corner a sphere may pass though it is outside, which costs a draw but loses nothing visible.
bool SphereVisible(const std::array<Plane, 6>& planes, Vector3 c, float r) {
    for (const Plane& p : planes)
        if (p.a * c.x + p.b * c.y + p.c * c.z + p.d < -r) return false;
    return true;
}

// The largest factor keeps a bounding sphere big enough under uneven scale; signs are dropped so
// that mirrored objects count, as in (-3, 1, 2), which gives 3.
float MaxAbs(Vector3 s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

// Whether `point` lies within the mesh's bounds as placed (a little margin around them).
bool Encloses(Vector3 lo, Vector3 hi, Vector3 pos, lb::Quaternion rot, Vector3 scale, Vector3 point) {
    // Undoes the placement in reverse order, first position, then rotation, then scale, so the
    // test can be done against the box in mesh space.
    const Vector3 d = rot.Inverse() * (point - pos);
    const Vector3 p{scale.x != 0 ? d.x / scale.x : 0, scale.y != 0 ? d.y / scale.y : 0, scale.z != 0 ? d.z / scale.z : 0};
    // The margin is in mesh units: on an object scaled by 2 it is 0.1 in the world.
    const float m = 0.05f;
    return p.x > lo.x - m && p.x < hi.x + m && p.y > lo.y - m && p.y < hi.y + m && p.z > lo.z - m && p.z < hi.z + m;
}

lb::Color Clamped(lb::Color c) {
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

float VerticalFov(float fieldOfView, float aspect) {
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    // Written as a negation so that a NaN aspect also returns the plain angle.
    if (!(aspect > 0) || aspect >= 1) return fov;
    // a tall window keeps the view's width: the angle goes to the shorter side
    const float half = std::atan(std::tan(fov * 0.5f * lb::kDeg2Rad) / aspect);
    // For 60 degrees at aspect 0.5, tan 30 is 0.577, doubled to 1.155, whose arc tangent is about
    // 49.1, so the result is about 98.2 degrees unless the cap is lower.
    return std::min(2.0f * half / lb::kDeg2Rad, kMaxTallFov);
}

// Judged by a case-sensitive search in the shader's name; PlanShadows uses it to keep such
// surfaces from casting.
bool IsUnlit(const lb::Material& m) {
    return m.shader.find("Unlit") != std::string::npos || m.shader.find("Emissive") != std::string::npos;
}

// An alpha under 0.999 is enough whatever the shader. The answer picks the list and its sort order
// in PlanCamera, and also rules the mesh out as a shadow caster.
bool IsTransparent(const lb::Material& m) {
    if (m.color.a < 0.999f) return true;
    const std::string& s = m.shader;
    return s.find("Transparent") != std::string::npos || s.find("Fade") != std::string::npos ||
           s.find("Particles") != std::string::npos || s.find("Sprites") != std::string::npos;
}

// Bounds are computed once per mesh and revision. Code that changes vertices must change the
// revision too, or culling goes on using the old sphere.
const RenderPlanner::Sphere& RenderPlanner::BoundsOf(const lb::Mesh* mesh) {
    auto it = bounds_.find(mesh);
    // a skinned mesh's bounds move with its pose
    if (it != bounds_.end() && it->second.revision == mesh->revision) return it->second;
    auto [lo, hi] = mesh->Bounds();
    Sphere s;
    s.centre = (lo + hi) * 0.5f;
    // Half the box's diagonal reaches its corners: a 2 x 4 x 4 box has a diagonal of 6 and gets
    // radius 3.
    s.radius = (hi - lo).Magnitude() * 0.5f;
    s.lo = lo;
    s.hi = hi;
    s.revision = mesh->revision;
    return bounds_.insert_or_assign(mesh, s).first->second;
}

void RenderPlanner::Build(lb::Engine& engine, int width, int height, const std::vector<const lb::SceneObject*>& pressed,
                          FramePlan& out) {
    lb::RenderWorld& world = lb::RenderWorld::Of(engine);
    out.width = width;
    out.height = height;
    out.ambient = world.settings().ambientColor;
    // the fog is the darkness of the room itself, so a dark set-up fades into black
    out.fog = {out.ambient.r * kFogShare, out.ambient.g * kFogShare, out.ambient.b * kFogShare, 1};
    out.quality = quality;

    // Must run before the cameras, because each of them picks its lights from the list this fills.
    PlanLights(engine);

    // Only a frame that is drawn poses the skinned meshes.
    for (lb::SkinnedMeshRenderer* s : world.skinnedMeshRenderers()) s->Skin();

    std::vector<lb::Camera*> cams = world.CamerasInDrawOrder();
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    // Plans from the last frame stay in place and PlanCamera clears their lists, so the memory of
    // the vectors is reused.
    out.cameras.resize(cams.size());
    for (size_t i = 0; i < cams.size(); ++i) PlanCamera(engine, *cams[i], aspect, i == 0, out.cameras[i]);
    PlanInterface(engine, pressed, out);
}

void RenderPlanner::PlanCamera(lb::Engine& engine, const lb::Camera& cam, float aspect, bool first, CameraPlan& out) {
    lb::RenderWorld& world = lb::RenderWorld::Of(engine);
    const lb::Transform& ct = cam.transform();
    out.camera = &cam;
    out.position = ct.position();
    const Vector3 forward = ct.forward();
    out.view = Mat4::View(out.position, ct.rotation());
    // Near stays above zero and far at least 0.01 beyond it, since equal or zero distances would
    // break the perspective division.
    const float zNear = std::max(0.01f, cam.nearClipPlane);
    const float zFar = std::max(zNear + 0.01f, cam.farClipPlane);
    out.projection = Mat4::Perspective(VerticalFov(cam.fieldOfView, aspect), aspect, zNear, zFar);
    out.viewProjection = out.projection * out.view;
    out.background = cam.backgroundColor;
    // Just the first camera clears the colour; the later ones draw on top of its picture.
    out.clearColor = first;
    out.opaque.clear();
    out.transparent.clear();
    out.billboards.clear();
    out.lines.clear();
    out.particles.clear();
    out.lights.clear();
    out.effects.clear();

    const auto planes = FrustumPlanes(out.viewProjection);
    for (const lb::MeshRenderer* r : world.meshRenderers()) {
        const lb::Mesh* mesh = r->mesh();
        if (!mesh || mesh->indices.empty()) continue;
        const lb::Transform& t = r->transform();
        const Vector3 pos = t.position();
        const lb::Quaternion rot = t.rotation();
        const Vector3 scale = t.lossyScale();
        const Sphere& b = BoundsOf(mesh);
        // The bounds' centre is rarely the object's origin, so it is scaled, turned and moved like
        // a vertex before the test.
        const Vector3 centre = pos + rot * Vector3::Scale(b.centre, scale);
        const float radius = b.radius * MaxAbs(scale);
        if (!SphereVisible(planes, centre, radius)) continue;
        DrawItem item;
        item.mesh = mesh;
        item.material = &r->material;
        item.model = Mat4::TRS(pos, rot, scale);
        item.normal = Mat3::NormalMatrix(rot, scale);
        // Depth is measured along the view direction, not as straight distance, so objects side by
        // side on a plane facing the camera get equal depths.
        item.depth = Vector3::Dot(centre - out.position, forward);
        item.surface = SurfaceOf(*r);
        (IsTransparent(r->material) ? out.transparent : out.opaque).push_back(item);
    }
    // Opaque front to back lets the depth test skip hidden pixels early; transparent back to front
    // blends correctly.
    std::sort(out.opaque.begin(), out.opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    std::sort(out.transparent.begin(), out.transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });

    // These have no mesh bounds, so the culling radius is a generous guess from the scale: at
    // scale 1 it is 2.5.
    auto billboard = [&](BillboardKind kind, const lb::Component* c, lb::Color color, int order) {
        const lb::Transform& t = c->transform();
        const Vector3 pos = t.position();
        if (!SphereVisible(planes, pos, MaxAbs(t.lossyScale()) * 2.0f + 0.5f)) return;
        BillboardItem b;
        b.kind = kind;
        b.source = c;
        b.model = Mat4::TRS(pos, t.rotation(), t.lossyScale());
        b.color = color;
        b.sortingOrder = order;
        b.depth = Vector3::Dot(pos - out.position, forward);
        out.billboards.push_back(b);
    };
    for (const lb::SpriteRenderer* s : world.sprites()) billboard(BillboardKind::Sprite, s, s->color, s->sortingOrder);
    for (const lb::WorldText* w : world.worldTexts())
        if (!w->text.empty()) billboard(BillboardKind::WorldText, w, w->color, 0);
    // item names face the camera whatever way the pick-up lies, and sort with the other billboards
    labels_.Collect(engine, out.position, labels_.Aimed(), labelScratch_);
    for (ItemLabel& l : labelScratch_) {
        if (!SphereVisible(planes, l.position, 0.5f)) continue;
        BillboardItem b;
        b.kind = BillboardKind::ItemLabel;
        b.source = l.source;
        // Taking the camera's own rotation keeps the label parallel to the screen.
        b.model = Mat4::TRS(l.position, ct.rotation(), {1, 1, 1});
        const lb::Color text = l.aimed ? kLabelAimedColor : kLabelTextColor;
        // The name being aimed at stays fully opaque; the others fade with their distance from the
        // camera.
        b.color = {text.r, text.g, text.b, l.aimed ? 1.0f : ItemLabels::Fade((l.position - out.position).Magnitude())};
        b.depth = Vector3::Dot(l.position - out.position, forward);
        // The text is moved out, so labelScratch_ holds spent entries until the next Collect.
        b.label = std::move(l.text);
        out.billboards.push_back(std::move(b));
    }
    // The sorting order wins over depth: a sprite of order 1 far away is still drawn after one of
    // order 0 close by. Within one order the farthest goes first for blending.
    std::sort(out.billboards.begin(), out.billboards.end(), [](const BillboardItem& a, const BillboardItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth > b.depth;
    });

    for (const lb::LineRenderer* l : world.lines())
        out.lines.push_back({l->worldStart(), l->worldEnd(), std::max(0.001f, l->width), l->color});
    for (const lb::ParticleEffect* p : world.particles()) {
        if (p->particleCount() <= 0) continue;
        const Vector3 at = p->transform().position();
        if (!SphereVisible(planes, at, 2.0f)) continue;
        // The last value is a seed taken from the effect's address; it stays the same for as long
        // as the effect lives, so its particles do not jump between frames. A negative maximum
        // counts as zero.
        out.particles.push_back({at, std::min(p->particleCount(), std::max(0, p->maxParticles)), p->time(),
                                 std::max(0.01f, p->lifetime), p->color,
                                 static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p) >> 4)});
    }

    // Directional lights always count; point and spot lights by how close the camera is to their reach.
    std::vector<std::pair<float, const LightItem*>> ranked;
    ranked.reserve(allLights_.size());
    for (const LightItem& l : allLights_) {
        // The score is the distance to the edge of the light's reach. At distance 4 with range 6
        // it is -2 and ranks before distance 10 with range 8, which gives 2; the huge negative
        // value puts directional lights first.
        float score = l.type == lb::LightType::Directional ? -1e9f : (l.position - out.position).Magnitude() - l.range;
        if (l.type != lb::LightType::Directional && !SphereVisible(planes, l.position, l.range)) continue;
        ranked.emplace_back(score, &l);
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const size_t maxLights = std::min(kMaxLights, quality.maxLights);
    // Lights are copied, so the plan does not depend on allLights_, which the next frame rebuilds.
    for (size_t i = 0; i < ranked.size() && i < maxLights; ++i) out.lights.push_back(*ranked[i].second);
    // the view the player looks through gets the shadows; a hands or overlay camera goes without
    out.shadows.clear();
    // Must follow the choice of lights, because a shadow refers to its light by index in
    // out.lights.
    if (&cam == lb::Camera::main(engine)) PlanShadows(engine, out);

    if (quality.imageEffects)
        for (const lb::ImageEffect& e : cam.imageEffects)
            if (e.enabled) out.effects.push_back(&e);
}

// Names other than these two keep the defaults. Medium leaves image effects on and the resolution
// scale untouched; Low makes no shadow maps, so its shadow size does not matter.
RenderQuality RenderQuality::ForLevel(const std::string& name) {
    RenderQuality q;
    if (name == "Medium") {
        q.maxLights = 4;
        q.shadowMaps = 1;
        q.shadowSize = 512;
        q.softShadows = false;
    } else if (name == "Low") {
        q.maxLights = 2;
        q.shadowMaps = 0;
        q.imageEffects = false;
        q.resolutionScale = kLowResolutionScale;
    }
    return q;
}

namespace {

// 0..1 for a seed and a step of time
float Noise(uint32_t seed, int64_t step) {
    // The value depends on nothing but seed and step, so no state is kept and the result within a
    // step is the same at any frame rate. The low 16 bits are scaled so that both 0 and 1 can
    // occur.
    return static_cast<float>(Scramble(seed ^ Scramble(static_cast<uint32_t>(step) * 2654435761u)) & 0xFFFFu) / 65535.0f;
}

}  // namespace

float FlickerAt(float flicker, double time, uint32_t seed) {
    if (!(flicker > 0)) return 1;
    // The seed shifts the waves by 0 to 40.95, so lamps with different seeds do not hum in step.
    const double phase = static_cast<double>(seed & 0xFFFu) * 0.01;
    // a restless hum under short drop-outs, about one in eight tenths of a second
    const float hum = static_cast<float>(0.5 + 0.5 * std::sin(time * 9.7 + phase) * std::sin(time * 23.1 + phase * 1.7));
    const float drop = Noise(seed, static_cast<int64_t>(std::floor(time * 10.0))) > 0.88f ? 1.0f : 0.0f;
    // At flicker 1 and hum 0.5 the light is at 0.825, and a drop-out takes it to 0.175; at flicker
    // 0.5 the same drop-out leaves 0.5875.
    return std::clamp(1.0f - std::min(flicker, 1.0f) * (0.35f * hum + 0.65f * drop), 0.0f, 1.0f);
}

float StutterAt(bool on, double age, uint32_t seed) {
    // Outside the stutter window the lamp simply has its final state.
    if (age >= kSwitchStutter || age < 0) return on ? 1.0f : 0.0f;
    // in steps of 40 ms the lamp is lit or not, the chance of light moving towards where it settles
    const float settled = static_cast<float>(age / kSwitchStutter);
    // A quarter of the way through, a lamp switching on is lit with a chance of 0.25 and one going
    // out with 0.75. At age 0 a lamp switching on is dark.
    const bool lit = Noise(seed, static_cast<int64_t>(age / 0.04)) < (on ? settled : 1.0f - settled);
    return lit ? 1.0f : 0.0f;
}

void RenderPlanner::PlanLights(lb::Engine& engine) {
    lb::RenderWorld& world = lb::RenderWorld::Of(engine);
    const double now = engine.unscaledTime();
    const lb::Color ambient = world.settings().ambientColor;
    const lb::Scene* scene = engine.activeScene();
    // a new scene's lights are simply there (by name too: a new scene may take the old one's place in memory)
    if (scene != lastScene_ || (scene && scene->name() != lastSceneName_)) {
        // The stored ambient is reset too, so the comparison below finds no change and the lights
        // of a new scene come on without a stutter.
        lastScene_ = scene;
        lastSceneName_ = scene ? scene->name() : std::string();
        lastLights_.clear();
        switched_.clear();
        lastAmbient_ = ambient;
    }
    // A lighting set-up is applied with its ambient light: the lights that changed with it switch.
    const bool setupChanged = ambient.r != lastAmbient_.r || ambient.g != lastAmbient_.g || ambient.b != lastAmbient_.b;
    // Stored right after the comparison, so a change of set-up is seen in a single frame.
    lastAmbient_ = ambient;
    // Finished switches leave first, before the loops below use the list.
    std::erase_if(switched_, [&](const Switched& s) { return now - s.since >= kSwitchStutter; });

    // Uses the address as a number and does not follow it, so it also works for a lamp whose
    // object is gone.
    auto seedOf = [](const void* p) { return Scramble(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p) >> 4)); };
    auto wasLit = [&](const lb::Light* l) {
        return std::any_of(lastLights_.begin(), lastLights_.end(), [&](const auto& e) { return e.first == l; });
    };
    std::vector<std::pair<const lb::Light*, LightItem>> current;
    current.reserve(world.lights().size());
    allLights_.clear();
    for (const lb::Light* l : world.lights()) {
        const lb::Transform& t = l->transform();
        LightItem li;
        li.type = l->type;
        li.position = t.position();
        li.direction = t.forward();
        // Intensity is folded into the colour here, so later steps such as the dark-lamp test in
        // PlanShadows need just the one value.
        li.color = {l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
        li.range = std::max(0.001f, l->range);
        // The cosine is of half the full angle: a 60 degree spot gives cos 30, about 0.866.
        li.cosHalfAngle = std::cos(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * lb::kDeg2Rad);
        // Recorded before flicker and stutter are applied, so a lamp that goes out later fades
        // from its true brightness.
        current.emplace_back(l, li);
        // A light that appears while the ambient stays the same is lit at once, without an entry
        // here.
        if (setupChanged && !wasLit(l)) switched_.push_back({l, li, now, true});
        float k = FlickerAt(l->flicker, now, seedOf(l));
        for (const Switched& s : switched_)
            if (s.on && s.source == l) k *= StutterAt(true, now - s.since, seedOf(l));
        li.color = {li.color.r * k, li.color.g * k, li.color.b * k, 1};
        allLights_.push_back(li);
    }
    if (setupChanged)
        for (const auto& [l, li] : lastLights_)
            if (std::none_of(current.begin(), current.end(), [&](const auto& e) { return e.first == l; }))
                switched_.push_back({l, li, now, false});
    // the lamps that went out linger in their last stutters (kept by value: their objects may be gone)
    for (const Switched& s : switched_) {
        // Lamps switching on were already dimmed in the loop above, where they are live lights.
        if (s.on) continue;
        const float k = StutterAt(false, now - s.since, seedOf(s.source));
        if (k <= 0) continue;
        // Works on a copy, because the stored light is needed at full brightness for the remaining
        // frames of the stutter.
        LightItem li = s.light;
        li.color = {li.color.r * k, li.color.g * k, li.color.b * k, 1};
        allLights_.push_back(li);
    }
    // Done on every frame, not just on a change, so the next set-up is compared with the lights
    // directly before it.
    lastLights_ = std::move(current);
}

void RenderPlanner::PlanShadows(lb::Engine& engine, CameraPlan& out) {
    lb::RenderWorld& world = lb::RenderWorld::Of(engine);
    // Lights come in rank order, so the nearest ones get the maps. A skipped light does not use up
    // a map, and a negative setting counts as none.
    for (size_t i = 0; i < out.lights.size() && out.shadows.size() < static_cast<size_t>(std::max(0, quality.shadowMaps)); ++i) {
        const LightItem& l = out.lights[i];
        if (l.type == lb::LightType::Directional) continue;
        if (std::max({l.color.r, l.color.g, l.color.b}) < 0.05f) continue;  // a lamp in a stutter's dark step
        ShadowItem shadow;
        shadow.light = i;
        // A ceiling lamp's shadows fall below it: its map looks down over a wide cone. A spot
        // looks where it points, a little wider than its beam.
        Vector3 dir{0, -1, 0};
        float fov = kPointShadowFov;
        if (l.type == lb::LightType::Spot) {
            dir = l.direction.Normalized();
            // Turns the cosine back into a full angle and adds 5 degrees: a 60 degree spot gets
            // 65, within the limits of 10 and kPointShadowFov.
            fov = std::clamp(2.0f * std::acos(std::clamp(l.cosHalfAngle, -1.0f, 1.0f)) / lb::kDeg2Rad + 5.0f, 10.0f, kPointShadowFov);
        }
        // The up vector must not run along the view direction, or the rotation is undefined; a
        // lamp looking nearly straight down or up uses the Z axis instead.
        const Vector3 up = std::fabs(dir.y) > 0.9f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
        const Mat4 view = Mat4::View(l.position, lb::Quaternion::LookRotation(dir, up));
        // The map reaches as far as the light does. Doubling the near distance as a floor keeps
        // the depth range valid for a very short light.
        shadow.viewProjection = Mat4::Perspective(fov, 1.0f, kShadowNear, std::max(kShadowNear * 2, l.range)) * view;
        // Casters are culled against the lamp's view, not the camera's, since an object out of
        // sight can throw a shadow into the picture.
        const auto planes = FrustumPlanes(shadow.viewProjection);
        for (const lb::MeshRenderer* r : world.meshRenderers()) {
            if (!r->castShadows) continue;
            const lb::Mesh* mesh = r->mesh();
            if (!mesh || mesh->indices.empty() || IsTransparent(r->material) || IsUnlit(r->material)) continue;
            const lb::Transform& t = r->transform();
            const Vector3 pos = t.position();
            const lb::Quaternion rot = t.rotation();
            const Vector3 scale = t.lossyScale();
            const Sphere& b = BoundsOf(mesh);
            const Vector3 centre = pos + rot * Vector3::Scale(b.centre, scale);
            if (!SphereVisible(planes, centre, b.radius * MaxAbs(scale))) continue;
            // a lamp's own shade or bulb would put its whole room in the dark
            if (Encloses(b.lo, b.hi, pos, rot, scale, l.position)) continue;
            // Casters are neither sorted nor lit, so normal matrix, depth and surface keep their
            // defaults.
            DrawItem item;
            item.mesh = mesh;
            item.material = &r->material;
            item.model = Mat4::TRS(pos, rot, scale);
            shadow.casters.push_back(item);
        }
        out.shadows.push_back(std::move(shadow));
    }
}

// Turns about the screen origin and then shifts: at 90 degrees with shift (5, 5) the corner (1, 0)
// lands on (5, 6). A turn about a pivot is expressed through the shift, which TurnOf works out.
lb::Vector2 UiItem::Place(lb::Vector2 corner) const {
    if (angle == 0) return {corner.x + shift.x, corner.y + shift.y};
    const float a = angle * lb::kDeg2Rad, c = std::cos(a), s = std::sin(a);
    return {c * corner.x - s * corner.y + shift.x, s * corner.x + c * corner.y + shift.y};
}

// Walks from the graphic outwards and folds every turned ancestor into one angle and one shift,
// stopping at the root canvas or at the first object without a RectTransform.
void TurnOf(const lb::Graphic& graphic, UiItem& item) {
    item.angle = 0;
    item.shift = {};
    lb::UISystem& ui = lb::UISystem::Of(graphic.engine());
    for (const lb::SceneObject* o = &graphic.object(); o; o = o->parent()) {
        const lb::RectTransform* rt = o->GetComponent<lb::RectTransform>();
        if (!rt) break;
        if (const auto* canvas = o->GetComponent<lb::Canvas>(); canvas && canvas->isRootCanvas()) break;
        const lb::Quaternion q = o->transform().localRotation();
        // Reads the turn about z from the quaternion: z = w = 0.7071 gives 90 degrees. This holds
        // for elements turned about that axis alone.
        const float turn = 2.0f * std::atan2(q.z, q.w) / lb::kDeg2Rad;
        if (std::fabs(turn) < 1e-3f) continue;
        const lb::Rect r = rt->ScreenRect();
        const lb::Vector2 pivot = ui.CanvasToScreen(*o, {r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y});
        // p' = R(p - pivot) + pivot, after what the inner elements did
        UiItem about;
        about.angle = turn;
        // The shift gathered so far has to be turned as well, since the outer element carries the
        // inner one round. With no earlier shift, 90 degrees about (10, 0) gives the shift (10,
        // -10), and the pivot maps back onto itself.
        const lb::Vector2 moved = about.Place(item.shift);
        const lb::Vector2 pivotTurned = about.Place(pivot);
        item.angle += turn;
        item.shift = {moved.x + pivot.x - pivotTurned.x, moved.y + pivot.y - pivotTurned.y};
    }
}

// Multiplies local scales up to and including the nearest canvas; the break comes after the
// product, so the canvas's own scale counts.
lb::Vector2 ScaleOf(const lb::SceneObject& obj) {
    lb::Vector2 scale{1, 1};
    for (const lb::Transform* x = &obj.transform(); x; x = x->parent()) {
        const lb::Vector3 s = x->localScale();
        scale = {scale.x * s.x, scale.y * s.y};
        if (x->object().GetComponent<lb::Canvas>()) break;
    }
    return scale;
}

// Keeps the order of the draw list, so items later in out.ui cover earlier ones. The parts of a
// control are added at the control's own place in that order.
void RenderPlanner::PlanInterface(lb::Engine& engine, const std::vector<const lb::SceneObject*>& pressed, FramePlan& out) {
    out.ui.clear();
    lb::UISystem& ui = lb::UISystem::Of(engine);
    for (const lb::Graphic* g : ui.DrawList()) {
        const lb::SceneObject& obj = g->object();
        lb::Rect r = g->ScreenRect();
        lb::Vector2 lo = ui.CanvasToScreen(obj, r.min());
        lb::Vector2 hi = ui.CanvasToScreen(obj, r.max());
        UiItem item;
        item.graphic = g;
        item.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        // Pixels per canvas unit: a 200 unit wide rect covering 100 pixels gives 0.5. The height
        // stands in for a zero width, and it is taken before the element's own scale is applied.
        item.scale = r.width != 0 ? item.rect.width / r.width : (r.height != 0 ? item.rect.height / r.height : 1.0f);
        // Turned tiles and squashed heads: the element's transform scales about its pivot.
        const lb::Vector2 scale = ScaleOf(obj);
        if (scale.x != 1 || scale.y != 1) {
            const auto* rt = obj.GetComponent<lb::RectTransform>();
            const lb::Vector2 pivot = rt ? rt->pivot : lb::Vector2{0.5f, 0.5f};
            // The pivot stays put while the edges move: x 100, width 50, pivot 0.5 and scale 2
            // keep 125 fixed and give x 75, width 100.
            const float px = item.rect.x + item.rect.width * pivot.x, py = item.rect.y + item.rect.height * pivot.y;
            item.rect = {px - (px - item.rect.x) * scale.x, py - (py - item.rect.y) * scale.y,
                         item.rect.width * scale.x, item.rect.height * scale.y};
        }
        if (item.rect.width <= 0 || item.rect.height <= 0) continue;
        if (item.rect.x > static_cast<float>(out.width) || item.rect.y > static_cast<float>(out.height) ||
            item.rect.x + item.rect.width < 0 || item.rect.y + item.rect.height < 0)
            continue;
        lb::Color c = Clamped(g->color);
        // the pressed and disabled looks of a button tint the graphic on the button itself
        if (const auto* button = obj.GetComponent<lb::Button>()) {
            // The disabled look comes first, so a disabled button held down does not darken
            // further.
            if (!button->interactable) c = {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f};
            else if (std::find(pressed.begin(), pressed.end(), &obj) != pressed.end())
                c = {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a};
        }
        // Tested after the tint and before TurnOf, which saves the walk up the parents for
        // invisible items.
        if (c.a <= 0.002f) continue;
        item.color = c;
        TurnOf(*g, item);
        // Applies to the image on the slider object itself, which is replaced by the drawn parts;
        // graphics on child objects go through the loop as usual.
        if (const auto* slider = obj.GetComponent<lb::Slider>(); slider && dynamic_cast<const lb::Image*>(g)) {
            // the slider's picture is its whole area; the parts show where the value stands
            PlanSlider(*slider, item, std::find(pressed.begin(), pressed.end(), &obj) != pressed.end(), out);
            continue;
        }
        if (const auto* toggle = obj.GetComponent<lb::Toggle>(); toggle && dynamic_cast<const lb::Image*>(g)) {
            PlanToggle(*toggle, item, std::find(pressed.begin(), pressed.end(), &obj) != pressed.end(), out);
            continue;
        }
        if (const auto* img = dynamic_cast<const lb::Image*>(g)) {
            item.kind = UiItem::Picture;
            item.fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
            if (item.fill <= 0) continue;
            // The picture goes in before the arrow, so that the arrow lies on top of it.
            if (const auto* dropdown = obj.GetComponent<lb::Dropdown>()) {
                out.ui.push_back(item);
                PlanDropdownArrow(*dropdown, item, out);
                continue;
            }
        } else if (const auto* text = dynamic_cast<const lb::Text*>(g)) {
            if (text->text.empty()) continue;
            item.kind = UiItem::Label;
        } else {
            continue;
        }
        out.ui.push_back(item);
    }
}

namespace {

// Copies angle and shift from the area, so a control built of several rectangles turns as one
// piece.
void Solid(FramePlan& out, const UiItem& area, lb::Rect rect, lb::Color c, float alpha) {
    UiItem part;
    part.kind = UiItem::Solid;
    part.graphic = area.graphic;
    part.rect = rect;
    part.color = {c.r, c.g, c.b, c.a * alpha};
    part.scale = area.scale;
    part.angle = area.angle;
    part.shift = area.shift;
    out.ui.push_back(part);
}

}  // namespace

void RenderPlanner::PlanToggle(const lb::Toggle& toggle, const UiItem& area, bool pressed, FramePlan& out) {
    const lb::Rect r = area.rect;
    const float alpha = area.color.a * (toggle.interactable ? 1.0f : 0.5f);
    // a switch twice as wide as high, at the left of the area (the label, if any, sits beside it)
    const float h = std::min(r.height, r.width / 2), w = h * 2, y = r.y + (r.height - h) / 2;
    Solid(out, area, {r.x, y, w, h}, toggle.isOn() ? kSliderFill : kSliderTrack, alpha);
    const float inset = std::max(1.0f, h * 0.12f), knob = h - 2 * inset;
    lb::Color k = kSliderKnob;
    if (pressed) k = {k.r * 0.7f, k.g * 0.7f, k.b * 0.7f, k.a};
    // In an area 100 x 40 the switch is 80 x 40, the inset 4.8 and the knob 30.4, so the knob
    // starts at 4.8 when off and at 44.8 when on.
    Solid(out, area, {toggle.isOn() ? r.x + w - inset - knob : r.x + inset, y + inset, knob, knob}, k, alpha);
}

void RenderPlanner::PlanDropdownArrow(const lb::Dropdown& dropdown, const UiItem& area, FramePlan& out) {
    const lb::Rect r = area.rect;
    lb::Color c = lb::Color::White();
    // The arrow takes the caption's colour so that the two match, and is white without a caption.
    if (const lb::Text* caption = dropdown.captionText.Get()) c = Clamped(caption->color);
    const float alpha = area.color.a * (dropdown.interactable ? 1.0f : 0.5f);
    // a downward triangle of kArrowRows stacked bars, half the height of the area
    const float size = std::max(4.0f, r.height * 0.4f), row = size / (2.0f * kArrowRows);
    // Here y grows upwards. With a height of 50 the size is 20 and the triangle 10 high, running
    // from 30 down to 20, which centres it.
    const float cx = r.x + r.width - r.height * 0.5f, top = r.y + (r.height + size * 0.5f) / 2;
    for (int i = 0; i < kArrowRows; ++i) {
        // The first and topmost bar has the full width, and each one below is narrower by an equal
        // step, down to 1/kArrowRows of it.
        const float half = size * 0.5f * static_cast<float>(kArrowRows - i) / kArrowRows;
        Solid(out, area, {cx - half, top - row * static_cast<float>(i + 1), 2 * half, row}, c, alpha);
    }
}

void RenderPlanner::PlanSlider(const lb::Slider& slider, const UiItem& area, bool pressed, FramePlan& out) {
    const lb::Rect r = area.rect;
    const float alpha = area.color.a * (slider.interactable ? 1.0f : 0.5f);
    auto solid = [&](lb::Rect rect, lb::Color c) { Solid(out, area, rect, c, alpha); };
    const float t = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    // The knob is a fifth of the width, at least 8, but no wider than the area is high. For 200 x
    // 40 that is 40, leaving a travel of 160 from 20.
    const float knob = std::min(r.height, std::max(8.0f, r.width * 0.2f));
    // the knob's centre travels between the ends so that the knob stays inside the area
    const float left = r.x + knob / 2, travel = std::max(0.0f, r.width - knob);
    const float trackH = std::max(2.0f, r.height * 0.3f), trackY = r.y + (r.height - trackH) / 2;
    solid({r.x, trackY, r.width, trackH}, kSliderTrack);
    // The fill ends at the knob's centre: at t = 0.25 in the 200 x 40 case it is 20 + 40 = 60
    // wide, and its end is hidden under the knob.
    solid({r.x, trackY, knob / 2 + travel * t, trackH}, kSliderFill);
    const float steps = slider.maxValue() - slider.minValue();
    // At least one step is required because the tick position divides by n; a range with too many
    // steps gets no ticks.
    if (slider.wholeNumbers() && steps >= 1 && steps <= kSliderMaxTicks) {
        const int n = static_cast<int>(std::lround(steps));
        const float w = std::max(2.0f, r.height * 0.08f), h = std::min(r.height, trackH * 2.2f);
        for (int i = 0; i <= n; ++i) {
            const float x = left + travel * static_cast<float>(i) / static_cast<float>(n);
            // Rounding the left edge to a whole number keeps the thin ticks from looking unequal.
            // There are n + 1 of them, one at each end included.
            solid({std::round(x - w / 2), r.y + (r.height - h) / 2, w, h}, kSliderTick);
        }
    }
    lb::Color k = kSliderKnob;
    // The knob alone takes the tint of the slider's own picture; track, fill and ticks use just
    // its alpha.
    k = {k.r * area.color.r, k.g * area.color.g, k.b * area.color.b, k.a};
    if (pressed) k = {k.r * 0.7f, k.g * 0.7f, k.b * 0.7f, k.a};
    // Drawn last so that it covers the end of the fill and the tick beneath it.
    solid({left + travel * t - knob / 2, r.y, knob, r.height}, k);
}

}  // namespace desktop
