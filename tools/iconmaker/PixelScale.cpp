#include "PixelScale.h"

#include <array>
#include <cstdlib>

namespace {

struct Pixel
{
    int a = 0, r = 0, g = 0, b = 0; // premultiplied, 0..255
    bool operator==(const Pixel &) const = default;
};

Pixel pixelAt(const QImage &image, int x, int y)
{
    // Outside the picture is transparent, so its outline is smoothed too.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return {};
    const QRgb c = reinterpret_cast<const QRgb *>(image.constScanLine(y))[x];
    return {qAlpha(c), qRed(c), qGreen(c), qBlue(c)};
}

// Difference as the eye sees it: luma weighs most, then the two chroma axes,
// and coverage counts like luma.
int difference(const Pixel &p, const Pixel &q)
{
    const int dr = p.r - q.r, dg = p.g - q.g, db = p.b - q.b;
    const int y = (299 * dr + 587 * dg + 114 * db) / 1000;
    const int u = (-169 * dr - 331 * dg + 500 * db) / 1000;
    const int v = (500 * dr - 419 * dg - 81 * db) / 1000;
    return 48 * std::abs(y) + 7 * std::abs(u) + 6 * std::abs(v) + 48 * std::abs(p.a - q.a);
}

bool alike(const Pixel &p, const Pixel &q)
{
    return difference(p, q) < 48 * 24;
}

Pixel blend(const Pixel &under, const Pixel &over, int eighths)
{
    auto mix = [eighths](int u, int o) { return (u * (8 - eighths) + o * eighths + 4) / 8; };
    return {mix(under.a, over.a), mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b)};
}

struct Offset
{
    int x, y;
};

// One pass for the corner of the output pixel that points towards (1, 1),
// looked at through a rotation: rotate(o) gives the real offset of o.
template <typename Rotate>
void smoothCorner(const QImage &image, int x, int y, const Rotate &rotate,
                  std::array<Pixel, 4> &out)
{
    auto at = [&](int dx, int dy) {
        const Offset o = rotate(Offset{dx, dy});
        return pixelAt(image, x + o.x, y + o.y);
    };
    auto corner = [&](int dx, int dy) -> Pixel & {
        const Offset o = rotate(Offset{dx, dy});
        return out[(o.y > 0 ? 2 : 0) + (o.x > 0 ? 1 : 0)];
    };
    // The neighbourhood, named as in the xBR description:
    //        A1 B1 C1
    //     A0 A  B  C  C4
    //     D0 D  E  F  F4
    //     G0 G  H  I  I4
    //        G5 H5 I5
    const Pixel E = at(0, 0), F = at(1, 0), H = at(0, 1), I = at(1, 1);
    const Pixel B = at(0, -1), C = at(1, -1), D = at(-1, 0), G = at(-1, 1);
    const Pixel F4 = at(2, 0), I4 = at(2, 1), H5 = at(0, 2), I5 = at(1, 2);
    if (E == H || E == F)
        return;
    const int e = difference(E, C) + difference(E, G) + difference(I, H5) + difference(I, F4) +
                  4 * difference(H, F);
    const int i = difference(H, D) + difference(H, I5) + difference(F, I4) + difference(F, B) +
                  4 * difference(E, I);
    if (e > i)
        return;
    const Pixel px = difference(E, F) <= difference(E, H) ? F : H;
    Pixel &e3 = corner(1, 1), &e1 = corner(1, -1), &e2 = corner(-1, 1);
    const bool edge =
        e < i && ((!alike(F, B) && !alike(H, D)) ||
                  (alike(E, I) && !alike(F, I4) && !alike(H, I5)) || alike(E, G) || alike(E, C));
    if (!edge) {
        e3 = blend(e3, px, 4);
        return;
    }
    const int ke = difference(F, G), ki = difference(H, C);
    const bool shallow = 2 * ke <= ki && E != G && D != G;
    const bool steep = ke >= 2 * ki && E != C && B != C;
    if (shallow && steep) {
        e3 = blend(e3, px, 7);
        e2 = blend(e2, px, 2);
        e1 = e2;
    } else if (shallow) {
        e3 = blend(e3, px, 6);
        e2 = blend(e2, px, 2);
    } else if (steep) {
        e3 = blend(e3, px, 6);
        e1 = blend(e1, px, 2);
    } else {
        e3 = blend(e3, px, 4);
    }
}

} // namespace

QImage doubledPixelArt(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result(image.width() * 2, image.height() * 2, QImage::Format_ARGB32_Premultiplied);
    const auto turns = std::array{
        +[](Offset o) { return o; },
        +[](Offset o) {
            return Offset{o.y, -o.x};
        },
        +[](Offset o) {
            return Offset{-o.x, -o.y};
        },
        +[](Offset o) {
            return Offset{-o.y, o.x};
        },
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Pixel E = pixelAt(image, x, y);
            std::array<Pixel, 4> out{E, E, E, E};
            for (const auto &turn : turns)
                smoothCorner(image, x, y, turn, out);
            for (int k = 0; k < 4; ++k) {
                const Pixel &p = out[k];
                auto *line = reinterpret_cast<QRgb *>(result.scanLine(2 * y + k / 2));
                line[2 * x + k % 2] = qRgba(p.r, p.g, p.b, p.a);
            }
        }
    }
    return result;
}
