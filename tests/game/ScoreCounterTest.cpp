/*
 * Tests the two score counters against a manual clock that the test moves forward one runtime
 * frame at a time. The classic counter adds one point per call and then locks itself for one
 * second. The timed counter adds 100 per tick of a scheduler timer and shows a time code with a
 * random tail. Before each test the fixture resets the runtime (1024x768 at 63 fps), the game
 * statics, the sound map, the sound log and the random seed. After each test it clears the
 * scheduler. The last test checks that three classes format time codes the same way.
 */
#include "game/ScoreCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "game/Game.h"
#include "game/ScoreTimeCounter.h"
#include "game/SoundManager.h"
#include "platform/flash/media/Sound.h"
#include "platform/haxe/Math.h"
#include "platform/runtime/Runtime.h"
#include "screens/GameOverUI.h"
#include "screens/HighScoresUI.h"

namespace tw = com::quillonworks::tumblewing;

namespace {

class Counters : public ::testing::Test {
protected:
    // The runtime reads this clock, and time moves only when a test sets it, so each timer
    // deadline is hit exactly.
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();

    void SetUp() override {
        platform::Runtime::get().reset(1024, 768, 63, clock);
        tw::Game::resetStatics();
        tw::SoundManager::initialize();
        flash::media::SoundLog::entries().clear();
        // A fixed seed keeps the random tails the same from one run to the next.
        haxe::Math::reseed(7);
    }
    // Pending ticks point into this test's counters.
    void TearDown() override { platform::Runtime::get().scheduler().clear(); }

    // Sets the clock and then runs one frame, so any timer due by `ms` fires inside that frame and
    // not before.
    void frameAt(double ms) {
        clock->set(ms);
        platform::Runtime::get().frame();
    }
    // Frames at the game's 63 fps after `from`, the last one exactly at `to`.
    void framesUntil(double from, double to) {
        // The step is about 15.87 ms. For 0 to 250, frames run at 15.87, 31.75, … 238.1 and then
        // at 250 itself. Using `t < to` keeps two frames from landing at `to`.
        for (double t = from + 1000.0 / 63; t < to; t += 1000.0 / 63) frameAt(t);
        frameAt(to);
    }
    static int successes() {
        int n = 0;
        // Each comparison adds 0 or 1, so the result is how many success sounds were played.
        for (const auto& path : flash::media::SoundLog::entries()) n += path == "sounds/success.ogg";
        return n;
    }
};

}  // namespace

TEST_F(Counters, BothCountersStartAtZeroWithTheirFieldAtTheOriginOverANearInvisibleBox) {
    auto classic = std::make_shared<tw::ScoreCounter>();
    auto timed = std::make_shared<tw::ScoreTimeCounter>();
    struct Case {
        flash::display::Sprite& counter;
        flash::text::TextField& field;
        double fontSize;
    };
    // Each case pairs a counter with its own field. Only the font size differs (90 classic, 45
    // timed), and it also labels the trace.
    for (const Case& c : {Case{*classic, *classic->scoresTextTF, 90}, Case{*timed, *timed->scoresTextTF, 45}}) {
        SCOPED_TRACE(c.fontSize);
        ASSERT_EQ(c.counter.numChildren(), 1);
        EXPECT_EQ(c.counter.getChildAt(0).get(), &c.field);
        EXPECT_EQ(c.field.x, 0);
        EXPECT_EQ(c.field.y, 0);
        EXPECT_EQ(c.field.get_width(), 200);
        EXPECT_EQ(c.field.get_height(), 100);
        EXPECT_EQ(c.field.get_text(), "0");
        EXPECT_EQ(c.field.style().size, c.fontSize);
        EXPECT_EQ(c.field.style().color, 0xFFFF00u);
        // The box is drawn into the counter itself, under the field.
        const auto& drawn = c.counter.graphics.commands();
        // Takes the first rectangle among the counter's recorded drawing commands, whatever else
        // was drawn before it.
        auto rect = std::find_if(drawn.begin(), drawn.end(), [](const auto& cmd) {
            return std::holds_alternative<flash::display::gfx::DrawRect>(cmd);
        });
        ASSERT_NE(rect, drawn.end());
        const auto& r = std::get<flash::display::gfx::DrawRect>(*rect);
        EXPECT_EQ(r.x, 0);
        EXPECT_EQ(r.y, 0);
        EXPECT_EQ(r.width, 200);
        EXPECT_EQ(r.height, 100);
    }
}

TEST_F(Counters, ClassicCounterTakesOnePointPerSecondAndDropsTheRest) {
    // The mode is set before construction because the classic mode is what plays the success
    // sound.
    tw::Game::CURREN_GAME = "classic";
    auto counter = std::make_shared<tw::ScoreCounter>();
    frameAt(0);
    counter->updateCounter();
    counter->updateCounter();  // the same pair one frame later
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(counter->scoresTextTF->get_text(), "1");
    EXPECT_FALSE(counter->ENABLED);

    // At 999 ms the lockout still holds. At 1000 it lifts, so the lockout lasts exactly one second
    // from the call that scored.
    frameAt(999);
    counter->updateCounter();  // a second pair inside the lockout is lost
    EXPECT_EQ(counter->count, 1);
    frameAt(1000);
    EXPECT_TRUE(counter->ENABLED);
    counter->updateCounter();
    EXPECT_EQ(counter->count, 2);
    // One sound for each point scored and none for the dropped calls.
    EXPECT_EQ(successes(), 2);

    // A reset clears the count but not the lockout.
    counter->resetCounter();
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(counter->scoresTextTF->get_text(), "0");
    EXPECT_FALSE(counter->ENABLED);
    counter->updateCounter();
    EXPECT_EQ(counter->count, 0);
}

TEST_F(Counters, SuccessSoundsOnlyInClassicButEveryModeCounts) {
    // "Classic" checks that the mode match is case-sensitive: it counts but stays silent.
    for (const char* mode : {"classic", "advanced", "firststart", "Classic"}) {
        SCOPED_TRACE(mode);
        flash::media::SoundLog::entries().clear();
        tw::Game::CURREN_GAME = mode;
        auto counter = std::make_shared<tw::ScoreCounter>();
        counter->updateCounter();
        EXPECT_EQ(counter->count, 1);
        EXPECT_EQ(successes(), std::string(mode) == "classic" ? 1 : 0);
    }
}

TEST_F(Counters, TimedCounterTicksEvery100MsOnTheClockWithARandomTail) {
    auto counter = std::make_shared<tw::ScoreTimeCounter>();
    frameAt(0);
    counter->startCounter();
    // At 99 ms nothing has fired. At 100 ms the first tick adds its whole 100.
    frameAt(99);
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(counter->scoresTextTF->get_text(), "0");
    frameAt(100);
    EXPECT_EQ(counter->count, 100);
    // The first tick shows 00:00:11 to 00:00:19.
    EXPECT_GE(counter->randomMilliseconds, 10);
    EXPECT_LE(counter->randomMilliseconds, 99);
    // The text is built from count plus tail, so here it formats a value from 110 to 199.
    EXPECT_EQ(counter->scoresTextTF->get_text(), tw::ScoreTimeCounter::toTimeCode(100 + counter->randomMilliseconds));

    // 63 fps frames never land on the 100 ms grid, yet a minute counts 60000.
    std::vector<int> tails;
    for (double t = 100 + 1000.0 / 63; t < 60000; t += 1000.0 / 63) {
        frameAt(t);
        tails.push_back(counter->randomMilliseconds);
    }
    frameAt(60000);
    EXPECT_EQ(counter->count, 60000);
    for (int tail : tails) {
        ASSERT_GE(tail, 10);
        ASSERT_LE(tail, 99);
    }
    // Worked case: a tail of 47 gives 60047 ms, which reads "01:00:04", that is "01:00:0" plus
    // 47/10.
    EXPECT_EQ(counter->scoresTextTF->get_text(), "01:00:0" + std::to_string(counter->randomMilliseconds / 10));
}

TEST_F(Counters, StartingTwiceKeepsOneTimerAndItsTiming) {
    auto counter = std::make_shared<tw::ScoreTimeCounter>();
    frameAt(0);
    counter->startCounter();
    // Keeps the timer so the second start can be compared against it.
    auto timer = counter->scoreTimer;
    frameAt(50);
    counter->startCounter();
    EXPECT_EQ(counter->scoreTimer, timer);
    EXPECT_EQ(platform::Runtime::get().scheduler().pending(), 1u);
    frameAt(100);  // still due at 100, not 150
    EXPECT_EQ(counter->count, 100);
    // Ticks follow at 200, 300, … 1000, bringing the count to 1000.
    framesUntil(100, 1000);
    EXPECT_EQ(counter->count, 1000);
}

TEST_F(Counters, PauseStopsTheTickAndAStartCountsAFullPeriodFromItself) {
    auto counter = std::make_shared<tw::ScoreTimeCounter>();
    counter->pauseCounter();  // stopped already: nothing to do
    EXPECT_EQ(counter->scoreTimer, nullptr);

    frameAt(0);
    counter->startCounter();
    // Ticks fire at 100 and 200 but not yet at 300, so the count is 200.
    framesUntil(0, 250);
    EXPECT_EQ(counter->count, 200);
    const std::string shown = counter->scoresTextTF->get_text();
    counter->pauseCounter();
    EXPECT_EQ(counter->scoreTimer, nullptr);
    // Once paused, frames change neither the count nor the text.
    framesUntil(250, 1000);
    EXPECT_EQ(counter->count, 200);
    EXPECT_EQ(counter->scoresTextTF->get_text(), shown);

    counter->startCounter();  // at 1000: first tick at 1100
    frameAt(1099);
    EXPECT_EQ(counter->count, 200);
    frameAt(1100);
    EXPECT_EQ(counter->count, 300);
}

TEST_F(Counters, TimedResetClearsOnlyTheCount) {
    auto counter = std::make_shared<tw::ScoreTimeCounter>();
    frameAt(0);
    counter->startCounter();
    framesUntil(0, 300);
    const int tail = counter->randomMilliseconds;
    const std::string shown = counter->scoresTextTF->get_text();
    counter->resetCounter();
    EXPECT_EQ(counter->count, 0);
    // Until the next tick the stored score is the old tail alone.
    EXPECT_EQ(counter->randomMilliseconds, tail);
    EXPECT_EQ(counter->scoresTextTF->get_text(), shown);
    // The timer runs on through the reset, so the tick at 400 adds 100 to the cleared count.
    frameAt(400);
    EXPECT_EQ(counter->count, 100);
}

TEST(TimeCode, MinutesSecondsHundredthsTruncated) {
    struct Case {
        int ms;
        const char* text;
    };
    // Worked case: 754321 ms is 12 min (720000), 34 s and 321 ms, and the 321 ms truncates to 32
    // hundredths, giving "12:34:32". Likewise 5 ms gives 0 hundredths.
    const Case cases[] = {
        {0, "00:00:00"},       {5, "00:00:00"},       {15, "00:00:01"},        {1250, "00:01:25"},
        {9999, "00:09:99"},    {30000, "00:30:00"},   {59999, "00:59:99"},     {60000, "01:00:00"},
        {754321, "12:34:32"},  {3600000, "60:00:00"},
        // Past an hour the minutes keep counting rather than wrapping.
        {3660000, "61:00:00"}, {6000010, "100:00:01"},
        // The game never has negative times; they read as zero.
        {-1250, "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        // All three classes must agree on every case.
        EXPECT_EQ(tw::ScoreTimeCounter::toTimeCode(c.ms), c.text);
        EXPECT_EQ(tw::GameOverUI::toTimeCode(c.ms), c.text);
        EXPECT_EQ(tw::HighScoresUI::toTimeCode(c.ms), c.text);
    }
}
