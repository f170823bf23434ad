/*
 * Fills the record panel once, in Start, from the stored preferences. Slot i of each list goes
 * with kRecordKeys[i], and the presence of the seconds key alone decides whether a slot counts as
 * rated.
 */
#include "game/flow/RaitingLevel.h"

#include "game/flow/RunRecords.h"

namespace game {

LB_REGISTER(RaitingLevel)

namespace {

// A list may be shorter than three or hold empty references; both give null, and the caller skips
// that element.
template <class T>
T* Slot(const std::vector<Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}
void Show(const std::vector<Ref<SceneObject>>& list, size_t i, bool shown) {
    if (SceneObject* o = Slot(list, i)) o->SetActive(shown);
}

}  // namespace

void RaitingLevel::Start() {
    const Preferences& prefs = engine().prefs();
    for (size_t i = 0; i < 3; ++i) {
        const RecordKeys& keys = kRecordKeys[i];
        const bool rated = HasPref(prefs, keys.seconds);
        Show(notRatedUI, i, !rated);
        Show(ratedUI, i, rated);
        if (Text* button = Slot(colorRatingButton, i)) button->color = rated ? kRatedColor : kNotRatedColor;
        // The time and ending objects of an unrated slot are left in the state they had.
        if (!rated) continue;
        if (Text* time = Slot(timeRated, i))
            time->text = FormatStoredTime(GetPref(prefs, keys.minutes), GetPref(prefs, keys.seconds));
        const bool good = GetPref(prefs, keys.ending) == 1;
        Show(goodEndings, i, good);
        Show(badEndings, i, !good);
    }
}

}  // namespace game
