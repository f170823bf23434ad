/*
 * Maintains the tree of transforms and derives world poses from local ones. Setters write the
 * local values and call Invalidate, which marks the whole subtree; world getters go through
 * UpdateWorld, which refreshes the ancestors first and then caches the result. World-space setters
 * convert into the parent's space and store local values, so the local pose is the one source of
 * truth. A change to the local fields or to the parent must be followed by Invalidate, or stale
 * world poses stay in use.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace lb {

// A zero divisor gives 0 instead of infinity or NaN: (6,5,3) divided by (2,0,1) is (3,0,3).
static Vector3 SafeDivide(Vector3 a, Vector3 b) {
    auto d = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

void Transform::Invalidate() {
    // Descendants move with us, so their cached poses and versions change too.
    worldDirty_ = true;
    // There is no early return for a pose that is already dirty: whoever compares versions must
    // see a second change made before anyone read the first.
    ++version_;
    ++changeCount_;
    for (Transform* c : children_) c->Invalidate();
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    if (parent_) {
        // The lines below read the parent's cached fields directly, so they must be fresh by then.
        parent_->UpdateWorld();
        worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        // A parent at (10,0,0), unrotated and scaled by 2, puts a child with local position
        // (1,0,0) at (12,0,0).
        worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
    }
    worldDirty_ = false;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Invalidate();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    Invalidate();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Invalidate();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}
Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}
Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    // Both values are written before a single Invalidate, so the subtree is walked once and the
    // version rises by one, not two.
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = (parent_->rotation().Inverse() * q).Normalized();
    } else {
        localPosition_ = p;
        localRotation_ = q.Normalized();
    }
    Invalidate();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, local);
}
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    UpdateWorld();
    return SafeDivide(worldRotation_.Inverse() * (world - worldPosition_), worldScale_);
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    // With the target at our own position there is no direction to face, and the rotation stays as
    // it is.
    if (d.SqrMagnitude() > 0) SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    // Only unlinks; SetParent does the invalidating once the new parent is in place.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before unlinking, while it can still be worked out through the
    // old parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    // Otherwise the local values are kept and the world pose follows the new parent.
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(wp);
            localRotation_ = (parent_->rotation().Inverse() * wr).Normalized();
            localScale_ = SafeDivide(ws, parent_->lossyScale());
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Comes before the owner's callback, so that poses read there are computed from the new
    // parent.
    Invalidate();
    owner_->OnParentChanged();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return owner_->RootSiblingIndex();
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        owner_->SetRootSiblingIndex(index);
        return;
    }
    auto& sib = parent_->children_;
    // Taken out first, so the index counts among the others: moving a to 2 in [a,b,c] gives
    // [b,c,a]. Negative means first. Poses do not depend on sibling order, hence no Invalidate.
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    size_t i = index < 0 ? 0 : std::min(static_cast<size_t>(index), sib.size());
    sib.insert(sib.begin() + static_cast<long>(i), this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform itself, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace lb
