/*
 * Turns UTF-8 text with rich-text tags into an RGBA image, in stages that each feed the next.
 * Markup becomes spans of one colour and weight, spans are cut into runs of one script, and runs
 * are cut into words measured in the font picked for them. Words are then gathered into lines and
 * blended one by one into a transparent buffer. The stages share a font cache that lives as long
 * as the layout object, so the words can hold plain font pointers. Failures show up as an empty
 * image, a zero width or skipped words, with a warning where a callback was given.
 */
#include "app/desktop/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace desktop {

namespace {

// Decodes one code point; malformed bytes count as one Latin character each.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length, and each following byte adds six bits.
    // For E0 A4 95 the length is 3 and the value grows 0, 0x24, 0x915, a Devanagari letter. A byte
    // that fits no lead pattern is taken alone.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is read as a single byte, so the loop below stays
    // inside the string and i still moves forward.
    if (i + static_cast<size_t>(len) > s.size()) len = 1;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3F);
    i += static_cast<size_t>(len);
    return cp;
}

// Spaces, digits and punctuation take the script of the word they are in.
bool IsNeutral(char32_t cp) {
    // The < 0x80 test comes first because isalpha is only defined for unsigned char values and
    // EOF. The last range includes the joiners U+200C and U+200D, so a joiner inside a word never
    // splits its run.
    return (cp < 0x80 && !std::isalpha(static_cast<int>(cp))) || cp == 0xA0 || (cp >= 0x2000 && cp <= 0x206F);
}

// Accepts # followed by six or eight hex digits in either case. "#FF8000" gives 1, 128/255 (about
// 0.502) and 0, with alpha 1. The result is built in a local, so out keeps its old value on
// failure.
bool ParseHexColor(std::string_view v, lb::Color& out) {
    if (v.empty() || v[0] != '#' || (v.size() != 7 && v.size() != 9)) return false;
    auto hex = [&](size_t at, float& dst) {
        unsigned x = 0;
        for (size_t k = at; k < at + 2; ++k) {
            char ch = v[k];
            x <<= 4;
            if (ch >= '0' && ch <= '9') x |= static_cast<unsigned>(ch - '0');
            else if (ch >= 'a' && ch <= 'f') x |= static_cast<unsigned>(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F') x |= static_cast<unsigned>(ch - 'A' + 10);
            else return false;
        }
        dst = static_cast<float>(x) / 255.0f;
        return true;
    };
    lb::Color c;
    if (!hex(1, c.r) || !hex(3, c.g) || !hex(5, c.b)) return false;
    c.a = 1;
    if (v.size() == 9 && !hex(7, c.a)) return false;
    out = c;
    return true;
}

// The match is exact and case-sensitive: "Red" is not found, and ParseMarkup then leaves such a
// tag in the text as written.
bool NamedColor(std::string_view v, lb::Color& out) {
    static const std::pair<const char*, lb::Color> kNames[] = {
        {"red", {1, 0, 0, 1}},       {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},  {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},     {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},   {"lime", {0, 1, 0, 1}},
    };
    for (const auto& [name, c] : kNames)
        if (v == name) return out = c, true;
    return false;
}

}  // namespace

Script ScriptOf(char32_t cp) {
    if ((cp >= 0x0900 && cp <= 0x097F) || (cp >= 0xA8E0 && cp <= 0xA8FF) || cp == 0x200C || cp == 0x200D)
        return Script::Devanagari;
    if ((cp >= 0x0400 && cp <= 0x052F) || (cp >= 0x2DE0 && cp <= 0x2DFF) || (cp >= 0xA640 && cp <= 0xA69F))
        return Script::Cyrillic;
    return Script::Latin;
}

// The runs joined together give back the input bytes in order. "Hi, мир" becomes "Hi, " in Latin
// and "мир" in Cyrillic, because a neutral character alone never opens a new run after the first.
std::vector<std::pair<Script, std::string>> SplitByScript(std::string_view s) {
    std::vector<std::pair<Script, std::string>> runs;
    size_t i = 0;
    while (i < s.size()) {
        size_t start = i;
        char32_t cp = NextCodePoint(s, i);
        if (runs.empty() || (!IsNeutral(cp) && ScriptOf(cp) != runs.back().first)) {
            // a neutral character at the very start takes the script of what follows
            Script sc = IsNeutral(cp) ? Script::Latin : ScriptOf(cp);
            if (IsNeutral(cp)) {
                // Looks ahead with its own index, so i stays put and the skipped characters are
                // still appended by later rounds. "12 мир" is thus one Cyrillic run, while text
                // with nothing but neutral characters stays Latin.
                size_t j = i;
                while (j < s.size()) {
                    char32_t next = NextCodePoint(s, j);
                    if (!IsNeutral(next)) {
                        sc = ScriptOf(next);
                        break;
                    }
                }
            }
            if (!runs.empty() && runs.back().first == sc) runs.back().second.append(s.substr(start, i - start));
            else runs.emplace_back(sc, std::string(s.substr(start, i - start)));
        } else {
            runs.back().second.append(s.substr(start, i - start));
        }
    }
    return runs;
}

std::vector<TextSpan> ParseMarkup(std::string_view text, bool richText) {
    std::vector<TextSpan> spans;
    if (!richText) {
        spans.push_back({std::string(text)});
        return spans;
    }
    // Colours form a stack so that closing an inner tag brings back the outer colour. Bold is a
    // counter for the same reason: in "<b><b>x</b>y</b>" the y is still bold.
    std::vector<lb::Color> colors;
    int bold = 0;
    TextSpan cur;
    // Emits the collected text under the style it was gathered with, then loads the current style
    // into cur. Tags call it on both sides of a change: the first call closes the old span, the
    // second finds no text and only picks up the new style.
    auto flush = [&] {
        if (!cur.text.empty()) spans.push_back(cur);
        cur.text.clear();
        cur.colored = !colors.empty();
        cur.color = colors.empty() ? lb::Color::White() : colors.back();
        cur.bold = bold > 0;
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // Without a closing bracket the "<" is ordinary text, as in "a < b".
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag == "b") { flush(); ++bold; flush(); }
                else if (tag == "/b") { flush(); bold = std::max(0, bold - 1); flush(); }
                else if (tag == "i" || tag == "/i" || tag == "/size" || tag.rfind("size=", 0) == 0) {}
                else if (tag.rfind("color=", 0) == 0) {
                    lb::Color c;
                    std::string_view v = tag.substr(6);
                    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
                    if (ParseHexColor(v, c) || NamedColor(v, c)) { flush(); colors.push_back(c); flush(); }
                    else handled = false;
                } else if (tag == "/color") { flush(); if (!colors.empty()) colors.pop_back(); flush(); }
                else handled = false;
                // A recognised tag is dropped whole, including the italic and size tags, which
                // change nothing here. For an unrecognised one only the "<" is copied below, and
                // scanning goes on from the next character.
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        cur.text.push_back(text[i]);
        ++i;
    }
    flush();
    return spans;
}

TextLayout::TextLayout(std::vector<std::string> fontDirs, std::function<void(const std::string&)> warn)
    : fontDirs_(std::move(fontDirs)), warn_(std::move(warn)) {
    // TTF_Init is called only if the library is not running yet. When ready_ stays false, Render
    // and MeasureWidth return early without touching a font.
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_ && warn_) warn_(std::string("Text: the font library did not start: ") + TTF_GetError());
}

TextLayout::~TextLayout() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

// Folder order outranks the extension: an .otf in the first folder wins over a .ttf in the second.
// The error code keeps an unreadable path from throwing, so it counts as not found. An empty
// string means no match.
std::string TextLayout::FindFontFile(const std::string& name) const {
    std::error_code ec;
    for (const auto& dir : fontDirs_) {
        for (const char* ext : {".ttf", ".otf"}) {
            std::filesystem::path p = std::filesystem::path(dir) / (name + ext);
            if (std::filesystem::is_regular_file(p, ec)) return p.string();
        }
    }
    return {};
}

TTF_Font* TextLayout::Font(const std::string& requested, int pixelSize, Script script, bool bold) {
    std::string name = requested.empty() ? "NotoSans-Regular" : requested;
    // Cuts the 8 characters of "-Regular", so "NotoSans-Regular" becomes "NotoSans-Bold". A name
    // with another ending keeps its face even in bold text.
    if (bold && name.ends_with("-Regular")) name = name.substr(0, name.size() - 8) + "-Bold";
    if (script == Script::Devanagari && name.find("Devanagari") == std::string::npos)
        name = bold ? "NotoSansDevanagari-Bold" : "NotoSansDevanagari-Regular";
    // The key is built after the name substitutions, so weights get entries of their own, such as
    // "NotoSans-Bold@14". A null entry is a hit too: a font that failed to open is not searched
    // for again.
    const std::string key = name + "@" + std::to_string(pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;

    std::string file = FindFontFile(name);
    if (file.empty()) {
        std::string fallback = script == Script::Devanagari ? "NotoSansDevanagari-Regular" : "NotoSans-Regular";
        // Warned once per name, whatever the number of sizes asked for.
        if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
            warned_.push_back(name);
            if (warn_) warn_("Text: no font file \"" + name + "\" in the font folders; using " + fallback);
        }
        file = FindFontFile(fallback);
    }
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (font) {
        TTF_SetFontScriptName(font, script == Script::Devanagari ? "Deva" : script == Script::Cyrillic ? "Cyrl" : "Latn");
        TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    } else if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
        warned_.push_back(key);
        if (warn_) warn_("Text: cannot open a font for \"" + name + "\" (" + TTF_GetError() + "); texts in it are not drawn");
    }
    fonts_[key] = font;
    return font;
}

// Measures the whole string with the regular weight and without reading markup or splitting
// scripts; the caller names the script.
int TextLayout::MeasureWidth(const std::string& utf8, const std::string& font, int pixelSize, Script script) {
    TTF_Font* f = ready_ ? Font(font, pixelSize, script, false) : nullptr;
    int w = 0, h = 0;
    if (!f || utf8.empty() || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

Image TextLayout::Render(const TextRequest& req) {
    Image out;
    if (!ready_ || req.text.empty() || req.pixelSize <= 0) return out;
    const int size = std::min(req.pixelSize, 512);

    struct Word {
        std::string text;
        TTF_Font* font;
        lb::Color color;
        int width;
        bool endsWithSpace;
        bool lineBreakAfter;
    };
    std::vector<Word> words;
    // The base font sets line height and baseline for all lines, so nothing can be laid out
    // without it.
    TTF_Font* base = Font(req.font, size, Script::Latin, false);
    if (!base) return out;
    for (TextSpan& span : ParseMarkup(req.text, req.richText)) {
        lb::Color color = span.colored ? span.color : req.baseColor;
        // Multiplying the alphas lets a fade of the base colour fade tagged text too: 0.5 on both
        // gives 0.25.
        if (span.colored) color.a *= req.baseColor.a;
        for (auto& [script, run] : SplitByScript(span.text)) {
            TTF_Font* font = Font(req.font, size, script, span.bold);
            if (!font) continue;
            // words end after spaces and at line breaks
            size_t i = 0;
            while (i < run.size()) {
                size_t end = i;
                while (end < run.size() && run[end] != ' ' && run[end] != '\n') ++end;
                bool space = end < run.size() && run[end] == ' ';
                bool brk = end < run.size() && run[end] == '\n';
                std::string w = run.substr(i, end - i) + (space ? " " : "");
                int width = 0, h = 0;
                if (!w.empty()) TTF_SizeUTF8(font, w.c_str(), &width, &h);
                // Empty words are kept because they carry line breaks: "a\n\nb" gives "a", "" and
                // "b", hence three lines. A trailing space stays in its word and counts towards
                // the width.
                words.push_back({std::move(w), font, color, width, space, brk});
                i = end + ((space || brk) ? 1 : 0);
            }
        }
    }

    // lines of word indices
    struct Line {
        std::vector<size_t> words;
        int width = 0;
    };
    std::vector<Line> lines(1);
    for (size_t k = 0; k < words.size(); ++k) {
        Line& line = lines.back();
        // With a wrap width of 100 and words of 60, 50 and 30, the second starts a new line and
        // the third joins it at 80. A word wider than the limit gets a line to itself uncut.
        // Adding a line may move the vector and invalidate the line reference, so the code below
        // uses lines.back().
        if (req.wrapWidth > 0 && !line.words.empty() && line.width + words[k].width > req.wrapWidth) lines.emplace_back();
        lines.back().words.push_back(k);
        lines.back().width += words[k].width;
        if (words[k].lineBreakAfter) lines.emplace_back();
    }
    const int lineSkip = std::max(1, TTF_FontLineSkip(base));
    const int ascent = TTF_FontAscent(base);
    int widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    // An overlong word widens the box beyond the wrap width instead of being clipped.
    const int boxWidth = req.wrapWidth > 0 ? std::max(req.wrapWidth, widest) : widest;
    if (boxWidth <= 0) return out;
    out.width = boxWidth;
    out.height = lineSkip * static_cast<int>(lines.size());
    out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 0);

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        // In a box of 200, a line of 150 starts at 25 when centred and at 50 when right-aligned.
        int x = req.alignment == 1 ? (boxWidth - line.width) / 2 : req.alignment == 2 ? boxWidth - line.width : 0;
        const int top = static_cast<int>(li) * lineSkip;
        for (size_t k : line.words) {
            const Word& w = words[k];
            if (w.text.empty()) continue;
            SDL_Surface* s = TTF_RenderUTF8_Blended(w.font, w.text.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) continue;
            // This format puts the bytes in R, G, B, A order on little-endian machines, so p[3]
            // below is the glyph's coverage. The colour comes from the word, not from the white
            // surface.
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(s);
            if (!conv) continue;
            // fonts of other scripts sit on the base font's baseline
            const int y0 = top + ascent - TTF_FontAscent(w.font);
            const auto* src = static_cast<const uint8_t*>(conv->pixels);
            for (int y = 0; y < conv->h; ++y) {
                int dy = y0 + y;
                // A font with a taller ascent than the base starts above its line, which on the
                // first line means negative rows.
                if (dy < 0 || dy >= out.height) continue;
                for (int xx = 0; xx < conv->w; ++xx) {
                    int dx = x + xx;
                    if (dx < 0 || dx >= out.width) continue;
                    const uint8_t* p = src + y * conv->pitch + xx * 4;
                    uint8_t* d = &out.rgba[(static_cast<size_t>(dy) * static_cast<size_t>(out.width) + static_cast<size_t>(dx)) * 4];
                    float a = static_cast<float>(p[3]) / 255.0f * std::clamp(w.color.a, 0.0f, 1.0f);
                    float da = static_cast<float>(d[3]) / 255.0f;
                    // Source-over blending with straight alpha, needed where neighbouring words
                    // overlap. The colour sum is divided by the combined alpha: half-opaque red
                    // over half-opaque black gives alpha 0.75 and red 127.5 / 0.75 = 170. Fully
                    // transparent results are skipped, which also avoids dividing by zero.
                    float oa = a + da * (1 - a);
                    if (oa <= 0) continue;
                    const float rgb[3] = {w.color.r, w.color.g, w.color.b};
                    for (int ch = 0; ch < 3; ++ch) {
                        float sc = std::clamp(rgb[ch], 0.0f, 1.0f) * 255.0f;
                        d[ch] = static_cast<uint8_t>((sc * a + static_cast<float>(d[ch]) * da * (1 - a)) / oa + 0.5f);
                    }
                    d[3] = static_cast<uint8_t>(oa * 255.0f + 0.5f);
                }
            }
            SDL_FreeSurface(conv);
            // Advances by the measured width, the same figure used for wrapping and alignment,
            // rather than by the surface's width.
            x += w.width;
        }
    }
    return out;
}

}  // namespace desktop
