/*
 * Makes the interface and item pictures from formulas, by name, as RGBA pixels with the top row
 * first. GeneratedSprite picks a recipe: Draw for a shape of one colour, Paint for stacked
 * coloured layers, Noise for hashed texture, and BroadcastFrame for a name that nothing here
 * matches. Shapes are functions over a square from -1 to 1 with y upwards, joined by adding,
 * subtracting and multiplying their coverage. Such sums may leave 0..1, because Draw and Paint
 * clamp every sample. No picture is kept, so each call paints anew.
 */
#include "app/desktop/Sprites.h"

#include "app/desktop/Broadcast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/desktop/Hash.h"

namespace desktop {

namespace {

// Coverage-based shapes: each function returns 0..1 alpha for a point in -1..1 picture space.
using Shape = std::function<float(float x, float y)>;

// The colour goes into every pixel, even where alpha is 0, and only alpha follows the shape.
// Scaling the picture with filtering therefore does not pull a dark fringe into its edges.
Image Draw(int size, uint8_t r, uint8_t g, uint8_t b, const Shape& shape) {
    Image img;
    img.width = img.height = size;
    img.rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // 4 samples per pixel keep the edges smooth
            float a = 0;
            for (int s = 0; s < 4; ++s) {
                // Bit 0 of s chooses the column and bit 1 the row, which puts the samples at a
                // quarter and three quarters of the pixel. With size 32, the first sample of pixel
                // 0 lies at 0.25 / 32 * 2 - 1 = -0.984. The row is subtracted from 1 because image
                // rows run down while y runs up.
                float fx = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s & 1)) / static_cast<float>(size) * 2 - 1;
                float fy = 1 - (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s >> 1)) / static_cast<float>(size) * 2;
                // Clamping each sample, not the total, keeps an overlap worth 2 in one sample from
                // making up for an empty one beside it, and turns a subtraction that fell below 0
                // into plain emptiness.
                a += std::clamp(shape(fx, fy), 0.0f, 1.0f);
            }
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            p[0] = r;
            p[1] = g;
            p[2] = b;
            // Two covered samples of four give 0.5 * 255, cut to 127.
            p[3] = static_cast<uint8_t>(a / 4 * 255);
        }
    return img;
}

// The basic shapes have hard edges and return 0 or 1; softness comes from the four samples. They
// sit at the origin, and a caller moves one by shifting the point: Disc(x - 0.9f, y, 0.2f) is
// centred at x = 0.9, and y + 0.3f puts a shape 0.3 below the middle.
float Disc(float x, float y, float radius) { return std::sqrt(x * x + y * y) <= radius ? 1.0f : 0.0f; }
float Ring(float x, float y, float outer, float inner) {
    float d = std::sqrt(x * x + y * y);
    return d <= outer && d >= inner ? 1.0f : 0.0f;
}
// hx and hy are half sizes, so Box(x, y, 0.9f, 0.5f) is 1.8 wide and 1 high.
float Box(float x, float y, float hx, float hy) { return std::fabs(x) <= hx && std::fabs(y) <= hy ? 1.0f : 0.0f; }

uint32_t Hash(uint32_t v) { return Scramble(v); }

// The same size, seed and mode give the same picture each time, since the values come from hashing
// the position rather than from a running generator.
Image Noise(int w, int h, uint32_t seed, bool bands) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Without bands each pixel hashes its own index: at width 128, pixel 3 of row 2 uses 2
            // * 128 + 3 = 259. With bands only y / 4 counts, so four whole rows share one colour
            // and one alpha. The seed is mixed in before hashing, which sets textures of the same
            // size apart.
            uint32_t v = Hash(static_cast<uint32_t>(bands ? y / 4 : y * w + x) ^ seed);
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            p[0] = static_cast<uint8_t>(v);
            p[1] = static_cast<uint8_t>(v >> 8);
            p[2] = static_cast<uint8_t>(v >> 16);
            // The mask holds a band's alpha to 0..127, at most about half opaque, so what lies
            // behind shows through. Plain noise is fully opaque.
            p[3] = bands ? static_cast<uint8_t>((v >> 24) & 0x7F) : 255;
        }
    return img;
}


// Pictures of several colours: layers painted in order, each with its own coverage shape;
// an erasing layer cuts a hole through what is below.
struct Layer {
    // Straight colour from 0 to 255, not multiplied by coverage; an erasing layer ignores it.
    uint8_t r, g, b;
    Shape shape;
    bool erase = false;
};

// Each sample runs through all the layers, bottom first, before the four samples are averaged.
// Edges between two colours are blended this way as well as the outer edge. The order of the list
// matters: a later layer covers or cuts the earlier ones.
Image Paint(int size, const std::vector<Layer>& layers) {
    Image img;
    img.width = img.height = size;
    img.rgba.assign(static_cast<size_t>(size) * static_cast<size_t>(size) * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float acc[4] = {0, 0, 0, 0};  // premultiplied, summed over the samples
            for (int s = 0; s < 4; ++s) {
                float fx = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s & 1)) / static_cast<float>(size) * 2 - 1;
                float fy = 1 - (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s >> 1)) / static_cast<float>(size) * 2;
                float r = 0, g = 0, b = 0, a = 0;
                for (const Layer& l : layers) {
                    float c = std::clamp(l.shape(fx, fy), 0.0f, 1.0f);
                    if (c <= 0) continue;
                    if (l.erase) {
                        // The hole thins colour and alpha alike, which keeps them premultiplied.
                        // It reaches only what is already painted, so a layer listed after it can
                        // fill the hole again.
                        r *= 1 - c, g *= 1 - c, b *= 1 - c, a *= 1 - c;
                        continue;
                    }
                    // The usual "over" blend: the layer takes share c and what is below keeps 1 -
                    // c. Coverage between 0 and 1 thus gives a see-through layer.
                    r = r * (1 - c) + static_cast<float>(l.r) / 255.0f * c;
                    g = g * (1 - c) + static_cast<float>(l.g) / 255.0f * c;
                    b = b * (1 - c) + static_cast<float>(l.b) / 255.0f * c;
                    a = a * (1 - c) + c;
                }
                acc[0] += r, acc[1] += g, acc[2] += b, acc[3] += a;
            }
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
            const float a = acc[3] / 4;
            // Dividing by the summed alpha turns the colour back to straight. If red 215 covers
            // one sample of four, the red sum is about 0.84 and the alpha sum 1, so the pixel
            // stays close to red 215 with alpha 63 rather than turning dark. A pixel with no
            // coverage has nothing to divide by and becomes 0.
            for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(a > 0 ? std::clamp(acc[k] / acc[3], 0.0f, 1.0f) * 255 : 0);
            p[3] = static_cast<uint8_t>(a * 255);
        }
    return img;
}

// A stroke from a to b with round ends.
float Segment(float x, float y, float ax, float ay, float bx, float by, float half) {
    float dx = bx - ax, dy = by - ay;
    // t is how far along the stroke the nearest point lies, held to 0..1 so that beyond an end the
    // distance is measured to that end, which rounds it. From (0, 0) to (1, 0), the point (1.5, 0)
    // gets t = 1 and a distance of 0.5. The lower bound on the divisor lets a stroke of no length
    // come out as a disc.
    float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / std::max(1e-6f, dx * dx + dy * dy), 0.0f, 1.0f);
    float ex = x - (ax + t * dx), ey = y - (ay + t * dy);
    return ex * ex + ey * ey <= half * half ? 1.0f : 0.0f;
}
// hx and hy are the outer half sizes, rounding included, so the radius should be no larger than
// either. The point is measured from an inner box smaller by the radius: with 0.85, 0.55 and 0.12,
// the corner (0.85, 0.55) is 0.12 off both ways, and 0.0288 exceeds 0.0144, so it is cut away.
float RoundBox(float x, float y, float hx, float hy, float radius) {
    float qx = std::max(std::fabs(x) - (hx - radius), 0.0f), qy = std::max(std::fabs(y) - (hy - radius), 0.0f);
    return qx * qx + qy * qy <= radius * radius ? 1.0f : 0.0f;
}
// Each side value tells on which side of an edge the point lies. Inside, the three agree in sign,
// so the corners may be given in either turning direction. A point exactly on an edge gives 0,
// which counts as inside, so triangles that share an edge leave no gap.
float Triangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    auto side = [&](float px, float py, float qx, float qy) { return (qx - px) * (y - py) - (qy - py) * (x - px); };
    float d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return neg && pos ? 0.0f : 1.0f;
}
// Moves a shape by (dx, dy), positive dy being up. The offsets and the shape are captured by
// value, so the result may outlive the variables it was built from.
Shape At(float dx, float dy, Shape s) {
    return [=](float x, float y) { return s(x - dx, y - dy); };
}
Shape Mirrored(Shape s) {
    return [=](float x, float y) { return s(-x, y); };
}

// Some shapes are easier to write top-down: these layers are turned upside down.
std::vector<Layer> TopDown(std::vector<Layer> layers) {
    // The old shape moves into the new function's capture before the assignment replaces it, so
    // the layer wraps its former shape and not itself.
    for (Layer& l : layers) l.shape = [s = std::move(l.shape)](float x, float y) { return s(x, -y); };
    return layers;
}
// For a single shape, such as a button's icon, when the other layers of the picture should stay as
// they are.
Shape TopDown(Shape s) {
    return [=](float x, float y) { return s(x, -y); };
}

struct Rgb {
    uint8_t r, g, b;
};
Layer L(Rgb c, Shape s) { return {c.r, c.g, c.b, std::move(s)}; }
// The zeros only fill the colour fields, which an erasing layer does not use.
Layer Hole(Shape s) { return {0, 0, 0, std::move(s), true}; }

constexpr Rgb kSteel{170, 175, 185}, kDark{40, 40, 46}, kWood{150, 100, 55}, kWhite{240, 240, 240}, kRed{215, 45, 45},
              kYellow{240, 200, 40}, kGreen{60, 185, 80}, kOrange{240, 140, 30}, kBlack{20, 20, 22};

// The ring on the left, the shaft and the two bits below it share one colour, so their overlaps do
// not show. The bits hang down because y points up and their centres are below 0.
std::vector<Layer> KeyIcon(Rgb c, float scale = 1.0f) {
    // Dividing the coordinates enlarges the shape. At 1.15 the ring's left edge moves from -0.84
    // to -0.966, still within the picture; a scale above about 1.19 would cut it off. The captures
    // are by value because Paint calls the shape after KeyIcon has returned.
    auto k = [=](Shape s) { return Shape([=](float x, float y) { return s(x / scale, y / scale); }); };
    return {L(c, k([](float x, float y) { return Ring(x + 0.5f, y, 0.34f, 0.15f); })),
            L(c, k([](float x, float y) { return Box(x - 0.3f, y, 0.5f, 0.08f); })),
            L(c, k([](float x, float y) { return Box(x - 0.55f, y + 0.16f, 0.05f, 0.12f) + Box(x - 0.74f, y + 0.2f, 0.06f, 0.16f); }))};
}

// The stripe is as wide as the card but ends at y = 0.35, below 0.43 where the corners begin to
// round, so it does not stick out past them.
std::vector<Layer> CardIcon(Rgb c) {
    return {L(c, [](float x, float y) { return RoundBox(x, y, 0.85f, 0.55f, 0.12f); }),
            L(kWhite, [](float x, float y) { return Box(x, y - 0.28f, 0.85f, 0.07f); }),
            L({220, 180, 60}, [](float x, float y) { return RoundBox(x + 0.5f, y + 0.12f, 0.18f, 0.14f, 0.04f); })};
}

// Half of an ellipse 0.7 wide and about 0.89 high from its centre. Each half runs 0.02 past the
// middle, so the two overlap slightly when laid together. The eye is a real hole, listed after the
// white it must cut.
std::vector<Layer> MaskHalf(bool left) {
    Shape half = [=](float x, float y) {
        if (left ? x > 0.02f : x < -0.02f) return 0.0f;
        return (x * x) / 0.49f + (y * y) / 0.8f <= 1 ? 1.0f : 0.0f;
    };
    Shape eye = [=](float x, float y) { return Disc(x + (left ? 0.3f : -0.3f), y - 0.25f, 0.13f); };
    Shape mouth = [=](float x, float y) { return Box(x + (left ? 0.18f : -0.18f), y + 0.45f, 0.16f, 0.05f); };
    return {L(kWhite, half), L(kRed, [=](float x, float y) { return Disc(x + (left ? 0.05f : -0.05f), y + 0.05f, 0.1f); }),
            Hole(eye), L(kRed, mouth)};
}

// The knob is a disc centred at 0.72 with radius 0.2. It begins at 0.52, inside the body's edge at
// 0.55, so the two join without a seam. One piece has its knob on the right and its hole at the
// bottom, the other its knob on top and its hole on the left.
std::vector<Layer> PuzzlePiece(Rgb c, bool knobRight) {
    return {L(c, [](float x, float y) { return Box(x, y, 0.55f, 0.55f); }),
            L(c, [=](float x, float y) { return knobRight ? Disc(x - 0.72f, y, 0.2f) : Disc(x, y - 0.72f, 0.2f); }),
            Hole([=](float x, float y) { return knobRight ? Disc(x, y + 0.72f, 0.2f) : Disc(x + 0.72f, y, 0.2f); })};
}

// The item pictures shown in the hands: each item a shape of its own.
std::vector<Layer> ItemLayers(const std::string& n) {
    // Names are compared whole and with case, so an item's name must match exactly to get its
    // picture.
    if (n == "White key") return KeyIcon(kWhite);
    if (n == "Red key") return KeyIcon(kRed);
    if (n == "Yellow key") return KeyIcon(kYellow);
    if (n == "Green key") return KeyIcon(kGreen);
    if (n == "Old key") return KeyIcon({150, 105, 55});
    if (n == "Exit key") return KeyIcon({250, 215, 90}, 1.15f);
    if (n == "Secret key") return KeyIcon({165, 85, 210});
    if (n == "Red card") return CardIcon(kRed);
    if (n == "Green card") return CardIcon(kGreen);
    if (n == "Yellow card") return CardIcon(kYellow);
    // The teeth are strips 0.06 wide, one every 0.12, hanging just under the blade. Adding 2 to x
    // keeps the fmod argument positive; for negative numbers fmod gives negative results, which
    // would pass the test everywhere and make the left half solid.
    if (n == "Hacksaw")
        return {L(kSteel, [](float x, float y) {
                    return Segment(x, y, -0.7f, 0.45f, 0.7f, 0.45f, 0.06f) + Segment(x, y, -0.7f, 0.45f, -0.7f, -0.2f, 0.06f) +
                           Segment(x, y, 0.7f, 0.45f, 0.7f, -0.2f, 0.06f);
                }),
                L(kWhite, [](float x, float y) { return Box(x, y + 0.2f, 0.7f, 0.05f) + (std::fmod(x + 2.0f, 0.12f) < 0.06f ? Box(x, y + 0.28f, 0.7f, 0.04f) : 0.0f); }),
                L(kOrange, [](float x, float y) { return Segment(x, y, 0.7f, -0.2f, 0.85f, -0.65f, 0.13f); })};
    if (n == "Screwdriver")
        return {L(kSteel, [](float x, float y) { return Segment(x, y, -0.2f, -0.2f, 0.75f, 0.75f, 0.05f); }),
                L(kYellow, [](float x, float y) { return Segment(x, y, -0.75f, -0.75f, -0.2f, -0.2f, 0.16f); })};
    // The hook is a ring centred at (0.55, 0.55), kept only above its centre or to the far right.
    // The bar ends at x = 0.35, in the middle of the ring's left band of 0.27 to 0.43, which makes
    // the bend look continuous.
    if (n == "Crowbar")
        return {L(kRed, [](float x, float y) {
            return Segment(x, y, -0.6f, -0.75f, 0.35f, 0.6f, 0.08f) +
                   (Ring(x - 0.55f, y - 0.55f, 0.28f, 0.12f) * (y > 0.55f || x > 0.75f ? 1.0f : 0.0f));
        })};
    // The head is painted after the handle and hides its rounded top end.
    if (n == "Hammer")
        return {L(kWood, [](float x, float y) { return Segment(x, y, 0, -0.85f, 0, 0.4f, 0.09f); }),
                L(kSteel, [](float x, float y) { return RoundBox(x, y - 0.55f, 0.55f, 0.18f, 0.05f); })};
    // The head is the top of a large ring centred below the middle, at y = -0.3. Keeping only y
    // above 0.45 leaves a shallow arc, about 0.58 to each side.
    if (n == "Pickaxe")
        return {L(kWood, [](float x, float y) { return Segment(x, y, 0, -0.85f, 0, 0.5f, 0.08f); }),
                L(kSteel, [](float x, float y) { return Ring(x, y + 0.3f, 0.95f, 0.78f) * (y > 0.45f ? 1.0f : 0.0f); })};
    // Rails and rungs overlap where they meet and add up to 2 there; the clamp in Paint makes that
    // plain wood again.
    if (n == "Part of the ladder")
        return {L(kWood, [](float x, float y) {
            return Box(x + 0.45f, y, 0.08f, 0.9f) + Box(x - 0.45f, y, 0.08f, 0.9f) + Box(x, y - 0.5f, 0.45f, 0.06f) +
                   Box(x, y, 0.45f, 0.06f) + Box(x, y + 0.5f, 0.45f, 0.06f);
        })};
    if (n == "Fuse")
        return {L({190, 220, 230}, [](float x, float y) { return Box(x, y, 0.5f, 0.28f); }),
                L(kSteel, [](float x, float y) { return Box(x - 0.65f, y, 0.18f, 0.32f) + Box(x + 0.65f, y, 0.18f, 0.32f); }),
                L(kDark, [](float x, float y) { return Box(x, y, 0.5f, 0.03f); })};
    if (n == "Gasoline canister")
        return TopDown({L(kRed, [](float x, float y) { return RoundBox(x + 0.05f, y + 0.15f, 0.55f, 0.65f, 0.12f); }),
                L(kDark, [](float x, float y) { return Segment(x, y, 0.3f, -0.5f, 0.65f, -0.85f, 0.08f); }),
                L(kDark, [](float x, float y) { return Box(x + 0.15f, y - 0.35f, 0.25f, 0.07f); })});
    if (n == "Generator arm")
        return {L(kSteel, [](float x, float y) { return Segment(x, y, -0.55f, 0.6f, 0.4f, -0.4f, 0.09f); }),
                L(kBlack, [](float x, float y) { return Disc(x - 0.55f, y - 0.6f, 0.2f) + Disc(x + 0.45f, y - 0.45f, 0.14f); })};
    if (n == "Lighter")
        return TopDown({L({50, 110, 210}, [](float x, float y) { return RoundBox(x, y + 0.3f, 0.3f, 0.5f, 0.06f); }),
                L(kSteel, [](float x, float y) { return Box(x, y - 0.32f, 0.3f, 0.12f); }),
                L(kOrange, [](float x, float y) { return (x * x) / 0.02f + ((y + 0.65f) * (y + 0.65f)) / 0.06f <= 1 ? 1.0f : 0.0f; })});
    // The hole is listed last so that it takes the lower right corner out of frame, sky and green
    // alike. Its own corner at (0.85, -0.7) lies outside the 0.8 by 0.65 frame, so no sliver of
    // wood remains.
    if (n == "Part of the picture")
        return {L(kWood, [](float x, float y) { return Box(x, y, 0.8f, 0.65f); }),
                L({90, 150, 210}, [](float x, float y) { return Box(x, y, 0.65f, 0.5f); }),
                L(kGreen, [](float x, float y) { return Triangle(x, y, -0.65f, 0.5f, 0.0f, -0.1f, 0.65f, 0.5f); }),
                Hole([](float x, float y) { return Triangle(x, y, 0.2f, -0.7f, 0.85f, -0.7f, 0.85f, 0.1f); })};
    if (n == "Part of mask 1") return MaskHalf(true);
    if (n == "Part of mask 2") return MaskHalf(false);
    if (n == "Pizza")
        return {L({215, 150, 60}, [](float x, float y) { return Triangle(x, y, -0.8f, -0.6f, 0.8f, -0.6f, 0.0f, 0.85f); }),
                L({250, 210, 90}, [](float x, float y) { return Triangle(x, y, -0.62f, -0.45f, 0.62f, -0.45f, 0.0f, 0.72f); }),
                L(kRed, [](float x, float y) { return Disc(x + 0.2f, y + 0.2f, 0.12f) + Disc(x - 0.2f, y + 0.1f, 0.12f) + Disc(x, y - 0.3f, 0.1f); })};
    if (n == "Part of the puzzle 1") return PuzzlePiece({70, 120, 220}, true);
    if (n == "Part of the puzzle 2") return PuzzlePiece({230, 120, 40}, false);
    // The holes are transparent, so whatever is behind the picture shows through them.
    if (n == "Cheese")
        return {L({250, 205, 60}, [](float x, float y) { return Triangle(x, y, -0.85f, 0.5f, 0.85f, 0.5f, 0.85f, -0.45f); }),
                Hole([](float x, float y) { return Disc(x - 0.45f, y + 0.1f, 0.1f) + Disc(x - 0.1f, y - 0.2f, 0.13f) + Disc(x - 0.55f, y - 0.25f, 0.07f); })};
    if (n == "Bug spray")
        return {L(kGreen, [](float x, float y) { return RoundBox(x + 0.2f, y + 0.2f, 0.3f, 0.65f, 0.08f); }),
                L(kWhite, [](float x, float y) { return Box(x + 0.2f, y - 0.55f, 0.15f, 0.1f); }),
                L(kWhite, [](float x, float y) { return Disc(x + 0.25f, y - 0.8f, 0.07f) + Disc(x + 0.45f, y - 0.65f, 0.06f) + Disc(x + 0.6f, y - 0.82f, 0.05f); })};
    if (n == "Neutralizer")
        return {L({40, 180, 190}, [](float x, float y) { return RoundBox(x, y + 0.25f, 0.42f, 0.55f, 0.1f) + Box(x, y - 0.45f, 0.15f, 0.2f); }),
                L(kWhite, [](float x, float y) { return Box(x, y + 0.25f, 0.25f, 0.07f) + Box(x, y + 0.25f, 0.07f, 0.25f); })};
    if (n == "Glue")
        return {L(kWhite, [](float x, float y) { return Segment(x, y, -0.6f, 0.45f, 0.35f, -0.3f, 0.25f); }),
                L(kOrange, [](float x, float y) { return Segment(x, y, 0.35f, -0.3f, 0.7f, -0.6f, 0.1f); })};
    if (n == "Shotgun")
        return {L(kDark, [](float x, float y) { return Segment(x, y, -0.2f, -0.05f, 0.9f, -0.05f, 0.07f) + Segment(x, y, -0.2f, 0.1f, 0.7f, 0.1f, 0.06f); }),
                L(kWood, [](float x, float y) { return Triangle(x, y, -0.9f, 0.35f, -0.2f, -0.1f, -0.2f, 0.2f) + Box(x + 0.1f, y - 0.25f, 0.06f, 0.15f); })};
    if (n == "Taser")
        return {L(kYellow, [](float x, float y) { return RoundBox(x - 0.1f, y + 0.15f, 0.6f, 0.22f, 0.08f); }),
                L(kBlack, [](float x, float y) { return Segment(x, y, -0.45f, -0.3f, -0.55f, -0.75f, 0.13f); }),
                L({120, 200, 255}, [](float x, float y) { return Segment(x, y, 0.55f, 0.05f, 0.85f, 0.05f, 0.03f) + Segment(x, y, 0.55f, 0.25f, 0.85f, 0.25f, 0.03f); })};
    if (n == "Lock pick" || n == "Set of lock picks") {
        // A long shaft and a short tip bent downwards, starting where the shaft ends. The shape is
        // shared by the single pick and the set.
        auto pick = [](float x, float y) { return Segment(x, y, -0.8f, 0.0f, 0.6f, 0.0f, 0.04f) + Segment(x, y, 0.6f, 0.0f, 0.75f, -0.15f, 0.04f); };
        auto grip = [](float x, float y) { return RoundBox(x + 0.65f, y, 0.2f, 0.1f, 0.05f); };
        if (n == "Lock pick") return {L(kSteel, pick), L(kDark, grip)};
        // The set is the same pick three times, 0.3 apart. Each grip has to come after its own
        // shaft, or the steel would run across it.
        return {L(kSteel, At(0, -0.3f, pick)), L(kSteel, pick), L(kSteel, At(0, 0.3f, pick)), L(kDark, At(0, -0.3f, grip)),
                L(kDark, grip), L(kDark, At(0, 0.3f, grip))};
    }
    // The notches are cut before the red line is painted. That line is broken into dashes 0.1 long
    // with gaps of 0.1, with 2 added to y to keep fmod's argument positive.
    if (n == "Bonus attempt ticket")
        return {L({240, 200, 60}, [](float x, float y) { return Box(x, y, 0.9f, 0.5f); }),
                Hole([](float x, float y) { return Disc(x - 0.9f, y, 0.2f) + Disc(x + 0.9f, y, 0.2f); }),
                L(kRed, [](float x, float y) { return Box(x, y, 0.02f, 0.5f) * (std::fmod(y + 2.0f, 0.2f) < 0.1f ? 1.0f : 0.0f); })};
    if (n == "Gift box")
        return {L(kRed, [](float x, float y) { return Box(x, y + 0.2f, 0.7f, 0.6f); }),
                L(kYellow, [](float x, float y) { return Box(x, y + 0.2f, 0.1f, 0.6f) + Box(x, y + 0.2f, 0.7f, 0.1f); }),
                L(kYellow, [](float x, float y) { return Ring(x + 0.2f, y - 0.55f, 0.2f, 0.1f) + Ring(x - 0.2f, y - 0.55f, 0.2f, 0.1f); })};
    // The spring is the band within 0.05 of the curve x = 0.2 * sin(18 * (y + 1)). It is kept over
    // a height of 0.45, which is 8.1 radians or about 1.3 waves.
    if (n == "Screamer box")
        return TopDown({L({120, 60, 160}, [](float x, float y) { return Box(x, y + 0.35f, 0.7f, 0.5f); }),
                L(kSteel, [](float x, float y) { return std::fabs(std::sin((y + 1) * 18.0f) * 0.2f - x) < 0.05f && y < -0.1f && y > -0.55f ? 1.0f : 0.0f; }),
                L(kWhite, [](float x, float y) { return Disc(x, y + 0.72f, 0.25f); }),
                L(kRed, [](float x, float y) { return Disc(x, y + 0.68f, 0.07f); })});
    // No layers means that the name is no item. GeneratedSprite relies on this to go on to its
    // last resort, so an item must not return an empty list.
    return {};
}

// The hand is written once with the thumb on the right, used as it is for the left hand and
// mirrored for the right. The fingers start at y = 0, under the palm's top edge at 0.06, so they
// join it. The thin ring around the hand is the same for both sides.
std::vector<Layer> EmptyHand(bool left) {
    Shape palm = [](float x, float y) { return RoundBox(x, y + 0.3f, 0.36f, 0.36f, 0.16f); };
    Shape fingers = [](float x, float y) {
        return Segment(x, y, -0.26f, 0.0f, -0.26f, 0.5f, 0.075f) + Segment(x, y, -0.09f, 0.0f, -0.09f, 0.66f, 0.075f) +
               Segment(x, y, 0.09f, 0.0f, 0.09f, 0.62f, 0.075f) + Segment(x, y, 0.26f, 0.0f, 0.26f, 0.46f, 0.075f);
    };
    Shape thumb = [](float x, float y) { return Segment(x, y, 0.3f, -0.4f, 0.62f, -0.05f, 0.085f); };
    Shape hand = [=](float x, float y) { return palm(x, y) + fingers(x, y) + thumb(x, y); };
    Shape side = left ? hand : Mirrored(hand);
    return {L(kWhite, [](float x, float y) { return Ring(x, y, 0.98f, 0.9f); }), L(kWhite, side)};
}

// The action buttons: round, with the action drawn in the middle.
std::vector<Layer> ButtonIcon(Shape icon) {
    // The dark disc reaches exactly to the ring's inner edge at 0.86. The icon is painted last and
    // is not clipped, so its shape has to stay within that distance of the centre to keep off the
    // ring. Parts subtracted from an icon show this dark disc, not what is behind the button.
    return {L({255, 255, 255}, [](float x, float y) { return Ring(x, y, 0.97f, 0.86f); }),
            L({60, 60, 66}, [](float x, float y) { return Disc(x, y, 0.86f); }), L(kWhite, std::move(icon))};
}

}  // namespace

// The tests run from top to bottom and the first match wins, so a new name must not be caught by
// an earlier test. Some names are second names for a picture and simply ask for it again.
Image GeneratedSprite(const std::string& name) {
    // The rim is solid and the inside only 18 percent opaque, so the view stays visible through
    // the stick's base.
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
    // The balloon is an ellipse centred at y = 0.2, 0.6 wide and about 0.75 high from its centre,
    // so it ends near -0.55. The string starts at -0.53, inside it, and leaves no gap.
    if (name == "Balloon")
        return Draw(96, 220, 40, 50, [](float x, float y) {
            float e = (x * x) / 0.36f + ((y - 0.2f) * (y - 0.2f)) / 0.56f;
            return (e <= 1 ? 1.0f : 0.0f) + Box(x, y + 0.75f, 0.02f, 0.22f);
        });
    if (name == "Ticket")
        return Draw(96, 240, 200, 60, [](float x, float y) {
            float body = Box(x, y, 0.9f, 0.5f);
            // Outside the body a notch makes the result negative: at (1, 0) it is 0 - 1. Draw
            // clamps that to 0, so only the bites out of the two ends show.
            float notch = Disc(x - 0.9f, y, 0.2f) + Disc(x + 0.9f, y, 0.2f);
            return body - notch;
        });
    if (name == "ButtonRound" || name == "ButtonBackground" || name == "UISprite")
        return Draw(128, 255, 255, 255, [](float x, float y) { return Disc(x, y, 0.97f); });
    if (name == "StarActive" || name == "StarPassive") {  // the rate prompt's stars, lit and unlit
        const bool lit = name == "StarActive";
        return Draw(96, lit ? 255 : 110, lit ? 200 : 110, lit ? 40 : 120, [](float x, float y) {
            // Giving atan2 x before y measures the angle from straight up, so one point of the
            // star stands upright. The cosine peaks every 72 degrees, which makes five points: the
            // edge lies at 0.94 on a tip and at 0.42 halfway between tips. The fourth power
            // narrows the points.
            const float r = std::sqrt(x * x + y * y), a = std::atan2(x, y);
            return r <= 0.42f + 0.52f * std::pow(std::fabs(std::cos(2.5f * a)), 4.0f) ? 1.0f : 0.0f;
        });
    }
    if (name == "Checkmark")
        return Draw(64, 255, 255, 255, [](float x, float y) {
            // Each stroke is a slanted band around a line, its thickness measured vertically. The
            // short one follows y = -x - 0.5 and the long one y = 1.4 * (x + 0.1) - 0.4; both pass
            // through (-0.1, -0.4), the corner of the tick. The x limits cut off their ends.
            float a = std::fabs((y + 0.1f) - (-(x + 0.4f))) < 0.18f && x < -0.1f && x > -0.7f ? 1.0f : 0.0f;
            float b = std::fabs((y + 0.4f) - ((x + 0.1f) * 1.4f)) < 0.2f && x >= -0.2f && x < 0.75f ? 1.0f : 0.0f;
            return a + b;
        });
    // Rows are grouped by four, so this texture has 16 half-transparent bands, while the next one
    // is opaque and differs from pixel to pixel.
    if (name == "GlitchTexture") return Noise(64, 64, 0x61C7u, true);
    if (name == "OverlayTexture") return Noise(128, 128, 0x0E1Au, false);
    if (name == "AimKnob") return Draw(16, 255, 255, 255, [](float x, float y) { return Disc(x, y, 0.7f); });
    if (name == "AimActive") return Draw(32, 255, 255, 255, [](float x, float y) { return Ring(x, y, 0.95f, 0.7f) + Disc(x, y, 0.25f); });
    if (name == "EmptyHand1" || name == "HandLeftImage") return Paint(128, EmptyHand(true));
    if (name == "EmptyHand2" || name == "HandRightImage") return Paint(128, EmptyHand(false));
    if (name == "CounterBalloons") return GeneratedSprite("Balloon");
    if (name == "CounterTickets") return GeneratedSprite("Ticket");
    if (name == "CounterLockPicks") return Paint(96, ItemLayers("Set of lock picks"));
    if (name == "CrouchDown") return GeneratedSprite("CrouchSit");
    if (name == "ButtonInteract")  // a reaching hand
        return Paint(128, ButtonIcon(TopDown([](float x, float y) {
            return RoundBox(x, y + 0.15f, 0.25f, 0.25f, 0.1f) + Segment(x, y, -0.15f, 0, -0.15f, -0.45f, 0.06f) +
                   Segment(x, y, 0, 0, 0, -0.5f, 0.06f) + Segment(x, y, 0.15f, 0, 0.15f, -0.45f, 0.06f) +
                   Segment(x, y, 0.2f, 0.2f, 0.42f, 0.0f, 0.06f);
        })));
    // Written with y growing downwards, so the arrow's tip at 0.5 is its lowest point, just above
    // the floor line that starts at 0.56.
    if (name == "ButtonDrop")  // an arrow down onto the floor
        return Paint(128, ButtonIcon(TopDown([](float x, float y) {
            return Box(x, y + 0.05f, 0.08f, 0.3f) + Triangle(x, y, -0.28f, 0.2f, 0.28f, 0.2f, 0.0f, 0.5f) + Box(x, y - 0.6f, 0.4f, 0.04f);
        })));
    if (name == "ButtonShoot")  // a target
        return Paint(128, ButtonIcon([](float x, float y) {
            return Ring(x, y, 0.5f, 0.4f) + Disc(x, y, 0.12f) + Box(x, y, 0.62f, 0.03f) + Box(x, y, 0.03f, 0.62f);
        }));
    // The ring is left open at the lower right, where x is at least 0.2 and y at most 0.1. The
    // arrowhead sits at the upper end of that gap, centred on x = 0.55, the middle of the ring's
    // band.
    if (name == "ButtonReloadAds")  // a circling arrow around a play sign
        return Paint(128, ButtonIcon([](float x, float y) {
            return Ring(x, y, 0.6f, 0.5f) * (x < 0.2f || y > 0.1f ? 1.0f : 0.0f) + Triangle(x, y, 0.35f, 0.1f, 0.75f, 0.1f, 0.55f, 0.35f) +
                   Triangle(x, y, -0.15f, -0.25f, -0.15f, 0.25f, 0.25f, 0.0f);
        }));
    // Subtracting a smaller box from a larger one leaves an outline, a method several icons below
    // use too. Here the inner box is shifted down by 0.05 and reaches the outer one's bottom at
    // -0.5, so the frame has no bar across the floor. The two triangles share an edge and form the
    // slanted door leaf.
    if (name == "ButtonDoor")  // a door ajar
        return Paint(128, ButtonIcon([](float x, float y) {
            return Box(x, y, 0.32f, 0.5f) - Box(x, y + 0.05f, 0.24f, 0.45f) + Triangle(x, y, -0.24f, -0.45f, 0.1f, -0.35f, 0.1f, 0.6f) +
                   Triangle(x, y, -0.24f, -0.45f, 0.1f, 0.6f, -0.24f, 0.5f);
        }));
    if (name == "ButtonKey")  // a key
        return Paint(128, ButtonIcon(TopDown([](float x, float y) {
            return Ring(x + 0.3f, y, 0.25f, 0.12f) + Box(x - 0.12f, y, 0.3f, 0.06f) + Box(x - 0.3f, y + 0.1f, 0.05f, 0.1f) +
                   Box(x - 0.4f, y + 0.08f, 0.04f, 0.08f);
        })));
    // Only the ring above y = 0.1 is kept as the shackle, and the body's top at 0.11 meets it. The
    // keyhole is subtracted from the body, so the dark disc shows through it.
    if (name == "ButtonPudlock")  // a padlock
        return Paint(128, ButtonIcon([](float x, float y) {
            return RoundBox(x, y + 0.15f, 0.32f, 0.26f, 0.06f) - Box(x, y + 0.2f, 0.04f, 0.1f) +
                   Ring(x, y - 0.12f, 0.24f, 0.15f) * (y > 0.1f ? 1.0f : 0.0f);
        }));
    if (name == "ButtonClock")  // a clock face at a quarter past
        return Paint(128, ButtonIcon([](float x, float y) {
            return Ring(x, y, 0.55f, 0.45f) + Box(x, y - 0.18f, 0.04f, 0.2f) + Box(x + 0.15f, y, 0.17f, 0.04f);
        }));
    // The terms are added up, so subtracting the drawer's inside takes away just one unit. Where
    // the cabinet's left side passes behind the drawer, 1 + 1 - 1 is still 1, and that line stays
    // visible.
    if (name == "ButtonPolka")  // a chest of drawers with one pulled out
        return Paint(128, ButtonIcon([](float x, float y) {
            return Box(x, y, 0.45f, 0.45f) - Box(x, y, 0.39f, 0.39f) + Box(x, y + 0.18f, 0.39f, 0.03f) +
                   Box(x + 0.1f, y - 0.12f, 0.45f, 0.14f) - Box(x + 0.1f, y - 0.12f, 0.39f, 0.08f) + Box(x + 0.1f, y - 0.12f, 0.1f, 0.03f);
        }));
    if (name == "ButtonPasswordPanel") {  // a keypad
        return Paint(128, ButtonIcon([](float x, float y) {
            float keys = 0;
            // The key centres are at x = 0.26, 0 and -0.26 and at y = 0.3, 0.1, -0.1 and -0.3.
            // With half sizes of 0.09 and 0.07, gaps of 0.08 and 0.06 remain between the keys.
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 3; ++c) keys += Box(x - 0.26f + 0.26f * c, y - 0.3f + 0.2f * r, 0.09f, 0.07f);
            return keys;
        }));
    }
    if (name == "ButtonHideBed")  // a bed seen from the side
        return Paint(128, ButtonIcon(TopDown([](float x, float y) {
            return Box(x, y + 0.05f, 0.55f, 0.08f) + Box(x + 0.5f, y - 0.2f, 0.05f, 0.3f) + Box(x - 0.5f, y - 0.1f, 0.05f, 0.2f) +
                   RoundBox(x + 0.3f, y - 0.2f, 0.15f, 0.08f, 0.04f);
        })));
    if (name == "ButtonHideLocker")  // a tall locker with vents
        return Paint(128, ButtonIcon([](float x, float y) {
            return Box(x, y, 0.3f, 0.6f) - Box(x, y, 0.24f, 0.54f) + Box(x, y + 0.35f, 0.15f, 0.02f) + Box(x, y + 0.28f, 0.15f, 0.02f) +
                   Box(x + 0.16f, y, 0.03f, 0.08f);
        }));
    if (name == "ButtonLeaveHiding")  // an arrow out of a frame
        return Paint(128, ButtonIcon([](float x, float y) {
            return Box(x + 0.25f, y, 0.2f, 0.5f) - Box(x + 0.25f, y, 0.14f, 0.44f) + Box(x - 0.15f, y, 0.3f, 0.06f) +
                   Triangle(x, y, -0.65f, 0.0f, -0.35f, 0.25f, -0.35f, -0.25f);
        }));
    // The second triangle starts at x = 0, where the first one has its tip, so the two touch
    // without overlapping.
    if (name == "SkipButton")  // fast forward
        return Paint(128, ButtonIcon([](float x, float y) {
            return Triangle(x, y, -0.45f, -0.3f, -0.45f, 0.3f, 0.0f, 0.0f) + Triangle(x, y, 0.0f, -0.3f, 0.0f, 0.3f, 0.45f, 0.0f);
        }));
    if (name == "EscapeButton")  // an open door with an arrow leaving through it
        return Paint(128, ButtonIcon([](float x, float y) {
            return Box(x - 0.2f, y, 0.25f, 0.5f) - Box(x - 0.2f, y + 0.05f, 0.18f, 0.45f) + Box(x + 0.2f, y, 0.25f, 0.05f) +
                   Triangle(x, y, 0.4f, 0.2f, 0.4f, -0.2f, 0.65f, 0.0f);
        }));
    // The shape stops at 0.97, which leaves a thin clear margin, so the edge is smoothed inside
    // the picture and not cut off by its border.
    if (name == "ButtonWide")  // the plain wide button the menus and the win screen use
        return Draw(128, 255, 255, 255, [](float x, float y) { return RoundBox(x, y, 0.97f, 0.97f, 0.3f); });
    // Also written top-down. The hook is a ring without its lower left part, where y is -0.1 or
    // more and x is not above 0; the stem and the dot follow below it.
    if (name == "HintButton")  // a question mark
        return Paint(128, ButtonIcon(TopDown([](float x, float y) {
            return Ring(x, y + 0.2f, 0.32f, 0.2f) * (y < -0.1f || x > 0 ? 1.0f : 0.0f) + Box(x, y - 0.1f, 0.06f, 0.14f) +
                   Disc(x, y - 0.45f, 0.08f);
        })));
    if (name == "ButtonMap")  // a folded sheet with a path across it
        return Paint(128, ButtonIcon([](float x, float y) {
            // The outline is hollow and the two folds are thin bars, so the path added to them
            // stands out against the dark disc. Its two strokes share the point (0, 0.1), where
            // the round ends hide the joint.
            float sheet = Box(x, y, 0.5f, 0.38f) - Box(x, y, 0.44f, 0.32f) + Box(x - 0.16f, y, 0.02f, 0.38f) + Box(x + 0.16f, y, 0.02f, 0.38f);
            return sheet + Segment(x, y, -0.35f, -0.2f, 0.0f, 0.1f, 0.04f) + Segment(x, y, 0.0f, 0.1f, 0.32f, -0.05f, 0.04f);
        }));
    if (name == "ButtonCloseMap")  // a cross
        return Paint(128, ButtonIcon([](float x, float y) {
            return Segment(x, y, -0.35f, -0.35f, 0.35f, 0.35f, 0.07f) + Segment(x, y, -0.35f, 0.35f, 0.35f, -0.35f, 0.07f);
        }));
    if (name == "Shell1" || name == "Shell2" || name == "Shell3") {
        // The test above lets only 1, 2 and 3 through, so the last character is a digit and gives
        // the number of shells.
        const int n = name.back() - '0';
        return Paint(96, [&] {
            std::vector<Layer> out;
            for (int i = 0; i < n; ++i) {
                // Spreads the shells 0.5 apart around the middle: one shell is at 0, two are at
                // -0.25 and 0.25, three at -0.5, 0 and 0.5.
                float dx = (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * 0.5f;
                // At copies dx into the shape, which matters because Paint runs it after this loop
                // has ended. The cap begins at y = 0.34, just below the case's top at 0.35, so no
                // gap shows between them.
                out.push_back(L(kRed, At(dx, -0.15f, [](float x, float y) { return RoundBox(x, y, 0.16f, 0.5f, 0.06f); })));
                out.push_back(L({215, 175, 70}, At(dx, 0.5f, [](float x, float y) { return Box(x, y, 0.18f, 0.16f); })));
            }
            return out;
        }());
    }
    // ---- the machines' panels
    if (name == "PuzzleTile")  // a tile with an arrow, so that its quarter turns show
        return Paint(128, {L({225, 205, 160}, [](float x, float y) { return RoundBox(x, y, 0.95f, 0.95f, 0.12f); }),
                           L(kDark, [](float x, float y) {
                               // The arrow points up when the tile is unturned, and its wide head
                               // lies over the end of the shaft so that the two read as one piece.
                               return Box(x, y + 0.05f, 0.12f, 0.45f) + Triangle(x, y, -0.4f, 0.3f, 0.4f, 0.3f, 0.0f, 0.8f);
                           }),
                           L(kRed, [](float x, float y) { return Disc(x + 0.55f, y + 0.6f, 0.14f); })});
    if (name == "ButtonMiniGame")  // three rows of tiles
        return Paint(128, ButtonIcon([](float x, float y) {
            float c = 0;
            // One counter walks the grid: i % 3 - 1 is the column and i / 3 - 1 the row, each from
            // -1 to 1. For i = 5 that is column 1 and row 0, a tile centred at (0.32, 0).
            for (int i = 0; i < 9; ++i)
                c += Box(x - 0.32f * static_cast<float>(i % 3 - 1), y - 0.32f * static_cast<float>(i / 3 - 1), 0.13f, 0.13f);
            return c;
        }));
    if (name == "ButtonPartPuzzle")  // a tile going into its slot
        return Paint(128, ButtonIcon([](float x, float y) {
            return Box(x, y - 0.3f, 0.4f, 0.2f) - Box(x, y - 0.28f, 0.34f, 0.14f) + Box(x, y + 0.25f, 0.16f, 0.16f) +
                   Triangle(x, y, -0.12f, 0.0f, 0.12f, 0.0f, 0.0f, -0.15f);
        }));
    if (name == "ButtonRead")  // a page with lines of writing
        return Paint(128, ButtonIcon([](float x, float y) {
            float lines = 0;
            // The lines sit at y = 0.3, 0.12, -0.06 and -0.24. The page is only an outline, so
            // they show light against the dark disc inside it.
            for (int i = 0; i < 4; ++i) lines += Box(x, y - 0.3f + 0.18f * static_cast<float>(i), 0.2f, 0.03f);
            return Box(x, y, 0.32f, 0.48f) - Box(x, y, 0.27f, 0.43f) + lines;
        }));
    // The beam's coverage of 0.6 lets the dark disc through: its red comes to 240 * 0.6 + 60 * 0.4
    // = 168, a grey dimmer than the projector itself.
    if (name == "ButtonProjector")  // a projector and its beam
        return Paint(128, ButtonIcon([](float x, float y) {
            return RoundBox(x + 0.25f, y, 0.25f, 0.18f, 0.05f) + Triangle(x, y, 0.0f, 0.0f, -0.6f, 0.35f, -0.6f, -0.35f) * 0.6f;
        }));
    if (name == "GameHead")  // a clown's face
        return Paint(128, {L(kWhite, [](float x, float y) { return Disc(x, y + 0.05f, 0.8f); }),
                           L(kRed, [](float x, float y) { return Disc(x + 0.75f, y + 0.35f, 0.28f) + Disc(x - 0.75f, y + 0.35f, 0.28f); }),
                           L(kBlack, [](float x, float y) { return Disc(x + 0.3f, y - 0.25f, 0.1f) + Disc(x - 0.3f, y - 0.25f, 0.1f); }),
                           L(kRed, [](float x, float y) { return Disc(x, y, 0.16f) + Box(x, y + 0.4f, 0.35f, 0.06f); })});
    if (name == "GameBomb")
        return Paint(128, {L(kBlack, [](float x, float y) { return Disc(x, y + 0.1f, 0.65f); }),
                           L(kSteel, [](float x, float y) { return Box(x, y - 0.6f, 0.15f, 0.1f); }),
                           L(kOrange, [](float x, float y) { return Segment(x, y, 0.0f, 0.7f, 0.3f, 0.9f, 0.05f) + Disc(x - 0.35f, y - 0.9f, 0.1f); })});
    // The factor 4 on y squared flattens the circle to half its height, about 0.95 by 0.47 from
    // the centre, like a round hole seen at a slant.
    if (name == "GameHole") return Draw(128, 20, 15, 10, [](float x, float y) { return x * x + y * y * 4 <= 0.9f ? 1.0f : 0.0f; });
    if (name == "GameAim") return Draw(128, 250, 220, 60, [](float x, float y) { return Ring(x, y, 0.98f, 0.88f); });
    if (name == "GameStar")
        return Draw(128, 250, 220, 60, [](float x, float y) {
            return Triangle(x, y, 0.0f, 0.95f, -0.55f, -0.75f, 0.9f, 0.3f) + Triangle(x, y, 0.0f, 0.95f, 0.55f, -0.75f, -0.9f, 0.3f) +
                   Triangle(x, y, -0.55f, -0.75f, 0.55f, -0.75f, 0.0f, -0.2f);
        });
    if (name == "GameBlast")
        return Paint(128, {L(kOrange, [](float x, float y) {
                               // The edge swings between 0.3 and 0.9 with seven spikes. The
                               // multiplier has to be a whole number, or the outline would jump
                               // where atan2 goes from pi to -pi. The yellow disc on top has
                               // radius 0.4 and covers the dips.
                               float a = std::atan2(y, x), r = std::sqrt(x * x + y * y);
                               return r <= 0.6f + 0.3f * std::cos(a * 7) ? 1.0f : 0.0f;
                           }),
                           L(kYellow, [](float x, float y) { return Disc(x, y, 0.4f); })});
    if (name == "NotePaper")
        return Paint(128, {L({235, 228, 205}, [](float x, float y) { return Box(x, y, 0.9f, 0.95f); }),
                           L({120, 130, 170}, [](float x, float y) {
                               float lines = 0;
                               // Nine lines from y = 0.7 down to -0.66. Each is 0.016 thick, about
                               // one pixel at this size, so a much thinner one could slip between
                               // the samples and vanish.
                               for (int i = 0; i < 9; ++i) lines += Box(x, y - 0.7f + 0.17f * static_cast<float>(i), 0.75f, 0.008f);
                               return lines;
                           })});
    // The length test admits just one character after the prefix; it is read as a digit.
    if (name.rfind("TrapTap", 0) == 0 && name.size() == 8) {  // the trap's jaws, ringed by how far the player is free
        // Five is the full ring: "TrapTap3" gives 0.6.
        const float done = static_cast<float>(name.back() - '0') / 5.0f;
        return Paint(128, {L({60, 60, 66}, [](float x, float y) { return Disc(x, y, 0.86f); }),
                           L(kGreen, [=](float x, float y) {
                               // The angle as a share of a full turn, clockwise from the top,
                               // since x is given before y.
                               float turn = std::atan2(x, y) / (2 * 3.14159265f);
                               // The left half comes out negative and is moved up to 0.5..1.
                               // Pointing left gives -0.25, which becomes 0.75, so the green arc
                               // grows steadily past the bottom and back to the top.
                               if (turn < 0) turn += 1;
                               return turn <= done ? Ring(x, y, 0.97f, 0.86f) : 0.0f;
                           }),
                           L(kSteel, [](float x, float y) {
                               // Five teeth, 0.14 wide and 0.16 apart, with their points turned
                               // down towards the bar at y = -0.1. The half ring above them starts
                               // at y = 0.1, level with their bases.
                               float teeth = 0;
                               for (int i = -2; i <= 2; ++i)
                                   teeth += Triangle(x, y, 0.16f * static_cast<float>(i) - 0.07f, 0.1f, 0.16f * static_cast<float>(i) + 0.07f, 0.1f,
                                                     0.16f * static_cast<float>(i), -0.1f);
                               return Ring(x, y, 0.5f, 0.42f) * (y > 0.1f ? 1.0f : 0.0f) + Box(x, y + 0.1f, 0.5f, 0.04f) + teeth;
                           })});
    }
    // Items are tried only after all the names above, so an item called like one of those would
    // never get its own picture.
    if (auto layers = ItemLayers(name); !layers.empty()) return Paint(128, layers);
    return BroadcastFrame(name);
}

}  // namespace desktop
