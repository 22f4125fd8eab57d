#pragma once

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

// A 2D affine map (rotation, scale, translation): how a widget's local rectangle lands on its
// canvas and on the screen. Columns (a, b) and (c, d) are the images of the x and y axes.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Translate ∘ rotate (degrees, counter-clockwise) ∘ scale, the order of a transform.
    static Affine2 Trs(Vector2 t, float degrees, Vector2 s) {
        // Most widgets are not turned: the cosine and sine of (plus or minus) zero are 1 and r.
        const float r = degrees * Mathf::Deg2Rad;
        const float cs = degrees == 0 ? 1.0f : std::cos(r), sn = degrees == 0 ? r : std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // The axis-aligned bounds of the image of r.
    Rect ApplyBounds(const Rect& r) const {
        const Vector2 corners[4] = {Apply({r.x, r.y}), Apply({r.x, r.YMax()}), Apply({r.XMax(), r.YMax()}),
                                    Apply({r.XMax(), r.y})};
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const Vector2& p : corners) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // this ∘ other: apply other first.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    // Identity when the map cannot be inverted (a widget scaled to 0 is hit by nothing anyway).
    Affine2 Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {};
        const float inv = 1.0f / det;
        const float ia = d * inv, ib = -b * inv, ic = -c * inv, id = a * inv;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    bool Invertible() const { return std::fabs(Determinant()) >= 1e-12f; }
    // Turn of the x axis in degrees; 0 for an unrotated map.
    float RotationDegrees() const { return std::atan2(b, a) * Mathf::Rad2Deg; }
    bool IsAxisAligned() const { return std::fabs(b) < 1e-5f && std::fabs(c) < 1e-5f; }
};
