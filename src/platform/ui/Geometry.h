/*
 * Plain value types for 2D layout and drawing, with the arithmetic they need written inline.
 * Points and sizes are vectors, areas are rectangles, and an affine map carries a point from one
 * space to another, or back through its inverse. The types hold doubles by value and share no
 * state, so copies are independent. Interpolation differs by type: the vector and colour versions
 * follow t outside 0..1, while the scalar one in Mathf stops at the ends.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace folimo {

struct Vector2 {
    double x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(double x_, double y_) : x(x_), y(y_) {}

    // Lets layout code handle both directions with one routine: axis 0 is x and any other index is
    // y. This overload returns a reference, so writing through it changes the vector.
    double& operator[](int axis) { return axis == 0 ? x : y; }
    double operator[](int axis) const { return axis == 0 ? x : y; }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, double s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(double s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, double s) { return {a.x / s, a.y / s}; }
    Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    // Compares exactly, with no tolerance; results of arithmetic that should match may differ in
    // the last bits.
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;

    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    static Vector2 Lerp(Vector2 a, Vector2 b, double t) { return a + (b - a) * t; }
    double magnitude() const { return std::hypot(x, y); }
    static double Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

struct Vector3 {
    double x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(double x_, double y_, double z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose, so a Vector2 can be passed where a Vector3 is expected; z becomes 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y) {}  // NOLINT: as the platform converts

    constexpr Vector2 xy() const { return {x, y}; }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(Vector3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
    static Vector3 Lerp(Vector3 a, Vector3 b, double t) { return a + (b - a) * t; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
};

// Linear RGBA in 0..1, as layouts and the renderer read it.
struct Color {
    double r = 1, g = 1, b = 1, a = 1;

    friend constexpr bool operator==(const Color&, const Color&) = default;
    static Color Lerp(Color x, Color y, double t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned rectangle: position is the lower-left corner (y grows upwards).
struct Rect {
    double x = 0, y = 0, width = 0, height = 0;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both. A negative width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
    // Corners are not reordered: if hi lies below lo on an axis, that size comes out negative.
    static constexpr Rect MinMax(Vector2 lo, Vector2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

// A 2D affine map: p' = (a c; b d) p + (tx, ty).
struct Affine2D {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, as suits directions and sizes, which have no position.
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    double determinant() const { return a * d - b * c; }
    // The product applies n first, then m. With m moving by 10 in x and n scaling by 2, x = 1 goes
    // to 2 and then 12; in the other order it would be 22.
    friend Affine2D operator*(const Affine2D& m, const Affine2D& n) {
        return {m.a * n.a + m.c * n.b, m.b * n.a + m.d * n.b, m.a * n.c + m.c * n.d,
                m.b * n.c + m.d * n.d, m.a * n.tx + m.c * n.ty + m.tx, m.b * n.tx + m.d * n.ty + m.ty};
    }
    // Null when the map is degenerate (a zero scale).
    bool Invert(Affine2D& out) const {
        const double det = determinant();
        // Returns before writing, so out keeps its old contents on failure.
        if (std::abs(det) < 1e-12) return false;
        // out must be a different object from this map, because a is read again after out.a has
        // been written.
        out.a = d / det;
        out.b = -b / det;
        out.c = -c / det;
        out.d = a / det;
        // Undoes the move through the inverted matrix. For scale 2 and tx = 10, out.a is 0.5 and
        // out.tx is -5, so 12 maps back to 6 - 5 = 1.
        out.tx = -(out.a * tx + out.c * ty);
        out.ty = -(out.b * tx + out.d * ty);
        return true;
    }
};

namespace Mathf {
inline double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
inline double Lerp(double a, double b, double t) { return a + (b - a) * Clamp01(t); }
inline double LerpUnclamped(double a, double b, double t) { return a + (b - a) * t; }
// The tolerance is absolute and does not grow with the size of the values.
inline bool Approximately(double a, double b) { return std::abs(a - b) < 1e-6; }
constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
}  // namespace Mathf

}  // namespace folimo
