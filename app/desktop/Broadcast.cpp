/*
 * Draws the broadcast and tape pictures pixel by pixel, so no image files are needed.
 * BroadcastFrame picks a painter by name; each painter hands a colour function to Picture, which
 * walks the 128 by 96 grid and packs the result as opaque RGBA. The noise depends only on position
 * and a fixed seed, so the same name gives the same picture each time.
 */
#include "app/desktop/Broadcast.h"

#include "app/desktop/Hash.h"
#include "app/desktop/Sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

namespace desktop {

namespace {

using Rgb = std::array<float, 3>;
// u across, v up, both 0..1.
using Pixel = std::function<Rgb(float u, float v, int x, int y)>;

uint32_t Mix(uint32_t v) { return Scramble(v); }

// Keeps the low eight bits of the scrambled value, which gives 256 levels from 0 to 1. The seed is
// mixed in with the position, so two seeds give two different patterns.
float Grain(int x, int y, uint32_t seed) {
    return static_cast<float>(Mix(static_cast<uint32_t>(x) * 7919u ^ static_cast<uint32_t>(y) * 104729u ^ seed) & 0xFFu) / 255.0f;
}

Image Picture(int w, int h, const Pixel& pixel) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float v = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            const Rgb c = pixel(u, v, x, y);
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            // Clamping comes before the conversion because painters may go above 1, and a float
            // outside the byte's range has no defined result.
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(std::clamp(c[static_cast<size_t>(k)], 0.0f, 1.0f) * 255);
            p[3] = 255;
        }
    return img;
}

// A picture tube's lines: every other row a little darker.
float Lines(int y) { return y % 2 ? 0.82f : 1.0f; }

Image Snow(uint32_t seed, bool tinted) {
    const float band = static_cast<float>(Mix(seed) % 100) / 100.0f;  // where the rolling bar sits
    return Picture(128, 96, [=](float, float v, int x, int y) -> Rgb {
        float g = Grain(x, y, seed) * 0.85f;
        // The bar reaches 0.08 to each side of `band`, about 15 of the 96 rows. It does not wrap,
        // so a bar near an edge is cut short.
        if (std::fabs(v - band) < 0.08f) g = std::min(1.0f, g + 0.25f);
        g *= Lines(y);
        return tinted ? Rgb{g * 0.8f, g * 0.85f, g} : Rgb{g, g, g};
    });
}

Image TestCard() {
    static constexpr Rgb kBars[7] = {{0.75f, 0.75f, 0.75f}, {0.75f, 0.75f, 0}, {0, 0.75f, 0.75f}, {0, 0.75f, 0},
                                     {0.75f, 0, 0.75f},     {0.75f, 0, 0},     {0, 0, 0.75f}};
    return Picture(128, 96, [](float u, float v, int, int y) -> Rgb {
        // Each bar is a seventh of the width: u = 0.5 gives 3.5, so index 3, the green one. The
        // lower third is a ramp from black to white.
        Rgb c = v > 0.33f ? kBars[std::min(6, static_cast<int>(u * 7))] : Rgb{u, u, u};
        // a white ring with a cross in the middle, as on a station's card
        const float dx = (u - 0.5f) * 1.33f, dy = v - 0.55f, r = std::sqrt(dx * dx + dy * dy);
        if (std::fabs(r - 0.3f) < 0.015f || (r < 0.3f && (std::fabs(dx) < 0.006f || std::fabs(dy) < 0.008f))) c = {1, 1, 1};
        for (float& k : c) k *= Lines(y);
        return c;
    });
}

// The host of the show: white face, red nose, dark eyes, tufts of hair, a red mouth.
Image ClownFace(bool mouthOpen) {
    return Picture(128, 96, [=](float u, float v, int x, int y) -> Rgb {
        // 1.33 is the picture's 4:3 shape; with it, equal radii look round on screen.
        const float px = (u - 0.5f) * 1.33f, py = v - 0.5f;
        Rgb c{0.12f + 0.05f * v, 0.03f, 0.14f + 0.06f * v};  // a dim purple studio
        auto in = [&](float cx, float cy, float rx, float ry) {
            const float ex = (px - cx) / rx, ey = (py - cy) / ry;
            return ex * ex + ey * ey <= 1;
        };
        // Later ellipses paint over earlier ones, so the order is hair, face, eyes, glints, nose
        // and mouth.
        if (in(-0.33f, 0.12f, 0.14f, 0.16f) || in(0.33f, 0.12f, 0.14f, 0.16f)) c = {0.95f, 0.45f, 0.05f};
        if (in(0, 0, 0.3f, 0.4f)) c = {0.93f, 0.9f, 0.86f};
        if (in(-0.11f, 0.12f, 0.06f, 0.07f) || in(0.11f, 0.12f, 0.06f, 0.07f)) c = {0.05f, 0.05f, 0.08f};
        if (in(-0.1f, 0.14f, 0.015f, 0.02f) || in(0.12f, 0.14f, 0.015f, 0.02f)) c = {1, 1, 1};
        if (in(0, 0.0f, 0.06f, 0.06f)) c = {0.9f, 0.05f, 0.05f};
        // a wide grin, or the grin open on a dark throat
        if (mouthOpen) {
            if (in(0, -0.2f, 0.16f, 0.1f)) c = {0.7f, 0.02f, 0.05f};
            if (in(0, -0.21f, 0.11f, 0.06f)) c = {0.12f, 0.0f, 0.02f};
        } else if (in(0, -0.17f, 0.18f, 0.06f) && !in(0, -0.13f, 0.18f, 0.05f)) {
            c = {0.75f, 0.02f, 0.05f};
        }
        // The factor runs from 0.9 to 1.1. Each mouth position has its own seed, so the noise
        // changes along with the mouth.
        const float grain = 0.9f + 0.2f * Grain(x, y, mouthOpen ? 17u : 29u);
        for (float& k : c) k *= Lines(y) * grain;
        return c;
    });
}

}  // namespace

// The exact length admits one digit after the prefix, so a name such as "BroadcastStatic12" falls
// through to the empty image.
Image BroadcastFrame(const std::string& name) {
    if (name.size() == 16 && name.rfind("BroadcastStatic", 0) == 0 && name.back() >= '0' && name.back() <= '3')
        return Snow(0xB40Au + static_cast<uint32_t>(name.back() - '0'), false);
    if (name == "BroadcastTestCard") return TestCard();
    if (name == "BroadcastClown0" || name == "BroadcastClown1") return ClownFace(name.back() == '1');
    if (name.size() == 11 && name.rfind("TapeNoise/", 0) == 0 && name.back() >= '0' && name.back() <= '7')
        return Snow(0x7A9Eu + static_cast<uint32_t>(name.back() - '0'), true);
    return {};
}

}  // namespace desktop
