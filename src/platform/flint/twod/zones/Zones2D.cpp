/*
 * Implements the zone shapes: membership tests, uniform random points, areas, and the first place
 * a straight path crosses a shape's edge. Each firstCrossing passes candidate hits from circleHits
 * or segmentHit to an Earliest, which keeps the smallest valid t and turns the normal back towards
 * the path's start. Zone2D::collideParticle takes that crossing and reflects the velocity and the
 * rest of the move about the normal. It then checks the result with sameSide and falls back to the
 * contact point, then to the previous position. Random points all come from haxe::Math::random
 * through uniform and ringRadius.
 */
#include "platform/flint/twod/zones/Zones2D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/flint/twod/particles/Particle2D.h"
#include "platform/haxe/Math.h"

namespace org::flintparticles::twod::zones {

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
// Crossings at the very start of a path belong to the move before.
constexpr double T_MIN = 1e-12;

// The earliest crossing offered so far.
struct Earliest {
    double dx, dy;  // the path's direction
    std::optional<EdgeCrossing> best;

    // n is any normal of the edge at the crossing; grazing touches (the path
    // along the edge) are not crossings.
    void offer(double t, double nx, double ny) {
        // Hits behind the start, past the end, or at the start itself are dropped, so a particle
        // resting on an edge after a bounce does not hit it again at once.
        if (!(t > T_MIN && t <= 1)) return;
        // On equal t the candidate offered first is kept.
        if (best && t >= best->t) return;
        const double along = nx * dx + ny * dy;
        if (along == 0) return;
        const double len = std::hypot(nx, ny);
        if (len == 0) return;
        // The normal is made unit length and flipped to point against the path. For example, with
        // path (1, 0) and normal (1, 0), along is 1, s is -1, and the stored normal is (-1, 0).
        const double s = along > 0 ? -1 / len : 1 / len;
        best = EdgeCrossing{t, nx * s, ny * s};
    }
};

// Where the path p0 + t d meets the circle: both roots (when any).
template <class Fn>
void circleHits(double x0, double y0, double dx, double dy, double cx, double cy, double r, Fn&& hit) {
    // Solves |o + t d|² = r², a quadratic a t² + b t + c = 0 in t, with o the start relative to
    // the centre.
    if (r <= 0) return;
    const double ox = x0 - cx, oy = y0 - cy;
    const double a = dx * dx + dy * dy;
    if (a == 0) return;
    const double b = 2 * (dx * ox + dy * oy);
    const double c = ox * ox + oy * oy - r * r;
    const double disc = b * b - 4 * a * c;
    // A zero discriminant is a tangent touch and is skipped like a miss. Example: start at the
    // centre with d = (2, 0) and r = 1 gives a = 4, b = 0, c = -1, disc = 16, so t is -0.5 or 0.5,
    // and Earliest keeps only 0.5.
    if (disc <= 0) return;
    const double root = std::sqrt(disc);
    for (double t : {(-b - root) / (2 * a), (-b + root) / (2 * a)}) {
        hit(t, ox + t * dx, oy + t * dy);  // the normal is the radius at the hit
    }
}

// Where the path p0 + t d meets the segment a-b: t, or nothing.
std::optional<double> segmentHit(double x0, double y0, double dx, double dy, double ax, double ay, double bx,
                                 double by) {
    const double ex = bx - ax, ey = by - ay;
    const double denom = dx * ey - dy * ex;
    // Parallel paths, including ones lying along the segment, never hit.
    if (denom == 0) return std::nullopt;
    const double wx = ax - x0, wy = ay - y0;
    // Cramer's rule on p0 + t d = a + s e: t is the fraction along the path and s the fraction
    // along the segment. Only s is range-checked here; Earliest checks t.
    const double t = (wx * ey - wy * ex) / denom;
    const double s = (wx * dy - wy * dx) / denom;
    if (s < 0 || s > 1) return std::nullopt;
    return t;
}

double uniform(double a, double b) { return a + (b - a) * haxe::Math::random(); }

// A radius with uniform density over the ring's area.
double ringRadius(double inner, double outer) {
    // Taking the square root of a uniform value between inner² and outer² spreads points evenly by
    // area. With inner 0, outer 2 and random 0.25, r is 1, and that inner disc holds a quarter of
    // the area.
    return std::sqrt(inner * inner + haxe::Math::random() * (outer * outer - inner * inner));
}

}  // namespace

bool Zone2D::collideParticle(particles::Particle2D& p, double bounce) const {
    const double x0 = p.previousX, y0 = p.previousY;
    const auto hit = firstCrossing(x0, y0, p.x, p.y);
    if (!hit) return false;
    const double nx = hit->nx, ny = hit->ny;
    // The contact point on the path, at fraction t.
    const double cx = x0 + hit->t * (p.x - x0), cy = y0 + hit->t * (p.y - y0);

    const double vn = p.velX * nx + p.velY * ny;
    // A negative vn means the velocity points across the edge. Subtracting (1 + bounce) vn n
    // mirrors it when bounce is 1 and cancels the normal part when bounce is 0.
    if (vn < 0) {
        p.velX -= (1 + bounce) * vn * nx;
        p.velY -= (1 + bounce) * vn * ny;
    }
    // The part of the move past the contact point, reflected the same way.
    double rx = p.x - cx, ry = p.y - cy;
    const double rn = rx * nx + ry * ny;
    if (rn < 0) {
        rx -= (1 + bounce) * rn * nx;
        ry -= (1 + bounce) * rn * ny;
    }
    p.x = cx + rx + nx * EDGE_CLEARANCE;
    p.y = cy + ry + ny * EDGE_CLEARANCE;
    // The reflected rest of the move can cross another edge (a corner): then
    // the particle stays at the point of contact, and failing that where it was.
    if (!sameSide(x0, y0, p.x, p.y)) {
        p.x = cx + nx * EDGE_CLEARANCE;
        p.y = cy + ny * EDGE_CLEARANCE;
        if (!sameSide(x0, y0, p.x, p.y)) {
            p.x = x0;
            p.y = y0;
        }
    }
    return true;
}

// --- DiscZone

DiscZone::DiscZone(flash::geom::Point centre, double outerRadius, double innerRadius)
    : centre(centre), outerRadius(outerRadius), innerRadius(innerRadius) {}

bool DiscZone::contains(double x, double y) const {
    const double dx = x - centre.x, dy = y - centre.y, d2 = dx * dx + dy * dy;
    // Both circles count as inside.
    return d2 <= outerRadius * outerRadius && d2 >= innerRadius * innerRadius;
}

flash::geom::Point DiscZone::getLocation() const {
    const double angle = haxe::Math::random() * TWO_PI;
    const double r = ringRadius(innerRadius, outerRadius);
    return {centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
}

double DiscZone::getArea() const {
    return std::numbers::pi * (outerRadius * outerRadius - innerRadius * innerRadius);
}

std::optional<EdgeCrossing> DiscZone::firstCrossing(double x0, double y0, double x1, double y1) const {
    Earliest e{x1 - x0, y1 - y0, std::nullopt};
    auto offer = [&](double t, double nx, double ny) { e.offer(t, nx, ny); };
    circleHits(x0, y0, e.dx, e.dy, centre.x, centre.y, outerRadius, offer);
    // With innerRadius 0, circleHits returns at once, so a plain disc has only its outer edge.
    circleHits(x0, y0, e.dx, e.dy, centre.x, centre.y, innerRadius, offer);
    return e.best;
}

// --- DiscSectorZone

DiscSectorZone::DiscSectorZone(flash::geom::Point centre, double outerRadius, double innerRadius, double minAngle,
                               double maxAngle)
    : centre(centre), outerRadius(outerRadius), innerRadius(innerRadius), minAngle(minAngle), maxAngle(maxAngle) {
    while (this->maxAngle < this->minAngle) this->maxAngle += TWO_PI;
}

bool DiscSectorZone::angleInside(double angle) const {
    // A sweep of a full turn or more admits every angle.
    if (maxAngle - minAngle >= TWO_PI) return true;
    // fmod keeps the sign of its input, hence the shift into [0, 2π). With minAngle -π/2 and
    // maxAngle 0, angle π gives 3π/2, which is outside, and angle -π/4 gives π/4, which is inside.
    double a = std::fmod(angle - minAngle, TWO_PI);
    if (a < 0) a += TWO_PI;
    return a <= maxAngle - minAngle;
}

bool DiscSectorZone::contains(double x, double y) const {
    const double dx = x - centre.x, dy = y - centre.y, d2 = dx * dx + dy * dy;
    if (d2 > outerRadius * outerRadius || d2 < innerRadius * innerRadius) return false;
    // The centre itself is accepted whatever the angles.
    return d2 == 0 || angleInside(std::atan2(dy, dx));
}

flash::geom::Point DiscSectorZone::getLocation() const {
    const double angle = uniform(minAngle, maxAngle);
    const double r = ringRadius(innerRadius, outerRadius);
    return {centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)};
}

double DiscSectorZone::getArea() const {
    // The sweep is capped at one turn, so the area never exceeds the full ring's.
    const double sweep = std::min(maxAngle - minAngle, TWO_PI);
    return sweep / 2 * (outerRadius * outerRadius - innerRadius * innerRadius);
}

std::optional<EdgeCrossing> DiscSectorZone::firstCrossing(double x0, double y0, double x1, double y1) const {
    Earliest e{x1 - x0, y1 - y0, std::nullopt};
    auto onArc = [&](double t, double nx, double ny) {
        // The radius at a hit gives its angle, so arc hits outside the sweep are ignored.
        if (angleInside(std::atan2(ny, nx))) e.offer(t, nx, ny);
    };
    circleHits(x0, y0, e.dx, e.dy, centre.x, centre.y, outerRadius, onArc);
    circleHits(x0, y0, e.dx, e.dy, centre.x, centre.y, innerRadius, onArc);
    // The two radial edges exist only when the sweep is less than a full turn.
    if (maxAngle - minAngle < TWO_PI) {
        for (double angle : {minAngle, maxAngle}) {
            const double ux = std::cos(angle), uy = std::sin(angle);
            const double ax = centre.x + ux * innerRadius, ay = centre.y + uy * innerRadius;
            const double bx = centre.x + ux * outerRadius, by = centre.y + uy * outerRadius;
            // (-uy, ux) is perpendicular to the radial edge; Earliest chooses its direction.
            if (auto t = segmentHit(x0, y0, e.dx, e.dy, ax, ay, bx, by)) e.offer(*t, -uy, ux);
        }
    }
    return e.best;
}

// --- LineZone

LineZone::LineZone(flash::geom::Point start, flash::geom::Point end) : start(start), end(end) {}

bool LineZone::contains(double x, double y) const {
    const double ex = end.x - start.x, ey = end.y - start.y, len2 = ex * ex + ey * ey;
    // The projection of the point onto the segment, clamped to its ends. A zero-length segment
    // measures from start.
    double t = len2 > 0 ? ((x - start.x) * ex + (y - start.y) * ey) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (start.x + t * ex), y - (start.y + t * ey)) <= ON_LINE;
}

flash::geom::Point LineZone::getLocation() const {
    const double t = haxe::Math::random();
    return {start.x + t * (end.x - start.x), start.y + t * (end.y - start.y)};
}

// A segment's area is taken as its length, so weighting by area favours longer lines.
double LineZone::getArea() const { return std::hypot(end.x - start.x, end.y - start.y); }

std::optional<EdgeCrossing> LineZone::firstCrossing(double x0, double y0, double x1, double y1) const {
    Earliest e{x1 - x0, y1 - y0, std::nullopt};
    if (auto t = segmentHit(x0, y0, e.dx, e.dy, start.x, start.y, end.x, end.y)) {
        e.offer(*t, -(end.y - start.y), end.x - start.x);
    }
    return e.best;
}

bool LineZone::sameSide(double x0, double y0, double x1, double y1) const {
    const double ex = end.x - start.x, ey = end.y - start.y;
    const double s0 = ex * (y0 - start.y) - ey * (x0 - start.x);
    const double s1 = ex * (y1 - start.y) - ey * (x1 - start.x);
    // Points exactly on the line count with the s ≥ 0 side.
    return (s0 >= 0) == (s1 >= 0);
}

// --- RectangleZone

RectangleZone::RectangleZone(double left, double top, double right, double bottom)
    : left(left), top(top), right(right), bottom(bottom) {}

bool RectangleZone::contains(double x, double y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
}

flash::geom::Point RectangleZone::getLocation() const { return {uniform(left, right), uniform(top, bottom)}; }

double RectangleZone::getArea() const { return (right - left) * (bottom - top); }

std::optional<EdgeCrossing> RectangleZone::firstCrossing(double x0, double y0, double x1, double y1) const {
    Earliest e{x1 - x0, y1 - y0, std::nullopt};
    // The horizontal edges take normal (0, 1) and the vertical edges (1, 0); Earliest turns each
    // towards the path's start.
    if (auto t = segmentHit(x0, y0, e.dx, e.dy, left, top, right, top)) e.offer(*t, 0, 1);
    if (auto t = segmentHit(x0, y0, e.dx, e.dy, left, bottom, right, bottom)) e.offer(*t, 0, 1);
    if (auto t = segmentHit(x0, y0, e.dx, e.dy, left, top, left, bottom)) e.offer(*t, 1, 0);
    if (auto t = segmentHit(x0, y0, e.dx, e.dy, right, top, right, bottom)) e.offer(*t, 1, 0);
    return e.best;
}

}  // namespace org::flintparticles::twod::zones
