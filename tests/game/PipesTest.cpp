/*
 * Checks the pipe logic of the game on top of the flight fixture. It covers how a reset lays out
 * three pipe pairs and clears a run's leftovers, and how the leftmost pair, once off screen, is
 * re-armed one spacing behind the last with the narrow gap. It also covers how the bonus box test
 * treats bare edge contact, and how pipe overlaps move the collision memory and decide harm. The
 * helpers measure each lower pipe's random draw against the ground line, so the checks hold for
 * any sprite sizes the assets give.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "game/FlightFixture.h"

namespace {

using skitter_test::FlightFixture;
namespace tw = com::quillonworks::tumblewing;

class Pipes : public FlightFixture {
protected:
    // The top edge of plane31, whose y is its centre.
    double groundTop() const { return game->plane31->y - game->plane31->get_height() / 2; }
    // The lower pipe's y for a gap and a draw of 0: the highest a gap of that size sits.
    double highestLowerY(const aze::display::TileClip& lower, int gap) const {
        // This is the lower pipe's y for a draw of 0, and y grows downward. For a gap of 300 it
        // lies 35 + 450 = 485 below the y at which the pipe's bottom would rest on the ground's
        // top. The tests subtract it from the real y to recover the draw.
        return groundTop() - lower.get_height() / 2 + 35 + 1.5 * gap;
    }
};

}  // namespace

TEST_F(Pipes, ResetLaysOutThreePairsAheadWithGaps300_300_200AndPutsTheBirdBack) {
    // A run's leftovers that a reset must clear.
    startRun("advanced", 1);
    game->doorValue = 200;
    game->speedXRun = 5;
    game->runningBonusCape = game->runningBonusFlower = true;
    game->bird->set_scale(0.5);
    game->bird->set_rotation(1);
    game->pipe3->set_currentFrame(1);
    game->pipe3->play();
    game->currentCollidetPipe = game->pipe1;
    // With the file gone, finding counthearth in it afterward proves that resetPipes itself
    // flushed the record.
    std::filesystem::remove(dataHome / "Build" / "SkitterBirdHD" / "durer_uve.sol");
    game->resetPipes();

    EXPECT_TRUE(game->PAUSE);
    EXPECT_EQ(tw::Player::loadCountHearth(), 3);
    EXPECT_NE(storeText().find("counthearth"), std::string::npos) << "the reset writes the record to disk";
    EXPECT_EQ(game->doorValue, 300);
    EXPECT_EQ(game->speedXRun, 4);
    EXPECT_FALSE(game->runningBonusCape || game->runningBonusFlower);
    EXPECT_EQ(game->currentCollidetPipe, nullptr);
    EXPECT_FALSE(game->scoreUI->visible || game->scoreTimeUI->visible);
    EXPECT_FALSE(game->bird->visible || game->birdCape->visible || game->hearthIconTileSprite->visible);
    // The bird goes back to half plane1's height less half plane31's height, and the cape follows
    // it.
    EXPECT_EQ(game->bird->y, game->plane1->get_height() / 2 - game->plane31->get_height() / 2);
    EXPECT_EQ(game->birdCape->y, game->bird->y);
    EXPECT_EQ(game->bird->get_rotation(), 0);
    EXPECT_EQ(game->bird->_scaleX, 1);
    EXPECT_EQ(game->bird->_scaleY, 1);

    const double w = game->pipe1->get_width(), h = game->pipe1->get_height(), bg = game->plane1->get_width();
    // The widest draw for a gap of 300 is the pipe height less twice the gap. Each pair's draw
    // must be a whole number from 0 to r.
    const int r = static_cast<int>(h - 2 * 300);
    struct Expected {
        std::shared_ptr<aze::display::TileClip> lower, upper;
        double x;
        int upperGap;
    };
    // The pairs sit at 1.5, 2 and 2.5 times (pipe width + background width), one spacing of half
    // that sum apart. Only the third pair's upper pipe uses the gap of 200.
    const Expected pairs[] = {{game->pipe1, game->pipe2, 1.5 * (w + bg), 300},
                              {game->pipe3, game->pipe4, 2 * (w + bg), 300},
                              {game->pipe5, game->pipe6, 2.5 * (w + bg), 200}};
    ASSERT_EQ(game->pipes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& p = pairs[i];
        EXPECT_EQ(game->pipes[i], (tw::Game::PipePair{p.lower, p.upper}));
        EXPECT_DOUBLE_EQ(p.lower->x, p.x);
        EXPECT_EQ(p.upper->x, p.lower->x);
        double draw = p.lower->y - highestLowerY(*p.lower, 300);  // the third pair's lower pipe uses 300 too
        EXPECT_GE(draw, 0);
        EXPECT_LE(draw, r);
        EXPECT_EQ(draw, static_cast<int>(draw));
        // The upper centre sits one pipe height plus the gap above the lower centre, so the space
        // between their facing edges equals upperGap.
        EXPECT_DOUBLE_EQ(p.upper->y, p.lower->y - h - p.upperGap);
        for (const auto& pipe : {p.lower, p.upper}) {
            EXPECT_EQ(pipe->get_currentFrame(), 0);
            // The reset stops every pipe's animation and loop, including pipe3, which was set
            // playing above.
            EXPECT_FALSE(pipe->animated || pipe->loop);
        }
    }
}

TEST_F(Pipes, TheLeftmostPairComesBackOneSpacingBehindTheLastWithTheGapOf200) {
    startRun("advanced", 3);
    auto lower = game->pipes[0][0];
    auto upper = game->pipes[0][1];
    const double w = lower->get_width();
    lower->x = upper->x = -w + 1;  // off screen after this frame's 4 units
    lower->set_currentFrame(1);
    upper->set_currentFrame(1);
    hoverFrames(1);

    // Half of pipe width plus background width, the same step the reset leaves between pairs.
    const double spacing = (w + game->plane1->get_width()) / 2;
    // Re-arming sorts the pairs by position, so the moved pair goes last and the old second pair
    // becomes first.
    ASSERT_EQ(game->pipes.back()[0], lower) << "the re-armed pair sorts last";
    EXPECT_DOUBLE_EQ(lower->x, game->pipes[1][0]->x + spacing);
    EXPECT_EQ(upper->x, lower->x);
    EXPECT_DOUBLE_EQ(game->pipes[1][0]->x - game->pipes[0][0]->x, spacing);
    EXPECT_EQ(game->doorValue, 200);
    double draw = lower->y - highestLowerY(*lower, 200);
    EXPECT_GE(draw, 0);
    // With a gap of 200 the draw can reach the pipe height less 400.
    EXPECT_LE(draw, lower->get_height() - 400);
    EXPECT_DOUBLE_EQ(upper->y, lower->y - lower->get_height() - 200);
    EXPECT_EQ(lower->get_currentFrame(), 0);
    EXPECT_EQ(upper->get_currentFrame(), 0);

    // comparePipes returns -1 for a pair to the left of the other, 1 for the reverse and 0 for a
    // pair against itself.
    EXPECT_EQ(tw::Game::comparePipes(game->pipes[0], game->pipes[1]), -1);
    EXPECT_EQ(tw::Game::comparePipes(game->pipes[1], game->pipes[0]), 1);
    EXPECT_EQ(tw::Game::comparePipes(game->pipes[1], game->pipes[1]), 0);
}

TEST_F(Pipes, BoxesThatOnlyTouchTheBirdsHitBoxOverlapAndTheFirstArgumentIsIgnored) {
    const auto& bird = *game->bird;
    auto& tile = *game->bonusHearth;
    const double half = tile.get_width() / 2;
    // The hit box: 40 in from the left, 10 from the others.
    const double left = bird.x - bird.get_width() / 2 + 40, right = bird.x + bird.get_width() / 2 - 10;
    const double top = bird.y - bird.get_height() / 2 + 10, bottom = bird.y + bird.get_height() / 2 - 10;
    struct Case {
        const char* name;
        double x, y;
        bool overlaps;
    };
    // Each case places bonusHearth so that its box either just touches one side of the bird's hit
    // box or misses it by 0.01. Touching counts as overlap.
    const Case cases[] = {
        {"right edge on the box's left", left - half, bird.y, true},
        {"just left of it", left - half - 0.01, bird.y, false},
        {"left edge on the box's right", right + half, bird.y, true},
        {"just right of it", right + half + 0.01, bird.y, false},
        {"bottom edge on the box's top", bird.x, top - half, true},
        {"just above it", bird.x, top - half - 0.01, false},
        {"top edge on the box's bottom", bird.x, bottom + half, true},
        {"just below it", bird.x, bottom + half + 0.01, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tile.x = c.x;
        tile.y = c.y;
        EXPECT_EQ(game->testIntersectsBonus(game->bird.get(), tile), c.overlaps);
        // With nullptr as the first argument the answers are the same, so the hit box comes from
        // game->bird and not from that argument.
        EXPECT_EQ(game->testIntersectsBonus(nullptr, tile), c.overlaps);
    }
}

TEST_F(Pipes, OverlapsMoveThePipeMemoryAndOnlyAPlainOverlapHurts) {
    struct Case {
        const char* name;
        bool grace, cape;
        bool hurts;
        int smashes;  // over two tests of the same contact
    };
    // These are the four combinations of the grace flag and the cape. Only the plain case hurts,
    // and only the cape cases smash the pipe.
    const Case cases[] = {
        {"plain", false, false, true, 0},
        {"grace second", true, false, false, 0},
        {"cape", false, true, false, 1},
        {"cape during the grace second", true, true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game->resetPipes();
        // Clearing the sound log lets each case count smash sounds from zero.
        flash::media::SoundLog::entries().clear();
        game->notCollisionToPipesEnabled = c.grace;
        game->runningBonusCape = c.cape;
        // Two lower pipes on the bird: only the first in pair order is looked at.
        for (int pair : {0, 1}) {
            auto& lower = *game->pipes[pair][0];
            lower.x = game->bird->x;
            // The lower pipe's top edge lands 10 above the bird's centre, inside the hit box.
            lower.y = game->bird->y + lower.get_height() / 2 - 10;
        }
        auto first = game->pipes[0][0];
        // The first test stores the first pair's lower pipe as the current contact, while the old
        // memory is still empty.
        EXPECT_EQ(game->testIntersects(), c.hurts);
        EXPECT_EQ(game->currentCollidetPipe, first);
        EXPECT_EQ(game->oldCollidetPipe, nullptr);
        // A second test on the same contact copies current into old, so the two agree.
        EXPECT_EQ(game->testIntersects(), c.hurts);
        EXPECT_EQ(game->oldCollidetPipe, first) << "the same contact twice: the frame loop sees no new pipe";
        EXPECT_EQ(soundsPlayed("smash"), c.smashes);
        // Under the cape the struck pipe shows frame 1 and smash plays once over both tests. The
        // second pair's pipe is never touched.
        EXPECT_EQ(first->get_currentFrame(), c.cape ? 1 : 0);
        EXPECT_EQ(game->pipes[1][0]->get_currentFrame(), 0);
    }

    // No overlap leaves the memory as it was.
    game->pipes[0][0]->x = game->pipes[1][0]->x = 5000;
    // With every pipe moved to x 5000 nothing overlaps, and the current memory keeps the pipe from
    // the last contact instead of clearing.
    EXPECT_FALSE(game->testIntersects());
    EXPECT_EQ(game->currentCollidetPipe, game->pipes[0][0]);
}
