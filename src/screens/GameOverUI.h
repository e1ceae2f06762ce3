#pragma once
// The screen between runs. After a run: the score stone with the run's score
// and the mode's best, a trophy by the band the score falls in, the title and
// the start and scores buttons; a name entry (with a cheer) when the run
// beats the third row of the mode's table. At start-up, the first-start form:
// logo, big animated bird and the two buttons, no stone.
//
// The controller makes every tile and button (Game::addScoreStone) and hands
// them over; the panel makes its eight text fields on the controller and from
// then on only switches visibility and refreshes texts.

#include <memory>
#include <string>
#include <vector>

#include "platform/aze/display/TileLayer.h"
#include "platform/flash/events/Event.h"
#include "platform/flash/text/TextField.h"

namespace com::quillonworks::tumblewing {

class CustomButton;

class GameOverUI {
public:
    static constexpr const char* CLASS_PATH = "com.quillonworks.tumblewing.GameOverUI";

    GameOverUI(std::shared_ptr<aze::display::TileSprite> scoreStone, std::shared_ptr<aze::display::TileSprite> bronze,
               std::shared_ptr<aze::display::TileSprite> silver, std::shared_ptr<aze::display::TileSprite> gold,
               std::shared_ptr<CustomButton> startGame, std::shared_ptr<CustomButton> socialGame,
               std::shared_ptr<aze::display::TileSprite> fonEnterName, std::shared_ptr<CustomButton> okEnterName,
               std::shared_ptr<aze::display::TileSprite> logo, std::shared_ptr<aze::display::TileClip> birdBig);
    virtual ~GameOverUI() = default;
    GameOverUI(const GameOverUI&) = delete;
    GameOverUI& operator=(const GameOverUI&) = delete;

    double sizeValue = 40;
    double sizeLabels1 = 40;
    double sizeLabels2 = 80;
    double wd = 200;
    double hd = 50;
    std::shared_ptr<flash::text::TextField> _scoresMaxTextTF;
    std::shared_ptr<flash::text::TextField> _scoresCurrentTextTF;
    std::shared_ptr<flash::text::TextField> _labelMaxTextTF;
    std::shared_ptr<flash::text::TextField> _labelCurrentTextTF;
    std::shared_ptr<flash::text::TextField> _labelTrophyTextTF;
    std::shared_ptr<flash::text::TextField> _labelGameOverTextTF;
    std::shared_ptr<flash::text::TextField> _labelEnterNameTextTF;
    std::shared_ptr<aze::display::TileSprite> _scoreStoneTileSprite;
    std::shared_ptr<aze::display::TileSprite> _bronzeTrophy;
    std::shared_ptr<aze::display::TileSprite> _silverTrophy;
    std::shared_ptr<aze::display::TileSprite> _goldTrophy;
    double _baseYscoreStoneTileSprite = 0;
    double _baseYbronzeTrophy = 0;
    double _baseYsilverTrophy = 0;
    double _baseYgoldTrophy = 0;
    std::vector<std::shared_ptr<aze::display::TileSprite>> tileSpritesArray;
    std::vector<double> tileSpritesBaseYarray;
    std::shared_ptr<CustomButton> _startGame;
    std::shared_ptr<CustomButton> _socialGame;
    std::shared_ptr<aze::display::TileSprite> _fonEntherNamePlayerString;
    std::shared_ptr<CustomButton> _okEnterName;
    std::shared_ptr<aze::display::TileSprite> _logoTileSprite;
    std::shared_ptr<aze::display::TileClip> _birdBigTileSprite;
    // The name input still holds its placeholder, which the next press clears.
    bool firstSelected = true;
    // True while the name entry is open: the start and scores buttons then do nothing.
    bool _blockingOtherButtons = false;
    std::shared_ptr<flash::text::TextField> _inputEnterNameTextTF;

    virtual void checkTrophy();
    virtual void checkTypeGame();
    virtual void showEnterNameElements();
    virtual void hideEnterNameElements();
    virtual void checkToHighScore();
    virtual void hide();
    virtual void show();
    virtual void addLabelTextFieldCurrentScore();
    virtual void addTextFieldCurrentScore();
    virtual void addLabelTextFieldMaxScore();
    virtual void addTextFieldMaxScore();
    virtual void addLabelTextFieldTrophy();
    virtual void addLabelTextFieldGameOver();
    virtual void onDownToInput(flash::events::Event& event);
    virtual void addInputTextFieldEnterName();
    virtual void addLabelTextFieldEnterName();

    static std::string toTimeCode(int ms);

private:
    // Groups of objects the panel always switches together, in its order.
    void setScoreTextsVisible(bool v);
    void setNameEntryVisible(bool v);
    void setTrophiesVisible(bool v);
};

}  // namespace com::quillonworks::tumblewing
