#pragma once
// Small building blocks shared by the prefabs: points, interface rectangles, buttons and labels.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/render/Render.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game::parts {

// An empty object at a local position under `parent`.
SceneObject* Point(Scene& s, const std::string& name, SceneObject* parent, Vector3 local = {});

// Gives `o` a rectangle anchored at one point of its parent (0..1 on each axis).
RectTransform* Place(SceneObject* o, Vector2 anchor, Vector2 position, Vector2 size);

// A primitive drawn in one colour, scaled to `size`, at a local position under `parent`.
SceneObject* Shape(Scene& s, const std::string& name, SceneObject* parent, PrimitiveType shape, Vector3 local, Vector3 size,
                   Color color);

// An interface button with the picture of its own name; hidden ones are shown by the scripts that own them.
SceneObject* UIButton(Scene& s, SceneObject* canvas, const std::string& name, Vector2 anchor, Vector2 position,
                      bool shown, Vector2 size = {150, 150});

// A hidden action button where the interface offers what can be done with the object in sight,
// one at a time.
SceneObject* ActionButton(Scene& s, SceneObject* canvas, const std::string& name);

// A text filling its parent, not taking touches.
Text* Label(Scene& s, const std::string& name, SceneObject* parent, const std::string& text, int fontSize,
            TextAnchor alignment = TextAnchor::MiddleCenter);

// A coloured box (the primitive scaled to `size`) centred at a local position under `parent`.
SceneObject* Box(Scene& s, SceneObject* parent, const std::string& name, Vector3 localCentre, Vector3 size, Color color);

// A drawn box (no collider) at a local position under `parent`, scaled to `size`.
SceneObject* DrawnBox(Scene& s, const std::string& name, SceneObject* parent, Vector3 local, Vector3 size, Color colour);

// The content path of a model by its short name ("bed" is "models/bed.glb").
std::string ModelFile(std::string_view model);

// Draws `o` with the model file in its own colours. A file that cannot be read (the render world
// has warned which and why) leaves `o` drawn as the primitive `fallback` in `colour`: false then.
bool DrawModel(SceneObject* o, const std::string& file, PrimitiveType fallback, Color colour);

// The model scaled so that its bounds fill `size` centred at `centre` under `parent`, or a box of
// that size in `fallback` when the file cannot be read.
SceneObject* FittedModel(Scene& s, const std::string& name, SceneObject* parent, const std::string& file, Vector3 centre,
                         Vector3 size, Color fallback);

// Gives a drawn box (a primitive scaled to its size, unturned) the look of a model: a child fills
// the box with the model, `turned` half a turn about y, and the box's own drawing is switched off.
// Nothing changes when the file cannot be read. Whatever shows, hides or moves the box does the
// same to its model.
void Dress(Scene& s, SceneObject* box, const std::string& file, bool turned = false);

// A generated noise clip of `seconds`, registered by name (a stand-in until the sound exists).
std::shared_ptr<AudioClip> NamedNoise(Scene& s, const std::string& name, float seconds, uint32_t seed);

// Registers the clip with the audio system so that it can be found by name, and returns it.
std::shared_ptr<AudioClip> Named(AudioSystem& audio, std::shared_ptr<AudioClip> clip);

// One animated property of the transform at `path` below the animated object.
AnimationCurve Curve(const std::string& path, CurveProperty property, std::vector<Keyframe> keys);

// A controller resting in "Idle" that plays `clip` once, from any state and again from its own,
// each time the trigger of the same name as `state` fires.
std::shared_ptr<AnimatorController> TriggeredClip(const std::string& name, const std::string& state,
                                                  std::shared_ptr<AnimationClip> idle, std::shared_ptr<AnimationClip> clip);

}  // namespace game::parts

namespace game {
class VHSPostProcessEffect;
}

namespace game::parts {
// The tape look on a camera with its noise player, off until a VhsChecker switches it on.
VHSPostProcessEffect* TapeLook(SceneObject* camera);
}  // namespace game::parts

namespace game {
class LanguageData;
}  // namespace game

namespace game::parts {

// Keeps `text` in the scene's language.
void Translated(Text* text, LanguageData* language, int id);

// A controller with one parameter that swings a property of the transform at `path` (below the
// animated object) between two values over `seconds`: a bool holds "On" while set, a trigger plays
// "On" once and returns (or, with `stays`, never returns).
struct Swing {
    std::string name;       // controller name
    std::string parameter;  // the bool or trigger
    bool trigger = false;
    std::string path;
    CurveProperty property = CurveProperty::LocalEulerAngles;
    Vector3 off{}, on{};
    float seconds = 0.4f;
    bool stays = false;
};
std::shared_ptr<AnimatorController> SwingController(const Swing& swing);

// A controller with one bool that the scripts set; the states are left to the pose it holds.
std::shared_ptr<AnimatorController> BoolController(const std::string& name, const std::string& boolName);

}  // namespace game::parts
