#pragma once
// Names a scene reference that is not set, once per field and object, so that a half-wired door
// or button still does the rest of its work.
#include <string>
#include <vector>

#include "game/framework/GameTypes.h"

namespace game {

class MissingFields {
public:
    // True when `live`; otherwise warns (once for this field) that `owner` lacks `field`.
    bool Check(const lb::Component& owner, bool live, const char* field);

private:
    std::vector<std::string> reported_;
};

}  // namespace game
