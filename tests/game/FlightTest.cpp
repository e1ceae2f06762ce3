/*
 * Drives the bird through the real frame loop. It covers the flap's rise and tilt, bounces off the
 * ground and ceiling, the scrolling ground strip, scoring, pipe hits with and without lives, the
 * classic death fall, the advanced speed-up and lost focus. Most tests hover the bird so that only
 * the effect under test moves it, and compare positions before and after single frames.
 * CountingScore counts the frame loop's calls to the score counter while still running the real
 * counter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/FlightFixture.h"
#include "screens/GameOverUI.h"

namespace {

using skitter_test::FlightFixture;
namespace tw = com::quillonworks::tumblewing;

class Flight : public FlightFixture {};

// Counts the frame loop's calls, which the counter's lockout would hide.
class CountingScore : public tw::ScoreCounter {
public:
    int calls = 0;
    void updateCounter() override {
        ++calls;
        // Calls the real counter, so its count and lockout behave as in the game.
        ScoreCounter::updateCounter();
    }
};

}  // namespace

TEST_F(Flight, FlapRisesNinetyFiveUnitsInNineteenFramesAndTurnsUpToMinus20ThenDownTo90) {
    // In this mode, onDown plays no flap sound.
    tw::Game::CURREN_GAME = "firststart";
    game->onDown(nullptr);
    EXPECT_EQ(soundsPlayed("flap"), 0) << "the first run's opening flap is silent";

    startRun("classic", 0);
    // Both rotations start at 0, so the tilt sequence is read from a known start.
    game->bird->set_rotation(0);
    game->birdCape->set_rotation(0);
    game->onDown(nullptr);
    EXPECT_EQ(soundsPlayed("flap"), 1);

    std::vector<double> moves, angles;
    for (int i = 0; i < 22; ++i) {
        double y = game->bird->y;
        frame();
        moves.push_back(game->bird->y - y);
        angles.push_back(angle(*game->bird));
        ASSERT_EQ(game->birdCape->y, game->bird->y);
        ASSERT_DOUBLE_EQ(angle(*game->birdCape), angles.back());
    }
    double risen = 0;
    for (int i = 0; i < 19; ++i) {
        // The rise starts at 9.5 per frame and slows by 0.5 each frame. The sum of −9.5 + 0.5i
        // over i = 0..18 is −180.5 + 85.5 = −95, after which the moves are 0, 0.5 and 1.
        EXPECT_DOUBLE_EQ(moves[i], -9.5 + 0.5 * i) << "frame " << i + 1;
        risen += moves[i];
    }
    EXPECT_DOUBLE_EQ(risen, -95);
    EXPECT_EQ(moves[19], 0);
    EXPECT_EQ(moves[20], 0.5);
    EXPECT_EQ(moves[21], 1);
    // The nose turns up by 6 per frame until it is clamped at −20, then turns back down by 1 per
    // frame.
    const std::vector<double> firstAngles{-6, -12, -18, -20, -19, -18};
    for (size_t i = 0; i < firstAngles.size(); ++i) EXPECT_NEAR(angles[i], firstAngles[i], 1e-9) << "frame " << i + 1;

    // Nose-down stops at 90 degrees.
    game->bird->set_rotation(88 * game->TORAD);
    game->birdCape->set_rotation(88 * game->TORAD);
    // Hovering holds the height while the tilt keeps stepping by 1 until it is clamped at 90.
    for (double expected : {89.0, 90.0, 90.0}) {
        hover();
        frame();
        EXPECT_NEAR(angle(*game->bird), expected, 1e-9);
    }
}

TEST_F(Flight, GroundAndCeilingBounceTheBirdAndHurtUnlessTheCapeIsOn) {
    struct Case {
        const char* name;
        bool ground;
        bool cape;
        int lives;
        bool crashed;
        int ouch;
        int crash;
        double nextMove;
    };
    // The crash sound plays exactly when lives are 0, whether or not the cape is on. The ouch
    // sound plays only under the cape, which also prevents CRASHED.
    const Case cases[] = {
        {"ground, 3 lives", true, false, 3, true, 0, 0, -2.5},
        {"ground under the cape, 0 lives", true, true, 0, false, 1, 1, -2.5},
        {"ceiling, 0 lives", false, false, 0, true, 0, 1, 5.2},
        {"ceiling under the cape, 3 lives", false, true, 3, false, 1, 0, 5.2},
    };
    const auto& bird = *game->bird;
    // The bird's centre when its lower edge touches the top of the ground strip.
    const double groundY = game->plane1->get_height() - bird.get_height() / 2 - game->plane31->get_height();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startRun("advanced", c.lives);
        game->CRASHED = false;
        game->runningBonusCape = c.cape;
        game->bird->y = c.ground ? groundY : bird.get_height() / 2;
        // The log is cleared per case, so the counts cover only this case's frame.
        flash::media::SoundLog::entries().clear();
        hover();
        frame();
        EXPECT_EQ(game->CRASHED, c.crashed);
        EXPECT_EQ(soundsPlayed("ouch"), c.ouch);
        EXPECT_EQ(soundsPlayed("crash"), c.crash);
        // The bounce lifts the bird a further half height off the ground, or pushes it to one full
        // height below the top.
        EXPECT_EQ(game->bird->y, c.ground ? groundY - bird.get_height() / 2 : bird.get_height());
        EXPECT_EQ(game->birdCape->y, game->bird->y);
        double y = game->bird->y;
        frame();  // a life taken, the fall begun, or plain flight: the bounce moves the same
        EXPECT_DOUBLE_EQ(game->bird->y - y, c.nextMove);
        game->runningBonusCape = false;
    }
}

TEST_F(Flight, GroundStripJumpsForwardOnlyOncePast512Units) {
    startRun("advanced", 3);
    const double base = game->basePlane31;
    game->plane31->x = base;
    // 128 frames at 4 units make exactly 512, which does not yet trigger the jump. The 129th frame
    // passes 512 and jumps forward by 512: base − 516 + 512 = base − 4.
    hoverFrames(128);
    EXPECT_EQ(game->plane31->x, base - 512);
    hoverFrames(1);
    EXPECT_EQ(game->plane31->x, base - 4);
}

TEST_F(Flight, APairInTheTwoStepWindowCallsTheCounterTwiceForOnePoint) {
    auto counter = std::make_shared<CountingScore>();
    game->scoreUI = counter;
    startRun("classic", 0);
    // Collisions are off, so the pair's passing only scores.
    game->notCollisionToPipesEnabled = true;
    auto& pair = game->pipes[0];
    // One unit right of the bird, with a scroll of 4 per frame, the pair lies 3, 7 and 11 units
    // left of it over three frames.
    pair[0]->x = pair[1]->x = game->bird->x + 1;
    std::vector<int> calls;
    for (int i = 0; i < 3; ++i) {
        hoverFrames(1);
        calls.push_back(counter->calls);
    }
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));  // 3 and 7 units left of the bird, then 11
    EXPECT_EQ(counter->count, 1);
}

TEST_F(Flight, HitWithLivesTakesOneLifePerPipeAndBlinksForASecond) {
    startRun("advanced", 3);
    pairOnBird(0);
    auto lower = game->pipes[0][0];
    auto upper = game->pipes[0][1];
    // The first frame only marks the crash and shows the lower pipe's frame 1; the life is taken
    // on the next frame.
    hoverFrames(1);
    EXPECT_TRUE(game->CRASHED);
    EXPECT_EQ(lower->get_currentFrame(), 1);
    EXPECT_EQ(soundsPlayed("crash"), 0);
    EXPECT_EQ(soundsPlayed("ouch"), 0);

    hoverFrames(1);
    const double lostAt = rt().now();
    EXPECT_FALSE(game->CRASHED);
    EXPECT_EQ(soundsPlayed("ouch"), 1);
    EXPECT_EQ(tw::Player::loadCountHearth(), 2);
    EXPECT_EQ(game->countLabelHearthTextTF->get_text(), "2  x");
    EXPECT_TRUE(game->BIRD_BLINK);
    std::vector<bool> shown;
    // Visibility is sampled before each of four frames to check that it alternates.
    for (int i = 0; i < 4; ++i) {
        shown.push_back(game->bird->visible);
        hoverFrames(1);
    }
    EXPECT_TRUE(shown[0] != shown[1] && shown[1] != shown[2] && shown[2] != shown[3]) << "blinks every frame";
    EXPECT_EQ(tw::Player::loadCountHearth(), 2) << "the same pipe, still touched, hurt again";

    while (rt().now() + FRAME_MS < lostAt + 1000) waitPaused(FRAME_MS);
    EXPECT_TRUE(game->BIRD_BLINK);
    // The frame that reaches one second after the life was lost ends the blink.
    waitPaused(FRAME_MS);
    EXPECT_FALSE(game->BIRD_BLINK);

    // The other pipe of the pair is another pipe: it hurts.
    lower->y = game->bird->y + lower->get_height() / 2 + 100;
    // The lower pipe is moved clear below and the upper lowered onto the bird. The two frames give
    // the hit and then the life taken.
    upper->y = game->bird->y - upper->get_height() / 2 + 10;
    hoverFrames(2);
    EXPECT_EQ(tw::Player::loadCountHearth(), 1);
    EXPECT_EQ(upper->get_currentFrame(), 1);
}

TEST_F(Flight, ClassicHitCrashesThenTheBirdFallsAloneAndTheRunResetsOnTheGround) {
    startRun("classic", 0);
    pairOnBird(0);
    hoverFrames(1);
    EXPECT_TRUE(game->CRASHED);
    EXPECT_EQ(soundsPlayed("crash"), 1);

    // Recorded to show that nothing scrolls once the bird is dead.
    const double pipeX = game->pipe1->x, stripX = game->plane31->x, heartX = game->bonusHearth->x;
    game->bird->set_rotation(0);
    // A step of 1 makes the expected fall tilt 2 degrees.
    game->birdRotationStep = 1;
    double y = game->bird->y;
    frame();
    EXPECT_TRUE(game->DEAD);
    EXPECT_TRUE(game->CRASHED);
    EXPECT_NEAR(angle(*game->bird), 2, 1e-9) << "the fall turns by twice the step";
    EXPECT_DOUBLE_EQ(game->bird->y - y, game->birdYspeed - game->acceleration);
    EXPECT_EQ(game->pipe1->x, pipeX);
    EXPECT_EQ(game->plane31->x, stripX);
    EXPECT_EQ(game->bonusHearth->x, heartX);

    // The loop is capped at 200 frames, so a bird that never lands fails the test instead of
    // hanging.
    for (int i = 0; i < 200 && !game->PAUSE; ++i) frame();
    ASSERT_TRUE(game->PAUSE) << "the fall never reached the ground";
    EXPECT_FALSE(game->CRASHED);
    EXPECT_TRUE(game->DEAD);
    EXPECT_EQ(tw::Player::loadCountHearth(), 3);
    EXPECT_EQ(game->bird->y, game->plane1->get_height() / 2 - game->plane31->get_height() / 2);
    EXPECT_TRUE(game->gameOverStone->_scoreStoneTileSprite->visible);

    // Presses on the game-over panel give no flap until a start button clears DEAD.
    flash::media::SoundLog::entries().clear();
    // Zeroed so that any flap would show as a change.
    game->acceleration = 0;
    game->onDown(nullptr);
    EXPECT_EQ(game->acceleration, 0);
    EXPECT_EQ(soundsPlayed("flap"), 0);
}

TEST_F(Flight, AdvancedSpeedRisesOnePercentPerTenSecondsWithATwoSecondLatch) {
    startRun("advanced", 3);
    // Ten seconds of count give one percent more than 4, that is 4.04.
    game->scoreTimeUI->count = 10000;
    double strip = game->plane31->x;
    hoverFrames(1);
    EXPECT_EQ(game->plane31->x, strip - 4) << "the new speed waits for the next frame";
    EXPECT_DOUBLE_EQ(game->speedXRun, 4.04);
    hoverFrames(5);  // the count sits on 10000 for several frames
    EXPECT_DOUBLE_EQ(game->speedXRun, 4.04);
    EXPECT_DOUBLE_EQ(game->dx, 4.04);

    // Two paused seconds clear the latch that keeps the rise from repeating while the count stays
    // on a ten-second mark.
    waitPaused(2000);
    game->scoreTimeUI->count = 20000;
    hoverFrames(1);
    EXPECT_DOUBLE_EQ(game->speedXRun, 4.08);

    waitPaused(2000);
    tw::Game::CURREN_GAME = "classic";
    game->scoreTimeUI->count = 30000;
    hoverFrames(1);
    EXPECT_DOUBLE_EQ(game->speedXRun, 4.08) << "classic runs keep their speed";

    game->resetPipes();
    // Resetting the pipes returns the speed to its base of 4.
    EXPECT_EQ(game->speedXRun, 4);
}

TEST_F(Flight, LostFocusFreezesTheFrameButDelayedCallsStillFire) {
    startRun("advanced", 3);
    pairOnBird(0);
    hoverFrames(2);  // hit, then a life taken: the bird blinks for a second
    ASSERT_TRUE(game->BIRD_BLINK);
    game->scoreUI->count = 7;
    // Frames now do nothing, but delayed calls still fire.
    tw::Game::globalPause = true;
    const double y = game->bird->y;
    // 1100 ms covers the one-second blink, which ends through its delayed call even though frames
    // are frozen.
    wait(1100);
    EXPECT_EQ(game->bird->y, y);
    EXPECT_NE(tw::Player::loadClassicScore(), 7) << "scores are not written while the window is away";
    EXPECT_FALSE(game->BIRD_BLINK);

    tw::Game::globalPause = false;
    // The first frame after focus returns writes the score that was held back.
    frame();
    EXPECT_EQ(tw::Player::loadClassicScore(), 7);
}
