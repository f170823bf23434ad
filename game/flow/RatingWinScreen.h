#pragma once
// The final scene's win screen: the run's time and ending, the difficulty's name, and the record
// of that difficulty, which a better run replaces (a good ending always beats a bad one; within
// one ending the longer time is kept).
#include <vector>

#include "engine/ui/UI.h"
#include "game/flow/RunRecords.h"
#include "game/framework/GameTypes.h"

namespace game {

class LanguageData;

class RatingWinScreen : public Component {
public:
    std::vector<Ref<SceneObject>> endingTypes;  // 0 bad ending, 1 good ending
    Ref<Text> timeScale;                        // the run's time
    Ref<Text> diffType;                         // the difficulty's name
    Ref<SceneObject> newRecordBar;
    Ref<LanguageData> languageData;
    int ghostName = 0, easyName = 0, normalName = 0, hardName = 0;

protected:
    void Start() override;

private:
    void UpdateRecord(const RecordKeys& keys);
    std::string Name(int textId) const;

public:
    LB_COMPONENT(RatingWinScreen, lb::Component,
                 (endingTypes, timeScale, diffType, newRecordBar, languageData, ghostName, easyName, normalName, hardName),
                 ())
};

}  // namespace game
