#pragma once
// An obstacle cleared with a tool: boards, rubble, a basement grate, a brick wall.
// The aim reads its prompt; the tool buttons come with the barricades.
#include "game/framework/MonoCache.h"

namespace game {

class WoodBlock : public MonoCache {
public:
    std::string tagKey;
    std::string tagKey2;
    int textNeed = 0;
    bool isAnotherWay = false;  // a second tool also works
    Ref<SceneObject> buttonUI;  // the tool button (a PickaxeButton); a blast presses it

    LB_COMPONENT(WoodBlock, MonoCache, (tagKey, tagKey2, textNeed, isAnotherWay, buttonUI), ())
};

}  // namespace game
