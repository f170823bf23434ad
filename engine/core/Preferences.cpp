/*
 * Keeps typed settings in memory and mirrors them to one JSON file. Open loads the file and
 * decides what a missing, unreadable or damaged one means; the getters and setters then touch only
 * the map, and the setters note which keys changed. Save takes a lock, reads the file again, lays
 * the changed keys over it and swaps in a new file. Open must come before Save, because it sets
 * the path and clears the state left by an earlier file.
 */
#include "engine/core/Preferences.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

namespace lb {

using Json = nlohmann::json;

namespace {

enum class ReadStatus { Ok, Missing, Unreadable, TooLarge };

// Reads at most kMaxFileBytes + 1 bytes, so a huge file costs nothing to refuse.
ReadStatus ReadWhole(const std::filesystem::path& file, std::string& text, std::string& error) {
    text.clear();
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a file that does not exist counts as missing. Other failures to open it are
        // reported as unreadable, which later makes Save refuse to write.
        if (errno == ENOENT) return ReadStatus::Missing;
        error = std::strerror(errno);
        return ReadStatus::Unreadable;
    }
    char buf[16384];
    ReadStatus status = ReadStatus::Ok;
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            status = ReadStatus::Unreadable;
            break;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        // The size is tested after each chunk, so a file of exactly 1048576 bytes passes, and the
        // text can pass the limit by at most one buffer before reading stops.
        if (text.size() > Preferences::kMaxFileBytes) {
            status = ReadStatus::TooLarge;
            break;
        }
    }
    ::close(fd);
    return status;
}

bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        // A write may take only part of the text, so the loop goes on from where it stopped. Zero
        // counts as failure, or the loop could spin forever.
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

const char* TypeOf(const Json& v) {
    // Whole numbers are tested first because is_number is true for them as well.
    if (v.is_number_integer()) return "a whole number";
    if (v.is_number()) return "a number with a fraction";
    return v.type_name();  // "string", "boolean", "null", "object", "array"
}

// The lock that orders the saves of every game on one data folder; released on destruction.
struct SaveLock {
    int fd = -1;
    explicit SaveLock(const std::filesystem::path& file) {
        auto path = file;
        // The lock sits on a separate file that is never renamed. A lock on the preferences file
        // itself would stay with the old file once a save had replaced it, and the next game would
        // lock a different one.
        path += ".lock";
        fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return;
        // Waits until the other holder is done, and starts again when a signal interrupts the
        // wait. If the lock cannot be had, fd ends as -1, which Save tests.
        while (::flock(fd, LOCK_EX) != 0)
            if (errno != EINTR) {
                ::close(fd);
                fd = -1;
                return;
            }
    }
    ~SaveLock() {
        if (fd >= 0) ::close(fd);  // closing releases the lock
    }
};

}  // namespace

template <class T>
const T* Preferences::Typed(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    // Types are not converted: a key stored as int 3 and asked for as a float gives the caller's
    // default and a warning, while an absent key gives the default silently.
    if (const T* v = std::get_if<T>(&it->second)) return v;
    if (log_) log_->Warning("Preference \"" + key + "\" is stored with another type; the default is used.");
    return nullptr;
}

int Preferences::GetInt(const std::string& key, int def) const {
    const int* v = Typed<int>(key);
    return v ? *v : def;
}
float Preferences::GetFloat(const std::string& key, float def) const {
    const float* v = Typed<float>(key);
    return v ? *v : def;
}
std::string Preferences::GetString(const std::string& key, const std::string& def) const {
    const std::string* v = Typed<std::string>(key);
    return v ? *v : def;
}

// The file holds {"int": {...}, "float": {...}, "string": {...}}, so each key keeps its type.
bool Preferences::ParseText(const std::string& text, std::map<std::string, Value>& out, std::string& why,
                            std::vector<std::string>* dropped) {
    std::optional<Json> parsed = ParseJsonText(text, why, kPreferencesJsonLimits);
    if (!parsed) return false;
    const Json& doc = *parsed;
    if (!doc.is_object()) { why = "not a JSON object"; return false; }
    // Values are collected here and handed over only at the end, so a failed parse leaves the
    // caller's map untouched. The library visits sections in alphabetical order, so a key found
    // under both "int" and "string" ends up as the string.
    std::map<std::string, Preferences::Value> values;
    auto drop = [&](std::string sentence) {
        if (dropped) dropped->push_back(std::move(sentence));
    };
    for (const auto& [section, table] : doc.items()) {
        const bool known = section == "int" || section == "float" || section == "string";
        if (!known) { drop("the section \"" + Printable(section) + "\" is not one of \"int\", \"float\", \"string\""); continue; }
        if (!table.is_object()) { drop("the section \"" + section + "\" is " + TypeOf(table) + ", expected an object"); continue; }
        for (const auto& [key, v] : table.items()) {
            const std::string what = "\"" + Printable(key) + "\" in \"" + section + "\"";
            if (section == "int" && v.is_number_integer()) {
                // Unsigned values above the signed range read as negative through int64_t.
                bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                                                   : v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
                // For example, 2147483648 is one above the largest int and is dropped, while
                // -2147483648 still fits.
                if (!fits) { drop(what + " is " + v.dump() + ", beyond the range of an int"); continue; }
                values[key] = static_cast<int>(v.get<int64_t>());
            } else if (section == "float" && v.is_number()) {
                double d = v.get<double>();
                // A value such as 1e300 is a valid double but has no float equivalent, so it is
                // tested before the cast. Whole numbers are accepted in this section: 3 becomes
                // 3.0.
                if (!(std::fabs(d) <= std::numeric_limits<float>::max())) { drop(what + " is " + v.dump() + ", beyond the range of a float"); continue; }
                values[key] = static_cast<float>(d);
            } else if (section == "string" && v.is_string()) {
                values[key] = v.get<std::string>();
            } else {
                const char* expected = section == "int" ? "a whole number" : section == "float" ? "a number" : "a string";
                drop(what + " has the wrong type: found " + TypeOf(v) + ", expected " + expected);
            }
        }
    }
    out = std::move(values);
    return true;
}

void Preferences::Open(const std::filesystem::path& file, Log* log) {
    file_ = file;
    log_ = log;
    // Everything from an earlier file is forgotten, unsaved changes included, so opening again
    // without saving loses them.
    values_.clear();
    changed_.clear();
    unreadable_ = toldUnsaved_ = false;
    if (file_.empty()) return;
    std::string text, why;
    switch (ReadWhole(file_, text, why)) {
        case ReadStatus::Missing: return;
        case ReadStatus::Unreadable:
            // Probably the player's real settings behind a permission problem: setting them aside
            // or saving over them would lose the stored language and records.
            unreadable_ = true;
            if (log_)
                log_->Warning("Preferences file " + file_.string() + " cannot be read (" + why +
                              "); the game runs on default settings and leaves the file as it is.");
            return;
        case ReadStatus::TooLarge:
            why = "larger than " + std::to_string(kMaxFileBytes / 1024) + " KB, far beyond any preferences file";
            break;
        // Text that parses returns from here, even with some values dropped. Only text that is no
        // preferences file at all goes on, with the oversized case, to be set aside below.
        case ReadStatus::Ok: {
            std::vector<std::string> dropped;
            if (ParseText(text, values_, why, &dropped)) {
                if (log_)
                    for (const std::string& d : dropped)
                        log_->Warning("Preferences file " + file_.string() + ": " + d +
                                      "; that value is left out and its default is used.");
                return;
            }
            break;
        }
    }
    values_.clear();
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    auto aside = file_;
    aside += ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (log_)
        log_->Warning("Preferences file " + file_.string() + " is " + why + "; it was set aside as " + aside.string() +
                      " and the game starts from default settings.");
}

bool Preferences::Save() {
    // With no path the store lives in memory only, so there is nothing to write and the save
    // counts as done.
    if (file_.empty()) { changed_.clear(); return true; }
    if (unreadable_) {
        if (log_ && !toldUnsaved_)
            log_->Error("Preferences are not saved: " + file_.string() + " could not be read, so it is left as it is.");
        toldUnsaved_ = true;
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // Held until the function returns, so no other game that takes this lock can save between the
    // read below and the rename in WriteFile, which would lose its keys.
    SaveLock lock(file_);
    // What the other games on this folder saved meanwhile, under what this one changed. Without a
    // readable file (the first save, or one damaged meanwhile) this game's values are the base.
    std::map<std::string, Value> merged;
    std::string text, why;
    if (!(lock.fd >= 0 && ReadWhole(file_, text, why) == ReadStatus::Ok && ParseText(text, merged, why))) merged = values_;
    // Only changed keys override the file. If this game set "a" while another saved "b", the
    // result has both. A key that is noted as changed but absent from values_ was deleted, so it
    // is removed from the merge too.
    for (const std::string& key : changed_) {
        auto it = values_.find(key);
        if (it != values_.end()) merged[key] = it->second;
        else merged.erase(key);
    }
    if (lock.fd < 0 || !WriteFile(merged)) {
        if (log_) log_->Error("Could not save preferences to " + file_.string() + "; the previous file is kept.");
        return false;
    }
    // The merged map becomes the current one only after a successful write. On failure the changed
    // keys stay noted, so the next Save tries them again.
    values_ = std::move(merged);
    changed_.clear();
    return true;
}

// A temporary file of this game's own, synced, renamed over the old one, then the folder synced
// so that the rename itself survives a power loss.
bool Preferences::WriteFile(const std::map<std::string, Value>& values) {
    Json doc = {{"int", Json::object()}, {"float", Json::object()}, {"string", Json::object()}};
    for (const auto& [key, v] : values) {
        if (auto* i = std::get_if<int>(&v)) doc["int"][key] = *i;
        else if (auto* f = std::get_if<float>(&v)) doc["float"][key] = *f;
        else doc["string"][key] = std::get<std::string>(v);
    }
    // Strings that are not valid UTF-8 get replacement characters here; by default dump would
    // throw on them and the save would be lost.
    std::string text = doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    // The temporary file is in the same folder because a rename cannot cross file systems. mkstemp
    // fills in the X characters in place, so tmp then holds the real name.
    std::string tmp = file_.string() + ".tmp-XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) return false;
    // mkstemp creates the file readable by its owner only, hence the mode change. The sync comes
    // before the rename so that the final name never points at data that has not reached the disk.
    bool ok = ::fchmod(fd, 0644) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    // close stands first so that it runs even after an earlier failure, and its own error counts
    // as well.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(tmp.c_str(), file_.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // A bare file name has no parent path, so the current folder is synced instead.
    std::filesystem::path dir = file_.parent_path().empty() ? "." : file_.parent_path();
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here does not fail the save, since the new file is already in place.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace lb
