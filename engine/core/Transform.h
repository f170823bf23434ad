#pragma once
// Position, rotation and scale of a scene object relative to its parent, with the world pose
// derived on demand (cached, invalidated down the hierarchy on every change).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace lb {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }

    void Translate(Vector3 delta) { SetPosition(position() + delta); }  // world space
    // Turn about the object's own axes (post-multiplication).
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees)); }
    void LookAt(Vector3 target, Vector3 up = Vector3::Up());

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as the engine does.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    int GetSiblingIndex() const;
    // An index past the end means last.
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* root();
    bool IsChildOf(const Transform& other) const;

    // Bumped whenever this transform's world pose may have changed; physics uses it to re-sync.
    uint64_t version() const { return version_; }
    // Grows whenever any transform of the process moves or any object changes layer: while it
    // stands still, what the physics queries last picked up still holds. (The engine is single-threaded.)
    static uint64_t ChangeCount() { return changeCount_; }

private:
    friend class SceneObject;
    friend class Engine;
    void Invalidate();
    void UpdateWorld() const;
    void DetachFromParent();

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};

    mutable bool worldDirty_ = true;
    mutable Vector3 worldPosition_{};
    mutable Quaternion worldRotation_{};
    mutable Vector3 worldScale_{1, 1, 1};
    uint64_t version_ = 1;
    static inline uint64_t changeCount_ = 1;
};

}  // namespace lb
