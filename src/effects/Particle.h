#pragma once
// One particle of the batched particle sprite: a bouncing, spinning dot with
// its own colour, size and speed, and the ways of writing itself into a
// tile-data array.

#include <vector>

namespace effects {

class Particle {
public:
    static constexpr const char* CLASS_PATH = "com.effects.Particle";

    // Starts at (0, 0), unturned, with random speed, spin, colour and size.
    Particle();
    virtual ~Particle() = default;

    double x;
    double y;
    double red;
    double green;
    double blue;
    double alpha;
    double angle;  // radians
    double aspect;
    double size;
    double dx;
    double dy;
    double da;
    double daspect;

    // One step, bouncing off the edges of the 1024 x 768 area less a margin
    // of 30 times the size.
    virtual void move();
    // x, y, tile 0, then the values of each tile-data layout.
    virtual void addColoured(std::vector<double>& data);  // r, g, b, a
    virtual void addTrans(std::vector<double>& data);     // 2x2 matrix, r, g, b, a
    virtual void add(std::vector<double>& data);          // scale, rotation, r, g, b, a
    virtual void addSimple(std::vector<double>& data);
};

}  // namespace effects
