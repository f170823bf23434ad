/*
 * Ties the drop-down to the stored quality level. Applying and saving are separate actions, each
 * reading the drop-down's current value; Start only applies, and only when a level is stored.
 */
#include "game/ui/GraphicsQuality.h"

#include "engine/render/Render.h"
#include "game/framework/PrefKeys.h"

namespace game {

LB_REGISTER(GraphicsQuality)

void GraphicsQuality::Start() {
    Preferences& prefs = engine().prefs();
    if (HasPref(prefs, PrefKeys::QualityValue)) {
        // Without notifying: the bound save must not run before the player changes anything.
        qualityChecker->SetValueWithoutNotify(GetPref(prefs, PrefKeys::QualityValue));
        // Called directly, since the silent set above runs no bound action.
        QualitySet();
    } else {
        qualityChecker->SetValueWithoutNotify(0);
    }
}

void GraphicsQuality::QualitySet() {
    RenderWorld::Of(engine()).settings().SetQualityLevel(qualityChecker->value(), engine().log());
}

void GraphicsQuality::SaveQuality() {
    Preferences& prefs = engine().prefs();
    SetPref(prefs, PrefKeys::QualityValue, qualityChecker->value());
    prefs.Save();
}

}  // namespace game
