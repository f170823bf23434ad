#include "engine/core/Assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace lb {

std::filesystem::path Assets::Resolve(const std::string& relativePath) const {
    std::filesystem::path p(relativePath);
    if (relativePath.empty() || p.is_absolute()) return {};
    for (const auto& part : p)
        if (part == "..") return {};
    return root_ / p;
}

std::optional<std::string> Assets::ReadText(const std::string& relativePath) const {
    auto path = Resolve(relativePath);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool Assets::Exists(const std::string& relativePath) const {
    auto path = Resolve(relativePath);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::vector<std::string> Assets::List(const std::string& relativeFolder, const std::string& extension) const {
    std::vector<std::string> out;
    std::filesystem::path dir = relativeFolder.empty() ? root_ : Resolve(relativeFolder);
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return out;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (!e.is_regular_file()) continue;
        if (!extension.empty() && e.path().extension() != extension) continue;
        out.push_back(e.path().filename().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace lb
