#include "app/desktop/Sprites.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace desktop {

namespace {

// Coverage-based shapes: each function returns 0..1 alpha for a point in -1..1 picture space.
using Shape = std::function<float(float x, float y)>;

Image Draw(int size, uint8_t r, uint8_t g, uint8_t b, const Shape& shape) {
    Image img;
    img.width = img.height = size;
    img.rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // 4 samples per pixel keep the edges smooth
            float a = 0;
            for (int s = 0; s < 4; ++s) {
                float fx = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s & 1)) / static_cast<float>(size) * 2 - 1;
                float fy = 1 - (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s >> 1)) / static_cast<float>(size) * 2;
                a += std::clamp(shape(fx, fy), 0.0f, 1.0f);
            }
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = static_cast<uint8_t>(a / 4 * 255);
        }
    return img;
}

float Disc(float x, float y, float radius) { return std::sqrt(x * x + y * y) <= radius ? 1.0f : 0.0f; }
float Ring(float x, float y, float outer, float inner) {
    float d = std::sqrt(x * x + y * y);
    return d <= outer && d >= inner ? 1.0f : 0.0f;
}
float Box(float x, float y, float hx, float hy) { return std::fabs(x) <= hx && std::fabs(y) <= hy ? 1.0f : 0.0f; }

uint32_t Hash(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

Image Noise(int w, int h, uint32_t seed, bool bands) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = Hash(static_cast<uint32_t>(bands ? y / 4 : y * w + x) ^ seed);
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<uint8_t>(v);
            p[1] = static_cast<uint8_t>(v >> 8);
            p[2] = static_cast<uint8_t>(v >> 16);
            p[3] = bands ? static_cast<uint8_t>((v >> 24) & 0x7F) : 255;
        }
    return img;
}

}  // namespace

Image GeneratedSprite(const std::string& name) {
    if (name == "JoystickBase")
        return Draw(128, 255, 255, 255, [](float x, float y) { return Ring(x, y, 0.98f, 0.86f) + 0.18f * Disc(x, y, 0.86f); });
    if (name == "JoystickHandle")
        return Draw(128, 255, 255, 255, [](float x, float y) { return 0.8f * Disc(x, y, 0.95f); });
    if (name == "CrosshairDefault")
        return Draw(32, 255, 255, 255, [](float x, float y) { return Disc(x, y, 0.35f); });
    if (name == "CrosshairActive" || name == "CrosshairInteract")
        return Draw(32, 255, 255, 255, [](float x, float y) { return Ring(x, y, 0.95f, 0.7f) + Disc(x, y, 0.25f); });
    if (name == "CrouchStand")  // a standing figure
        return Draw(96, 255, 255, 255, [](float x, float y) {
            return Disc(x, y - 0.6f, 0.2f) + Box(x, y + 0.05f, 0.16f, 0.38f) + Box(x - 0.1f, y + 0.7f, 0.06f, 0.3f) +
                   Box(x + 0.1f, y + 0.7f, 0.06f, 0.3f);
        });
    if (name == "CrouchSit")  // a crouching figure
        return Draw(96, 255, 255, 255, [](float x, float y) {
            return Disc(x, y - 0.1f, 0.2f) + Box(x, y + 0.4f, 0.2f, 0.22f) + Box(x, y + 0.8f, 0.4f, 0.08f);
        });
    if (name == "Balloon")
        return Draw(96, 220, 40, 50, [](float x, float y) {
            float e = (x * x) / 0.36f + ((y - 0.2f) * (y - 0.2f)) / 0.56f;
            return (e <= 1 ? 1.0f : 0.0f) + Box(x, y + 0.75f, 0.02f, 0.22f);
        });
    if (name == "Ticket")
        return Draw(96, 240, 200, 60, [](float x, float y) {
            float body = Box(x, y, 0.9f, 0.5f);
            float notch = Disc(x - 0.9f, y, 0.2f) + Disc(x + 0.9f, y, 0.2f);
            return body - notch;
        });
    if (name == "ButtonRound" || name == "ButtonBackground" || name == "UISprite")
        return Draw(128, 255, 255, 255, [](float x, float y) { return Disc(x, y, 0.97f); });
    if (name == "Checkmark")
        return Draw(64, 255, 255, 255, [](float x, float y) {
            float a = std::fabs((y + 0.1f) - (-(x + 0.4f))) < 0.18f && x < -0.1f && x > -0.7f ? 1.0f : 0.0f;
            float b = std::fabs((y + 0.4f) - ((x + 0.1f) * 1.4f)) < 0.2f && x >= -0.2f && x < 0.75f ? 1.0f : 0.0f;
            return a + b;
        });
    if (name == "GlitchTexture") return Noise(64, 64, 0x61C7u, true);
    if (name == "OverlayTexture") return Noise(128, 128, 0x0E1Au, false);
    return {};
}

}  // namespace desktop
