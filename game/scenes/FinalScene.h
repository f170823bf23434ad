#pragma once
// The final scenes of a won run, one per exit and ending: the ending clown where the player came
// out, its closing lines and the win screen with the run's time, ending, difficulty and record.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"

namespace game {

void RegisterFinalScenes(lb::Engine& engine);

// The clown of the ending and death scenes, its pose hooks (`TheEndClownAnimator`) on its animator;
// `burnt` after its defeat. `lever` is the animator its "Lever" pose sets going, if any.
lb::SceneObject* BuildEndingClown(lb::Scene& s, lb::SceneObject* parent, lb::Vector3 position, bool burnt,
                                  lb::Animator* lever = nullptr);
// Plays the clown's script once from the scene's start: its events call the pose hooks, `path`
// moves it.
void PlayEndingClownScript(lb::SceneObject* clown, const std::string& name, std::vector<lb::AnimationEvent> events,
                           std::vector<lb::AnimationCurve> path = {});

}  // namespace game
