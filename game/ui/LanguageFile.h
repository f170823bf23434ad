#pragma once
// One language file: six string tables, one per kind of scene; a text's id is its index.
#include <boost/describe.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct LanguageFile {
    std::vector<std::string> translateLoadingScreen;
    std::vector<std::string> translateMainMenu;
    std::vector<std::string> translateGameplay;
    std::vector<std::string> translateGameOver;
    std::vector<std::string> translateWinScreen;
    std::vector<std::string> translateFailScreen;

    static constexpr int kTableCount = 6;
    // The tables by their idTranslate.
    enum TableId : int { LoadingScreen = 0, MainMenu, Gameplay, GameOver, WinScreen, FailScreen };
    static const char* TableName(int idTranslate);
    // The table selected by idTranslate (0 to 5), none for any other number.
    std::vector<std::string>* Table(int idTranslate);

    // Parses the whole file text (a leading byte-order mark is skipped). None when the text is not
    // a JSON object; `error` then says why. A table that is absent or not an array of strings stays
    // empty and its name is added to `badTables`.
    static std::optional<LanguageFile> Parse(std::string_view text, std::string* error,
                                             std::vector<std::string>* badTables);
};

BOOST_DESCRIBE_STRUCT(LanguageFile, (),
                      (translateLoadingScreen, translateMainMenu, translateGameplay, translateGameOver,
                       translateWinScreen, translateFailScreen))

}  // namespace game
