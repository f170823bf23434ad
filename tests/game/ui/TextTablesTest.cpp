// Checks the thirteen shipped language files against each other and against TextIds.h.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "game/ui/LanguageData.h"
#include "game/ui/TextIds.h"

using namespace game;
namespace Ids = game::TextIds;

namespace {

// The folder is fixed when the tests are built, so they do not depend on the working directory.
const std::filesystem::path kContent = LB_CONTENT_DIR;

// Reads and parses one language file. A file that fails to parse is reported here and comes back
// as an empty LanguageFile, so a caller has to check a table's size before it indexes into it.
LanguageFile Load(const std::string& name) {
    // Binary mode keeps the bytes as they are on disk, without any line-end conversion.
    std::ifstream in(kContent / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string error;
    std::vector<std::string> bad;
    auto file = LanguageFile::Parse(ss.str(), &error, &bad);
    EXPECT_TRUE(file) << name << ": " << error;
    EXPECT_TRUE(bad.empty()) << name << ": bad table " << (bad.empty() ? "" : bad.front());
    return file ? *file : LanguageFile{};
}

// Counts code points in a Unicode block range (UTF-8 decoded).
int CountInRange(const std::string& s, char32_t lo, char32_t hi) {
    int n = 0;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        char32_t cp = c;
        // The first byte tells how many bytes the character takes. For U+0456, stored as D1 96, D1
        // gives a length of 2, the mask 0x1F leaves 0x11, and 0x11 shifted by six plus 0x16 makes
        // 0x456. The text is taken to be valid UTF-8.
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (len > 1) {
            cp = c & (0xFF >> (len + 1));
            // The bound on i + k keeps a character cut off at the end of the string from being
            // read past it.
            for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        n += cp >= lo && cp <= hi;
        i += len;
    }
    return n;
}

bool HasLetter(const std::string& s) {
    // Bytes from 0x80 up belong to characters beyond ASCII and count as letters, so Cyrillic or
    // Hindi text qualifies while "12:30" does not. The unsigned type matters because isalpha is
    // undefined for negative values.
    for (unsigned char c : s)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

}  // namespace

TEST(TextTables, EveryLanguageHasEveryTextOfEveryTable) {
    LanguageFile english = Load("english.json");
    // The order has to match the table numbers of LanguageFile::Table, as counts[t] is compared
    // with table t.
    const int counts[] = {Ids::LoadingScreen::kCount, Ids::MainMenu::kCount, Ids::Gameplay::kCount,
                          Ids::GameOver::kCount,      Ids::WinScreen::kCount, Ids::FailScreen::kCount};
    // The end of a range is exclusive, hence the + 1 that takes Indonesian in. A set drops
    // duplicates, so 13 entries also mean that the names differ from each other.
    std::set<std::string> languageNames(english.translateMainMenu.begin() + Ids::MainMenu::LanguageEnglish,
                                        english.translateMainMenu.begin() + Ids::MainMenu::LanguageIndonesian + 1);
    ASSERT_EQ(languageNames.size(), 13u);

    for (const char* name : Languages::kFiles) {
        LanguageFile file = Load(name);
        int identical = 0, total = 0;
        for (int t = 0; t < LanguageFile::kTableCount; ++t) {
            const auto& table = *file.Table(t);
            const auto& en = *english.Table(t);
            // The size is asserted before the inner loop, which indexes both tables up to
            // counts[t].
            ASSERT_EQ(static_cast<int>(table.size()), counts[t]) << name << " " << LanguageFile::TableName(t);
            for (int i = 0; i < counts[t]; ++i) {
                EXPECT_FALSE(table[i].empty()) << name << " " << LanguageFile::TableName(t) << "[" << i << "]";
                ++total;
                // Counts texts left in English. Language names are exempt because they read the
                // same in every file, and so are texts without letters, such as bare numbers,
                // which need no translation.
                if (std::string(name) != "english.json" && table[i] == en[i] && !languageNames.count(en[i]) &&
                    HasLetter(en[i]))
                    ++identical;
            }
        }
        // A few words are the same in some languages (e.g. "Pizza", "Taser").
        EXPECT_LE(identical, 10) << name << " repeats the English text " << identical << " times";
        (void)total;
    }
}

TEST(TextTables, ScriptsAreTheLanguagesOwn) {
    struct Case {
        const char* file;
        char32_t lo, hi;
    };
    // The ranges are the Unicode blocks for Cyrillic, 0x400 to 0x4FF, and Devanagari, 0x900 to
    // 0x97F.
    for (Case c : {Case{"russian.json", 0x400, 0x4FF}, Case{"ukrainian.json", 0x400, 0x4FF},
                   Case{"belarusian.json", 0x400, 0x4FF}, Case{"hindi.json", 0x900, 0x97F}}) {
        LanguageFile f = Load(c.file);
        // One character from the block is enough, so a text may contain Latin words as well. Texts
        // without letters and those that mention 150 are left out.
        for (const std::string& s : f.translateGameplay)
            if (HasLetter(s) && s.find("150") == std::string::npos) {
                EXPECT_GT(CountInRange(s, c.lo, c.hi), 0) << c.file << ": " << s;
            }
    }
    // Each East Slavic file is its own language, not a copy of another.
    LanguageFile ru = Load("russian.json"), uk = Load("ukrainian.json"), be = Load("belarusian.json");
    auto same = [](const LanguageFile& a, const LanguageFile& b) {
        int n = 0;
        // Compares entry by entry at the same index, so b must have at least as many texts as a.
        for (size_t i = 0; i < a.translateGameplay.size(); ++i) n += a.translateGameplay[i] == b.translateGameplay[i];
        return n;
    };
    // The languages are related and share some words, so a few equal texts are accepted; a copied
    // table would exceed the limit by far.
    EXPECT_LT(same(ru, uk), 20);
    EXPECT_LT(same(ru, be), 20);
    EXPECT_LT(same(uk, be), 20);
    // Letters that only these languages use.
    EXPECT_GT(CountInRange(uk.translateGameplay[Ids::Gameplay::ItemWhiteKey], 0x456, 0x457), 0);  // і ї
    // The two texts are joined so that the letter may stand in either. Equal bounds narrow the
    // range to a single character.
    EXPECT_GT(CountInRange(be.translateMainMenu[Ids::MainMenu::Settings] + be.translateLoadingScreen[Ids::LoadingScreen::TipHide], 0x45E, 0x45E), 0);  // ў

    // Turkish and Polish use their own letters (none of these is in a language name); Indonesian
    // needs none beyond plain Latin.
    auto allTexts = [](LanguageFile f) {
        std::string s;
        // Joining the tables lets a letter count wherever in the file it occurs.
        for (int t = 0; t < LanguageFile::kTableCount; ++t)
            for (const std::string& text : *f.Table(t)) s += text;
        return s;
    };
    struct Letters {
        const char* file;
        // A char32_t string holds one whole code point per element, so each letter can serve
        // directly as both ends of the range.
        std::u32string letters;
    };
    for (const Letters& l : {Letters{"turkish.json", U"ıİğş"}, Letters{"polish.json", U"ąęłśż"}}) {
        const std::string s = allTexts(Load(l.file));
        for (char32_t letter : l.letters)
            EXPECT_GT(CountInRange(s, letter, letter), 0) << l.file << " never uses U+" << std::hex << +letter;
    }
    // The range from 0x80 to 0x10FFFF covers all of Unicode beyond ASCII, so even one accented
    // letter in these texts fails.
    for (const std::string& s : Load("indonesian.json").translateGameplay)
        EXPECT_EQ(CountInRange(s, 0x80, 0x10FFFF), 0) << "indonesian.json: " << s;
}

TEST(TextTables, NamedIdsMeanWhatTheirNamesSay) {
    LanguageFile en = Load("english.json");
    // The sizes are asserted first, because the checks below index these tables directly.
    ASSERT_EQ(en.translateGameplay.size(), static_cast<size_t>(Ids::Gameplay::kCount));
    ASSERT_EQ(en.translateMainMenu.size(), static_cast<size_t>(Ids::MainMenu::kCount));
    ASSERT_EQ(en.translateWinScreen.size(), static_cast<size_t>(Ids::WinScreen::kCount));
    // Pinning the number as well as the text catches a line inserted or removed in the ids or in
    // the file, which would shift the entries after it.
    EXPECT_EQ(Ids::Gameplay::ClownStunExplosion, 140);
    EXPECT_NE(en.translateGameplay[140].find("150 seconds"), std::string::npos);
    EXPECT_EQ(en.translateGameplay[Ids::Gameplay::ItemWhiteKey], "White key");
    EXPECT_EQ(en.translateGameplay[Ids::Gameplay::ItemScreamerBox], "Strange box");
    EXPECT_EQ(en.translateGameplay[Ids::Gameplay::ItemScreamerBox] , en.translateGameplay[Ids::Gameplay::ItemWhiteKey + 36]);
    EXPECT_EQ(en.translateGameplay[Ids::Gameplay::Intro19], "Run!");
    // The introduction's ids have to be consecutive: from 1 to 19 is a distance of 18.
    EXPECT_EQ(Ids::Gameplay::Intro19 - Ids::Gameplay::Intro01, 18);
    EXPECT_EQ(en.translateMainMenu[Ids::MainMenu::HardName], "Hard");
    EXPECT_EQ(en.translateWinScreen[Ids::WinScreen::GhostName], "Ghost");
    // The language list's options follow the language ids.
    for (int id = 0; id < Languages::kCount; ++id) {
        LanguageFile file = Load(Languages::kFiles[id]);
        ASSERT_EQ(file.translateMainMenu.size(), static_cast<size_t>(Ids::MainMenu::kCount)) << Languages::kFiles[id];
        // A language with id 2 has its name at LanguageEnglish + 2. Each file must write its own
        // name as the English file does, so a reordered list of files or names fails here.
        EXPECT_EQ(file.translateMainMenu[Ids::MainMenu::LanguageEnglish + id],
                  en.translateMainMenu[Ids::MainMenu::LanguageEnglish + id]);
    }
}
