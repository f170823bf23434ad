#pragma once
// The menu's record panel: for easy, normal and hard, either "not completed yet" or the record's
// time and ending, with the level's button coloured red when it has a record.
#include <vector>

#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class RaitingLevel : public Component {
public:
    static constexpr Color kRatedColor{0.89f, 0, 0, 1};
    static constexpr Color kNotRatedColor{0.96f, 0.96f, 0.96f, 1};

    // One entry per slot: 0 easy, 1 normal, 2 hard.
    std::vector<Ref<SceneObject>> notRatedUI;
    std::vector<Ref<SceneObject>> ratedUI;
    std::vector<Ref<Text>> timeRated;
    std::vector<Ref<SceneObject>> goodEndings;
    std::vector<Ref<SceneObject>> badEndings;
    std::vector<Ref<Text>> colorRatingButton;

protected:
    void Start() override;

public:
    LB_COMPONENT(RaitingLevel, lb::Component, (notRatedUI, ratedUI, timeRated, goodEndings, badEndings, colorRatingButton),
                 ())
};

}  // namespace game
