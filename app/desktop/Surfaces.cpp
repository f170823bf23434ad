#include "app/desktop/Surfaces.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/Hash.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Render.h"

namespace desktop {

namespace {

constexpr float kPi = 3.14159265f;

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    return Scramble(x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu);
}

float Unit(uint32_t h) { return static_cast<float>(h & 0xFFFFu) / 65535.0f; }

// Smooth noise on a lattice of `cells` per tile that wraps at the tile's edges; u, v in 0..1.
float WrappedNoise(float u, float v, int cells, uint32_t seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    auto at = [&](int ix, int iy) {
        const auto wx = static_cast<uint32_t>(((ix % cells) + cells) % cells), wy = static_cast<uint32_t>(((iy % cells) + cells) % cells);
        return Unit(Hash(wx, wy, seed));
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

// Distance (in tile units) from `t` to the nearest multiple of `period`.
float ToLine(float t, float period) {
    const float f = std::fmod(t, period);
    return std::min(f, period - f);
}

// Each look returns a brightness around 0.5 for a point of the tile (u, v in 0..1, the tile being
// kSurfaceTileMetres on a side). `px` is one pixel in tile units, for seams of a fixed width.
float Concrete(float u, float v, float px) {
    // cast slabs of one metre with saw cuts between them
    const float slab = 0.5f;
    const auto sx = static_cast<uint32_t>(u / slab), sy = static_cast<uint32_t>(v / slab);
    float b = 0.47f + 0.06f * Unit(Hash(sx, sy, 11));
    b += 0.07f * (WrappedNoise(u, v, 16, 12) - 0.5f) + 0.05f * (WrappedNoise(u, v, 64, 13) - 0.5f);
    b += 0.06f * (Unit(Hash(static_cast<uint32_t>(u / px), static_cast<uint32_t>(v / px), 14)) - 0.5f);
    if (std::min(ToLine(u, slab), ToLine(v, slab)) < px * 1.5f) b -= 0.16f;
    return b;
}

float Wood(float u, float v, float px) {
    // planks 20 cm wide running along v, their ends staggered
    const int planks = 10;
    const float width = 1.0f / static_cast<float>(planks);
    const int p = std::min(planks - 1, static_cast<int>(u / width));
    const auto pu = static_cast<uint32_t>(p);
    const float length = 0.5f;  // one metre
    const float offset = Unit(Hash(pu, 0, 21)) * length;
    const float along = std::fmod(v + offset, 1.0f);
    const auto segment = static_cast<uint32_t>(along / length);
    float b = 0.42f + 0.16f * Unit(Hash(pu, segment, 22));
    // grain: stretched noise and thin rings along the plank
    const float across = (u - static_cast<float>(p) * width) / width;
    b += 0.09f * (WrappedNoise(u * 0.5f + 0.5f * static_cast<float>(p % 2), v, 40, 23) - 0.5f);
    b += 0.04f * std::sin((across * 9.0f + 3.0f * WrappedNoise(u, v, 8, 24)) * 2 * kPi);
    if (ToLine(u, width) < px * 1.2f || ToLine(along, length) < px * 1.2f) b -= 0.2f;
    return b;
}

float Metal(float u, float v, float px) {
    // tread plate: small raised bars in alternating directions on one-metre panels
    const int cells = 16;
    const float cu = u * cells, cv = v * cells;
    const int ix = static_cast<int>(cu), iy = static_cast<int>(cv);
    float x = cu - static_cast<float>(ix) - 0.5f, y = cv - static_cast<float>(iy) - 0.5f;
    if ((ix + iy) % 2) std::swap(x, y);
    // a bar along the cell's diagonal
    const float along = (x + y) * 0.7071f, across = (x - y) * 0.7071f;
    const float bar = std::max(std::fabs(along) / 0.34f, std::fabs(across) / 0.08f);
    float b = 0.48f + 0.04f * (WrappedNoise(u, v, 32, 31) - 0.5f);
    if (bar < 1.0f) b += across > 0 ? 0.1f : 0.2f;  // lit top edge, shaded lower edge
    else if (bar < 1.25f && across < 0) b -= 0.08f;
    if (std::min(ToLine(u, 0.5f), ToLine(v, 0.5f)) < px * 1.5f) b -= 0.2f;
    return b;
}

float Water(float u, float v, float) {
    // overlapping ripples with whole periods across the tile, so the tile joins itself
    float b = 0.5f;
    b += 0.09f * std::sin((u * 3 + v * 2) * 2 * kPi + 4 * WrappedNoise(u, v, 6, 41));
    b += 0.06f * std::sin((u * -2 + v * 5) * 2 * kPi + 3 * WrappedNoise(u, v, 8, 42));
    b += 0.05f * (WrappedNoise(u, v, 24, 43) - 0.5f);
    return b;
}

float Plaster(float u, float v, float px) {
    // striped wallpaper (25 cm repeats) on a rough plaster
    float b = 0.5f + 0.035f * std::sin(u * 8 * 2 * kPi) + 0.02f * std::sin(u * 32 * 2 * kPi);
    b += 0.05f * (WrappedNoise(u, v, 48, 51) - 0.5f) + 0.03f * (WrappedNoise(u, v, 12, 52) - 0.5f);
    if (ToLine(u, 0.125f) < px * 0.75f) b -= 0.06f;
    return b;
}

}  // namespace

Surface SurfaceFromName(std::string_view name) {
    if (name == "Concrete") return Surface::Concrete;
    if (name == "Wood") return Surface::Wood;
    if (name == "Metal") return Surface::Metal;
    if (name == "Water") return Surface::Water;
    if (name == "Plaster") return Surface::Plaster;
    return Surface::None;
}

Surface SurfaceOf(const lb::MeshRenderer& r) {
    // the footstep tag is what the floor is made of, whatever its material says
    if (Surface s = SurfaceFromName(r.object().tag()); s != Surface::None && s != Surface::Plaster) return s;
    constexpr std::string_view kPrefix = "Greybox/";
    const std::string& shader = r.material.shader;
    if (shader.size() > kPrefix.size() && std::string_view(shader).substr(0, kPrefix.size()) == kPrefix)
        return SurfaceFromName(std::string_view(shader).substr(kPrefix.size()));
    return Surface::None;
}

Image SurfacePattern(Surface surface, int size) {
    Image img;
    if (surface == Surface::None || size <= 0) return img;
    img.width = img.height = size;
    img.rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    const float px = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) * px, v = (static_cast<float>(y) + 0.5f) * px;
            float b = 0.5f;
            switch (surface) {
                case Surface::Concrete: b = Concrete(u, v, px); break;
                case Surface::Wood: b = Wood(u, v, px); break;
                case Surface::Metal: b = Metal(u, v, px); break;
                case Surface::Water: b = Water(u, v, px); break;
                case Surface::Plaster: b = Plaster(u, v, px); break;
                case Surface::None: break;
            }
            const auto g = static_cast<uint8_t>(std::lround(std::clamp(b, 0.0f, 1.0f) * 255.0f));
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            p[0] = p[1] = p[2] = g;
            p[3] = 255;
        }
    return img;
}

}  // namespace desktop
