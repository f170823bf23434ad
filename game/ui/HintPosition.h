#pragma once
// Item hints: for the held item, a marker at the place where it is to be used, scaled with distance
// and labelled in metres. Locked until a rewarded video unlocks it; off for good once the item is used.
#include <map>

#include "engine/render/Render.h"
#include "game/framework/MonoCache.h"

namespace game {

class Inventor;

class HintPosition : public MonoCache {
public:
    std::map<std::string, bool> isActiveHints;              // unlocked by the player
    std::map<std::string, Ref<SceneObject>> objectsPos;     // where each item is to be used
    std::map<std::string, bool> isDisableHints;             // used: the hint is off for good
    bool isDisableHint = false;  // the held item's disable flag, last check
    bool findPosition = false;   // the held item's unlock flag, last check
    Ref<Inventor> inventor;
    Ref<SceneObject> playerPos;
    Ref<SceneObject> marker;
    Ref<WorldText> markerText;
    Ref<SceneObject> hintButton;
    Ref<SceneObject> cameraHint;

    // Refreshes the hint display for the held item.
    void CheckHint();
    // "10m", "2.67m" or "2,67m": two decimals at most, halves to even, the device's separator.
    static std::string FormatDistance(float metres, char decimalSeparator);

protected:
    void Run() override;

public:
    LB_COMPONENT(HintPosition, MonoCache,
                 (isActiveHints, objectsPos, isDisableHints, isDisableHint, findPosition, inventor, playerPos, marker, markerText,
                  hintButton, cameraHint),
                 (CheckHint))
};

// Fills the hint tables from the level: one target per item name.
class HintCreator : public Component {
public:
    std::vector<Ref<SceneObject>> positions;
    std::vector<std::string> keys;  // item names, parallel to positions
    Ref<HintPosition> hintPosition;

protected:
    void Start() override;

public:
    LB_COMPONENT(HintCreator, lb::Component, (positions, keys, hintPosition), ())
};

}  // namespace game
