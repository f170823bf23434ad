#pragma once
// The persistent key-value store of ints, floats and strings, kept in one JSON file. Every save
// writes a new file and renames it over the old one, so an abrupt end never leaves half a file.
// Two games may share one data folder: a save holds a lock on the file and merges, so each key
// keeps the value of the last save that changed it. A damaged file is set aside with one warning
// and the store starts empty; a single bad value is dropped and the rest kept; a file that cannot
// be read at all is left alone and never saved over.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace lb {

class Log;

class Preferences {
public:
    using Value = std::variant<int, float, std::string>;
    // Far above any real preferences file (a few dozen keys, under 4 KB).
    static constexpr size_t kMaxFileBytes = 1u << 20;

    Preferences() = default;
    // Reads the file (if any); empty path keeps everything in memory.
    void Open(const std::filesystem::path& file, Log* log);

    bool HasKey(const std::string& key) const { return values_.count(key) > 0; }
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int v) { Set(key, v); }
    void SetFloat(const std::string& key, float v) { Set(key, v); }
    void SetString(const std::string& key, const std::string& v) { Set(key, v); }
    // Only for tests and tools: the game itself never deletes a key.
    void DeleteKey(const std::string& key) { values_.erase(key); changed_.insert(key); }
    // Writes the keys set since the last save into the file, over what other games sharing the
    // folder have saved meanwhile, and reads theirs back. False (with a logged error) when it
    // could not be written; the previous file then stays as it was.
    bool Save();
    const std::map<std::string, Value>& values() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

    // Reads the text of a preferences file into `out`. False with the reason in `why` when it is
    // not a preferences file at all; values of the wrong type or range are left out, each with a
    // sentence in `dropped` naming the key, what was found and what was expected.
    static bool ParseText(const std::string& text, std::map<std::string, Value>& out, std::string& why,
                          std::vector<std::string>* dropped = nullptr);

private:
    template <class T>
    const T* Typed(const std::string& key) const;
    void Set(const std::string& key, Value v) {
        values_[key] = std::move(v);
        changed_.insert(key);
    }
    bool WriteFile(const std::map<std::string, Value>& values);

    std::filesystem::path file_;
    Log* log_ = nullptr;
    std::map<std::string, Value> values_;
    std::set<std::string> changed_;  // keys set or deleted since the last save
    bool unreadable_ = false;        // the file exists but could not be read: never save over it
    bool toldUnsaved_ = false;       // the refusal to save is logged once
};

}  // namespace lb
