/*
 * Builds the list of floating names for pick-ups near a viewpoint. Collect searches the scene
 * through Refresh only now and then; in between it reuses the kept handles and tests each one
 * afresh for visibility, tag and distance. Refresh also looks up the language table and the aiming
 * component, so Aimed returns null until a first Collect has run.
 */
#include "app/desktop/ItemLabels.h"

#include <algorithm>

namespace desktop {

// Linear between the two distances and clamped outside them: at 2.75 it gives (3.5 - 2.75) / 1.5 =
// 0.5.
float ItemLabels::Fade(float distance) {
    return std::clamp((kMaxDistance - distance) / (kMaxDistance - kFullDistance), 0.0f, 1.0f);
}

void ItemLabels::Refresh(lb::Engine& engine) {
    refreshedAt_ = engine.frameCount();
    scene_ = engine.activeScene();
    items_.clear();
    for (lb::SceneObject* o : engine.FindGameObjectsWithTag("Item Object")) items_.emplace_back(o);
    // the level's language lives on "LevelManager"; a scene without one may still carry a table
    language_.Reset();
    if (lb::SceneObject* manager = engine.Find("LevelManager")) language_ = manager->GetComponent<game::LanguageData>();
    if (!language_) language_ = engine.FindObjectOfType<game::LanguageData>();
    aim_ = engine.FindObjectOfType<game::PlayerInteract>();
}

const lb::SceneObject* ItemLabels::Aimed() const {
    const game::PlayerInteract* aim = aim_.Get();
    return aim && aim->isActiveAndEnabled() ? aim->hit.object() : nullptr;
}

void ItemLabels::Collect(lb::Engine& engine, lb::Vector3 eye, const lb::SceneObject* aimed, std::vector<ItemLabel>& out) {
    out.clear();
    // A new scene, no earlier search, 15 elapsed frames or a frame count that ran backwards forces
    // a search: after one at frame 100, the next comes at 115.
    if (engine.activeScene() != scene_ || refreshedAt_ < 0 || engine.frameCount() - refreshedAt_ >= kRefreshFrames ||
        engine.frameCount() < refreshedAt_)
        Refresh(engine);
    const game::LanguageData* language = language_.Get();
    for (const auto& ref : items_) {
        const lb::SceneObject* o = ref.Get();
        // picked up (hidden), re-tagged or destroyed since the last search
        if (!o || !o->activeInHierarchy() || o->tag() != "Item Object") continue;
        const auto* name = o->GetComponent<game::NameObject>();
        if (!name) continue;
        const lb::Vector3 at = o->transform().position() + lb::Vector3{0, kHeightAbove, 0};
        if ((at - eye).Magnitude() >= kMaxDistance) continue;
        // A negative text id never reaches the table; it falls back to the item name, as an empty
        // translation does.
        std::string text = language && name->name >= 0 ? language->Text(name->name) : std::string();
        if (text.empty()) text = name->tagName;
        if (text.empty()) continue;
        out.push_back({name, at, std::move(text), o == aimed});
    }
}

}  // namespace desktop
