#pragma once
// The classic counter: passed pipe pairs, at most one point per second, with
// the "success" sound for each point while the mode is classic. The
// controller places it at the top centre of the scene and shows it during
// classic runs; it counts (silently) during advanced runs too.

#include <memory>

#include "platform/flash/display/Sprite.h"
#include "platform/flash/text/TextField.h"
#include "platform/haxe/Timer.h"

namespace com::quillonworks::tumblewing {

class ScoreCounter : public flash::display::Sprite {
public:
    static constexpr const char* CLASS_PATH = "com.quillonworks.tumblewing.ScoreCounter";

    ScoreCounter();
    ~ScoreCounter() override;

    double size = 90;
    double wd = 200;
    double hd = 100;
    int count = 0;
    std::shared_ptr<flash::text::TextField> scoresTextTF;
    // False for one second after each point.
    bool ENABLED = true;

    // Back to 0 and "0"; the one-second lockout is left alone.
    virtual void resetCounter();
    virtual void setEnabled();
    // One point, unless a point was counted less than a second ago.
    virtual void updateCounter();
    virtual void addTextField();

private:
    // The pending re-enable, stopped if the counter goes first (tests only:
    // the game keeps its counter for the whole process).
    std::shared_ptr<haxe::Timer> enableCall_;
};

}  // namespace com::quillonworks::tumblewing
