#pragma once
// The timed counter: milliseconds survived, advanced by 100 at each tick of
// a 100 ms timer, shown with a random 10..99 ms added so the hundredths look
// alive. The shown and stored score is count + randomMilliseconds.

#include <memory>
#include <string>

#include "platform/flash/display/Sprite.h"
#include "platform/flash/text/TextField.h"
#include "platform/haxe/Timer.h"

namespace com::quillonworks::tumblewing {

class ScoreTimeCounter : public flash::display::Sprite {
public:
    static constexpr const char* CLASS_PATH = "com.quillonworks.tumblewing.ScoreTimeCounter";

    ScoreTimeCounter();
    ~ScoreTimeCounter() override;

    double size = 45;
    double wd = 200;
    double hd = 100;
    std::shared_ptr<flash::text::TextField> scoresTextTF;
    // Tick period and the step of count, in milliseconds.
    int delta = 100;
    // Null while stopped.
    std::shared_ptr<haxe::Timer> scoreTimer;
    // The random part drawn at the last tick (0 before the first).
    int randomMilliseconds = 0;
    int count = 0;

    // Stops and drops the tick; the count and the text stay.
    virtual void pauseCounter();
    // Starts the tick, or keeps a running one with its timing.
    virtual void startCounter();
    // Back to 0; the text and randomMilliseconds wait for the next tick.
    virtual void resetCounter();
    virtual void updateCounter();
    virtual void addTextField();

    // Milliseconds as "MM:SS:hh" (hundredths truncated). Minutes are not
    // wrapped: a run past an hour reads "61:00:00", "100:00:00" and so on.
    // Negative times (the game never has any) read as 0.
    static std::string toTimeCode(int ms);
};

}  // namespace com::quillonworks::tumblewing
