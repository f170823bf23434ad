// The greybox looks: which surfaces get which grain, and tiles that join themselves without a
// visible edge and keep the tint's brightness.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/desktop/Surfaces.h"
#include "engine/render/Render.h"
#include "support/GameFixture.h"

namespace {

using desktop::Surface;

class SurfaceOfTest : public lbtest::GameTest {};

TEST_F(SurfaceOfTest, FloorTagsThenGreyboxShaders) {
    struct Case {
        const char* tag;
        const char* shader;
        Surface expected;
    };
    // The rows fix the order of the decision: a tag that names a floor material wins, and
    // otherwise the shader's name after "Greybox/" chooses the look. A bare prefix, an unknown
    // look or another shader gives None.
    const Case cases[] = {
        {"Concrete", "Standard", Surface::Concrete}, {"Wood", "Standard", Surface::Wood},
        {"Metal", "Standard", Surface::Metal},       {"Water", "Standard", Surface::Water},
        {"Untagged", "Standard", Surface::None},     {"Untagged", "Greybox/Plaster", Surface::Plaster},
        {"Wood", "Greybox/Plaster", Surface::Wood},  // what the floor is made of wins
        {"Untagged", "Greybox/", Surface::None},     {"Untagged", "Greybox/Marble", Surface::None},
        {"Door", "Unlit", Surface::None},
    };
    for (const Case& c : cases) {
        lb::SceneObject* o = Make(std::string(c.tag) + c.shader);
        o->SetTag(c.tag);
        auto* r = o->AddComponent<lb::MeshRenderer>();
        r->material.shader = c.shader;
        EXPECT_EQ(desktop::SurfaceOf(*r), c.expected) << c.tag << " with " << c.shader;
    }
}

// Reads the first channel alone, so a pattern is judged by its red value.
double Brightness(const desktop::Image& img, int x, int y) { return img.Pixel(x, y)[0]; }

TEST(SurfacePattern, TilesJoinThemselvesAndKeepTheTintsBrightness) {
    const int n = 128;
    std::vector<desktop::Image> tiles;
    for (Surface s : {Surface::Concrete, Surface::Wood, Surface::Metal, Surface::Water, Surface::Plaster}) {
        desktop::Image img = desktop::SurfacePattern(s, n);
        ASSERT_EQ(img.width, n);
        ASSERT_EQ(img.height, n);
        double sum = 0, inside = 0, across = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) sum += Brightness(img, x, y);
        // how much neighbouring columns and rows differ inside the tile, against across its edges
        for (int i = 0; i < n; ++i) {
            // Adds the step between horizontal neighbours in row i and between vertical neighbours
            // in column i.
            for (int j = 1; j < n; ++j)
                inside += std::abs(Brightness(img, j, i) - Brightness(img, j - 1, i)) + std::abs(Brightness(img, i, j) - Brightness(img, i, j - 1));
            // The same two steps taken from the last pixel to the first, where a repeated tile
            // meets itself.
            across += std::abs(Brightness(img, 0, i) - Brightness(img, n - 1, i)) + std::abs(Brightness(img, i, 0) - Brightness(img, i, n - 1));
        }
        // Turns sums into averages per step: for n = 128 there are 2 * 128 * 127 = 32512 steps
        // inside and 2 * 128 = 256 across the edges.
        inside /= 2.0 * n * (n - 1);
        across /= 2.0 * n;
        const double mean = sum / (n * n);
        EXPECT_NEAR(mean, 128, 20) << "look " << static_cast<int>(s) << " darkens or lightens its tint";
        // The limit grows with the grain: an average inner step of 2 allows less than 10 at the
        // edge. The constant 4 leaves room for very smooth patterns.
        EXPECT_LT(across, inside * 3 + 4) << "look " << static_cast<int>(s) << " shows the tile's edge";
        EXPECT_GT(inside, 0.5) << "look " << static_cast<int>(s) << " is flat";
        // Compares with the tiles made so far, which covers each pair once. It has to come before
        // the push, which moves img away.
        for (const auto& other : tiles) EXPECT_NE(other.rgba, img.rgba);
        tiles.push_back(std::move(img));
    }
    EXPECT_TRUE(desktop::SurfacePattern(Surface::None).empty());
}

}  // namespace
