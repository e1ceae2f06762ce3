#pragma once
// Zones: areas of the plane. Initializers pick uniform random points in them
// (positions, velocities), DeathZone asks whether a particle lies inside, and
// CollisionZone bounces particles off their edges.

#include <optional>

#include "platform/flash/geom/Geom.h"

namespace org::flintparticles::twod {

namespace particles {
class Particle2D;
}

namespace zones {

// Where a straight path meets a zone's edge: the fraction t of the path
// (0 < t <= 1) and the edge's unit normal, turned towards the side the path
// came from.
struct EdgeCrossing {
    double t;
    double nx;
    double ny;
};

class Zone2D {
public:
    // How far a bounced particle is put off the edge, so it is clearly on
    // its own side and cannot stick in the edge.
    static constexpr double EDGE_CLEARANCE = 1e-6;

    virtual ~Zone2D() = default;

    virtual bool contains(double x, double y) const = 0;
    // A uniformly random point of the zone.
    virtual flash::geom::Point getLocation() const = 0;
    virtual double getArea() const = 0;
    // The first crossing of the edge on the path from (x0, y0) to (x1, y1).
    virtual std::optional<EdgeCrossing> firstCrossing(double x0, double y0, double x1, double y1) const = 0;
    // True when the two points lie on the same side of the edge.
    virtual bool sameSide(double x0, double y0, double x1, double y1) const {
        return contains(x0, y0) == contains(x1, y1);
    }

    // Bounces a particle whose last move (previous position to position)
    // crossed the edge: the velocity's component along the edge's normal is
    // reversed and scaled by bounce, the rest of the move is reflected the
    // same way, and the particle always ends on the side it came from.
    // Returns true when it bounced.
    bool collideParticle(particles::Particle2D& particle, double bounce = 1) const;
};

// A disc, or a ring when the inner radius is above 0.
class DiscZone : public Zone2D {
public:
    explicit DiscZone(flash::geom::Point centre = {}, double outerRadius = 0, double innerRadius = 0);

    flash::geom::Point centre;
    double outerRadius;
    double innerRadius;

    bool contains(double x, double y) const override;
    flash::geom::Point getLocation() const override;
    double getArea() const override;
    std::optional<EdgeCrossing> firstCrossing(double x0, double y0, double x1, double y1) const override;
};

// The part of a ring between two angles (radians from the positive x axis,
// y down, so -pi/2 is straight up), swept from minAngle to maxAngle.
class DiscSectorZone : public Zone2D {
public:
    DiscSectorZone(flash::geom::Point centre = {}, double outerRadius = 0, double innerRadius = 0,
                   double minAngle = 0, double maxAngle = 0);

    flash::geom::Point centre;
    double outerRadius;
    double innerRadius;
    double minAngle;
    double maxAngle;  // kept at or above minAngle

    bool contains(double x, double y) const override;
    flash::geom::Point getLocation() const override;
    double getArea() const override;
    std::optional<EdgeCrossing> firstCrossing(double x0, double y0, double x1, double y1) const override;

private:
    bool angleInside(double angle) const;
};

// A line segment. Its two sides are the two half-planes of its line.
class LineZone : public Zone2D {
public:
    static constexpr double ON_LINE = 1e-6;  // distance that still counts as on the segment

    LineZone(flash::geom::Point start = {}, flash::geom::Point end = {});

    flash::geom::Point start;
    flash::geom::Point end;

    bool contains(double x, double y) const override;
    flash::geom::Point getLocation() const override;
    double getArea() const override;
    std::optional<EdgeCrossing> firstCrossing(double x0, double y0, double x1, double y1) const override;
    bool sameSide(double x0, double y0, double x1, double y1) const override;
};

// An axis-aligned rectangle, edges included.
class RectangleZone : public Zone2D {
public:
    RectangleZone(double left = 0, double top = 0, double right = 1, double bottom = 1);

    double left;
    double top;
    double right;
    double bottom;

    bool contains(double x, double y) const override;
    flash::geom::Point getLocation() const override;
    double getArea() const override;
    std::optional<EdgeCrossing> firstCrossing(double x0, double y0, double x1, double y1) const override;
};

}  // namespace zones
}  // namespace org::flintparticles::twod
