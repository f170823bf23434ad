#pragma once
// The floor map screen: the rooms of the shown floor that the player has been in, a header with
// the floor's number, and the player's icon on that floor. Opening it after a new room was found
// plays the drawing sound once.
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/ui/UI.h"
#include "game/framework/GameTypes.h"

namespace game {

class LanguageData;
class MapElement;

class Map : public Component {
public:
    static constexpr int kMainFloor = -3;
    static constexpr int kPodvalFloor = -4;

    int floor = kMainFloor;
    bool isDraw = false;  // a room was found since the map was last opened
    Ref<AudioSource> audioSource;
    std::shared_ptr<AudioClip> drawSound;
    std::vector<Ref<MapElement>> mainFloorElements;
    std::vector<Ref<MapElement>> podvalFloorElements;
    Ref<Text> floorHeaderText;
    Ref<LanguageData> languageData;
    int headerTextId = 0;
    Ref<SceneObject> mapPos;  // the player's icon
    Vector3 pIconPosMain{};
    Vector3 pIconPosPodval{};

    // Shows the elements of `floor` and hides the other floor's, trigger volumes included.
    void SwtichFloor();
    void PlayDrawSound();

protected:
    void OnEnable() override;

private:
    void ActivateElement(MapElement& element);
    void DeactivateElement(MapElement& element);
    void PlaceIcon(Vector3 at);

public:
    LB_COMPONENT(Map, lb::Component,
                 (floor, isDraw, audioSource, drawSound, mainFloorElements, podvalFloorElements, floorHeaderText,
                  languageData, headerTextId, mapPos, pIconPosMain, pIconPosPodval),
                 (SwtichFloor))
};

}  // namespace game
