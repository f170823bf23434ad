#pragma once
// A readable note, book or computer: the panel its read button opens. The mains power switches
// the readable computer's page on and off, and removes it when the power box is wrecked.
#include "game/framework/GameTypes.h"

namespace game {

class Book : public Component {
public:
    Ref<SceneObject> canvas;  // the page panel to show

    LB_COMPONENT(Book, lb::Component, (canvas), ())
};

}  // namespace game
