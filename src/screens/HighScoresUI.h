#pragma once
// The three best runs of each mode: a title, the classic box above the
// advanced box at the bottom centre, each with a caption and three rows of
// name and score, and a start button in the lower right corner.
//
// The controller makes the tiles and the button (Game::addHighScoresUI); the
// screen makes its fifteen text fields on the controller and afterwards only
// switches visibility and refreshes the rows.

#include <memory>
#include <string>
#include <vector>

#include "platform/aze/display/TileLayer.h"
#include "platform/flash/text/TextField.h"

namespace com::quillonworks::tumblewing {

class CustomButton;

class HighScoresUI {
public:
    static constexpr const char* CLASS_PATH = "com.quillonworks.tumblewing.HighScoresUI";

    HighScoresUI(std::shared_ptr<aze::display::TileSprite> classicBox,
                 std::shared_ptr<aze::display::TileSprite> advancedBox, std::shared_ptr<CustomButton> startGame);
    virtual ~HighScoresUI() = default;
    HighScoresUI(const HighScoresUI&) = delete;
    HighScoresUI& operator=(const HighScoresUI&) = delete;

    double sizeValue = 40;
    double sizeLabels1 = 40;
    double sizeLabels2 = 80;
    double sizeLabels3 = 35;
    double wd = 200;
    double hd = 50;
    std::shared_ptr<aze::display::TileSprite> _bgClassicScoresTileSprite;
    std::shared_ptr<aze::display::TileSprite> _bgAdvancedScoresTileSprite;
    std::shared_ptr<CustomButton> _startGame;
    std::vector<std::shared_ptr<aze::display::TileSprite>> tileSpritesArray;
    std::vector<double> tileSpritesBaseYarray;
    std::shared_ptr<flash::text::TextField> _labelHighScoresTextTF;
    std::shared_ptr<flash::text::TextField> _labelClassicTextTF;
    std::shared_ptr<flash::text::TextField> _labelAdvancedTextTF;
    std::shared_ptr<flash::text::TextField> _namePlayer_1_ClassicTextTF;
    std::shared_ptr<flash::text::TextField> _namePlayer_2_ClassicTextTF;
    std::shared_ptr<flash::text::TextField> _namePlayer_3_ClassicTextTF;
    std::shared_ptr<flash::text::TextField> _scorePlayer_1_ClassicTextTF;
    std::shared_ptr<flash::text::TextField> _scorePlayer_2_ClassicTextTF;
    std::shared_ptr<flash::text::TextField> _scorePlayer_3_ClassicTextTF;
    std::shared_ptr<flash::text::TextField> _namePlayer_1_AdvancedTextTF;
    std::shared_ptr<flash::text::TextField> _namePlayer_2_AdvancedTextTF;
    std::shared_ptr<flash::text::TextField> _namePlayer_3_AdvancedTextTF;
    std::shared_ptr<flash::text::TextField> _scorePlayer_1_AdvancedTextTF;
    std::shared_ptr<flash::text::TextField> _scorePlayer_2_AdvancedTextTF;
    std::shared_ptr<flash::text::TextField> _scorePlayer_3_AdvancedTextTF;

    virtual void hide();
    // Shows everything and rereads the rows from the player record.
    virtual void show();
    virtual void addLabelTextFieldAdvanced();
    virtual void addRatingTextFieldAdvanced();
    virtual void addRatingTextFieldClassic();
    virtual void addLabelTextFieldClassic();
    virtual void addLabelTextFieldHighScores();

    static std::string toTimeCode(int ms);

private:
    // The fifteen fields in the order hide and show switch them.
    std::vector<std::shared_ptr<flash::text::TextField>> allFields() const;
    // The six row fields of one table, rows 1 to 3.
    struct RowFields {
        std::shared_ptr<flash::text::TextField>* names[3];
        std::shared_ptr<flash::text::TextField>* scores[3];
    };
    RowFields rowFields(bool classic);
    // Rereads rows 1 to 3 of one table: names, then scores.
    void fillRows(bool classic);
    // Makes the six row fields of one table, names 1 to 3 then scores 1 to 3.
    void addRatingFields(bool classic);
};

}  // namespace com::quillonworks::tumblewing
