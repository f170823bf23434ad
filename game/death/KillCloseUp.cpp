#include "game/death/KillCloseUp.h"

#include <algorithm>
#include <cmath>

namespace game {

LB_REGISTER(KillCloseUp)

namespace {

// Looked at a little from above, at the nose: the clown's reaching arms stay below the face.
constexpr float kFaceHeight = -0.03f;
constexpr float kEyeHeight = 0.08f;

SceneObject* FindByName(SceneObject& root, const std::string& name) {
    for (SceneObject* child : root.children()) {
        if (child->name == name) return child;
        if (SceneObject* deeper = FindByName(*child, name)) return deeper;
    }
    return nullptr;
}

void ShowCamera(const Ref<Camera>& camera, bool shown) {
    if (Camera* c = camera.Get()) c->object().SetActive(shown);
}

}  // namespace

SceneObject* KillCloseUp::Head() const {
    SceneObject* root = clown.Get();
    return root ? FindByName(*root, headName) : nullptr;
}

void KillCloseUp::OnEnable() {
    time = 0;
    SceneObject* head = Head();
    if (!head || !head->activeInHierarchy()) return;
    // Fixed at the cut: the side of the face that looks at the player.
    const Vector3 at = head->transform().position();
    Vector3 towards = clown->transform().forward();
    if (Camera* eye = Camera::main(engine()); eye && eye->GetComponent<KillCloseUp>() == nullptr) towards = eye->transform().position() - at;
    towards.y = 0;
    facing_ = towards.Magnitude() > 1e-3f ? towards.Normalized() : Vector3::Forward();
    ShowCamera(closeUpCamera, true);
    Frame(*head, 0);
}

void KillCloseUp::OnDisable() { ShowCamera(closeUpCamera, false); }

void KillCloseUp::LateUpdate() {
    time += engine().deltaTime();
    SceneObject* head = Head();
    // Once the clown is gone (the run has ended) the dead camera takes over.
    if (!head || !head->activeInHierarchy()) {
        ShowCamera(closeUpCamera, false);
    } else if (Camera* c = closeUpCamera.Get(); c && c->object().activeSelf()) {
        Frame(*head, time);
    }
    if (Image* f = flash.Get()) {
        // A hard flash at the cut, a pulse that quickens with the lunge, a last flash at the blow.
        const float t = std::clamp(time / std::max(lungeSeconds, 0.01f), 0.0f, 1.0f);
        const float cut = std::max(0.0f, 1 - time / 0.15f);
        const float pulse = 0.5f + 0.5f * std::sin(time * (10 + 20 * t));
        const float blow = t >= 0.92f ? 0.8f : 0.0f;
        f->color = flashColor;
        f->color.a = flashColor.a * std::clamp(0.25f + 0.35f * pulse * t + cut + blow, 0.0f, 1.0f);
    }
}

void KillCloseUp::Frame(SceneObject& head, float t) {
    Camera* camera = closeUpCamera.Get();
    if (!camera) return;
    const float k = std::clamp(t / std::max(lungeSeconds, 0.01f), 0.0f, 1.0f);
    const float ease = k * k;  // slow, then all at once
    const Vector3 face = head.transform().position() + Vector3{0, kFaceHeight, 0};
    const float distance = startDistance + (endDistance - startDistance) * ease;
    Random& random = engine().random();
    const float amount = shake * (0.3f + 0.7f * k);
    const Vector3 jolt{random.Range(-amount, amount), random.Range(-amount, amount), 0};
    Transform& eye = camera->transform();
    eye.SetPosition(face + facing_ * distance + Vector3{0, kEyeHeight, 0} + jolt);
    const float roll = 3.0f * (0.3f + 0.7f * k);  // degrees
    eye.SetRotation(Quaternion::LookRotation(face - eye.position()) * Quaternion::Euler(0, 0, random.Range(-roll, roll)));
}

}  // namespace game
