#pragma once
// RGBA8 images to and from PNG files (screenshots and the textures the game ships).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // row 0 at the top
    bool empty() const { return width <= 0 || height <= 0; }
    const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4]; }
};

// False with the reason in `error` when the file cannot be written.
bool WritePng(const std::string& path, const Image& image, std::string* error = nullptr);
// An empty image with the reason in `error` when the file is missing or not a PNG.
// Larger images are refused: the game's are at most a full-screen capture.
inline constexpr uint32_t kMaxPngSide = 8192;
inline constexpr uint64_t kMaxPngPixels = 16u << 20;
Image ReadPng(const std::string& path, std::string* error = nullptr);
// The same from the bytes of a PNG file; `name` is for the message.
Image DecodePng(std::string_view bytes, const std::string& name, std::string* error = nullptr);

}  // namespace desktop
