#pragma once
// The map screen's reveal button: a watched rewarded video draws every room of both floors.
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class Map;

class OpenAllMapButton : public Component, public IPointerDownHandler {
public:
    Ref<Map> map;

    void OnPointerDown(const PointerEventData& data) override;
    // The reward.
    void OpenAllElements();

    LB_COMPONENT(OpenAllMapButton, lb::Component, (map), (OpenAllElements))
};

}  // namespace game
