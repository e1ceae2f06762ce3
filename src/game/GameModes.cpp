// Between the runs: the mode choice and the run starts, the way back from
// the game-over panel and the high-score screen, storing a name, the
// three-button menu, the keyboard and the window/full-screen switch.
#include "game/CustomParticleSystem.h"
#include "game/Game.h"
#include "game/Player.h"
#include "game/ScoreCounter.h"
#include "game/ScoreTimeCounter.h"
#include "platform/flash/Lib.h"
#include "platform/flash/display/Stage.h"
#include "screens/CustomButton.h"
#include "screens/CustomButtonClip.h"
#include "screens/GameOverUI.h"
#include "screens/HighScoresUI.h"

namespace com::quillonworks::tumblewing {

using flash::display::StageDisplayState;
using flash::events::KeyboardEvent;

namespace {
// Ctrl shortcuts read in keyDownHandler: F switches the display state; C, Z and K act only while
// globalCheatEnabled is set.
constexpr int KEY_F = 70;
constexpr int KEY_C = 67;
constexpr int KEY_Z = 90;
constexpr int KEY_K = 75;
}  // namespace

// Each key is tested on its own, so one event can flap and also trigger a shortcut. The flap goes
// through onDown, so it shares the mouse's DEAD check and its sound rule.
void Game::keyDownHandler(KeyboardEvent& event) {
    // Held keys repeat their key-down events; the latch makes one press flap once.
    if (event.keyCode == VAR_KEY_CODE && !keyIsDown) {
        onDown(nullptr);
        keyIsDown = true;
    }
    if (event.keyCode == KEY_F && event.ctrlKey) switchDisplayState();
    // Ctrl+C works only between runs (PAUSE). After cleraSO it stores three lives and zeroes both
    // counters' counts.
    if (event.keyCode == KEY_C && event.ctrlKey && PAUSE && globalCheatEnabled) {
        Player::cleraSO();
        Player::saveCountHearth(3);
        scoreUI->count = 0;
        scoreTimeUI->count = 0;
    }
    if (event.keyCode == KEY_Z && event.ctrlKey && globalCheatEnabled) {
        notCollisionToPipesEnabled = !notCollisionToPipesEnabled;
    }
    if (event.keyCode == KEY_K && event.ctrlKey && globalCheatEnabled) {
        cheatShowCollisionEnabled = !cheatShowCollisionEnabled;
    }
}

// Releasing the flap key clears the latch; without it the key would flap only once.
void Game::keyUpHandler(KeyboardEvent& event) {
    if (event.keyCode == VAR_KEY_CODE) keyIsDown = false;
}

// The two mode buttons start a run the same way; only the lives, the mode
// text, the pick-ups and lives counter and which score counter shows differ.
void Game::startRun(int lives, const std::string& mode, bool advancedExtras) {
    // Advanced stores 3 lives and classic stores 0. The frame loop treats a count of 0 or less as
    // "no spare life", so in classic the first hit is fatal.
    Player::saveCountHearth(lives);
    CURREN_GAME = mode;
    bonusHearth->visible = advancedExtras;
    bonusFlower->visible = advancedExtras;
    bonusCape->visible = advancedExtras;
    hearthIconTileSprite->visible = advancedExtras;
    countLabelHearthTextTF->visible = advancedExtras;
    // Counters are reset and the time tick starts only from a paused state. A second start during
    // a run changes the mode and what is visible, but the counts keep running. Classic shows the
    // pipe counter and advanced shows the time counter.
    if (PAUSE) {
        scoreUI->resetCounter();
        scoreTimeUI->resetCounter();
        scoreTimeUI->startCounter();
        scoreUI->visible = !advancedExtras;
        scoreTimeUI->visible = advancedExtras;
        PAUSE = false;
    }
    hint1->visible = false;
    classicRun->set_invisible(true);
    advancedRun->set_invisible(true);
    hideGameMenu();
}

void Game::startAdvancedGame() { startRun(3, "advanced", true); }

void Game::startClassicGame() { startRun(0, "classic", false); }

void Game::toStartGame() {
    // While the game-over panel blocks other buttons, the press does nothing.
    if (gameOverStone->_blockingOtherButtons) return;
    auto lives = Player::loadCountHearth();
    // With no stored count, the label reads "null  x".
    countLabelHearthTextTF->set_text((lives ? std::to_string(*lives) : std::string("null")) + "  x");
    gameOverStone->hide();
    highScoresUI->hide();
    classicRun->set_invisible(false);
    advancedRun->set_invisible(false);
    hint1->visible = true;
    showHeartCounter();
    // Clearing DEAD lets onDown take flaps again.
    DEAD = false;
    hideHeartCounter();
    showGameMenu();
}

void Game::toSocialGame() {
    if (gameOverStone->_blockingOtherButtons) return;
    highScoresUI->show();
    gameOverStone->hide();
    hideGameMenu();
}

void Game::saveNameAndScore() {
    gameOverStone->hideEnterNameElements();
    // The table is chosen by CURREN_GAME, so under "firststart" no name is stored.
    if (CURREN_GAME == "classic") Player::saveClassicScoreTable(gameOverStone->_inputEnterNameTextTF->get_text());
    if (CURREN_GAME == "advanced") Player::saveAdvancedScoreTable(gameOverStone->_inputEnterNameTextTF->get_text());
}

void Game::toCloseGame(const std::string*) {
    // The flush comes before exit so that stored values are written before the process ends.
    Player::flush();
    flash::Lib::exit();
}

void Game::toOfDound(const std::string*) { SOUND_GAME = !SOUND_GAME; }

void Game::toFullDound(const std::string*) { switchDisplayState(); }

// Only NORMAL and FULL_SCREEN_INTERACTIVE are switched, and any other state is left as it is. The
// saved 1 or 0 is what update reads every frame to pick the full-screen button's frame.
void Game::switchDisplayState() {
    auto& theStage = *flash::Lib::current()->stage();
    if (theStage.get_displayState() == StageDisplayState::NORMAL) {
        theStage.set_displayState(StageDisplayState::FULL_SCREEN_INTERACTIVE);
        EFFECT_01->resize();
        Player::saveDisplayState(1);
    } else if (theStage.get_displayState() == StageDisplayState::FULL_SCREEN_INTERACTIVE) {
        theStage.set_displayState(StageDisplayState::NORMAL);
        EFFECT_01->resize();
        Player::saveDisplayState(0);
    }
}

void Game::hideGameMenu() {
    for (const auto& button : gameMenuArray) button->set_invisible(true);
}

void Game::showGameMenu() {
    for (const auto& button : gameMenuArray) button->set_invisible(false);
}

// Three buttons sit along the bottom edge of plane1, all using the full-screen tile's height FH:
// one at the left inset by FW, sound at the centre, and close at the right inset by FW.
void Game::addGameMenu() {
    const double W1 = plane1->get_width(), H1 = plane1->get_height();
    fullTileSprite = std::make_shared<TileClip>(*gameLayersSpr, "full_on_off");
    const double FW = fullTileSprite->get_width(), FH = fullTileSprite->get_height();
    fullTileSprite->x = plane1->x - W1 * 0.5 + FW;
    fullTileSprite->y = plane1->y + H1 * 0.5 - FH;
    // The clips are stopped so they hold a still frame. The full-screen clip's frame is then set
    // by update.
    fullTileSprite->stop();
    gameLayersSpr->addChild(fullTileSprite);
    auto fullButton = std::make_shared<CustomButtonClip>(fullTileSprite, [this] { toFullDound(); }, "", 35);

    auto soundTile = std::make_shared<TileClip>(*gameLayersSpr, "sound_on_off");
    soundTile->x = plane1->x;
    soundTile->y = plane1->y + H1 * 0.5 - FH;
    soundTile->stop();
    gameLayersSpr->addChild(soundTile);
    auto soundButton = std::make_shared<CustomButtonClip>(soundTile, [this] { toOfDound(); }, "", 35);

    auto closeTile = std::make_shared<TileClip>(*gameLayersSpr, "close");
    closeTile->x = plane1->x + W1 * 0.5 - FW;
    closeTile->y = plane1->y + H1 * 0.5 - FH;
    closeTile->stop();
    gameLayersSpr->addChild(closeTile);
    auto closeButton = std::make_shared<CustomButtonClip>(closeTile, [this] { toCloseGame(); }, "", 35);

    // hideGameMenu and showGameMenu act on exactly these three buttons.
    gameMenuArray = {fullButton, soundButton, closeButton};
}

}  // namespace com::quillonworks::tumblewing
