#pragma once
// The names floating over the pick-ups near the player: every active object tagged
// "Item Object" with a NameObject shows its display name in the scene's language (the text id of
// its NameObject, read from the LevelManager's LanguageData), or its item name where the scene
// has no language loaded. Only items within reach of a look are labelled, so a room full of
// things stays readable.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/framework/NameObject.h"
#include "game/interaction/PlayerInteract.h"
#include "game/ui/LanguageData.h"

namespace desktop {

struct ItemLabel {
    const game::NameObject* source = nullptr;
    lb::Vector3 position;  // where the label's centre floats
    std::string text;
    bool aimed = false;  // the pick-up the player's aim rests on: the pick-up button takes this one
};

// Label text: light for pick-ups nearby, the crosshair's attention colour for the aimed one.
inline constexpr lb::Color kLabelTextColor{1.0f, 0.96f, 0.82f, 1};
inline constexpr lb::Color kLabelAimedColor{1.0f, 0.55f, 0.1f, 1};

class ItemLabels {
public:
    // Labels fade out between these distances from the camera.
    static constexpr float kFullDistance = 2.0f;
    static constexpr float kMaxDistance = 3.5f;
    static constexpr float kHeightAbove = 0.28f;  // above the pick-up's centre
    // The search for pick-ups runs every so many frames; between searches, the kept handles read
    // as none for pick-ups that were destroyed.
    static constexpr int64_t kRefreshFrames = 15;

    // Fills `out` with the labels within kMaxDistance of `eye`; `aimed` is the object the aim hits.
    void Collect(lb::Engine& engine, lb::Vector3 eye, const lb::SceneObject* aimed, std::vector<ItemLabel>& out);
    // What the player's aim hits this frame, or none.
    const lb::SceneObject* Aimed() const;
    // 1 within kFullDistance, 0 from kMaxDistance.
    static float Fade(float distance);

private:
    void Refresh(lb::Engine& engine);

    std::vector<lb::Ref<lb::SceneObject>> items_;
    lb::Ref<game::LanguageData> language_;
    lb::Ref<game::PlayerInteract> aim_;
    const lb::Scene* scene_ = nullptr;
    int64_t refreshedAt_ = -1;
};

}  // namespace desktop
