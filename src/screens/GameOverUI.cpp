/*
 * Runs the panel shown between runs. The constructor takes the tiles and buttons, keeps the four
 * main tiles with their starting y, and builds the eight text fields. show fills the current and
 * best texts from the player record of the mode in Game::CURREN_GAME and makes everything visible.
 * checkTrophy, checkTypeGame and checkToHighScore then hide or reveal what the run earned. hide
 * clears it all. Scores are compared through the screens helpers against the mode's table, whose
 * rows 1 to 3 sit at indices 0 to 2.
 */
#include "screens/GameOverUI.h"

#include <optional>
#include <stdexcept>

#include "game/Game.h"
#include "game/Player.h"
#include "game/ScoreTimeCounter.h"
#include "game/SoundManager.h"
#include "platform/flash/Lib.h"
#include "platform/flash/display/Stage.h"
#include "platform/openfl/Assets.h"
#include "screens/CustomButton.h"
#include "screens/LabelRecipe.h"
#include "screens/ScreenHelpers.h"
#include "utils/Localer.h"

namespace com::quillonworks::tumblewing {

using aze::display::TileClip;
using aze::display::TileSprite;
using flash::text::TextField;
using haxe::Dynamic;
using screens::scoreAbove;
using screens::scoreBelow;
using screens::scoreCell;
using screens::scoreEquals;
using screens::tileH;
using screens::tileW;

namespace {

// Every mode test in this file goes through here, so a mode other than classic or advanced, such
// as firststart, takes none of the score paths.
bool isMode(const char* mode) { return Game::CURREN_GAME == mode; }

// The mode's table and its rows' scores (rows 1 to 3 at 0 to 2).
Dynamic modeTable() {
    // Anything that is not classic reads the advanced record, so callers test for the two modes
    // first.
    return isMode("classic") ? Player::loadClassicScoreTable() : Player::loadAdvancedScoreTable();
}
int modeScore() { return isMode("classic") ? Player::loadClassicScore() : Player::loadAdvancedScore(); }
// Column 1 holds the score and column 0 the name.
Dynamic rowScore(const Dynamic& table, std::size_t row) { return scoreCell(table, row, 1); }

// The run's score as the stone shows it; nothing outside the two modes.
std::optional<std::string> currentValue() {
    if (isMode("classic")) return std::to_string(Player::loadClassicScore());
    // An advanced score is kept in milliseconds and shown as a time code, while a classic score
    // shows as the bare number.
    if (isMode("advanced")) return GameOverUI::toTimeCode(Player::loadAdvancedScore());
    return std::nullopt;
}

// The mode's best: the run's score when it beats row 1, else row 1's. A row 1
// without a numeric score counts as 0 in both modes.
std::optional<std::string> bestValue() {
    // For any other mode nothing is returned, so show and the field makers leave the stone's best
    // text as it was, or empty.
    if (!isMode("classic") && !isMode("advanced")) return std::nullopt;
    const int score = modeScore();
    const Dynamic best = rowScore(modeTable(), 0);
    if (isMode("classic")) {
        if (scoreAbove(score, best)) return std::to_string(score);
        // A row 1 that holds text but no number shows "0", not that text.
        return best.isNumber() ? best.toString() : std::string("0");
    }
    if (scoreAbove(score, best)) return GameOverUI::toTimeCode(score);
    return GameOverUI::toTimeCode(best.asInt());
}

}  // namespace

GameOverUI::GameOverUI(std::shared_ptr<TileSprite> scoreStone, std::shared_ptr<TileSprite> bronze,
                       std::shared_ptr<TileSprite> silver, std::shared_ptr<TileSprite> gold,
                       std::shared_ptr<CustomButton> startGame, std::shared_ptr<CustomButton> socialGame,
                       std::shared_ptr<TileSprite> fonEnterName, std::shared_ptr<CustomButton> okEnterName,
                       std::shared_ptr<TileSprite> logo, std::shared_ptr<TileClip> birdBig)
    : _scoreStoneTileSprite(std::move(scoreStone)),
      _bronzeTrophy(std::move(bronze)),
      _silverTrophy(std::move(silver)),
      _goldTrophy(std::move(gold)),
      _startGame(std::move(startGame)),
      _socialGame(std::move(socialGame)),
      _fonEntherNamePlayerString(std::move(fonEnterName)),
      _okEnterName(std::move(okEnterName)),
      _logoTileSprite(std::move(logo)),
      _birdBigTileSprite(std::move(birdBig)) {
    // The two vectors run in parallel: entry i of the y list is the starting y of tile i.
    tileSpritesArray = {_scoreStoneTileSprite, _bronzeTrophy, _silverTrophy, _goldTrophy};
    _baseYscoreStoneTileSprite = _scoreStoneTileSprite->y;
    _baseYbronzeTrophy = _bronzeTrophy->y;
    _baseYsilverTrophy = _silverTrophy->y;
    _baseYgoldTrophy = _goldTrophy->y;
    tileSpritesBaseYarray = {_baseYscoreStoneTileSprite, _baseYbronzeTrophy, _baseYsilverTrophy, _baseYgoldTrophy};
    // The fields join the controller in this order, the name input last.
    addTextFieldMaxScore();
    addTextFieldCurrentScore();
    addLabelTextFieldMaxScore();
    addLabelTextFieldCurrentScore();
    addLabelTextFieldTrophy();
    addLabelTextFieldGameOver();
    addLabelTextFieldEnterName();
    addInputTextFieldEnterName();
}

std::string GameOverUI::toTimeCode(int ms) { return ScoreTimeCounter::toTimeCode(ms); }

void GameOverUI::checkTrophy() {
    // Everything is hidden first, so each call leaves visible only what this run earns, whatever
    // was shown before.
    setTrophiesVisible(false);
    _labelTrophyTextTF->visible = false;

    const bool classic = isMode("classic");
    if (!classic && !isMode("advanced")) return;
    const int c = modeScore();
    const Dynamic table = modeTable();
    const Dynamic r1 = rowScore(table, 0), r2 = rowScore(table, 1), r3 = rowScore(table, 2);
    // A band's upper bound belongs to it in classic mode only: an advanced
    // time equal to a row's wins no trophy at all.
    auto inBand = [&](const Dynamic& lower, const Dynamic& upper) {
        // Example in classic: a score above row 3 and equal to row 2 takes bronze. It cannot take
        // silver, whose band needs a score above row 2. A score equal to row 1 takes silver,
        // because gold needs a score above row 1.
        return (scoreAbove(c, lower) && scoreBelow(c, upper)) || (classic && scoreAbove(c, lower) && scoreEquals(c, upper));
    };
    // When nothing is awarded, the trophy caption stays hidden from the first lines.
    auto award = [this](TileSprite& trophy) {
        trophy.visible = true;
        _labelTrophyTextTF->visible = true;
    };
    if (inBand(r3, r2)) award(*_bronzeTrophy);
    if (inBand(r2, r1)) award(*_silverTrophy);
    if (scoreAbove(c, r1)) award(*_goldTrophy);
}

void GameOverUI::checkTypeGame() {
    // Only the first-start form hides the stone and its four captions; in other modes the panel
    // keeps what show set.
    if (!isMode("firststart")) return;
    _scoreStoneTileSprite->visible = false;
    _labelMaxTextTF->visible = false;
    _labelCurrentTextTF->visible = false;
    _labelTrophyTextTF->visible = false;
    _labelGameOverTextTF->visible = false;
}

// The score values and captions, in the order the panel switches them.
void GameOverUI::setScoreTextsVisible(bool v) {
    // Pointers to the members let one loop switch every field. All six are dereferenced, so this
    // runs only after the constructor has made them.
    for (auto* tf : {&_scoresMaxTextTF, &_scoresCurrentTextTF, &_labelMaxTextTF, &_labelCurrentTextTF,
                     &_labelTrophyTextTF, &_labelGameOverTextTF}) {
        (*tf)->visible = v;
    }
}

// The name background, the OK button, the prompt and the input, in that order.
void GameOverUI::setNameEntryVisible(bool v) {
    _fonEntherNamePlayerString->visible = v;
    // The OK button takes the inverted flag because CustomButton switches through set_invisible.
    _okEnterName->set_invisible(!v);
    _labelEnterNameTextTF->visible = v;
    _inputEnterNameTextTF->visible = v;
}

void GameOverUI::setTrophiesVisible(bool v) {
    _bronzeTrophy->visible = v;
    _silverTrophy->visible = v;
    _goldTrophy->visible = v;
}

void GameOverUI::showEnterNameElements() {
    _blockingOtherButtons = true;
    setNameEntryVisible(true);
    setScoreTextsVisible(false);
    setTrophiesVisible(false);
    // The cheer plays each time the entry opens.
    SoundManager::playSound("cheering_crowd");
}

void GameOverUI::hideEnterNameElements() {
    _blockingOtherButtons = false;
    setNameEntryVisible(false);
    // Resetting the flag makes the first press on the next name entry clear the placeholder again.
    firstSelected = true;
    setScoreTextsVisible(true);
    setTrophiesVisible(true);
    // Everything was shown above; these put back only what the run earned.
    checkTrophy();
    checkTypeGame();
}

void GameOverUI::checkToHighScore() {
    // A run that beats the table's third row, at index 2, opens the name entry. Only one mode name
    // can match, so at most one of the two calls runs.
    if (isMode("classic") && scoreAbove(Player::loadClassicScore(), rowScore(Player::loadClassicScoreTable(), 2))) {
        showEnterNameElements();
    }
    if (isMode("advanced") && scoreAbove(Player::loadAdvancedScore(), rowScore(Player::loadAdvancedScoreTable(), 2))) {
        showEnterNameElements();
    }
}

void GameOverUI::hide() {
    // Only the four panel tiles; the logo and the bird are switched below.
    for (const auto& tile : tileSpritesArray) tile->visible = false;
    _startGame->set_invisible(true);
    _socialGame->set_invisible(true);
    setScoreTextsVisible(false);
    setNameEntryVisible(false);
    // The first-start form's pictures go for good: show never brings them back.
    _logoTileSprite->visible = false;
    _birdBigTileSprite->visible = false;
    // Stopping the bird also halts its animation, which hiding alone would leave running.
    _birdBigTileSprite->stop();
}

void GameOverUI::show() {
    for (const auto& tile : tileSpritesArray) tile->visible = true;
    // The score texts change only in the two score modes; at first start the previous texts
    // remain.
    if (auto text = currentValue()) _scoresCurrentTextTF->set_text(*text);
    if (auto text = bestValue()) _scoresMaxTextTF->set_text(*text);
    // Captions are read from Localer on each show, so a change of language shows up here.
    _labelMaxTextTF->set_text(utils::Localer::GetText("best"));
    _labelCurrentTextTF->set_text(utils::Localer::GetText("score"));
    _labelTrophyTextTF->set_text(utils::Localer::GetText("trophy"));
    _labelGameOverTextTF->set_text(utils::Localer::GetText("game_over"));
    _startGame->set_invisible(false);
    _socialGame->set_invisible(false);
    // All six texts are made visible first, and the checks below then hide them by mode.
    // checkToHighScore runs last, so an opened name entry wins over the trophies and score texts.
    setScoreTextsVisible(true);
    // The name entry opens again only through checkToHighScore.
    setNameEntryVisible(false);
    checkTrophy();
    checkTypeGame();
    checkToHighScore();
    // Each show puts the placeholder back, but firstSelected is left as it is.
    _inputEnterNameTextTF->set_text(utils::Localer::GetText("player_name"));
    // Focusing the stage leaves no field focused, so Space flaps again.
    if (auto root = flash::Lib::current()) {
        if (flash::display::Stage* stage = root->stage()) stage->set_focus(stage);
    }
}


void GameOverUI::addLabelTextFieldCurrentScore() {
    const TileSprite& s = *_scoreStoneTileSprite;
    LabelSpec spec = screens::screenLabel(s, sizeLabels1, 0xFF9600, wd, hd, 0x331406, 8);
    // The position functions refer to the stone itself, so they read its position whenever
    // makeLabel calls them, as long as the panel holds the stone.
    spec.x = [&s](const TextField&) { return s.x; };
    // Example with a stone 200 high: this caption sits 200/10*2.5*1.5 = 75 above the stone's y,
    // the current value 50 above, the best caption 10 above and the best value 20 below.
    spec.y = [&s](const TextField&) { return s.y - tileH(s) / 10 * 2.5 * 1.5; };
    spec.text = utils::Localer::GetText("score");
    _labelCurrentTextTF = makeLabel(spec);
}

void GameOverUI::addTextFieldCurrentScore() {
    const TileSprite& s = *_scoreStoneTileSprite;
    LabelSpec spec = screens::screenLabel(s, sizeValue, 0xFFFFFF, wd, hd, 0x331406, 8);
    spec.x = [&s](const TextField&) { return s.x; };
    spec.y = [&s](const TextField&) { return s.y - tileH(s) / 10 * 2.5; };
    // Outside the two score modes the field starts empty.
    spec.text = currentValue().value_or("");
    _scoresCurrentTextTF = makeLabel(spec);
}

void GameOverUI::addLabelTextFieldMaxScore() {
    const TileSprite& s = *_scoreStoneTileSprite;
    LabelSpec spec = screens::screenLabel(s, sizeLabels1, 0xFF9600, wd, 0.8 * hd, 0x331406, 8);
    spec.x = [&s](const TextField&) { return s.x; };
    spec.y = [&s](const TextField&) { return s.y - tileH(s) / 10 * 0.5; };
    spec.text = utils::Localer::GetText("best");
    _labelMaxTextTF = makeLabel(spec);
}

void GameOverUI::addTextFieldMaxScore() {
    const TileSprite& s = *_scoreStoneTileSprite;
    LabelSpec spec = screens::screenLabel(s, sizeValue, 0xFFFFFF, wd, hd, 0x331406, 8);
    spec.x = [&s](const TextField&) { return s.x; };
    spec.y = [&s](const TextField&) { return s.y + tileH(s) / 10; };
    spec.text = bestValue().value_or("");
    _scoresMaxTextTF = makeLabel(spec);
}

void GameOverUI::addLabelTextFieldTrophy() {
    const TileSprite& b = *_bronzeTrophy;
    LabelSpec spec = screens::screenLabel(*_scoreStoneTileSprite, sizeLabels1, 0x00AE00, wd, 0.8 * hd, 0xFFFFFF, 4);
    // Centred on the trophy's x.
    spec.x = [&b](const TextField& tf) { return b.x - tf.get_width() / 2; };
    // Example: a trophy 80 high at y 300 with a caption 40 high gives 300 - 40 - 40 = 220, so the
    // caption ends at 260, the trophy's top edge if the tile's y is its centre.
    spec.y = [&b](const TextField& tf) { return b.y - tf.get_height() - tileH(b) / 2; };
    spec.text = utils::Localer::GetText("trophy");
    _labelTrophyTextTF = makeLabel(spec);
}

void GameOverUI::addLabelTextFieldGameOver() {
    const TileSprite& s = *_scoreStoneTileSprite;
    LabelSpec spec = screens::screenLabel(s, sizeLabels2, 0x00AE00, 3 * wd, hd + hd, 0xFFFFFF, 4);
    spec.x = [&s](const TextField& tf) { return s.x - tf.get_width() / 2; };
    // Same placement as the trophy caption, but measured from the stone: the title ends at the
    // stone's top edge.
    spec.y = [&s](const TextField& tf) { return s.y - tf.get_height() - tileH(s) / 2; };
    spec.text = utils::Localer::GetText("game_over");
    _labelGameOverTextTF = makeLabel(spec);
}

void GameOverUI::onDownToInput(flash::events::Event&) {
    // Only the first press of each name entry clears the placeholder; later
    // presses must not wipe what the player typed.
    if (!firstSelected) return;
    // Only the text is cleared; the default format set at creation styles what the player types
    // next.
    _inputEnterNameTextTF->set_text("");
    firstSelected = false;
}

void GameOverUI::addInputTextFieldEnterName() {
    auto font = openfl::Assets::getFont(GAME_FONT);
    // Without the game font the panel cannot be built, and the exception leaves the constructor.
    if (!font) throw std::runtime_error(std::string("Cannot load the font ") + GAME_FONT);
    flash::text::TextFormat format(font->fontName, 55);
    format.align = flash::text::TextFormatAlign::CENTER;
    format.color = 0xFFFFFF;

    auto tf = std::make_shared<TextField>();
    _inputEnterNameTextTF = tf;
    tf->embedFonts = true;
    tf->selectable = true;
    tf->mouseEnabled = true;
    tf->set_type(flash::text::TextFieldType::INPUT);
    // A name without bound once made save files the game could not read back
    // and froze the screens that show it.
    tf->maxChars = 1000;
    // Five units inside the name background on every side.
    const TileSprite& n = *_fonEntherNamePlayerString;
    // Example: a background 400 by 100 centred at (500, 300) gives a field 390 by 90 with its
    // corner at (305, 255).
    tf->set_width(tileW(n) - 10);
    tf->set_height(tileH(n) - 10);
    tf->x = n.x - tileW(n) * 0.5 + 5;
    tf->y = n.y - tileH(n) * 0.5 + 5;
    tf->mouseEnabled = true;
    tf->set_text(utils::Localer::GetText("player_name"));
    // setTextFormat styles the placeholder already in the field, and the default format styles any
    // text typed later.
    tf->setTextFormat(format);
    tf->set_defaultTextFormat(format);
    // Click and mouse-up both lead to onDownToInput; firstSelected makes the second call of the
    // same press do nothing.
    tf->addEventListener(flash::events::MouseEvent::CLICK, [this](flash::events::Event& e) { onDownToInput(e); });
    tf->addEventListener(flash::events::MouseEvent::MOUSE_UP, [this](flash::events::Event& e) { onDownToInput(e); });
    // If the stone has no parent view, the field is made but added to nothing, so it never shows.
    if (auto* parent = screens::viewParent(*_scoreStoneTileSprite)) parent->addChild(tf);
}

void GameOverUI::addLabelTextFieldEnterName() {
    const TileSprite& s = *_scoreStoneTileSprite;
    LabelSpec spec = screens::screenLabel(s, sizeValue, 0xFF9600, 3 * wd, hd, 0x331406, 4);
    spec.x = [&s](const TextField& tf) { return s.x - tf.get_width() / 2; };
    // The prompt starts one line height below the stone's top edge.
    spec.y = [&s](const TextField& tf) { return s.y - tileH(s) / 2 + tf.get_height(); };
    spec.text = utils::Localer::GetText("high_scores_enter_name");
    _labelEnterNameTextTF = makeLabel(spec);
}

}  // namespace com::quillonworks::tumblewing
