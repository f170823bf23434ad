#include "game/ui/PerehodEffect.h"

namespace game {

LB_REGISTER(PerehodEffect)

std::shared_ptr<AnimatorController> PerehodEffect::MakeController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = kController;
    AnimatorParameter trigger;
    trigger.name = "Perehod";
    trigger.type = ParameterType::Trigger;
    c->parameters.push_back(trigger);

    auto clip = [](const char* name, std::vector<Keyframe> keys) {
        auto k = std::make_shared<AnimationClip>();
        k->name = name;
        AnimationCurve curve;
        curve.property = CurveProperty::LocalScale;
        curve.keys = std::move(keys);
        k->curves.push_back(curve);
        k->Finish();
        return k;
    };
    c->states = {{"Idle", clip("PerehodIdle", {{0, {0, 0, 0}}, {0.1f, {0, 0, 0}}}), 1},
                 {"Perehod", clip("PerehodFlash", {{0, {0, 0, 0}}, {0.12f, {1, 1, 1}}, {kLength, {0, 0, 0}}}), 1}};
    c->defaultState = "Idle";
    AnimatorTransition in;
    in.to = "Perehod";
    in.conditions.push_back({"Perehod", ConditionMode::If, 0});
    in.canTransitionToSelf = true;
    AnimatorTransition out;
    out.from = "Perehod";
    out.to = "Idle";
    out.hasExitTime = true;
    out.exitTime = 1;
    c->transitions = {in, out};
    c->Prepare();
    return c;
}

Animator* PerehodEffect::Build(Scene& scene, SceneObject* parent) {
    // A canvas of its own sorted above every panel, so the cover hides whatever opens under it.
    SceneObject* o = scene.CreateObject("PerehodEffect", parent);
    auto* own = o->AddComponent<Canvas>();
    own->sortingOrder = kSortingOrder;
    own->overrideSorting = true;
    o->AddComponent<RectTransform>()->Stretch();
    o->transform().SetLocalScale({0, 0, 0});
    auto* image = o->AddComponent<Image>();
    image->color = {0, 0, 0, 0};
    image->raycastTarget = false;
    auto* animator = o->AddComponent<Animator>();
    AnimationSystem& anim = AnimationSystem::Of(scene.engine());
    auto controller = anim.FindController(kController);
    if (!controller) {
        controller = MakeController();
        anim.AddController(controller);
    }
    animator->controller = controller;
    o->AddComponent<PerehodEffect>()->cover = image;
    return animator;
}

void PerehodEffect::Run() {
    if (Image* i = cover.Get()) i->color.a = Mathf::Clamp01(transform().localScale().x);
}

}  // namespace game
