/*
 * Value types for 2D geometry. Rectangle tests containment with half-open edges, Bounds grows a
 * box point by point, and Matrix composes, inverts and maps points and boxes. A point maps to (a*x
 * + c*y + tx, b*x + d*y + ty), so a,b are the image of the x axis and c,d that of the y axis.
 */
#pragma once
// Points, rectangles and 2x3 affine matrices in display-list coordinates
// (y grows downwards).

#include <algorithm>
#include <cmath>
#include <limits>

namespace flash::geom {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double x, double y, double width, double height) : x(x), y(y), width(width), height(height) {}

    double left() const { return x; }
    double right() const { return x + width; }
    double top() const { return y; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Left and top edges are inside, right and bottom outside: for (0,0,10,10) the point x=10
    // misses.
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

// Accumulates the bounding box of points; empty until the first point.
struct Bounds {
    // Infinite start values make the first add set all four sides; min greater than max marks the
    // box empty.
    double minX = std::numeric_limits<double>::infinity();
    double minY = std::numeric_limits<double>::infinity();
    double maxX = -std::numeric_limits<double>::infinity();
    double maxY = -std::numeric_limits<double>::infinity();

    bool empty() const { return minX > maxX; }
    void add(double x, double y) {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    void add(const Bounds& o) {
        if (o.empty()) return;
        add(o.minX, o.minY);
        add(o.maxX, o.maxY);
    }
    // An empty box gives a zero rectangle at the origin.
    Rectangle rect() const { return empty() ? Rectangle() : Rectangle(minX, minY, maxX - minX, maxY - minY); }
};

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double a, double b, double c, double d, double tx, double ty) : a(a), b(b), c(c), d(d), tx(tx), ty(ty) {}

    // Scale, then rotate (radians), then translate: a display object's local matrix.
    static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationRadians) {
        double cs = std::cos(rotationRadians), sn = std::sin(rotationRadians);
        // Example: scale 2 on both axes with rotation pi/2 gives a=0, b=2, c=-2, d=0, which maps
        // (1,0) to (0,2) before the translation.
        return Matrix(cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y);
    }

    Point transform(double px, double py) const { return {a * px + c * py + tx, b * px + d * py + ty}; }

    // this applied after inner: (this * inner)(p) = this(inner(p)).
    Matrix operator*(const Matrix& inner) const {
        return Matrix(a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
                      b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty);
    }

    bool invertible() const { return std::fabs(a * d - b * c) > 1e-12; }
    Matrix inverted() const {
        double det = a * d - b * c;
        // A near-singular matrix yields the all-zero matrix, which maps every point to the origin;
        // callers can check invertible() first.
        if (std::fabs(det) < 1e-12) return Matrix(0, 0, 0, 0, 0, 0);
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return Matrix(ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty));
    }

    Bounds transformBounds(const Bounds& in) const {
        Bounds out;
        if (in.empty()) return out;
        // All four corners are mapped, so a rotated box yields the axis-aligned box around them,
        // which can be larger than the shape.
        for (auto [px, py] : {Point{in.minX, in.minY}, Point{in.maxX, in.minY}, Point{in.minX, in.maxY},
                              Point{in.maxX, in.maxY}}) {
            Point p = transform(px, py);
            out.add(p.x, p.y);
        }
        return out;
    }
};

}  // namespace flash::geom
