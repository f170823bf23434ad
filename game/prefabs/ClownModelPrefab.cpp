#include "game/prefabs/ClownModelPrefab.h"

#include <map>

namespace game {

std::shared_ptr<const lb::SkinnedModel> LoadClownModel(Engine& engine, const std::string& file) {
    // Every clown of every scene shares the one model: reading and resampling it costs a few
    // milliseconds, and it never changes while the game runs.
    static std::map<std::string, std::shared_ptr<const lb::SkinnedModel>> loaded;
    const std::string key = engine.assets().Resolve(file).string();
    if (auto it = loaded.find(key); it != loaded.end() && !key.empty()) return it->second;
    auto bytes = engine.assets().ReadText(file);
    if (!bytes) {
        engine.log().Warning("Model \"" + file + "\" is missing from the content; the clown is built of plain shapes");
        return nullptr;
    }
    std::string error;
    auto model = lb::SkinnedModel::FromGlb(file, *bytes, &error);
    if (!model) {
        engine.log().Warning("Model " + error + "; the clown is built of plain shapes");
        return nullptr;
    }
    loaded[key] = model;
    return model;
}

ClownBody BuildClownBody(Scene& s, SceneObject* clown, const std::shared_ptr<const lb::SkinnedModel>& model,
                         const std::vector<std::string>& holdNames) {
    ClownBody b;
    std::vector<SceneObject*> joints;
    std::vector<Affine> restWorld;  // each joint's rest placement below the clown
    for (const lb::SkinJoint& j : model->joints) {
        SceneObject* parent = j.parent >= 0 ? joints[static_cast<size_t>(j.parent)] : clown;
        SceneObject* o = s.CreateObject(j.name, parent);
        o->transform().SetLocalPosition(j.restPosition);
        o->transform().SetLocalRotation(j.restRotation);
        o->transform().SetLocalScale(j.restScale);
        const Affine local = Affine::TRS(j.restPosition, j.restRotation, j.restScale);
        restWorld.push_back(j.parent >= 0 ? restWorld[static_cast<size_t>(j.parent)] * local : local);
        joints.push_back(o);
    }
    auto joint = [&](const char* name) {
        const int i = model->FindJoint(name);
        return i >= 0 ? joints[static_cast<size_t>(i)] : nullptr;
    };
    b.hips = joint("Hips");
    b.head = joint("Head");

    SceneObject* look = s.CreateObject("Look", clown);
    std::vector<Ref<SceneObject>> bones(joints.begin(), joints.end());
    for (size_t i = 0; i < model->parts.size(); ++i) {
        const lb::SkinnedPart& part = model->parts[i];
        SceneObject* o = s.CreateObject(part.material.empty() ? "Part" + std::to_string(i) : part.material, look);
        auto* r = o->AddComponent<lb::SkinnedMeshRenderer>();
        r->SetModel(model, static_cast<int>(i));
        r->bones = bones;
        r->material.color = part.color;
        b.meshes.push_back(r);
    }

    // A point on a joint, placed and turned as the clown's own axes at rest, that follows the
    // joint from there; `offset` is from the joint, in the clown's axes.
    auto pointOn = [&](const char* jointName, const std::string& name, Vector3 offset) -> SceneObject* {
        const int i = model->FindJoint(jointName);
        Affine toJoint;
        if (i < 0 || !restWorld[static_cast<size_t>(i)].Inverse(toJoint)) return nullptr;
        SceneObject* p = s.CreateObject(name, joints[static_cast<size_t>(i)]);
        p->transform().SetLocalPosition(toJoint.Point(restWorld[static_cast<size_t>(i)].t + offset));
        Quaternion rest = Quaternion::Identity();
        for (int k = i; k >= 0; k = model->joints[static_cast<size_t>(k)].parent) rest = model->joints[static_cast<size_t>(k)].restRotation * rest;
        p->transform().SetLocalRotation(rest.Inverse());
        return p;
    };
    // The weapon hangs straight down from the glove, as it did from the plain arm.
    for (size_t side = 0; side < 2 && side < holdNames.size(); ++side)
        if (SceneObject* hold = pointOn(side == 0 ? "Hand.L" : "Hand.R", holdNames[side], {0, -0.08f, 0})) b.hands.push_back(hold);
    // What the player's eyes meet in the kill: the painted face, not the neck where the head turns.
    b.face = pointOn("Head", "Face", {0, 0.16f, 0.12f});
    return b;
}

std::shared_ptr<AnimationClip> ClownClip(Engine& engine, const lb::SkinnedModel& model, const std::string& clipName, bool loop,
                                         std::vector<float> steps) {
    auto found = model.FindClip(clipName);
    if (!found) {
        engine.log().Warning("Model \"" + model.name + "\" has no clip \"" + clipName + "\"; that state holds its pose");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>(*found);
    clip->name = "Clown" + clipName;
    clip->loop = loop;
    for (float t : steps) clip->events.push_back({t, "AudioPlay"});  // a foot comes down
    clip->Finish();
    return clip;
}

}  // namespace game
