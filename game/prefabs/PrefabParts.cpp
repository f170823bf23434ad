#include "game/prefabs/PrefabParts.h"

#include "engine/render/Render.h"

namespace game::parts {

SceneObject* Point(Scene& s, const std::string& name, SceneObject* parent, Vector3 local) {
    SceneObject* o = s.CreateObject(name, parent);
    o->transform().SetLocalPosition(local);
    return o;
}

RectTransform* Place(SceneObject* o, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* r = o->AddComponent<RectTransform>();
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
    t->raycastTarget = false;
    return t;
}

std::shared_ptr<AudioClip> Named(AudioSystem& audio, std::shared_ptr<AudioClip> clip) {
    audio.AddClip(clip);
    return clip;
}

}  // namespace game::parts
