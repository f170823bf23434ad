#pragma once
// Skinned models from glTF binaries: the mesh of each material with its joint weights, the joint
// hierarchy at rest, and the animations as clips that drive one scene object per joint by path,
// so the animator plays them like any other clip. The file's right-handed axes are mirrored
// into the engine's left-handed ones (x flips) on the way in.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/render/Render.h"

namespace lb {

// An affine transform (rotation and scale in `m`, row-major, then the move `t`).
struct Affine {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 t{};

    static Affine TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    Affine operator*(const Affine& o) const;
    Vector3 Point(Vector3 p) const;
    Vector3 Direction(Vector3 d) const;
    // None for a transform that flattens space.
    bool Inverse(Affine& out) const;
};

struct SkinJoint {
    std::string name;
    int parent = -1;   // an earlier joint, or -1 below the model's root
    std::string path;  // below the model's root, as the clips name it: "Hips/Spine/Chest"
    Vector3 restPosition{};
    Quaternion restRotation{};
    Vector3 restScale{1, 1, 1};
    Affine inverseBind;  // model space at rest to the joint's space
};

// The triangles of one material, at rest in model space, and up to four joints per vertex.
struct SkinnedPart {
    std::string material;
    Color color = Color::White();
    std::shared_ptr<const Mesh> mesh;
    std::vector<std::array<uint16_t, 4>> joints;
    std::vector<std::array<float, 4>> weights;  // each vertex's sum to 1
};

struct SkinnedModel {
    std::string name;
    std::vector<SkinJoint> joints;  // parents before their children
    std::vector<SkinnedPart> parts;
    std::vector<std::shared_ptr<AnimationClip>> clips;  // named as in the file, not looping

    int FindJoint(const std::string& jointName) const;
    std::shared_ptr<AnimationClip> FindClip(const std::string& clipName) const;

    // Rotation keys per second when the file's rotations are resampled into Euler angles.
    static constexpr float kSampleRate = 30;
    // A glTF binary with one skinned mesh. None, with the file's name and the reason in `error`,
    // for bytes that are not one.
    static std::shared_ptr<const SkinnedModel> FromGlb(const std::string& name, std::string_view bytes, std::string* error);
};

// Deforms one part of a skinned model on the CPU from the world placement of the joint objects,
// when the frame is drawn (RenderWorld::SkinAll); headless runs never pay for it. Drawn like any
// mesh renderer, with its own material.
class SkinnedMeshRenderer : public MeshRenderer {
public:
    SkinnedMeshRenderer() = default;
    // A copy deforms a mesh of its own.
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other);

    // Shows part `part` of `model` at rest until the first Skin.
    void SetModel(std::shared_ptr<const SkinnedModel> model, int part);
    const SkinnedModel* model() const { return model_.get(); }
    int part() const { return part_; }
    // One per joint of the model, in its order; a missing one stays at rest.
    std::vector<Ref<SceneObject>> bones;

    // Moves the vertices to the bones' current pose, in this object's space.
    void Skin();
    // The deformed mesh, or none before there is a model part.
    const Mesh* skinned() const { return skinned_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    LB_COMPONENT(SkinnedMeshRenderer, MeshRenderer, (bones), ())

private:
    std::shared_ptr<const SkinnedModel> model_;
    int part_ = 0;
    std::shared_ptr<Mesh> skinned_;
    std::vector<Affine> palette_;
};

}  // namespace lb
