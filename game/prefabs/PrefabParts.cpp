/*
 * Assembles the scene objects, interface rectangles, sounds and animator controllers from which
 * the prefab builders put their machines together. The functions keep no state between calls: what
 * they make lives in the scene under the given parent, on a given object, or in the returned
 * pointer. Models come from the render world, and each function that loads one leaves something
 * drawn when the file cannot be read. Every controller is filled in first and prepared last, so
 * one that is extended afterwards has to be prepared again.
 */
#include "game/prefabs/PrefabParts.h"

#include <algorithm>

#include "engine/render/Render.h"
#include "game/ui/TranslateText.h"
#include "game/ui/VHSPostProcessEffect.h"

namespace game::parts {

SceneObject* Point(Scene& s, const std::string& name, SceneObject* parent, Vector3 local) {
    SceneObject* o = s.CreateObject(name, parent);
    o->transform().SetLocalPosition(local);
    return o;
}

SceneObject* Shape(Scene& s, const std::string& name, SceneObject* parent, PrimitiveType shape, Vector3 local, Vector3 size,
                   Color color) {
    SceneObject* o = Point(s, name, parent, local);
    // The size is the object's own scale, so children added later inherit it and measure their
    // positions in fractions of this shape.
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = shape;
    r->material.color = color;
    return o;
}

RectTransform* Place(SceneObject* o, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* r = o->AddComponent<RectTransform>();
    // With both anchors on one point the rectangle keeps the given size and does not stretch with
    // its parent.
    r->anchorMin = r->anchorMax = anchor;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

SceneObject* UIButton(Scene& s, SceneObject* canvas, const std::string& name, Vector2 anchor, Vector2 position,
                      bool shown, Vector2 size) {
    SceneObject* o = s.CreateObject(name, canvas);
    Place(o, anchor, position, size);
    o->AddComponent<Image>()->sprite = name;
    o->AddComponent<Button>();
    o->SetActive(shown);
    return o;
}

SceneObject* Box(Scene& s, SceneObject* parent, const std::string& name, Vector3 localCentre, Vector3 size, Color color) {
    SceneObject* o = s.CreateObject(name, parent);
    o->transform().SetLocalPosition(localCentre);
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = PrimitiveType::Box;
    r->material.color = color;
    return o;
}

Text* Label(Scene& s, const std::string& name, SceneObject* parent, const std::string& text, int fontSize,
            TextAnchor alignment) {
    SceneObject* o = s.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Stretch();
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    // A label often covers the button it names; if it took touches, they would not reach the
    // button.
    t->raycastTarget = false;
    return t;
}

std::shared_ptr<AudioClip> Named(AudioSystem& audio, std::shared_ptr<AudioClip> clip) {
    audio.AddClip(clip);
    return clip;
}

SceneObject* ActionButton(Scene& s, SceneObject* canvas, const std::string& name) {
    // Every action button gets this same spot by the {1, 0} corner, so two shown together would
    // cover each other.
    return UIButton(s, canvas, name, {1, 0}, {-560, 460}, false);
}

// Makes the same object as Box, with name and parent in the other order. It sets no rotation,
// which Dress relies on.
SceneObject* DrawnBox(Scene& s, const std::string& name, SceneObject* parent, Vector3 local, Vector3 size, Color colour) {
    SceneObject* o = Point(s, name, parent, local);
    o->transform().SetLocalScale(size);
    auto* r = o->AddComponent<MeshRenderer>();
    r->primitive = PrimitiveType::Box;
    r->material.color = colour;
    return o;
}

std::string ModelFile(std::string_view model) { return "models/" + std::string(model) + ".glb"; }

// Adds the renderer in both cases, so `o` should not have one yet. The result tells the caller how
// to scale: a primitive takes its size directly, a mesh has bounds of its own.
bool DrawModel(SceneObject* o, const std::string& file, PrimitiveType fallback, Color colour) {
    auto* r = o->AddComponent<MeshRenderer>();
    if (auto mesh = RenderWorld::Of(o->engine()).LoadMesh(file)) {
        r->meshName = file;
        r->SetMesh(std::move(mesh));
        return true;
    }
    r->primitive = fallback;
    r->material.color = colour;
    return false;
}

SceneObject* FittedModel(Scene& s, const std::string& name, SceneObject* parent, const std::string& file, Vector3 centre,
                         Vector3 size, Color fallback) {
    SceneObject* o = Point(s, name, parent, centre);
    if (!DrawModel(o, file, PrimitiveType::Box, fallback)) {
        o->transform().SetLocalScale(size);
        return o;
    }
    // Example on one axis: a mesh from 0 to 2 with size 1 and centre 5 gets scale 0.5; its middle,
    // 1, lands 0.5 off, so the position becomes 4.5 and the model spans 4.5 to 5.5.
    auto [lo, hi] = o->GetComponent<MeshRenderer>()->mesh()->Bounds();
    // A flat axis, such as the thickness of a plane, keeps scale 1, since dividing by its extent
    // would blow up.
    Vector3 scale{1, 1, 1};
    for (int i = 0; i < 3; ++i)
        if (hi[i] - lo[i] > 1e-4f) scale[i] = size[i] / (hi[i] - lo[i]);
    o->transform().SetLocalScale(scale);
    Vector3 middle = (lo + hi) * 0.5f;
    // The middle is multiplied by the scale because the mesh is scaled before it is moved.
    o->transform().SetLocalPosition({centre.x - middle.x * scale.x, centre.y - middle.y * scale.y, centre.z - middle.z * scale.z});
    return o;
}

void Dress(Scene& s, SceneObject* box, const std::string& file, bool turned) {
    auto* own = box->GetComponent<MeshRenderer>();
    auto mesh = RenderWorld::Of(s.engine()).LoadMesh(file);
    // Leaves before anything is created, so a box without a renderer or a readable model stays
    // exactly as it was.
    if (!own || !mesh) return;
    auto [lo, hi] = mesh->Bounds();
    Vector3 extent = hi - lo, middle = (lo + hi) * 0.5f;
    // Keeps the divisions below finite for a model that is flat on some axis.
    for (int i = 0; i < 3; ++i) extent[i] = std::max(extent[i], 1e-4f);
    // In the box's space its size is 1 on every axis: the model is shrunk to a unit box there.
    SceneObject* model = Point(s, "Model", box);
    if (turned) {
        middle = {-middle.x, middle.y, -middle.z};  // half a turn mirrors the offsets in x and z
        model->transform().SetLocalEulerAngles({0, 180, 0});
    }
    model->transform().SetLocalScale({1 / extent.x, 1 / extent.y, 1 / extent.z});
    // Example: a model from 0 to 2 in x gets scale 0.5 and position -0.5, so it spans -0.5 to 0.5
    // here; the scale of a box 0.5 wide then brings it to 0.25 either side.
    model->transform().SetLocalPosition({-middle.x / extent.x, -middle.y / extent.y, -middle.z / extent.z});
    auto* r = model->AddComponent<MeshRenderer>();
    r->meshName = file;
    r->SetMesh(std::move(mesh));
    r->castShadows = own->castShadows;
    // Only the renderer goes off. Deactivating the object would hide the model too, as it is a
    // child of the box.
    own->SetEnabled(false);
}

std::shared_ptr<AudioClip> NamedNoise(Scene& s, const std::string& name, float seconds, uint32_t seed) {
    return Named(AudioSystem::Of(s.engine()), AudioClip::Noise(name, seconds, seed, 0.7f));
}

AnimationCurve Curve(const std::string& path, CurveProperty property, std::vector<Keyframe> keys) {
    AnimationCurve c;
    c.path = path;
    c.property = property;
    c.keys = std::move(keys);
    return c;
}

// `state` names the trigger, the playing state and the condition alike, so it must not be "Idle",
// which is the resting state.
std::shared_ptr<AnimatorController> TriggeredClip(const std::string& name, const std::string& state,
                                                  std::shared_ptr<AnimationClip> idle, std::shared_ptr<AnimationClip> clip) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    AnimatorParameter p;
    p.name = state;
    p.type = ParameterType::Trigger;
    c->parameters.push_back(p);
    c->states = {{"Idle", std::move(idle), 1}, {state, std::move(clip), 1}};
    c->defaultState = "Idle";
    // `from` stays unset, which lets the trigger act in any state; canTransitionToSelf lets it
    // restart a clip that is still playing.
    AnimatorTransition in;
    in.to = state;
    in.canTransitionToSelf = true;
    in.conditions.push_back({state, ConditionMode::If, 0});
    AnimatorTransition out;
    out.from = state;
    out.to = "Idle";
    // There is no condition on the way back: exit time 1 is the end of the clip, so it plays
    // through once before "Idle" returns.
    out.hasExitTime = true;
    out.exitTime = 1;
    c->transitions = {in, out};
    c->Prepare();
    return c;
}

void Translated(Text* text, LanguageData* language, int id) {
    auto* tr = text->object().AddComponent<TranslateText>();
    tr->languageData = language;
    tr->idText = {id};
    tr->textUI = text;
}

// Builds up to three moves: "Off" rests, "On" goes from `off` to `on`, and "Back" is the same move
// reversed. "Back" ends in the resting pose, so it needs no transition to "Off".
std::shared_ptr<AnimatorController> SwingController(const Swing& swing) {
    auto clip = [&](const std::string& name, Vector3 from, Vector3 to, float seconds) {
        auto c = std::make_shared<AnimationClip>();
        // A swing named "Door" gives clips "DoorOff", "DoorOn" and "DoorBack", distinct from those
        // of other swings.
        c->name = swing.name + name;
        AnimationCurve curve;
        curve.path = swing.path;
        curve.property = swing.property;
        curve.keys = {{0, from}, {seconds, to}};
        c->curves.push_back(curve);
        c->Finish();
        return c;
    };
    auto c = std::make_shared<AnimatorController>();
    c->name = swing.name;
    AnimatorParameter p;
    p.name = swing.parameter;
    p.type = swing.trigger ? ParameterType::Trigger : ParameterType::Bool;
    c->parameters.push_back(p);
    // "Off" has the same value in both keys, so it holds a pose; its 0.01 seconds are not a
    // movement.
    c->states = {{"Off", clip("Off", swing.off, swing.off, 0.01f), 1}, {"On", clip("On", swing.off, swing.on, swing.seconds), 1},
                 {"Back", clip("Back", swing.on, swing.off, swing.seconds), 1}};
    c->defaultState = "Off";
    AnimatorTransition in;
    in.from = "Off";
    in.to = "On";
    in.conditions.push_back({swing.parameter, ConditionMode::If, 0});
    c->transitions.push_back(in);
    // The same condition also leads out of "Back". Without it the swing would work only once, as
    // nothing returns to "Off".
    AnimatorTransition again = in;
    again.from = "Back";
    c->transitions.push_back(again);
    // Without a transition out of "On" the pose is kept, for a bool even after it is cleared.
    if (swing.stays) {
        c->Prepare();
        return c;
    }
    AnimatorTransition out;
    out.from = "On";
    out.to = "Back";
    // A trigger has no cleared state to wait for, so the end of the clip sends it back; a bool
    // returns when it is unset.
    if (swing.trigger) {
        out.hasExitTime = true;
        out.exitTime = 1;
    } else {
        out.conditions.push_back({swing.parameter, ConditionMode::IfNot, 0});
    }
    c->transitions.push_back(out);
    c->Prepare();
    return c;
}

// The state list is left empty. A caller that adds states and transitions, as the elevator doors
// do, must call Prepare again afterwards.
std::shared_ptr<AnimatorController> BoolController(const std::string& name, const std::string& boolName) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    AnimatorParameter p;
    p.name = boolName;
    p.type = ParameterType::Bool;
    c->parameters.push_back(p);
    c->Prepare();
    return c;
}

// Only the effect is returned; the video player has to be fetched from the camera object.
VHSPostProcessEffect* TapeLook(SceneObject* camera) {
    camera->AddComponent<VideoPlayer>()->playOnAwake = false;
    auto* tape = camera->AddComponent<VHSPostProcessEffect>();
    tape->SetEnabled(false);
    return tape;
}

}  // namespace game::parts
