#pragma once
// Opens one web address set in the scene.
#include <string>

#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class URLButton : public Component, public IPointerDownHandler {
public:
    std::string url_adress;

    void OnPointerDown(const PointerEventData& data) override;

    LB_COMPONENT(URLButton, lb::Component, (url_adress), ())
};

}  // namespace game
