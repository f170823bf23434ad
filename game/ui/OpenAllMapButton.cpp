#include "game/ui/OpenAllMapButton.h"

#include "game/services/Ads.h"
#include "game/ui/Map.h"
#include "game/ui/MapElement.h"

namespace game {

LB_REGISTER(OpenAllMapButton)

void OpenAllMapButton::OnPointerDown(const PointerEventData&) {
    // Checked before asking for a video, so that a mis-wired button never costs the player one.
    if (!map) {
        engine().log().Warning("OpenAllMapButton on \"" + object().Path() + "\": map is not set; the press does nothing");
        return;
    }
    Ads::RequestRewardedVideo(engine(), Ads::RewardOperation(*this, &OpenAllMapButton::OpenAllElements));
}

void OpenAllMapButton::OpenAllElements() {
    Map& m = *map;
    for (auto* floor : {&m.mainFloorElements, &m.podvalFloorElements})
        for (auto& e : *floor)
            if (e) e->Discover();
    m.SwtichFloor();
    m.isDraw = false;
    m.PlayDrawSound();
    object().SetActive(false);
}

}  // namespace game
