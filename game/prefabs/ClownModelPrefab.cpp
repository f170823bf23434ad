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

    // The weapon hangs straight down from the glove at rest, as it did from the plain arm, and
    // follows the hand's turns from there.
    for (size_t side = 0; side < 2 && side < holdNames.size(); ++side) {
        const int i = model->FindJoint(side == 0 ? "Hand.L" : "Hand.R");
        if (i < 0) continue;
        Affine toHand;
        if (!restWorld[static_cast<size_t>(i)].Inverse(toHand)) continue;
        const Vector3 glove = restWorld[static_cast<size_t>(i)].Point({0, 0, 0});
        SceneObject* hold = s.CreateObject(holdNames[side], joints[static_cast<size_t>(i)]);
        hold->transform().SetLocalPosition(toHand.Point(glove + Vector3{0, -0.08f, 0}));
        Quaternion rest = Quaternion::Identity();
        for (int k = i; k >= 0; k = model->joints[static_cast<size_t>(k)].parent) rest = model->joints[static_cast<size_t>(k)].restRotation * rest;
        hold->transform().SetLocalRotation(rest.Inverse());
        b.hands.push_back(hold);
    }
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
