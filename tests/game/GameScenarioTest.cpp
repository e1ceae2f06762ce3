// Whole runs of the real game: menus, flight, scoring, death, the panel, the
// name entry, the tables on screen and in the store file.
#include <gtest/gtest.h>

#include "game/CustomParticleSystem.h"
#include "game/GameFixture.h"
#include "game/ScoreCounter.h"
#include "game/ScoreTimeCounter.h"
#include "platform/flash/display/Stage.h"
#include "platform/flash/ui/Keyboard.h"
#include "screens/CustomButton.h"
#include "screens/CustomButtonClip.h"
#include "screens/GameOverUI.h"
#include "screens/HighScoresUI.h"

using namespace skitter_test;
using flash::display::StageDisplayState;
using flash::ui::Keyboard;

namespace {

class Scenario : public GameFixture {
protected:
    // A press on open sky: the stage's flap.
    void flap() {
        rt().mouseDown(5, 5);
        rt().mouseUp(5, 5);
    }

    // The pair the bird meets next: the first whose lower pipe has not yet
    // passed the bird's left edge.
    const tw::Game::PipePair* nextPair() const {
        for (const auto& pair : game->pipes) {
            if (pair[0]->x + pair[0]->get_width() / 2 > game->bird->x - game->bird->get_width() / 2) return &pair;
        }
        return nullptr;
    }

    // One frame of a simple autopilot: flap when the bird sinks close to the
    // bottom of the next gap (a flap lifts it about 95 units).
    void autopilotFrame() {
        const auto* pair = nextPair();
        double target = 384;
        if (pair) {
            const auto& lower = (*pair)[0];
            const auto& upper = (*pair)[1];
            double gapTop = upper->y + upper->get_height() / 2;
            double gapBottom = lower->y - lower->get_height() / 2;
            target = std::max(gapBottom - 55, gapTop + 90);
        }
        if (game->bird->y > target && game->acceleration < 5) flap();
        frame();
    }

    // Flies until the classic counter reaches the given score (or gives up).
    void flyUntilScore(int points, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames && game->scoreUI->count < points; ++i) autopilotFrame();
    }

    // Lets the bird drop until the run is over and the panel is back.
    void fallUntilPanel(int maxFrames = 2000) {
        for (int i = 0; i < maxFrames && !game->PAUSE; ++i) frame();
    }

    void startMode(const std::shared_ptr<tw::CustomButton>& modeButton) {
        clickTile(game->gameOverStone->_startGame->_tSprite);
        frame();
        clickTile(modeButton->_tSprite);
    }

    // An advanced run of eleven seconds of counted time (longer than the
    // table's third row of ten), then the fall to the game-over panel.
    void flyAdvancedIntoTheTable() {
        startMode(game->advancedRun);
        for (int i = 0; i < 63 * 15 && game->scoreTimeUI->count < 11000 && !game->PAUSE; ++i) autopilotFrame();
        ASSERT_FALSE(game->PAUSE) << "the autopilot should keep the bird alive for eleven seconds";
        ASSERT_GE(game->scoreTimeUI->count, 11000);
        EXPECT_NEAR(game->speedXRun, 4.04, 1e-9) << "one speed-up at ten seconds";
        fallUntilPanel();
        ASSERT_TRUE(game->PAUSE);
    }
};

}  // namespace

TEST_F(Scenario, FirstScreenShowsTheStartFormAndTheFirstStartWritesTheStore) {
    startGame();
    frame();
    auto& panel = *game->gameOverStone;
    EXPECT_TRUE(panel._logoTileSprite->visible);
    EXPECT_TRUE(panel._birdBigTileSprite->visible);
    EXPECT_FALSE(panel._scoreStoneTileSprite->visible);
    EXPECT_TRUE(panel._startGame->_tSprite->visible);
    EXPECT_TRUE(game->PAUSE);
    EXPECT_FALSE(game->highScoresUI->_bgClassicScoresTileSprite->visible);
    for (const auto& b : game->gameMenuArray) EXPECT_TRUE(b->_tSprite->visible);
    // The effects layer is the topmost child; the overlay just below it.
    EXPECT_EQ(game->getChildAt(game->numChildren() - 1).get(), game->EFFECT_01.get());
    EXPECT_EQ(game->getChildAt(game->numChildren() - 2).get(), tw::Game::utilsLayer.get());
    // The six integer fields (the screens have already made the default
    // tables, which the first layout's flush writes too).
    std::string store = storeText();
    for (const char* field : {"y12:scoreclassicz", "y15:maxscoreclassicz", "y13:scoreadvancedz",
                              "y16:maxscoreadvancedz", "y11:counthearthi3", "y12:displayStatez"}) {
        EXPECT_NE(store.find(field), std::string::npos) << field << " in " << store;
    }
}

TEST_F(Scenario, ClassicRunFromStartToTheTableAndBack) {
    startGame();
    frame();
    startMode(game->classicRun);
    EXPECT_EQ(tw::Game::CURREN_GAME, "classic");
    EXPECT_FALSE(game->PAUSE);
    EXPECT_EQ(tw::Player::loadCountHearth(), 0);
    EXPECT_EQ(game->acceleration, 14) << "the press on the mode button is the run's first flap";
    EXPECT_TRUE(game->scoreUI->visible);
    EXPECT_FALSE(game->scoreTimeUI->visible);
    EXPECT_FALSE(game->bonusHearth->visible);

    flyUntilScore(6);
    ASSERT_EQ(game->scoreUI->count, 6) << "the autopilot should pass six pairs";
    EXPECT_EQ(soundsPlayed("success"), 6) << "each pair scores once, with its sound";
    EXPECT_EQ(game->doorValue, 200) << "recycled pairs use the narrow gap";

    // Stop flapping: the first hit is the last.
    fallUntilPanel();
    ASSERT_TRUE(game->PAUSE);
    EXPECT_TRUE(game->DEAD);
    EXPECT_GE(soundsPlayed("crash"), 1);
    EXPECT_EQ(tw::Player::loadClassicScore(), 6);
    EXPECT_NE(storeText().find("y12:scoreclassici6"), std::string::npos) << "the run's end is flushed";

    // 6 beats the third row (5): the name entry opens with the cheer.
    auto& panel = *game->gameOverStone;
    EXPECT_TRUE(panel._blockingOtherButtons);
    EXPECT_TRUE(panel._inputEnterNameTextTF->visible);
    EXPECT_EQ(soundsPlayed("cheering_crowd"), 1);
    EXPECT_FALSE(panel._bronzeTrophy->visible);

    // The start button is inert while the entry is open (its click still sounds).
    int clicks = soundsPlayed("buttons");
    clickTile(panel._startGame->_tSprite);
    EXPECT_EQ(soundsPlayed("buttons"), clicks + 1);
    EXPECT_TRUE(panel._scoreStoneTileSprite->visible);
    EXPECT_FALSE(game->classicRun->_tSprite->visible);

    // Type a name and confirm it.
    auto& input = *panel._inputEnterNameTextTF;
    rt().click(input.x + input.get_width() / 2, input.y + input.get_height() / 2);
    EXPECT_EQ(input.get_text(), "") << "the first press clears the placeholder";
    rt().textInput("Ace");
    clickTile(panel._okEnterName->_tSprite);
    EXPECT_FALSE(panel._blockingOtherButtons);
    EXPECT_TRUE(panel._bronzeTrophy->visible) << "6 lies in the bronze band (5 < 6 <= 10)";
    auto table = tw::Player::loadClassicScoreTable();
    ASSERT_EQ(table.length(), 4u);
    EXPECT_EQ(table[2][0].asString(), "Ace");
    EXPECT_EQ(table[2][1].asInt(), 6);
    EXPECT_NE(storeText().find("y3:Acei6"), std::string::npos);

    // The high-score screen shows the new row in third place.
    clickTile(panel._socialGame->_tSprite);
    auto& scores = *game->highScoresUI;
    EXPECT_TRUE(scores._bgClassicScoresTileSprite->visible);
    EXPECT_EQ(scores._namePlayer_3_ClassicTextTF->get_text(), "Ace");
    EXPECT_EQ(scores._scorePlayer_3_ClassicTextTF->get_text(), "6");
    EXPECT_EQ(scores._scorePlayer_1_AdvancedTextTF->get_text(), "00:30:00");
    EXPECT_FALSE(game->gameMenuArray[0]->_tSprite->visible);

    // And its play button leads back to the mode choice, ready for another run.
    clickTile(scores._startGame->_tSprite);
    EXPECT_FALSE(scores._bgClassicScoresTileSprite->visible);
    EXPECT_TRUE(game->classicRun->_tSprite->visible);
    EXPECT_TRUE(game->hint1->visible);
    EXPECT_FALSE(game->DEAD);
    EXPECT_FALSE(game->bird->visible) << "the bird hides on the mode choice";
    clickTile(game->classicRun->_tSprite);
    EXPECT_FALSE(game->PAUSE);
    EXPECT_EQ(game->scoreUI->count, 0);
}

TEST_F(Scenario, AdvancedRunSpendsItsLivesThenEnds) {
    startGame();
    frame();
    startMode(game->advancedRun);
    EXPECT_EQ(tw::Game::CURREN_GAME, "advanced");
    EXPECT_EQ(tw::Player::loadCountHearth(), 3);
    EXPECT_TRUE(game->scoreTimeUI->visible);
    EXPECT_TRUE(game->hearthIconTileSprite->visible);
    EXPECT_EQ(game->countLabelHearthTextTF->get_text(), "3  x");

    // No flaps: the bird drops to the ground; the first touch costs a life.
    int frames = 0;
    while (!game->CRASHED && frames++ < 500) frame();
    ASSERT_TRUE(game->CRASHED);
    EXPECT_EQ(soundsPlayed("crash"), 0) << "no crash while lives are left";
    frame();
    EXPECT_EQ(tw::Player::loadCountHearth(), 2);
    EXPECT_EQ(game->countLabelHearthTextTF->get_text(), "2  x");
    EXPECT_EQ(soundsPlayed("ouch"), 1);
    EXPECT_TRUE(game->BIRD_BLINK);
    wait(1000);
    EXPECT_FALSE(game->BIRD_BLINK) << "the blink ends after a second";

    // The ground keeps taking lives until the fourth hit ends the run.
    fallUntilPanel();
    ASSERT_TRUE(game->PAUSE);
    EXPECT_GE(soundsPlayed("crash"), 1);
    EXPECT_FALSE(game->scoreTimeUI->visible);
    EXPECT_EQ(tw::Player::loadCountHearth(), 3) << "a new run starts with three lives";
    // A short run does not reach the table (row 3 is 10 seconds).
    EXPECT_FALSE(game->gameOverStone->_blockingOtherButtons);
    EXPECT_TRUE(game->gameOverStone->_scoreStoneTileSprite->visible);
    EXPECT_NE(game->gameOverStone->_scoresCurrentTextTF->get_text().find(':'), std::string::npos);
}

TEST_F(Scenario, AdvancedRunSpeedsUpEveryTenSecondsOfCountedTime) {
    startGame();
    frame();
    startMode(game->advancedRun);
    // Keep the bird alive whatever it meets.
    game->notCollisionToPipesEnabled = true;
    for (int i = 0; i < 63 * 21 && !game->PAUSE; ++i) {
        game->notCollisionToPipesEnabled = true;
        tw::Player::saveCountHearth(99);
        autopilotFrame();
    }
    ASSERT_FALSE(game->PAUSE);
    EXPECT_GE(game->scoreTimeUI->count, 20000);
    EXPECT_NEAR(game->speedXRun, 4.08, 1e-9);
}

TEST_F(Scenario, CtrlFSwitchesTheDisplayAndStoresIt) {
    startGame();
    frame();
    auto& stage = rt().stage();
    pressKey(Keyboard::F);  // without Ctrl: nothing
    EXPECT_EQ(stage.get_displayState(), StageDisplayState::NORMAL);
    pressKey(Keyboard::F, true);
    EXPECT_EQ(stage.get_displayState(), StageDisplayState::FULL_SCREEN_INTERACTIVE);
    EXPECT_EQ(tw::Player::loadDisplayState(), 1);
    EXPECT_NE(storeText().find("y12:displayStatei1"), std::string::npos) << "each switch is flushed";
    frame();
    EXPECT_EQ(game->fullTileSprite->get_currentFrame(), 1) << "the button shows the stored state";

    // A full-screen stage of 1920 x 1080 fits the design area by its height.
    rt().windowResized(1920, 1080);
    EXPECT_DOUBLE_EQ(game->scaleY, 1080.0 / 768.0);
    EXPECT_DOUBLE_EQ(game->x, 240);

    // The button's own click flips it, and the stored state wins at the next frame.
    clickTile(game->fullTileSprite);
    EXPECT_EQ(stage.get_displayState(), StageDisplayState::NORMAL);
    EXPECT_EQ(tw::Player::loadDisplayState(), 0);
    frame();
    EXPECT_EQ(game->fullTileSprite->get_currentFrame(), 0);
}

TEST_F(Scenario, StoredFullScreenIsAppliedAtStart) {
    writeStore("oy12:displayStatei1g");
    startGame();
    EXPECT_EQ(rt().stage().get_displayState(), StageDisplayState::FULL_SCREEN_INTERACTIVE);
}

TEST_F(Scenario, SoundButtonIsHeardTurningOffAndSilentTurningOn) {
    startGame();
    frame();
    auto soundButton = game->gameMenuArray[1];
    clickTile(soundButton->_tSprite);
    EXPECT_FALSE(tw::Game::SOUND_GAME);
    EXPECT_EQ(soundsPlayed("buttons"), 1) << "the click that turns sound off is still heard";
    EXPECT_EQ(std::static_pointer_cast<aze::display::TileClip>(soundButton->_tSprite)->get_currentFrame(), 1);
    clickTile(soundButton->_tSprite);
    EXPECT_TRUE(tw::Game::SOUND_GAME);
    EXPECT_EQ(soundsPlayed("buttons"), 1) << "the click that turns it on is silent";
}

TEST_F(Scenario, LostFocusFreezesTheFrameLoopButNotTheDelayedCalls) {
    startGame();
    frame();
    startMode(game->classicRun);
    frame(5);
    double y = game->bird->y;
    game->BIRD_BLINK = true;
    haxe::Timer::delay([this] { game->BIRD_BLINK = false; }, 500);
    rt().windowFocusOut();
    EXPECT_TRUE(tw::Game::globalPause);
    wait(1000);
    EXPECT_EQ(game->bird->y, y);
    EXPECT_FALSE(game->BIRD_BLINK) << "delayed calls keep running while paused";
    rt().windowFocusIn();
    frame();
    EXPECT_NE(game->bird->y, y);
}

TEST_F(Scenario, EscapeReleaseSavesAndAsksToQuit) {
    startGame();
    frame();
    tw::Player::saveClassicScore(3);
    rt().keyDown(Keyboard::ESCAPE);
    EXPECT_FALSE(rt().exitRequested()) << "nothing happens until the key is released";
    rt().keyUp(Keyboard::ESCAPE);
    EXPECT_TRUE(rt().exitRequested());
    EXPECT_NE(storeText().find("y12:scoreclassici3"), std::string::npos);
}

TEST_F(Scenario, DamagedStoreFileIsReplacedAtStart) {
    writeStore("oy12:scoreclassici1");  // cut short
    startGame();
    EXPECT_NE(storeText().find("y12:displayStatez"), std::string::npos);
    EXPECT_NE(storeText().find("y12:scoreclassicz"), std::string::npos);
}

TEST_F(Scenario, AdvancedRunLongEnoughForTheTableTakesAName) {
    startGame();
    frame();
    ASSERT_NO_FATAL_FAILURE(flyAdvancedIntoTheTable());
    const int ms = tw::Player::loadAdvancedScore();
    EXPECT_GT(ms, 10000);
    auto& panel = *game->gameOverStone;
    ASSERT_TRUE(panel._blockingOtherButtons) << "the run beats the third row";
    clickTile(panel._okEnterName->_tSprite);  // untouched: the placeholder is the name
    auto table = tw::Player::loadAdvancedScoreTable();
    ASSERT_EQ(table.length(), 4u);
    EXPECT_EQ(table[2][0].asString(), panel._inputEnterNameTextTF->get_text());
    EXPECT_EQ(table[2][1].asInt(), ms);
    EXPECT_TRUE(panel._bronzeTrophy->visible) << "between 10 and 20 seconds";

    clickTile(panel._socialGame->_tSprite);
    EXPECT_EQ(game->highScoresUI->_scorePlayer_3_AdvancedTextTF->get_text(), tw::HighScoresUI::toTimeCode(ms));
}

TEST_F(Scenario, ANameLongerThanAThousandCharactersIsCutThereAndStoredSo) {
    // A table whose third row any run beats.
    writeStore("oy18:classicScoresTableaay1:Ai-1hay1:Bi-2hay1:Ci-3hhg");
    startGame();
    frame();
    startMode(game->classicRun);
    fallUntilPanel();
    auto& panel = *game->gameOverStone;
    ASSERT_TRUE(panel._blockingOtherButtons) << "the run beats the third row";
    auto& input = *panel._inputEnterNameTextTF;
    rt().click(input.x + input.get_width() / 2, input.y + input.get_height() / 2);
    // 999 "!", then a two-byte letter that is the thousandth character.
    const std::string e = "\xC3\xA9";
    rt().textInput(std::string(999, '!') + e + "!!");
    rt().textInput("more");
    frame();
    const std::string name = std::string(999, '!') + e;
    EXPECT_TRUE(input.get_text() == name) << "the field holds " << input.get_text().size() << " bytes";
    clickTile(panel._okEnterName->_tSprite);

    EXPECT_TRUE(tw::Player::loadClassicScoreTable()[0][0].asString() == name);
    std::string stored = "y3003:";
    for (int i = 0; i < 999; ++i) stored += "%21";
    EXPECT_NE(storeText().find(stored + "%C3%A9z"), std::string::npos) << storeText().substr(0, 200);
}

TEST_F(Scenario, FocusReturnOnTheGameOverPanelKeepsTheRunsTime) {
    startGame();
    frame();
    ASSERT_NO_FATAL_FAILURE(flyAdvancedIntoTheTable());
    auto& panel = *game->gameOverStone;
    ASSERT_TRUE(panel._blockingOtherButtons) << "the run beats the third row";
    // The run's time as stored by the frame that ended it, and as the panel shows it.
    const int ms = tw::Player::loadAdvancedScore();
    const std::string shown = panel._scoresCurrentTextTF->get_text();
    EXPECT_EQ(shown, tw::GameOverUI::toTimeCode(ms)) << "the panel shows the stored time";

    // Alt-tab away and back while the panel waits for a name, then linger.
    rt().windowFocusOut();
    wait(2000);
    rt().windowFocusIn();
    wait(3000);
    EXPECT_TRUE(game->scoreTimeUI->scoreTimer == nullptr) << "the finished run's tick stays stopped";
    EXPECT_EQ(tw::Player::loadAdvancedScore(), ms);

    clickTile(panel._okEnterName->_tSprite);
    auto table = tw::Player::loadAdvancedScoreTable();
    ASSERT_EQ(table.length(), 4u);
    EXPECT_EQ(table[2][1].asInt(), ms) << "the saved row is the run's time";
    EXPECT_EQ(panel._scoresCurrentTextTF->get_text(), shown);
}

TEST_F(Scenario, FocusLossDuringAnAdvancedRunPausesTheTickWithoutCountingTheTimeAway) {
    startGame();
    frame();
    startMode(game->advancedRun);
    game->notCollisionToPipesEnabled = true;
    for (int i = 0; i < 63 * 2; ++i) {
        tw::Player::saveCountHearth(99);
        autopilotFrame();
    }
    ASSERT_FALSE(game->PAUSE);
    const int before = game->scoreTimeUI->count;
    ASSERT_GT(before, 0);

    rt().windowFocusOut();
    EXPECT_TRUE(game->scoreTimeUI->scoreTimer == nullptr);
    wait(5000);
    EXPECT_EQ(game->scoreTimeUI->count, before) << "no ticks while away";

    rt().windowFocusIn();
    EXPECT_TRUE(game->scoreTimeUI->scoreTimer != nullptr) << "the run's tick starts again";
    wait(1000);
    // A fresh timer: nine or ten ticks in the second after the return, none for the five seconds away.
    EXPECT_GE(game->scoreTimeUI->count - before, 900);
    EXPECT_LE(game->scoreTimeUI->count - before, 1000);
    EXPECT_FALSE(game->PAUSE);
}

TEST_F(Scenario, HeldSpaceFlapsOnceAndItsReleaseRearms) {
    startGame();
    frame();
    startMode(game->classicRun);
    const int flapsBefore = soundsPlayed("flap");

    // The window system repeats the key-down of a held key about every 30 ms;
    // the release of another key meanwhile must not re-arm Space.
    rt().keyDown(Keyboard::SPACE);
    EXPECT_EQ(soundsPlayed("flap"), flapsBefore + 1);
    for (int i = 0; i < 10; ++i) {
        frame(2);
        if (i == 5) pressKey(Keyboard::A);
        rt().keyDown(Keyboard::SPACE);
    }
    EXPECT_EQ(soundsPlayed("flap"), flapsBefore + 1) << "a held key flaps once";
    EXPECT_LT(game->acceleration, game->accelerationToUp) << "the impulse decays: no second flap";

    rt().keyUp(Keyboard::SPACE);
    rt().keyDown(Keyboard::SPACE);
    EXPECT_EQ(soundsPlayed("flap"), flapsBefore + 2) << "after the release the next press flaps";
    EXPECT_EQ(game->acceleration, game->accelerationToUp);
    rt().keyUp(Keyboard::SPACE);
}
