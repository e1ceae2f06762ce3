/*
 * A bouncing particle. The constructor draws its random speed, spin, colour and size. move steps
 * it once and reflects it at the margins. The add methods append it to a tile-data array in one of
 * four layouts, each starting with x, y and tile 0.
 */
#include "effects/Particle.h"

#include <cmath>

#include "platform/haxe/Math.h"

namespace effects {

Particle::Particle() : x(0), y(0), angle(0) {
    // Each value takes a fresh draw, in this order.
    dx = 10 * haxe::Math::random() - 1;
    dy = 10 * haxe::Math::random() - 1;
    da = 0.2 * haxe::Math::random() - 0.1;
    daspect = 0.1 * haxe::Math::random();
    aspect = haxe::Math::random() + 0.25;
    red = haxe::Math::random();
    green = haxe::Math::random();
    blue = haxe::Math::random();
    alpha = haxe::Math::random();
    size = 1.9 * haxe::Math::random() + 0.1;
}

void Particle::move() {
    // A size of 2 gives a margin of 60, which keeps x within 60 to 964 and y within 60 to 708.
    const double margin = size * 30;
    x += dx;
    if (x < margin) {
        x = margin;
        dx = -dx;
    }
    if (x > 1024 - margin) {
        x = 1024 - margin;
        dx = -dx;
    }
    y += dy;
    if (y < margin) {
        y = margin;
        dy = -dy;
    }
    if (y > 768 - margin) {
        y = 768 - margin;
        dy = -dy;
    }
    angle += da;
    aspect += daspect;
}

void Particle::addColoured(std::vector<double>& data) { data.insert(data.end(), {x, y, 0, red, green, blue, alpha}); }

void Particle::addTrans(std::vector<double>& data) {
    // Written as c, s, -s, c, these form a rotation by angle, scaled evenly by size.
    const double c = size * std::cos(angle), s = size * std::sin(angle);
    data.insert(data.end(), {x, y, 0, c, s, -s, c, red, green, blue, alpha});
}

void Particle::add(std::vector<double>& data) {
    data.insert(data.end(), {x, y, 0, size, angle, red, green, blue, alpha});
}

void Particle::addSimple(std::vector<double>& data) { data.insert(data.end(), {x, y, 0}); }

}  // namespace effects
