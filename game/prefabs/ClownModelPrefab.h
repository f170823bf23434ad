#pragma once
// The modelled clown (content/models/clown.glb, built by content/models/scripts/clown.py): one
// scene object per joint below the clown, so its animator plays the model's clips on them, and
// one skinned renderer per material of the costume, which SkinClown tints like any mesh.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GltfSkin.h"
#include "game/framework/GameTypes.h"

namespace game {

inline constexpr const char* kClownModelFile = "models/clown.glb";

struct ClownBody {
    SceneObject* hips = nullptr;
    SceneObject* head = nullptr;
    SceneObject* face = nullptr;  // a point on the head at the face, facing the clown's way at rest
    std::vector<MeshRenderer*> meshes;  // one per material
    std::vector<SceneObject*> hands;    // left, right: where a held weapon hangs
};

// The clown's model, read once per content folder. None, with a warning naming the file and
// what is wrong, when it is missing or broken (the clown is then built of primitives).
std::shared_ptr<const lb::SkinnedModel> LoadClownModel(Engine& engine, const std::string& file = kClownModelFile);

// Builds the joints and the skinned parts below `clown`, at rest; the weapon points in the left
// and right glove get `holdNames`.
ClownBody BuildClownBody(Scene& s, SceneObject* clown, const std::shared_ptr<const lb::SkinnedModel>& model,
                         const std::vector<std::string>& holdNames = {"WeaponHoldL", "WeaponHoldR"});

// The model's clip `clipName` for a state: its own copy, looping or not, with `steps` (seconds)
// as footstep events. None, with a warning, when the model lacks it.
std::shared_ptr<AnimationClip> ClownClip(Engine& engine, const lb::SkinnedModel& model, const std::string& clipName, bool loop,
                                         std::vector<float> steps = {});

}  // namespace game
