/*
 * Exercises the heart, flower and cape pick-ups through the real game, in classic and advanced
 * runs. Each test takes a pick-up in one flying frame, then waits in paused frames so that delayed
 * calls and tweens run while nothing scrolls. The Bonuses helpers split waiting for a deadline
 * into the last frame strictly before it and the frame that reaches it. That lets a test see a
 * flag still set just before its timer and cleared on the frame it fires. The last test calls the
 * three placement functions directly, with a table of pipe positions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/FlightFixture.h"

namespace {

using skitter_test::FlightFixture;
namespace tw = com::quillonworks::tumblewing;

class Bonuses : public FlightFixture {
protected:
    // Paused frames up to (not past) a moment, then the frame that reaches it.
    void justBefore(double t) {
        while (rt().now() + FRAME_MS < t) waitPaused(FRAME_MS);
    }
    // After justBefore, at most one more frame is needed, so the two calls land exactly one frame
    // apart around t. Both step in whole FRAME_MS frames, so the clock only ever sits on frame
    // boundaries.
    void reach(double t) {
        while (rt().now() < t) waitPaused(FRAME_MS);
    }
    // Takes a pick-up in one flying frame; returns the time it was taken.
    double take(aze::display::TileSprite& tile) {
        // Offsets by one scroll step so that the tile is still over the bird after this frame's
        // scroll.
        onBird(tile);
        // Hovering keeps the bird's height, so only the scroll acts during the frame that collects
        // the tile.
        hoverFrames(1);
        // The clock after that frame is the base to which the tests add each bonus's duration.
        return rt().now();
    }
};

}  // namespace

TEST_F(Bonuses, HeartAddsALifeAndCannotBeTakenAgainForThreeSeconds) {
    EXPECT_EQ(game->countLabelHearthTextTF->get_text(), "3  x");

    startRun("classic", 0);
    take(*game->bonusHearth);
    // The heart overlapped the bird, but a classic run takes no life from it and plays no cheer.
    EXPECT_EQ(tw::Player::loadCountHearth(), 0) << "classic runs grant no bonus";
    EXPECT_EQ(soundsPlayed("cheer"), 0);

    startRun("advanced", 3);
    const double t0 = take(*game->bonusHearth);
    EXPECT_EQ(soundsPlayed("cheer"), 1);
    // Three stored lives plus the heart give 4, and the label is rewritten to match.
    EXPECT_EQ(tw::Player::loadCountHearth(), 4);
    EXPECT_EQ(game->countLabelHearthTextTF->get_text(), "4  x");
    EXPECT_FALSE(game->bonusHearth->visible);
    EXPECT_TRUE(game->runningBonusHearch);

    take(*game->bonusHearth);  // hidden and locked: nothing
    EXPECT_EQ(tw::Player::loadCountHearth(), 4);
    // The lock lasts three seconds from the take, measured from the returned time.
    justBefore(t0 + 3000);
    EXPECT_TRUE(game->runningBonusHearch);
    // The frame that reaches t0 + 3000 shows the heart again and clears the lock, so the next take
    // adds a fifth life.
    reach(t0 + 3000);
    EXPECT_TRUE(game->bonusHearth->visible);
    EXPECT_FALSE(game->runningBonusHearch);
    take(*game->bonusHearth);
    EXPECT_EQ(tw::Player::loadCountHearth(), 5);
}

TEST_F(Bonuses, FlowerShrinksTheBirdEasingInAndGrowsItBackEasingOutFiveSecondsLater) {
    startRun("advanced", 3);
    const double t0 = take(*game->bonusFlower);
    EXPECT_EQ(soundsPlayed("cheer"), 1);
    EXPECT_FALSE(game->bonusFlower->visible);
    EXPECT_TRUE(game->runningBonusFlower);

    // waitPaused rounds up to whole frames, so k is computed from the clock rather than assumed to
    // be 0.5. The shrink runs over 300 ms and eases in as 1 − 0.5·k².
    waitPaused(150);
    double k = (rt().now() - t0) / 300;
    EXPECT_DOUBLE_EQ(game->bird->_scaleX, 1 - 0.5 * k * k);
    EXPECT_DOUBLE_EQ(game->bird->_scaleY, game->bird->_scaleX);
    // 350 ms is past the 300 ms tween, so the scale has settled at exactly half.
    waitPaused(200);
    EXPECT_EQ(game->bird->_scaleX, 0.5);
    EXPECT_EQ(game->bird->_scaleY, 0.5);

    justBefore(t0 + 5000);
    EXPECT_TRUE(game->runningBonusFlower);
    reach(t0 + 5000);
    const double t1 = rt().now();
    EXPECT_FALSE(game->runningBonusFlower);
    EXPECT_TRUE(game->bonusFlower->visible);
    waitPaused(150);
    k = (rt().now() - t1) / 300;
    // Growing back eases out as 0.5 + 0.5·k(2 − k). For example, k = 0.25 gives 0.71875, against
    // 0.96875 for the shrink at the same k.
    EXPECT_DOUBLE_EQ(game->bird->_scaleX, 0.5 + 0.5 * (-k * (k - 2)));
    waitPaused(200);
    EXPECT_EQ(game->bird->_scaleX, 1);
    EXPECT_EQ(game->bird->_scaleY, 1);
}

TEST_F(Bonuses, CapeRunsFiveSecondsThenOneHarmlessBlinkingSecond) {
    startRun("advanced", 3);
    // A half-sized bird with the flower flag set shows that taking the cape cancels the flower and
    // restores full scale.
    game->bird->set_scale(0.5);
    game->runningBonusFlower = true;
    const double t0 = take(*game->bonusCape);
    EXPECT_EQ(soundsPlayed("cheer"), 1);
    EXPECT_TRUE(game->runningBonusCape);
    EXPECT_FALSE(game->runningBonusFlower);
    EXPECT_FALSE(game->bonusCape->visible);
    EXPECT_TRUE(game->birdCape->visible);
    EXPECT_EQ(game->bird->_scaleX, 1);
    EXPECT_EQ(game->bird->_scaleY, 1);

    justBefore(t0 + 5000);
    EXPECT_TRUE(game->runningBonusCape);
    EXPECT_FALSE(game->BIRD_BLINK);
    // At five seconds the cape ends, and a grace period begins with pipe collisions still off and
    // the bird blinking.
    reach(t0 + 5000);
    EXPECT_FALSE(game->runningBonusCape);
    EXPECT_TRUE(game->bonusCape->visible);
    EXPECT_FALSE(game->birdCape->visible);
    EXPECT_TRUE(game->bird->visible);
    EXPECT_TRUE(game->notCollisionToPipesEnabled);
    EXPECT_TRUE(game->BIRD_BLINK);
    EXPECT_TRUE(game->bonusCapeClose->stopped()) << "the cape's timer ticks once";

    justBefore(t0 + 6000);
    EXPECT_TRUE(game->notCollisionToPipesEnabled);
    // The grace period ends at six seconds, measured from the take rather than from the cape's
    // end.
    reach(t0 + 6000);
    EXPECT_FALSE(game->notCollisionToPipesEnabled);
    EXPECT_FALSE(game->BIRD_BLINK);
}

TEST_F(Bonuses, FlowerEndsARunningCapeButTheCapesDelayedCallsStillCome) {
    startRun("advanced", 3);
    const double t0 = take(*game->bonusCape);
    game->bonusCape->x = 5000;  // hidden but takeable once the flower clears its flag
    // One second into the cape, the flower ends it at once and stops its timer.
    reach(t0 + 1000);
    take(*game->bonusFlower);
    EXPECT_FALSE(game->runningBonusCape);
    EXPECT_FALSE(game->birdCape->visible);
    EXPECT_TRUE(game->bird->visible);
    EXPECT_TRUE(game->bonusCapeClose->stopped());

    // The cape's five- and six-second calls still arrive after the flower.
    reach(t0 + 5000);
    EXPECT_FALSE(game->BIRD_BLINK) << "the stopped timer does not tick";
    EXPECT_TRUE(game->notCollisionToPipesEnabled) << "the grace second still comes";
    EXPECT_TRUE(game->bonusCape->visible);
    reach(t0 + 6000);
    EXPECT_FALSE(game->notCollisionToPipesEnabled);
}

TEST_F(Bonuses, PickUpsFollowThePipeColumnTheyAreIn) {
    // NaN marks cases in which the setter must leave y alone; those cases compare against the −1
    // planted before each call.
    const double unchanged = std::numeric_limits<double>::quiet_NaN();
    auto& lower = *game->pipes[0][0];
    const double w = lower.get_width(), h = lower.get_height();
    // The y at which the ground strip begins, which bounds how low the cape may sit.
    const double ground = game->plane1->get_height() - game->plane31->get_height();
    const double cape = game->bonusCape->get_height();
    const double flower = game->bonusFlower->get_height();
    enum Which { HEART, FLOWER, CAPE };
    struct Case {
        const char* name;
        Which which;
        double dx;      // from the lower pipe's centre
        double centre;  // the gap centre the lower pipe gives
        double delta;   // the cape's offset
        double expected;
    };
    const Case cases[] = {
        {"heart two pipe widths before the pipe", HEART, -2 * w, 400, 0, 400},
        {"heart past the pipe's centre", HEART, 1, 400, 0, unchanged},
        {"flower over the pipe's right edge", FLOWER, w / 2, 400, 0, 400 + 100 - flower / 2 + 3},
        {"flower past it", FLOWER, w / 2 + 1, 400, 0, unchanged},
        {"cape above the gap", CAPE, 0, 400, -150, 250},
        {"cape too near the top goes below", CAPE, 0, 200, -150, 350},
        {"cape too near the ground goes above", CAPE, 0, ground - cape - 100, 150, ground - cape - 250},
        {"cape out of every column", CAPE, 1, 400, -150, unchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lower.x = 600;
        // With a centre anchor, this puts the lower pipe's top edge 100 below the gap centre. For
        // a centre of 400, the top is at 500, and the flower case sits on it at 500 − flower/2 +
        // 3.
        lower.y = c.centre + 100 + h / 2;
        // The cape's offset is tried first (400 − 150 = 250). At centre 200, the result 50 is too
        // high, so the offset flips to 350. Near the ground, the offset flips to −150 instead.
        game->deltaFromCapeYposition = c.delta;
        auto& tile = c.which == HEART ? *game->bonusHearth : c.which == FLOWER ? *game->bonusFlower : *game->bonusCape;
        // Each setter moves the tile only while it lies within a column's range. The heart's range
        // stops at the pipe's centre and the flower's at its right edge, so one unit past either
        // leaves y at −1.
        tile.x = lower.x + c.dx;
        tile.y = -1;
        if (c.which == HEART) game->setYpositionHearth();
        if (c.which == FLOWER) game->setYpositionFlower();
        if (c.which == CAPE) game->setYpositionCape();
        if (std::isnan(c.expected)) {
            EXPECT_EQ(tile.y, -1);
        } else {
            EXPECT_DOUBLE_EQ(tile.y, c.expected);
        }
    }
}
