#pragma once
// One room of the map: a trigger volume over the room that the player's "PlayerMap" probe
// discovers, and the room's picture (and label) on the map screen, drawn once discovered.
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class Map;

class MapElement : public Component {
public:
    bool isActive = false;  // discovered
    Ref<Image> spriteRenderer;  // the room's picture on the map screen; disabled until discovered
    Ref<SceneObject> textElement;  // the room's label; may be absent
    Ref<Map> map;

    // Marks the room found for good; its volume goes, since it never needs to trigger again.
    void Discover();

protected:
    void OnTriggerEnter(Collider& other) override;

public:
    LB_COMPONENT(MapElement, lb::Component, (isActive, spriteRenderer, textElement, map), ())
};

}  // namespace game
