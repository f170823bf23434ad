#pragma once
// What a greybox surface is made of, read from the scene: a floor's footstep tag says it
// (concrete, wood, metal, water), any other mesh may ask for a look with a "Greybox/<name>"
// shader (walls use "Greybox/Plaster"). Each look is a small tiling greyscale pattern that the
// renderer lays over the surface in world space, so a 13 m floor and a 1 m step show the same
// grain, tinted by the material's own colour.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/desktop/Png.h"

namespace lb {
class MeshRenderer;
}

namespace desktop {

enum class Surface : uint8_t { None, Concrete, Wood, Metal, Water, Plaster };
inline constexpr int kSurfaceCount = 6;

// The metres one pattern tile covers.
inline constexpr float kSurfaceTileMetres = 2.0f;

Surface SurfaceFromName(std::string_view name);
Surface SurfaceOf(const lb::MeshRenderer& renderer);

// The tile of a look: square, seamless at its edges, mid-grey on average so the tint keeps its
// brightness. Empty for Surface::None.
Image SurfacePattern(Surface surface, int size = 256);

}  // namespace desktop
