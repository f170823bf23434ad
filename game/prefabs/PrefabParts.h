#pragma once
// Small building blocks shared by the prefabs: points, interface rectangles, buttons and labels.
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game::parts {

// An empty object at a local position under `parent`.
SceneObject* Point(Scene& s, const std::string& name, SceneObject* parent, Vector3 local = {});

// Gives `o` a rectangle anchored at one point of its parent (0..1 on each axis).
RectTransform* Place(SceneObject* o, Vector2 anchor, Vector2 position, Vector2 size);

// An interface button with the picture of its own name; hidden ones are shown by the scripts that own them.
SceneObject* UIButton(Scene& s, SceneObject* canvas, const std::string& name, Vector2 anchor, Vector2 position,
                      bool shown, Vector2 size = {150, 150});

// A text filling its parent, not taking touches.
Text* Label(Scene& s, const std::string& name, SceneObject* parent, const std::string& text, int fontSize,
            TextAnchor alignment = TextAnchor::MiddleCenter);

// A coloured box (the primitive scaled to `size`) centred at a local position under `parent`.
SceneObject* Box(Scene& s, SceneObject* parent, const std::string& name, Vector3 localCentre, Vector3 size, Color color);

// Registers the clip with the audio system so that it can be found by name, and returns it.
std::shared_ptr<AudioClip> Named(AudioSystem& audio, std::shared_ptr<AudioClip> clip);

}  // namespace game::parts
