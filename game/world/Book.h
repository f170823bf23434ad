#pragma once
// A readable page on a note or the computer. Declared here with what the mains power uses: the
// power box only switches it on and off and removes it. Still lacking: the page and its reading.
#include "game/framework/GameTypes.h"

namespace game {

class Book : public Component {
public:
    LB_COMPONENT(Book, lb::Component, (), ())
};

}  // namespace game
