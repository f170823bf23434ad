#pragma once
// The label on an item or note: its item name and the text id of its display name.
#include "game/framework/GameTypes.h"

namespace game {

class NameObject : public Component {
public:
    int name = 0;         // text id of the display name
    std::string tagName;  // the item name, or another label such as "OwnActive" or "Computer"

    LB_COMPONENT(NameObject, lb::Component, (name, tagName), ())
};

}  // namespace game
