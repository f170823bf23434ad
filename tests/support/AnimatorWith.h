#pragma once
// An animator on `o` whose controller knows one bool parameter: enough for scripts that only set it.
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"

namespace lbtest {

inline lb::Animator* AnimatorWith(lb::SceneObject* o, const std::string& boolName) {
    auto controller = std::make_shared<lb::AnimatorController>();
    lb::AnimatorParameter p;
    p.name = boolName;
    controller->parameters.push_back(p);
    lb::Animator* a = o->AddComponent<lb::Animator>();
    a->controller = controller;
    return a;
}

}  // namespace lbtest
