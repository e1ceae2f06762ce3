/*
 * Gives each newborn particle a lifetime, a starting alpha and an image, drawing at random
 * wherever a range or a choice is given. SharedImages turns its weights into running totals once,
 * in the constructor, so each birth costs one random number and one binary search.
 */
#include "platform/flint/common/initializers/Initializers.h"

#include <algorithm>
#include <stdexcept>

#include "platform/flint/common/particles/Particle.h"
#include "platform/haxe/Math.h"

namespace org::flintparticles::common::initializers {

namespace {
// Uniform from a to b; a > b also works and gives a value from b to a.
double between(double a, double b) { return a + (b - a) * haxe::Math::random(); }
}  // namespace

Lifetime::Lifetime(double minLifetime, double maxLifetime) : minLifetime(minLifetime), maxLifetime(maxLifetime) {}

void Lifetime::initialize(emitters::Emitter&, particles::Particle& particle) {
    particle.lifetime = between(minLifetime, maxLifetime);
}

AlphaInit::AlphaInit(double minAlpha, double maxAlpha) : minAlpha(minAlpha), maxAlpha(maxAlpha) {}

void AlphaInit::initialize(emitters::Emitter&, particles::Particle& particle) {
    // Equal bounds skip the draw, so a fixed alpha uses no random number.
    particle.alpha = minAlpha == maxAlpha ? minAlpha : between(minAlpha, maxAlpha);
}

void SharedImage::initialize(emitters::Emitter&, particles::Particle& particle) { particle.image = image; }

SharedImages::SharedImages(std::vector<std::shared_ptr<flash::display::DisplayObject>> images,
                           std::vector<double> weights)
    : images_(std::move(images)) {
    if (weights.empty()) return;
    if (weights.size() != images_.size()) {
        throw std::invalid_argument("SharedImages: there must be one weight per image");
    }
    double total = 0;
    // Negative weights count as 0; weights {1, 3} give totals {1, 4}.
    for (double w : weights) cumulative_.push_back(total += std::max(0.0, w));
}

void SharedImages::initialize(emitters::Emitter&, particles::Particle& particle) {
    if (images_.empty()) return;
    std::size_t i;
    // If every weight is zero the last total is 0, and the pick falls back to equal chances.
    if (cumulative_.empty() || cumulative_.back() <= 0) {
        i = static_cast<std::size_t>(haxe::Math::random() * static_cast<double>(images_.size()));
    } else {
        // upper_bound finds the first total above the pick: with totals {1, 4}, a pick of 2.5
        // gives image 1, three times as likely as image 0.
        const double pick = haxe::Math::random() * cumulative_.back();
        i = static_cast<std::size_t>(std::upper_bound(cumulative_.begin(), cumulative_.end(), pick) -
                                     cumulative_.begin());
    }
    // The clamp keeps the index in range should the pick reach the last total.
    particle.image = images_[std::min(i, images_.size() - 1)];
}

}  // namespace org::flintparticles::common::initializers
