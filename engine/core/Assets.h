#pragma once
// Packaged assets, read by their path relative to the content folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lb {

// Reads a whole file of at most `maxBytes`. False with the reason ("is missing", "cannot be read",
// "is larger than ...") in `why`; reading stops just past the limit, so a huge file costs nothing.
bool ReadSmallFile(const std::filesystem::path& file, size_t maxBytes, std::string& text, std::string& why);

class Assets {
public:
    // Far beyond any packaged file: the sounds are a few hundred kilobytes, the rest much less.
    static constexpr size_t kMaxFileBytes = 64u << 20;

    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& root() const { return root_; }
    // The whole file as text; none when it is missing, unreadable, beyond kMaxFileBytes, or the
    // name leaves the folder.
    std::optional<std::string> ReadText(const std::string& relativePath) const;
    bool Exists(const std::string& relativePath) const;
    // Files directly in a folder of the content, sorted by name.
    std::vector<std::string> List(const std::string& relativeFolder, const std::string& extension = "") const;
    // The full path of an asset, or empty when the name is not a plain path inside the content.
    std::filesystem::path Resolve(const std::string& relativePath) const;

private:
    std::filesystem::path root_;
};

}  // namespace lb
