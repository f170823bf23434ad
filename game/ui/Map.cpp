#include "game/ui/Map.h"

#include <string>

#include "game/ui/LanguageData.h"
#include "game/ui/MapElement.h"

namespace game {

LB_REGISTER(Map)

void Map::OnEnable() {
    if (isDraw) {
        PlayDrawSound();
        isDraw = false;
    }
    if (Text* header = floorHeaderText.Get()) {
        header->text = std::to_string(floor) + " " + (languageData ? languageData->Text(headerTextId) : std::string());
    }
    SwtichFloor();
}

void Map::PlayDrawSound() {
    if (AudioSource* s = audioSource.Get(); s && drawSound) s->PlayOneShot(drawSound);
}

void Map::SwtichFloor() {
    const bool podval = floor == kPodvalFloor;
    if (!podval && floor != kMainFloor) return;
    PlaceIcon(podval ? pIconPosPodval : pIconPosMain);
    for (auto& e : podval ? mainFloorElements : podvalFloorElements)
        if (e) DeactivateElement(*e);
    for (auto& e : podval ? podvalFloorElements : mainFloorElements)
        if (e) ActivateElement(*e);
}

// The icon is an interface element on the map screen, placed in its parent's rectangle.
void Map::PlaceIcon(Vector3 at) {
    SceneObject* icon = mapPos.Get();
    if (!icon) return;
    if (auto* rect = icon->GetComponent<RectTransform>()) rect->anchoredPosition = {at.x, at.y};
    else icon->transform().SetLocalPosition(at);
}

// The room's picture lies on the map screen, not under the element, so it is hidden with it.
void Map::DeactivateElement(MapElement& e) {
    e.object().SetActive(false);
    if (Image* picture = e.spriteRenderer.Get()) picture->SetEnabled(false);
    if (SceneObject* label = e.textElement.Get()) label->SetActive(false);
}

void Map::ActivateElement(MapElement& e) {
    e.object().SetActive(true);
    if (!e.isActive) return;
    if (Image* picture = e.spriteRenderer.Get()) picture->SetEnabled(true);
    if (SceneObject* label = e.textElement.Get()) label->SetActive(true);
}

}  // namespace game
