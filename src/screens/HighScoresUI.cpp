#include "screens/HighScoresUI.h"

#include "game/Player.h"
#include "game/ScoreTimeCounter.h"
#include "screens/CustomButton.h"
#include "screens/LabelRecipe.h"
#include "screens/ScreenHelpers.h"
#include "utils/Localer.h"

namespace com::quillonworks::tumblewing {

using aze::display::TileSprite;
using flash::text::TextField;
using flash::text::TextFormatAlign;
using haxe::Dynamic;
using screens::scoreCell;
using screens::tileH;
using screens::tileW;

namespace {

double top(const TileSprite& t) { return t.y - tileH(t) / 2; }
double left(const TileSprite& t) { return t.x - tileW(t) / 2; }
double right(const TileSprite& t) { return t.x + tileW(t) / 2; }

// Each cell is read through its own call to the loader, so every fill shows
// the record as it is now.
Dynamic cell(bool classic, std::size_t row, std::size_t col) {
    return scoreCell(classic ? Player::loadClassicScoreTable() : Player::loadAdvancedScoreTable(), row, col);
}

// A cell shows the start of its text form, cut here: four times the longest
// name the game stores (1,000 characters of up to four bytes), so those show
// whole, while a hand-made cell (an array of a million references to one long
// text, say) costs no more than this to show.
constexpr std::size_t CELL_TEXT_BYTES = 16 * 1024;

// Names and classic scores as stored; a missing row shows blank. An advanced
// time counts a missing score as 0.
std::string nameText(bool classic, std::size_t row) {
    Dynamic name = cell(classic, row, 0);
    return name.isNull() ? std::string() : name.toString(CELL_TEXT_BYTES);
}

std::string scoreText(bool classic, std::size_t row) {
    Dynamic score = cell(classic, row, 1);
    if (!classic) return HighScoresUI::toTimeCode(score.asInt());
    return score.isNull() ? std::string() : score.toString(CELL_TEXT_BYTES);
}


}  // namespace

HighScoresUI::HighScoresUI(std::shared_ptr<TileSprite> classicBox, std::shared_ptr<TileSprite> advancedBox,
                           std::shared_ptr<CustomButton> startGame)
    : _bgClassicScoresTileSprite(std::move(classicBox)),
      _bgAdvancedScoresTileSprite(std::move(advancedBox)),
      _startGame(std::move(startGame)) {
    tileSpritesArray = {_bgClassicScoresTileSprite, _bgAdvancedScoresTileSprite};
    tileSpritesBaseYarray = {_bgClassicScoresTileSprite->y, _bgAdvancedScoresTileSprite->y};
    addLabelTextFieldHighScores();
    addLabelTextFieldClassic();
    addRatingTextFieldClassic();
    addLabelTextFieldAdvanced();
    addRatingTextFieldAdvanced();
}

std::string HighScoresUI::toTimeCode(int ms) { return ScoreTimeCounter::toTimeCode(ms); }

std::vector<std::shared_ptr<TextField>> HighScoresUI::allFields() const {
    return {_labelHighScoresTextTF,       _labelClassicTextTF,          _labelAdvancedTextTF,
            _namePlayer_1_ClassicTextTF,  _namePlayer_2_ClassicTextTF,  _namePlayer_3_ClassicTextTF,
            _scorePlayer_1_ClassicTextTF, _scorePlayer_2_ClassicTextTF, _scorePlayer_3_ClassicTextTF,
            _namePlayer_1_AdvancedTextTF, _namePlayer_2_AdvancedTextTF, _namePlayer_3_AdvancedTextTF,
            _scorePlayer_1_AdvancedTextTF, _scorePlayer_2_AdvancedTextTF, _scorePlayer_3_AdvancedTextTF};
}

void HighScoresUI::hide() {
    for (const auto& tile : tileSpritesArray) tile->visible = false;
    _startGame->set_invisible(true);
    for (const auto& field : allFields()) field->visible = false;
}

void HighScoresUI::show() {
    for (const auto& tile : tileSpritesArray) tile->visible = true;
    _startGame->set_invisible(false);
    for (const auto& field : allFields()) field->visible = true;
    // A score saved since the last show appears now.
    fillRows(true);
    fillRows(false);
}

HighScoresUI::RowFields HighScoresUI::rowFields(bool classic) {
    if (classic) {
        return {{&_namePlayer_1_ClassicTextTF, &_namePlayer_2_ClassicTextTF, &_namePlayer_3_ClassicTextTF},
                {&_scorePlayer_1_ClassicTextTF, &_scorePlayer_2_ClassicTextTF, &_scorePlayer_3_ClassicTextTF}};
    }
    return {{&_namePlayer_1_AdvancedTextTF, &_namePlayer_2_AdvancedTextTF, &_namePlayer_3_AdvancedTextTF},
            {&_scorePlayer_1_AdvancedTextTF, &_scorePlayer_2_AdvancedTextTF, &_scorePlayer_3_AdvancedTextTF}};
}

void HighScoresUI::fillRows(bool classic) {
    RowFields rows = rowFields(classic);
    for (std::size_t r = 0; r < 3; ++r) (*rows.names[r])->set_text(nameText(classic, r));
    for (std::size_t r = 0; r < 3; ++r) (*rows.scores[r])->set_text(scoreText(classic, r));
}

void HighScoresUI::addLabelTextFieldAdvanced() {
    const TileSprite& box = *_bgAdvancedScoresTileSprite;
    LabelSpec spec = screens::screenLabel(box, sizeLabels1, 0xFF9600, 1.5 * wd, hd, 0x331406, 8);
    spec.x = [&box](const TextField& tf) { return box.x - tf.get_width() / 2; };
    spec.y = [&box](const TextField& tf) { return top(box) + tf.get_height() / 1.5; };
    spec.text = utils::Localer::GetText("advanced");
    _labelAdvancedTextTF = makeLabel(spec);
}

void HighScoresUI::addRatingTextFieldAdvanced() { addRatingFields(false); }

void HighScoresUI::addRatingTextFieldClassic() { addRatingFields(true); }

void HighScoresUI::addRatingFields(bool classic) {
    const TileSprite& box = classic ? *_bgClassicScoresTileSprite : *_bgAdvancedScoresTileSprite;
    RowFields rows = rowFields(classic);
    // Rows are 50 apart from 100 below the box's top; the second and third
    // name fields are wider than the first, as the screen has always had them.
    for (std::size_t r = 0; r < 3; ++r) {
        LabelSpec spec = screens::screenLabel(box, sizeLabels3, 0xFFFFFF, r == 0 ? wd : 1.5 * wd, hd, 0x331406, 8);
        spec.align = TextFormatAlign::LEFT;
        spec.x = [&box](const TextField&) { return left(box) + tileW(box) / 6; };
        const TextField* above = r == 0 ? nullptr : rows.names[r - 1]->get();
        spec.y = [&box, above](const TextField& tf) {
            return above ? above->y + tf.get_height() : top(box) + 2 * tf.get_height();
        };
        spec.text = nameText(classic, r);
        *rows.names[r] = makeLabel(spec);
    }
    // Every score ends one sixth of the box inside its right edge, measured
    // by the first row's width.
    for (std::size_t r = 0; r < 3; ++r) {
        LabelSpec spec = screens::screenLabel(box, sizeLabels3, 0xFFFFFF, wd, hd, 0x331406, 8);
        spec.align = TextFormatAlign::RIGHT;
        const TextField* first = r == 0 ? nullptr : rows.scores[0]->get();
        spec.x = [&box, first](const TextField& tf) {
            return right(box) - (first ? first->get_width() : tf.get_width()) - tileW(box) / 6;
        };
        const TextField* above = r == 0 ? nullptr : rows.scores[r - 1]->get();
        spec.y = [&box, above](const TextField& tf) {
            return above ? above->y + tf.get_height() : top(box) + 2 * tf.get_height();
        };
        spec.text = scoreText(classic, r);
        *rows.scores[r] = makeLabel(spec);
    }
}

void HighScoresUI::addLabelTextFieldClassic() {
    const TileSprite& box = *_bgClassicScoresTileSprite;
    LabelSpec spec = screens::screenLabel(box, sizeLabels1, 0xFF9600, 1.5 * wd, hd, 0x331406, 8);
    spec.x = [&box](const TextField& tf) { return box.x - tf.get_width() / 2; };
    spec.y = [&box](const TextField& tf) { return top(box) + tf.get_height() / 1.5; };
    spec.text = utils::Localer::GetText("classic");
    _labelClassicTextTF = makeLabel(spec);
}

void HighScoresUI::addLabelTextFieldHighScores() {
    const TileSprite& box = *_bgClassicScoresTileSprite;
    LabelSpec spec = screens::screenLabel(box, sizeLabels2, 0x00AE00, 3 * wd, 2 * hd, 0xFFFFFF, 4);
    spec.x = [&box](const TextField& tf) { return box.x - tf.get_width() / 2; };
    spec.y = [&box](const TextField& tf) { return top(box) - tf.get_height(); };
    spec.text = utils::Localer::GetText("high_scores");
    _labelHighScoresTextTF = makeLabel(spec);
}

}  // namespace com::quillonworks::tumblewing
