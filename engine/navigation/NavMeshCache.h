#pragma once
// Baked navigation meshes kept on disk between runs, one file per bake, named and checked by a hash
// of the bake's inputs (the level's navigation triangles and the build settings). Detour trusts the
// tile data it is given, so a file is used only when it is whole, was made for the same inputs and
// its tile is well formed: every count within the data, every index within its array.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lb::navcache {

// "navmesh-<key in hex>.bin"
std::string FileName(uint64_t key);
// The file's bytes for a tile baked from the inputs with this key.
std::string Encode(uint64_t key, const std::vector<unsigned char>& tile);
// The tile of a cache file, or none with the reason: not a cache file, another format version,
// made for other inputs, cut short or changed since it was written, or a malformed tile.
std::optional<std::vector<unsigned char>> Decode(std::string_view bytes, uint64_t key, std::string& why);
// Whether Detour tile data is a single well-formed tile that Detour can load and query safely.
bool ValidTile(const unsigned char* data, size_t size, std::string& why);

// Reads the cached tile for `key` from `folder`; none (with the reason, "" when there is no such
// file) otherwise.
std::optional<std::vector<unsigned char>> Read(const std::filesystem::path& folder, uint64_t key, std::string& why);
// Writes it through a temporary file of its own and a rename, so that two games baking the same
// level at once never leave a torn file. False when the folder cannot be written.
bool Write(const std::filesystem::path& folder, uint64_t key, const std::vector<unsigned char>& tile);

}  // namespace lb::navcache
