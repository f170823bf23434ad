#include "game/framework/ObjectSpawner.h"

#include "engine/audio/Audio.h"
#include "game/weapons/ImpactEffect.h"

namespace game {

LB_REGISTER(ObjectSpawner)

// The copy's impact sounds are silenced: its landing at the spot must not be heard.
static void SilenceOnPlacement(SceneObject& copy) {
    if (auto* source = copy.GetComponent<AudioSource>()) source->SetVolume(0);
}

void ObjectSpawner::Start() {
    Engine& e = engine();
    for (size_t i = 0; i < objects.size(); ++i) {
        // An empty candidate list fails here (index 0 of nothing), as a level without spots should.
        const auto& spots = pointsList.objectsId.at(i).points;
        int a = e.random().Range(0, static_cast<int>(spots.size()));
        SceneObject& point = *spots.at(static_cast<size_t>(a));
        SceneObject& copy = *e.Instantiate(*objects[i], point.transform().position(), point.transform().rotation());
        if (point.CompareTag("PointInPolka")) {
            copy.SetParent(point.parent(), true);
            point.SetActive(false);
        }
        if (auto* impact = copy.GetComponent<ImpactEffect>()) {
            // Placing an item must not call the clown.
            impact->isNoize = false;
            SilenceOnPlacement(copy);
        }
    }
    e.Destroy(&object());
}

}  // namespace game
