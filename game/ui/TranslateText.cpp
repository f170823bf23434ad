#include "game/ui/TranslateText.h"

namespace game {

LB_REGISTER(TranslateText)

int TranslateText::FactorIndex(int idLanguage) {
    switch (idLanguage) {
        case 2: return 0;   // Turkish
        case 6: return 1;   // French
        case 10: return 2;  // German
        case 11: return 3;  // Hindi
        case 3: return 4;   // Polish
        case 4: return 5;   // Ukrainian
        case 5: return 6;   // Belarusian
        default: return -1;
    }
}

void TranslateText::Start() {
    if (Text* t = textUI.Get()) sizeFont = t->fontSize;
    started_ = true;
}

// Translated in the first frame after being shown that follows Start, once the scene's
// LanguageData has loaded and sizeFont is known. Counted in frames, not in game time: a panel
// shown as game time stops (a help that freezes the game) must still get its texts.
void TranslateText::OnEnabled() { pending_ = true; }

void TranslateText::Run() {
    if (pending_ && started_) {
        pending_ = false;
        return Translate();
    }
    if (LanguageData* data = languageData.Get(); data && data->isTranslating) Translate();
}

void TranslateText::Warn(const std::string& what) const {
    if (warned_.insert(what).second) engine().log().Warning(DebugName() + ": " + what);
}

void TranslateText::Translate() {
    LanguageData* data = languageData.Get();
    if (!data) return Warn("has no LanguageData; texts are not translated");

    Text* text = textUI.Get();
    if (!text) {
        Dropdown* list = dropdownUI.Get();
        if (!list) return Warn("has neither a text nor a drop-down list");
        if (idText.size() < list->options.size()) Warn("has fewer text ids than its list has options");
        for (size_t i = 0; i < list->options.size() && i < idText.size(); ++i)
            list->options[i] = data->Text(idText[i]);
        int selected = list->value();
        if (Text* caption = list->captionText.Get(); caption && selected >= 0 &&
                                                      selected < static_cast<int>(idText.size()))
            caption->text = data->Text(idText[selected]);
        return;
    }

    int factor = FactorIndex(data->idLanguage);
    if (factor < 0) {
        text->fontSize = sizeFont;
    } else if (factor < static_cast<int>(sizePercents.size())) {
        text->fontSize = Mathf::RoundToInt(static_cast<float>(sizeFont) * sizePercents[factor]);
    } else {
        Warn("has no font factor for language " + std::to_string(data->idLanguage) + "; keeping its size");
        text->fontSize = sizeFont;
    }
    if (idText.empty()) return Warn("has no text id");
    text->text = data->Text(idText[0]);
}

}  // namespace game
