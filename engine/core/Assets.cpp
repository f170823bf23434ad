/*
 * Turns names relative to the content root into paths, and reads, tests or lists what is there.
 * Resolve decides which names are acceptable and answers with an empty path for the others, so
 * callers must test for that before touching the disk. A refused name then looks the same as a
 * missing file.
 */
#include "engine/core/Assets.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace lb {

std::filesystem::path Assets::Resolve(const std::string& relativePath) const {
    std::filesystem::path p(relativePath);
    if (relativePath.empty() || p.is_absolute()) return {};
    // Compares whole path parts: "a/../b" is refused, while "a..b" is an ordinary name.
    for (const auto& part : p)
        if (part == "..") return {};
    return root_ / p;
}

std::optional<std::string> Assets::ReadText(const std::string& relativePath) const {
    auto path = Resolve(relativePath);
    if (path.empty()) return std::nullopt;
    std::string text, why;
    if (!ReadSmallFile(path, kMaxFileBytes, text, why)) return std::nullopt;
    return text;
}

bool ReadSmallFile(const std::filesystem::path& file, size_t maxBytes, std::string& text, std::string& why) {
    text.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::error_code ec;
        why = std::filesystem::exists(file, ec) ? "cannot be read" : "is missing";
        return false;
    }
    char buf[16384];
    // The last block usually fails as a short read, yet gcount() still holds its bytes: a
    // 20000-byte file arrives as 16384, then 3616.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<size_t>(in.gcount()));
        if (text.size() > maxBytes) {
            why = "is larger than " + std::to_string(maxBytes / 1024) + " KB";
            text.clear();
            return false;
        }
    }
    // End of file also ends the loop, so bad() is what tells a real read error apart.
    if (in.bad()) {
        why = "cannot be read";
        text.clear();
        return false;
    }
    return true;
}

bool Assets::Exists(const std::string& relativePath) const {
    auto path = Resolve(relativePath);
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::vector<std::string> Assets::List(const std::string& relativeFolder, const std::string& extension) const {
    std::vector<std::string> out;
    // An empty name means the root itself here, which Resolve would refuse.
    std::filesystem::path dir = relativeFolder.empty() ? root_ : Resolve(relativeFolder);
    std::error_code ec;
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return out;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (!e.is_regular_file()) continue;
        // The extension is compared with its dot, as in ".wav".
        if (!extension.empty() && e.path().extension() != extension) continue;
        out.push_back(e.path().filename().string());
    }
    // Directory iteration has no specified order.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace lb
