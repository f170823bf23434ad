#pragma once
// Text to pixels with SDL_ttf (HarfBuzz shaping): markup runs, script runs (Devanagari gets its own
// font and the "Deva" script, or its conjuncts and vowel signs come out wrong), word wrap and
// alignment. Works without a display.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/Png.h"
#include "engine/core/Math.h"

struct _TTF_Font;

namespace desktop {

enum class Script { Latin, Cyrillic, Devanagari };
// The script a code point belongs to, as far as fonts and shaping care; everything that is not
// Devanagari or Cyrillic counts as Latin (digits, punctuation, Turkish letters).
Script ScriptOf(char32_t cp);
// Splits UTF-8 text into runs of one script. Spaces and punctuation join the run before them so
// that words are shaped whole.
std::vector<std::pair<Script, std::string>> SplitByScript(std::string_view utf8);

struct TextSpan {
    std::string text;
    lb::Color color = lb::Color::White();
    bool colored = false;
    bool bold = false;
};
// Rich-text markup: <b>, <i>, <color=#RRGGBB[AA]> or <color=name>, <size=N>; tags that are not
// closed run to the end, unknown tags stay as written.
std::vector<TextSpan> ParseMarkup(std::string_view text, bool richText);

struct TextRequest {
    std::string text;
    std::string font = "NotoSans-Regular";
    int pixelSize = 14;
    int wrapWidth = 0;   // pixels; 0: no wrapping
    int alignment = 0;   // 0 left, 1 centre, 2 right (within the widest line or the wrap width)
    bool richText = true;
    lb::Color baseColor = lb::Color::White();  // the colour of text outside colour tags
};

class TextLayout {
public:
    // Font folders searched in order for NAME.ttf (the content's fonts first, then the system's Noto).
    explicit TextLayout(std::vector<std::string> fontDirs, std::function<void(const std::string&)> warn = {});
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    bool ready() const { return ready_; }
    // White-on-transparent pixels tinted per span; empty for empty text or when no font loads.
    Image Render(const TextRequest& request);
    // Shaped width in pixels of one line (for tests and layout).
    int MeasureWidth(const std::string& utf8, const std::string& font, int pixelSize, Script script);

private:
    _TTF_Font* Font(const std::string& name, int pixelSize, Script script, bool bold);
    std::string FindFontFile(const std::string& name) const;

    std::vector<std::string> fontDirs_;
    std::function<void(const std::string&)> warn_;
    std::map<std::string, _TTF_Font*> fonts_;
    std::vector<std::string> warned_;
    bool ready_ = false;
};

}  // namespace desktop
