// Viewer demo: a host program that shows what libVexmira.so draws. First a
// synthetic height image (a smooth surface with three bumps and a hole
// without data) through TessivImage, then a few groups of coloured and plain
// points through TessivPoint. Each window stays open until it is closed.
//
//   viewer_demo [image|points]     (no argument: both, one after the other)
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "vexmira.h"

namespace {

constexpr int32_t kNoData = -1000000000;  // a pixel without a height
constexpr double kHeightUnit = 1e-5;      // one height step, in the image's length unit
constexpr double kPi = 3.141592653589793;
constexpr int32_t kWindowWidth = 1024, kWindowHeight = 768, kWindowLeft = 80, kWindowTop = 60;

struct Bump {
    double x, y, height, radius;
};

// 240 columns by 180 rows at a pitch of 0.05: a 9 x 12 patch.
int ShowHeightImage() {
    const int32_t width = 240, height = 180;
    const double pitch = 0.05;
    const Bump bumps[] = {{2.5, 3.0, 1.2, 0.6}, {6.0, 8.5, 0.9, 0.9}, {4.5, 6.0, -0.7, 0.5}};
    const double holeX = 6.8, holeY = 3.2, holeRadius = 1.1;

    std::vector<int32_t> heights(static_cast<size_t>(width) * height);
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            const double x = row * pitch, y = column * pitch;  // X follows the row
            double z = 0.4 * std::sin(x * 0.7) * std::cos(y * 0.5) + 0.03 * y;
            for (const Bump& bump : bumps) {
                const double d2 = (x - bump.x) * (x - bump.x) + (y - bump.y) * (y - bump.y);
                z += bump.height * std::exp(-d2 / (2 * bump.radius * bump.radius));
            }
            const bool inHole = std::hypot(x - holeX, y - holeY) < holeRadius;
            heights[static_cast<size_t>(row) * width + column] =
                inHole ? kNoData : static_cast<int32_t>(std::lround(z / kHeightUnit));
        }
    }
    std::printf(
        "Height image: %d x %d pixels, pitch %.2f, three bumps and a hole without "
        "data.\nClose the window to go on.\n",
        width, height, pitch);
    std::fflush(stdout);
    return TessivImage(heights.data(), width, height, pitch, pitch, 1, kWindowWidth, kWindowHeight,
                       kWindowLeft, kWindowTop);
}

Point3DRecord Coloured(double x, double y, double z, uint8_t r, uint8_t g, uint8_t b) {
    return Point3DRecord{x, y, z, r, g, b, 0, 1};
}

Point3DRecord Plain(double x, double y, double z) { return Point3DRecord{x, y, z, 0, 0, 0, 0, 0}; }

// Four groups, one cloud each: three in colour, one plain.
int ShowPointGroups() {
    std::vector<Point3DRecord> points;
    std::vector<int32_t> counts;
    auto close = [&](size_t start) {
        counts.push_back(static_cast<int32_t>(points.size() - start));
    };

    size_t start = points.size();  // red helix along X, seen from the side at first
    for (int i = 0; i < 600; ++i) {
        const double t = i * 0.05;
        points.push_back(Coloured(0.1 * t - 1.5, std::cos(t), std::sin(t), 255, 0, 0));
    }
    close(start);

    start = points.size();  // green ring around it
    for (int i = 0; i < 360; ++i) {
        const double a = i * kPi / 180;
        points.push_back(Coloured(2.5 * std::cos(a), 2.5 * std::sin(a), 0, 0, 255, 0));
    }
    close(start);

    start = points.size();  // yellow sphere shell beside it
    for (int i = 0; i < 40; ++i) {
        for (int j = 0; j < 80; ++j) {
            const double polar = kPi * (i + 0.5) / 40, azimuth = 2 * kPi * j / 80;
            points.push_back(Coloured(5 + 0.8 * std::sin(polar) * std::cos(azimuth),
                                      0.8 * std::sin(polar) * std::sin(azimuth),
                                      0.8 * std::cos(polar), 255, 255, 0));
        }
    }
    close(start);

    start = points.size();  // plain cube lattice: shown in the viewer's own colouring
    for (int i = 0; i <= 10; ++i) {
        for (int j = 0; j <= 10; ++j) {
            for (int k = 0; k <= 10; ++k) {
                points.push_back(Plain(-5 + 0.15 * i, -0.75 + 0.15 * j, -0.75 + 0.15 * k));
            }
        }
    }
    close(start);

    std::printf(
        "Point groups: a red helix, a green ring, a yellow sphere and a plain cube "
        "(%zu points).\nClose the window to go on.\n",
        points.size());
    std::fflush(stdout);
    return TessivPoint(points.data(), counts.data(), static_cast<int32_t>(counts.size()), 1,
                       kWindowWidth, kWindowHeight, kWindowLeft, kWindowTop);
}

}  // namespace

int main(int argc, char** argv) {
    const char* only = argc > 1 ? argv[1] : "";
    const bool image = only[0] == 0 || std::strcmp(only, "image") == 0;
    const bool groups = only[0] == 0 || std::strcmp(only, "points") == 0;
    if (!image && !groups) {
        std::fprintf(stderr, "usage: viewer_demo [image|points]\n");
        return 2;
    }
    int status = 0;
    if (image && ShowHeightImage() != 0) {
        std::fprintf(stderr, "viewer_demo: TessivImage failed (no display?)\n");
        status = 1;
    }
    if (groups && ShowPointGroups() != 0) {
        std::fprintf(stderr, "viewer_demo: TessivPoint failed (no display?)\n");
        status = 1;
    }
    return status;
}
