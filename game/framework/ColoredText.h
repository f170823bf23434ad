#pragma once
// Builds the coloured rich-text used by the diagnostics of the update framework.
#include <string>

namespace game {

class ColoredText {
public:
    static constexpr const char* WhiteColor = "FFFFFF";
    static constexpr const char* BlueColor = "00FFF7";
    static constexpr const char* OrangeColor = "F4CA16";
    static constexpr const char* RedColor = "E22121";

    // "<color=#RRGGBB>text</color>"; a colour that already holds a '#' anywhere is used as given.
    static std::string GetColoredText(std::string color, const std::string& text) {
        if (color.find('#') == std::string::npos) color = "#" + color;
        return "<color=" + color + ">" + text + "</color>";
    }
};

}  // namespace game
