#include "engine/core/Preferences.h"

#include <cmath>
#include <limits>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>
#include <fcntl.h>

#include "engine/core/Log.h"

namespace lb {

using Json = nlohmann::json;

template <class T>
const T* Preferences::Typed(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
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
bool Preferences::ParseText(const std::string& text, std::map<std::string, Value>& out, std::string& why) {
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) { why = "not valid JSON"; return false; }
    if (!doc.is_object()) { why = "not a JSON object"; return false; }
    std::map<std::string, Preferences::Value> values;
    for (const auto& [section, table] : doc.items()) {
        if (!table.is_object()) { why = "section \"" + section + "\" is not an object"; return false; }
        for (const auto& [key, v] : table.items()) {
            if (section == "int" && v.is_number_integer()) {
                auto n = v.get<int64_t>();
                if (n < INT32_MIN || n > INT32_MAX) { why = "int \"" + key + "\" out of range"; return false; }
                values[key] = static_cast<int>(n);
            } else if (section == "float" && v.is_number()) {
                double d = v.get<double>();
                if (!(std::fabs(d) <= std::numeric_limits<float>::max())) { why = "float \"" + key + "\" out of range"; return false; }
                values[key] = static_cast<float>(d);
            } else if (section == "string" && v.is_string()) {
                values[key] = v.get<std::string>();
            } else {
                why = "value of \"" + key + "\" in \"" + section + "\" has the wrong type";
                return false;
            }
        }
    }
    out = std::move(values);
    return true;
}

void Preferences::Open(const std::filesystem::path& file, Log* log) {
    file_ = file;
    log_ = log;
    values_.clear();
    dirty_ = false;
    if (file_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string why;
    if (in.bad()) why = "unreadable";
    if (why.empty() && ParseText(ss.str(), values_, why)) return;
    values_.clear();
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    auto aside = file_;
    aside += ".corrupt-" + std::to_string(stamp);
    std::filesystem::rename(file_, aside, ec);
    if (log_)
        log_->Warning("Preferences file " + file_.string() + " is " + why + "; it was set aside as " + aside.string() +
                      " and the game starts from default settings.");
}

bool Preferences::Save() {
    if (file_.empty()) { dirty_ = false; return true; }
    Json doc = {{"int", Json::object()}, {"float", Json::object()}, {"string", Json::object()}};
    for (const auto& [key, v] : values_) {
        if (auto* i = std::get_if<int>(&v)) doc["int"][key] = *i;
        else if (auto* f = std::get_if<float>(&v)) doc["float"][key] = *f;
        else doc["string"][key] = std::get<std::string>(v);
    }
    std::string text = doc.dump(2) + "\n";
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    auto tmp = file_;
    tmp += ".tmp";
    bool ok = false;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        const char* p = text.data();
        size_t left = text.size();
        ok = true;
        while (left > 0) {
            ssize_t n = ::write(fd, p, left);
            if (n <= 0) { ok = false; break; }
            p += n;
            left -= static_cast<size_t>(n);
        }
        ok = ok && ::fsync(fd) == 0;
        ok = (::close(fd) == 0) && ok;
    }
    if (ok) ok = std::rename(tmp.c_str(), file_.c_str()) == 0;
    if (!ok) {
        std::filesystem::remove(tmp, ec);
        if (log_) log_->Error("Could not save preferences to " + file_.string() + "; the previous file is kept.");
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace lb
