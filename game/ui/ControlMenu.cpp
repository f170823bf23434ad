/*
 * Shows the help page whose number the slider holds and switches the other pages' videos off.
 * Start puts the slider on page 0 and refreshes; slider changes and re-enabling refresh through
 * ControlType too.
 */
#include "game/ui/ControlMenu.h"

#include "game/ui/LanguageData.h"

namespace game {

LB_REGISTER(ControlMenu)

void ControlMenuWiring::Wire(ControlMenu& m, std::array<int, 2 * ControlMenu::kPages> textId, Slider* slider,
                             Text* nameText, Text* discriptionText, std::vector<Ref<SceneObject>> videos,
                             LanguageData* languageData) {
    m.textId = textId;
    m.slider = slider;
    m.nameText = nameText;
    m.discriptionText = discriptionText;
    m.videos = std::move(videos);
    m.languageData = languageData;
}

void ControlMenu::Start() {
    slider->SetValue(0);
    ControlType();
}

void ControlMenu::ControlType() {
    const float v = slider->value();
    for (int page = 0; page < kPages; ++page) {
        // A value between two whole numbers matches no page: the texts stay as they were and every
        // video is hidden.
        if (v != static_cast<float>(page)) continue;
        const LanguageData& language = *languageData;
        // Ids lie in pairs: page 2 takes its name from textId[4] and its description from
        // textId[5].
        nameText->text = language.Text(textId[2 * page]);
        discriptionText->text = language.Text(textId[2 * page + 1]);
    }
    for (size_t i = 0; i < videos.size(); ++i)
        if (SceneObject* video = videos[i].Get()) video->SetActive(v == static_cast<float>(i));
}

}  // namespace game
