/*
 * Chooses what to show for the held item and keeps the marker on its target. HintCreator fills
 * three maps keyed by item name; CheckHint reads the two flag maps to pick nothing, the unlock
 * button or the marker with its camera. Run then places, sizes and labels the marker for as long
 * as it is visible.
 */
#include "game/ui/HintPosition.h"

#include <cstdio>

#include "engine/platform/Platform.h"
#include "game/interaction/Inventor.h"

namespace game {

LB_REGISTER(HintPosition)
LB_REGISTER(HintCreator)

void HintCreator::Start() {
    HintPosition& hp = *hintPosition;
    hp.objectsPos.clear();
    hp.isActiveHints.clear();
    hp.isDisableHints.clear();
    for (size_t i = 0; i < keys.size(); ++i) {
        // Keys and positions pair up by index; at() throws if a key has no position.
        hp.objectsPos[keys[i]] = positions.at(i);
        hp.isActiveHints[keys[i]] = false;
        hp.isDisableHints[keys[i]] = false;
    }
}

void HintPosition::CheckHint() {
    const std::string& held = inventor->tagItem;
    auto hideAll = [&] {
        cameraHint->SetActive(false);
        marker->SetActive(false);
        hintButton->SetActive(false);
    };
    // This test also keeps the [] lookups below from adding an entry for an item without a hint.
    if (held.empty() || !isActiveHints.count(held)) {
        hideAll();
        return;
    }
    findPosition = isActiveHints[held];
    isDisableHint = isDisableHints[held];
    // A disabled hint stays hidden even when it has been unlocked.
    if (isDisableHint) {
        hideAll();
    } else if (!findPosition) {
        cameraHint->SetActive(false);
        marker->SetActive(false);
        hintButton->SetActive(true);
    } else {
        hintButton->SetActive(false);
        marker->SetActive(true);
        cameraHint->SetActive(true);
    }
}

std::string HintPosition::FormatDistance(float metres, char decimalSeparator) {
    double rounded = Mathf::RoundDecimals(static_cast<double>(metres), 2);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", rounded);
    std::string s = buf;
    // Default number formatting: no trailing zeros, no lone separator.
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The zeros stop at the point, so "100.00" has become "100." and loses just the point, while
    // "3.50" is already "3.5".
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    // Swapped last, because the trimming above looks for a point.
    for (char& c : s)
        if (c == '.') c = decimalSeparator;
    return s + "m";
}

static char DeviceDecimalSeparator(Engine& e) {
    switch (PlatformServices::Of(e).platform().systemLanguage()) {
        case SystemLanguage::English:
        case SystemLanguage::Hindi:
        case SystemLanguage::Unknown: return '.';
        default: return ',';
    }
}

void HintPosition::Run() {
    SceneObject* m = marker.Get();
    Inventor* inv = inventor.Get();
    if (!m || !m->activeInHierarchy() || !inv || inv->tagItem.empty()) return;
    auto it = objectsPos.find(inv->tagItem);
    if (it == objectsPos.end()) return;
    SceneObject& target = *it->second;
    Vector3 player = playerPos->transform().position();
    float d = Vector3::Distance(player, target.transform().position());
    // Growing with distance keeps the marker's apparent size about even: scale 1 at 5 metres, 2 at
    // 10.
    m->transform().SetLocalScale({d / 5, d / 5, 1});
    m->transform().SetPosition(target.transform().position());
    // Turned after the move, since the direction depends on where the marker stands.
    m->transform().LookAt(player + Vector3{0, 0.5f, 0});
    markerText->text = FormatDistance(d, DeviceDecimalSeparator(engine()));
}

}  // namespace game
