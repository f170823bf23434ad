#pragma once
// Packaged assets, read by their path relative to the content folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace lb {

class Assets {
public:
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
    const std::filesystem::path& root() const { return root_; }
    // The whole file as text; none when it is missing or unreadable, or the name leaves the folder.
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
