#pragma once
// Writes the texts of its ids into a UI text (scaling the font for some languages) or into the
// options and caption of a drop-down list.
#include <set>
#include <vector>

#include "engine/ui/UI.h"
#include "game/framework/MonoCache.h"
#include "game/ui/LanguageData.h"

namespace game {

class TranslateText : public MonoCache {
public:
    Ref<LanguageData> languageData;
    std::vector<int> idText;
    Ref<Dropdown> dropdownUI;
    Ref<Text> textUI;
    // Font factors for Turkish, French, German, Hindi, Polish, Ukrainian, Belarusian.
    std::vector<float> sizePercents;
    int sizeFont = 0;

    // The factor index of a language, or -1 when the font keeps its own size.
    static int FactorIndex(int idLanguage);

protected:
    void Start() override;
    void OnEnabled() override;
    void Run() override;

private:
    void Translate();
    void Warn(const std::string& what) const;

    mutable std::set<std::string> warned_;
    bool pending_ = false, started_ = false;

public:
    LB_COMPONENT(TranslateText, MonoCache, (languageData, idText, dropdownUI, textUI, sizePercents, sizeFont),
                 (Translate))
};

}  // namespace game
