#pragma once
// The persistent key-value store of ints, floats and strings, kept in one JSON file. Every save
// writes a new file and renames it over the old one, so an abrupt end never leaves half a file;
// a corrupt file is set aside with one warning and the store starts empty.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace lb {

class Log;

class Preferences {
public:
    using Value = std::variant<int, float, std::string>;

    Preferences() = default;
    // Reads the file (if any); empty path keeps everything in memory.
    void Open(const std::filesystem::path& file, Log* log);

    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int v) { values_[key] = v; dirty_ = true; }
    void SetFloat(const std::string& key, float v) { values_[key] = v; dirty_ = true; }
    void SetString(const std::string& key, const std::string& v) { values_[key] = v; dirty_ = true; }
    // Only for tests and tools: the game itself never deletes a key.
    void DeleteKey(const std::string& key) { values_.erase(key); dirty_ = true; }
    // Writes everything to disk now. False (with a logged error) when it could not be written;
    // the previous file then stays as it was.
    bool Save();
    const std::map<std::string, Value>& values() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

    // Reads the text of a preferences file into `out`; false with the reason in `why` when it is
    // not a preferences file.
    static bool ParseText(const std::string& text, std::map<std::string, Value>& out, std::string& why);

private:
    template <class T>
    const T* Typed(const std::string& key) const;

    std::filesystem::path file_;
    Log* log_ = nullptr;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace lb
