/*
 * Answers geometric questions about a shape in world space: bounds, lowest point, containment, ray
 * entry and overlap. A shape is either a segment with a radius, where a sphere is a segment of no
 * length, or a box with its own axes. Raycast and Overlaps choose a test by kind, with cheap
 * rejections ahead of the exact capsule work. Box tests work in the box's frame through ToLocal,
 * so the axes must be perpendicular and of unit length; ray directions must be of unit length too.
 * Touching counts as contact, and distances are compared squared to save square roots.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float Tiny = 1e-12f;
constexpr float Infinity = std::numeric_limits<float>::infinity();

// Projects p onto the segment's line and clamps the result to the ends. For a = (0,0,0), b =
// (0,2,0) and p = (3,5,0), t is 10 / 4 = 2.5, clamped to 1, so the nearest point is b and the
// result 9 + 9 = 18. A segment of no length is treated as the point a.
float SquaredDistancePointSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = b - a;
    const float len2 = glm::dot(d, d);
    const float t = len2 > Tiny ? std::clamp(glm::dot(p - a, d) / len2, 0.f, 1.f) : 0.f;
    const glm::vec3 q = a + d * t;
    return glm::dot(p - q, p - q);
}

// Finds the fractions s and t of the nearest points on the two segments. For (0,0,0)-(4,0,0) and
// (6,1,0)-(6,3,0), s comes to 96 / 64 = 1.5 and is clamped to 1, t comes to -0.5 and is clamped to
// 0, and the gap (-2,-1,0) gives 5.
float SquaredDistanceSegmentSegment(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                    const glm::vec3& q2) {
    const glm::vec3 d1 = q1 - p1;
    const glm::vec3 d2 = q2 - p2;
    const glm::vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.f;
    float t = 0.f;
    if (a <= Tiny && e <= Tiny) {
        // Both are points.
    } else if (a <= Tiny) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= Tiny) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments: any point of the first will do as a start.
            s = denom > Tiny ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            // This is the best t for the chosen s. If it falls off the second segment it is moved
            // to that end, and s must then be found again for that end, or the pair would not be
            // the nearest.
            t = (b * s + f) / e;
            if (t < 0.f) {
                t = 0.f;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1.f) {
                t = 1.f;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    const glm::vec3 gap = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(gap, gap);
}

// Sums the squares of how far the point sticks out past each pair of faces, which is zero inside.
// With half extents of 1, (3,0,-2) gives 4 + 0 + 1 = 5.
float SquaredExcess(const glm::vec3& local, const glm::vec3& half) {
    float sum = 0.f;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::max(std::abs(local[i]) - half[i], 0.f);
        sum += excess * excess;
    }
    return sum;
}

}  // namespace

// Both ends are exactly equal, which Overlaps relies on to recognise a sphere.
WorldShape WorldShape::Sphere(const glm::vec3& center, float radius) { return Capsule(center, center, radius); }

WorldShape WorldShape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    WorldShape s;
    s._kind = Kind::Rounded;
    s._a = a;
    s._b = b;
    s._radius = std::abs(radius);
    return s;
}

WorldShape WorldShape::Box(const glm::vec3& center, const std::array<glm::vec3, 3>& axes, const glm::vec3& halfExtents) {
    WorldShape s;
    s._kind = Kind::Box;
    s._a = center;
    s._b = center;
    s._axes = axes;
    // The containment and slab tests compare against both -half and +half, so a negative extent
    // would leave no inside.
    s._half = glm::abs(halfExtents);
    return s;
}

Aabb WorldShape::Bounds() const {
    if (_kind == Kind::Rounded) {
        const glm::vec3 r(_radius);
        return {glm::min(_a, _b) - r, glm::max(_a, _b) + r};
    }
    // The reach along a world axis is the sum of what the three half axes add to it. A box with
    // half extents of 1, turned 45 degrees about y, reaches 0.707 + 0.707 = 1.414 along x.
    const glm::vec3 extent =
        glm::abs(_axes[0]) * _half.x + glm::abs(_axes[1]) * _half.y + glm::abs(_axes[2]) * _half.z;
    return {_a - extent, _a + extent};
}

float WorldShape::LowestY() const {
    if (_kind == Kind::Rounded) return std::min(_a.y, _b.y) - _radius;
    return _a.y - (std::abs(_axes[0].y) * _half.x + std::abs(_axes[1].y) * _half.y + std::abs(_axes[2].y) * _half.z);
}

// Meant for boxes: the dot products undo the box's rotation, and they keep distances true because
// the axes are perpendicular unit vectors.
glm::vec3 WorldShape::ToLocal(const glm::vec3& point) const {
    const glm::vec3 rel = point - _a;
    return {glm::dot(rel, _axes[0]), glm::dot(rel, _axes[1]), glm::dot(rel, _axes[2])};
}

bool WorldShape::Contains(const glm::vec3& point) const {
    if (_kind == Kind::Rounded) return SquaredDistancePointSegment(point, _a, _b) <= _radius * _radius;
    const glm::vec3 local = ToLocal(point);
    return std::abs(local.x) <= _half.x && std::abs(local.y) <= _half.y && std::abs(local.z) <= _half.z;
}

bool WorldShape::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, float& distance,
                         glm::vec3& normal) const {
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.f)) return false;
    if (_kind == Kind::Rounded) {
        // Most candidates are far: the sphere round the whole shape rules them
        // out cheaply (with room for rounding, so that grazing hits are kept).
        const glm::vec3 m = origin - 0.5f * (_a + _b);
        const float reach = _radius + 0.5f * glm::length(_b - _a);
        const float along = std::clamp(-glm::dot(m, direction), 0.f, maxDistance);
        const glm::vec3 nearest = m + direction * along;
        if (glm::dot(nearest, nearest) > reach * reach * 1.0001f + 1e-6f) return false;
    }
    float t = Infinity;
    glm::vec3 n(0.f);
    const bool hit = _kind == Kind::Rounded ? RaycastRounded(origin, direction, t, n) : RaycastBox(origin, direction, t, n);
    // The results stay in locals until here, so a miss leaves the caller's distance and normal as
    // they were.
    if (!hit || t > maxDistance) return false;
    distance = t;
    normal = n;
    return true;
}

bool WorldShape::RaycastRounded(const glm::vec3& origin, const glm::vec3& direction, float& distance,
                                glm::vec3& normal) const {
    const float r2 = _radius * _radius;
    if (SquaredDistancePointSegment(origin, _a, _b) <= r2) {
        distance = 0.f;
        normal = -direction;
        return true;
    }
    // From outside, the ray enters the capsule where it first enters its
    // side or one of its end spheres.
    float best = Infinity;
    const glm::vec3 d = _b - _a;
    const float len2 = glm::dot(d, d);
    if (len2 > Tiny) {
        const float len = std::sqrt(len2);
        const glm::vec3 u = d / len;
        const glm::vec3 m = origin - _a;
        const glm::vec3 mPerp = m - u * glm::dot(m, u);
        const glm::vec3 nPerp = direction - u * glm::dot(direction, u);
        const float a = glm::dot(nPerp, nPerp);
        // A ray parallel to the capsule's axis can enter it only through an end, so the side is
        // passed over.
        if (a > Tiny) {
            const float b = glm::dot(mPerp, nPerp);
            const float c = glm::dot(mPerp, mPerp) - r2;
            const float disc = b * b - a * c;
            if (disc >= 0.f) {
                // The smaller root is where the ray enters the endless cylinder. For a capsule
                // (0,0,0)-(0,2,0) of radius 1 and a ray from (-3,1,0) along +x, a = 1, b = -3 and
                // c = 8 give t = 3 - 1 = 2 and s = 1, which lies on the side. A negative t or an s
                // off the segment is left to the end spheres.
                const float t = (-b - std::sqrt(disc)) / a;
                const float s = glm::dot(m + direction * t, u);
                if (t >= 0.f && s >= 0.f && s <= len) {
                    best = t;
                    const glm::vec3 radial = (origin + direction * t) - (_a + u * s);
                    const float rl = glm::length(radial);
                    normal = rl > Tiny ? radial / rl : -direction;
                }
            }
        }
    }
    const glm::vec3 ends[2] = {_a, _b};
    for (int i = 0; i < (len2 > Tiny ? 2 : 1); ++i) {
        const glm::vec3 m = origin - ends[i];
        const float b = glm::dot(m, direction);
        const float c = glm::dot(m, m) - r2;
        // The start is outside this sphere and the ray is heading away from it.
        if (c > 0.f && b > 0.f) continue;
        const float disc = b * b - c;
        if (disc < 0.f) continue;
        const float t = std::max(-b - std::sqrt(disc), 0.f);
        if (t < best) {
            best = t;
            const glm::vec3 radial = origin + direction * t - ends[i];
            const float rl = glm::length(radial);
            normal = rl > Tiny ? radial / rl : -direction;
        }
    }
    if (best == Infinity) return false;
    distance = best;
    return true;
}

bool WorldShape::RaycastBox(const glm::vec3& origin, const glm::vec3& direction, float& distance,
                            glm::vec3& normal) const {
    const glm::vec3 o = ToLocal(origin);
    if (std::abs(o.x) <= _half.x && std::abs(o.y) <= _half.y && std::abs(o.z) <= _half.z) {
        distance = 0.f;
        normal = -direction;
        return true;
    }
    const glm::vec3 n(glm::dot(direction, _axes[0]), glm::dot(direction, _axes[1]), glm::dot(direction, _axes[2]));
    // Each pair of faces gives an interval along the ray, and the ray is in the box where all of
    // them meet. With half extents of 1, a ray from (-3,0.5,0) along +x gets 2 to 4 from x and no
    // limit from y or z, so it enters at 2 through the -x face.
    float enter = -Infinity;
    float exit = Infinity;
    int enterAxis = -1;
    float enterSign = 1.f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to a pair of faces either misses for good or is not limited by them;
        // dividing here could give infinity or NaN.
        if (std::abs(n[i]) < Tiny) {
            if (std::abs(o[i]) > _half[i]) return false;
            continue;
        }
        float t1 = (-_half[i] - o[i]) / n[i];
        float t2 = (_half[i] - o[i]) / n[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = i;
            enterSign = n[i] > 0.f ? -1.f : 1.f;
        }
        exit = std::min(exit, t2);
    }
    if (enterAxis < 0 || enter > exit || exit < 0.f) return false;
    distance = std::max(enter, 0.f);
    normal = _axes[static_cast<size_t>(enterAxis)] * enterSign;
    return true;
}

float WorldShape::SquaredDistanceToBox(const glm::vec3& point) const { return SquaredExcess(ToLocal(point), _half); }

float WorldShape::SquaredDistanceSegmentToBox(const glm::vec3& a, const glm::vec3& b) const {
    // The squared distance along the segment is a piecewise quadratic whose
    // pieces change where a coordinate crosses a face plane: minimise each
    // piece exactly.
    const glm::vec3 pa = ToLocal(a);
    const glm::vec3 d = ToLocal(b) - pa;
    // Room for the two ends and at most six crossings, two faces on each of three axes.
    float breaks[8] = {0.f, 1.f};
    int count = 2;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) <= Tiny) continue;
        for (float bound : {-_half[i], _half[i]}) {
            const float t = (bound - pa[i]) / d[i];
            if (t > 0.f && t < 1.f) breaks[count++] = t;
        }
    }
    std::sort(breaks, breaks + count);
    float best = SquaredExcess(pa, _half);
    for (int k = 0; k + 1 < count; ++k) {
        const float t0 = breaks[k];
        const float t1 = breaks[k + 1];
        // No coordinate crosses a face within a piece, so its midpoint tells which faces are
        // exceeded along the whole of it.
        const glm::vec3 mid = pa + d * (0.5f * (t0 + t1));
        float qa = 0.f;
        float qb = 0.f;
        for (int i = 0; i < 3; ++i) {
            float bound;
            if (mid[i] > _half[i]) bound = _half[i];
            else if (mid[i] < -_half[i]) bound = -_half[i];
            else continue;
            qa += d[i] * d[i];
            qb += d[i] * (pa[i] - bound);
        }
        // The squared distance is qa * t * t + 2 * qb * t plus a constant, lowest at -qb / qa.
        // When qa is near zero the distance hardly changes along the piece and its start will do.
        const float t = qa > Tiny ? std::clamp(-qb / qa, t0, t1) : t0;
        best = std::min({best, SquaredExcess(pa + d * t, _half), SquaredExcess(pa + d * t1, _half)});
    }
    return best;
}

bool WorldShape::BoxOverlapsBox(const WorldShape& other) const {
    // Separating axes: the three faces of each box and the nine edge pairs.
    constexpr float Slack = 1e-6f;
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(_axes[static_cast<size_t>(i)], other._axes[static_cast<size_t>(j)]);
            // For near-parallel edges the cross product almost vanishes and both sides of the edge
            // test are close to zero; the slack keeps rounding from showing a gap that is not
            // there.
            absR[i][j] = std::abs(r[i][j]) + Slack;
        }
    const glm::vec3 t = ToLocal(other._a);
    const glm::vec3& ea = _half;
    const glm::vec3& eb = other._half;
    for (int i = 0; i < 3; ++i) {
        const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        if (std::abs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
        const float proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(proj) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // The axis is the cross product of edge i here and edge j of the other box. Those two
            // edges are perpendicular to it and add nothing, so two terms per box remain. It needs
            // no normalising, since both sides of the comparison scale alike.
            const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
        }
    }
    return true;
}

// May answer true for a column the shape misses, but false means a box is clear of it. If the
// flattened half axes are (1,1), (1,-1) and (0,0), the bounds reach 2 each way, yet the cell from
// 1.5 to 2 in x and z is dropped: along (1,1) the centres are 3.5 apart and the reach is 2 + 0.5.
bool WorldShape::MayCoverColumn(float minX, float minZ, float maxX, float maxZ) const {
    if (_kind == Kind::Rounded) return true;
    // Seen from above the box is the sum of its three half axes, laid flat;
    // the sides of that outline are the only axes that can part it from the
    // rectangle besides x and z, which the bounds have settled already.
    const glm::vec2 halves[3] = {glm::vec2(_axes[0].x, _axes[0].z) * _half.x, glm::vec2(_axes[1].x, _axes[1].z) * _half.y,
                                 glm::vec2(_axes[2].x, _axes[2].z) * _half.z};
    const glm::vec2 gap = glm::vec2(_a.x, _a.z) - 0.5f * glm::vec2(minX + maxX, minZ + maxZ);
    const glm::vec2 rectangle = 0.5f * glm::vec2(maxX - minX, maxZ - minZ);
    for (const glm::vec2& side : halves) {
        const glm::vec2 normal(-side.y, side.x);
        // A vertical axis flattens to a point and has no side to test.
        if (glm::dot(normal, normal) < Tiny) continue;
        const float reach = std::abs(glm::dot(normal, halves[0])) + std::abs(glm::dot(normal, halves[1])) +
                            std::abs(glm::dot(normal, halves[2])) + std::abs(normal.x) * rectangle.x +
                            std::abs(normal.y) * rectangle.y;
        // Room for rounding: a skipped cell must really be clear.
        if (std::abs(glm::dot(normal, gap)) > reach * 1.0001f + 1e-5f) return false;
    }
    return true;
}

bool WorldShape::Overlaps(const WorldShape& other) const {
    if (_kind == Kind::Rounded && other._kind == Kind::Rounded) {
        const float reach = _radius + other._radius;
        return SquaredDistanceSegmentSegment(_a, _b, other._a, other._b) <= reach * reach;
    }
    if (_kind == Kind::Box && other._kind == Kind::Box) return BoxOverlapsBox(other);
    const WorldShape& box = _kind == Kind::Box ? *this : other;
    const WorldShape& rounded = _kind == Kind::Box ? other : *this;
    const float r2 = rounded._radius * rounded._radius;
    if (rounded._a == rounded._b) return box.SquaredDistanceToBox(rounded._a) <= r2;
    // Most candidates are far: a sphere round the whole capsule rules them out cheaply.
    const float reach = rounded._radius + 0.5f * glm::length(rounded._b - rounded._a);
    if (box.SquaredDistanceToBox(0.5f * (rounded._a + rounded._b)) > reach * reach) return false;
    // An end inside settles it too (a body standing in a zone), before the exact test.
    if (box.SquaredDistanceToBox(rounded._a) <= r2 || box.SquaredDistanceToBox(rounded._b) <= r2) return true;
    // Reached when the middle is near but both ends are clear, as with a long capsule that passes
    // right through a box.
    return box.SquaredDistanceSegmentToBox(rounded._a, rounded._b) <= r2;
}

}  // namespace engine
