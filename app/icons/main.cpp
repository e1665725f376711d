// stuntdrive-icons: draws the game's application icon (a car leaping off a ramp against an evening
// sky, on a rounded tile) at the sizes desktops ask for and writes one PNG per size into a folder.
// The build runs it; the PNGs are installed into the icon theme folders.
//
//   stuntdrive-icons OUT_DIR 16 32 48 64 128 256
//
// Every shape is a signed distance in tile units (0..1, y down), and each pixel averages a grid of
// samples, so small sizes stay smooth without any stored art.

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

struct Rgb
{
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

float RoundedBox(float x, float y, float cx, float cy, float hx, float hy, float radius)
{
    const float qx = std::fabs(x - cx) - hx + radius;
    const float qy = std::fabs(y - cy) - hy + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

// A point tested against a triangle: negative inside.
float Triangle(float x, float y, const std::array<float, 6>& p)
{
    float d = -1e9f;
    for (int i = 0; i < 3; ++i)
    {
        const float ax = p[2 * i], ay = p[2 * i + 1];
        const float bx = p[(2 * i + 2) % 6], by = p[(2 * i + 3) % 6];
        const float ex = bx - ax, ey = by - ay;
        const float len = std::hypot(ex, ey);
        // The triangle winds clockwise on screen (y down), so the inside lies to the right of each edge.
        d = std::max(d, ((x - ax) * ey - (y - ay) * ex) / len * -1.0f);
    }
    return d;
}

// The colour of one sample, and whether it lies on the tile at all (alpha).
void Sample(float x, float y, Rgb& colour, float& alpha)
{
    alpha = RoundedBox(x, y, 0.5f, 0.5f, 0.47f, 0.47f, 0.16f) <= 0.0f ? 1.0f : 0.0f;
    if (alpha == 0.0f)
        return;
    // Evening sky: deep blue above, warm orange at the horizon, with a low sun.
    colour = Mix(Rgb{0.10f, 0.16f, 0.42f}, Rgb{0.98f, 0.55f, 0.22f}, std::clamp((y - 0.08f) / 0.62f, 0.0f, 1.0f));
    if (Circle(x, y, 0.72f, 0.52f, 0.13f) <= 0.0f)
        colour = Mix(colour, Rgb{1.0f, 0.86f, 0.45f}, 0.9f);
    // Ground and a ramp rising to the right edge of the take-off.
    if (y > 0.80f)
        colour = Rgb{0.16f, 0.17f, 0.20f};
    if (Triangle(x, y, {0.06f, 0.81f, 0.42f, 0.81f, 0.42f, 0.62f}) <= 0.0f)
        colour = Rgb{0.85f, 0.85f, 0.88f};
    if (Triangle(x, y, {0.06f, 0.81f, 0.42f, 0.62f, 0.42f, 0.66f}) <= 0.0f)
        colour = Rgb{0.95f, 0.78f, 0.10f}; // the ramp's striped lip
    // The car in the air, nose up: body, cabin and two wheels, in the game's red.
    const float angle = -0.28f;
    const float ca = std::cos(angle), sa = std::sin(angle);
    const float lx = (x - 0.64f) * ca - (y - 0.38f) * sa;
    const float ly = (x - 0.64f) * sa + (y - 0.38f) * ca;
    const Rgb red{0.86f, 0.12f, 0.14f};
    if (RoundedBox(lx, ly, 0.0f, 0.02f, 0.22f, 0.06f, 0.04f) <= 0.0f)
        colour = red;
    if (RoundedBox(lx, ly, -0.02f, -0.07f, 0.11f, 0.05f, 0.04f) <= 0.0f)
        colour = Mix(red, Rgb{0.0f, 0.0f, 0.0f}, 0.15f);
    if (RoundedBox(lx, ly, -0.01f, -0.07f, 0.08f, 0.03f, 0.02f) <= 0.0f)
        colour = Rgb{0.55f, 0.80f, 0.95f}; // windows
    for (float wx : {-0.13f, 0.13f})
    {
        if (Circle(lx, ly, wx, 0.09f, 0.055f) <= 0.0f)
            colour = Rgb{0.08f, 0.08f, 0.09f};
        if (Circle(lx, ly, wx, 0.09f, 0.025f) <= 0.0f)
            colour = Rgb{0.75f, 0.75f, 0.78f};
    }
}

bool WriteIcon(const std::string& file, int size)
{
    const int grid = size <= 32 ? 8 : 4;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px)
        {
            Rgb sum{0, 0, 0};
            float coverage = 0.0f;
            for (int sy = 0; sy < grid; ++sy)
                for (int sx = 0; sx < grid; ++sx)
                {
                    Rgb c{0, 0, 0};
                    float a = 0.0f;
                    Sample((px + (sx + 0.5f) / grid) / size, (py + (sy + 0.5f) / grid) / size, c, a);
                    sum = {sum.r + c.r * a, sum.g + c.g * a, sum.b + c.b * a};
                    coverage += a;
                }
            unsigned char* out = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
            const float n = static_cast<float>(grid * grid);
            const float a = coverage / n;
            // Straight (not premultiplied) alpha, as PNG expects.
            auto channel = [&](float v) { return static_cast<unsigned char>(std::lround(std::clamp(coverage > 0 ? v / coverage : 0.0f, 0.0f, 1.0f) * 255.0f)); };
            out[0] = channel(sum.r);
            out[1] = channel(sum.g);
            out[2] = channel(sum.b);
            out[3] = static_cast<unsigned char>(std::lround(a * 255.0f));
        }
    return stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: stuntdrive-icons OUT_DIR SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i)
    {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024)
        {
            std::fprintf(stderr, "stuntdrive-icons: size %s is not between 8 and 1024\n", argv[i]);
            return 2;
        }
        const std::string file = std::string(argv[1]) + "/stuntdrive-" + std::to_string(size) + ".png";
        if (!WriteIcon(file, size))
        {
            std::fprintf(stderr, "stuntdrive-icons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
