#pragma once
// The game controller: the one display object that holds the whole game,
// from the tile layer with every atlas tile to the overlay and the effects
// layer. Its operations are spread over several source files by concern:
// GameScene.cpp (state, start-up chain, scene), GameLoop.cpp (frame loop,
// flap), GamePipes.cpp (pipes, collision, new runs), GameModes.cpp (modes,
// menus, input), GameScreens.cpp (the builders of the game-over panel and the
// high-score screen) and GameBonuses.cpp (pick-ups, bonuses, lives).

#include <memory>
#include <string>
#include <vector>

#include "platform/aze/display/TileLayer.h"
#include "platform/flash/display/Sprite.h"
#include "platform/flash/events/Event.h"
#include "platform/flash/text/TextField.h"
#include "platform/haxe/Timer.h"

namespace com::quillonworks::tumblewing {

class ScoreCounter;
class ScoreTimeCounter;
class CustomButton;
class CustomButtonClip;
class GameOverUI;
class HighScoresUI;
class CustomParticleSystem;

using aze::display::SparrowTilesheet;
using aze::display::TileClip;
using aze::display::TileLayer;
using aze::display::TileSprite;

class Game : public flash::display::Sprite {
public:
    static constexpr const char* CLASS_PATH = "com.quillonworks.tumblewing.Game";
    // Build stamp, shown only by the debug panel.
    static constexpr const char* BUILD_STAMP = "2014-03-26 10:08:59";

    // Shared state. Set back to these values by resetStatics() (start-up and tests).
    static std::string CURREN_GAME;
    static bool SOUND_GAME;
    static bool globalPause;
    static std::shared_ptr<flash::display::Sprite> utilsLayer;
    static void resetStatics();

    Game();

    // A pipe pair: [lower, upper].
    using PipePair = std::vector<std::shared_ptr<TileClip>>;

    std::shared_ptr<SparrowTilesheet> gameTilesheetSpr;
    std::shared_ptr<TileLayer> gameLayersSpr;
    std::shared_ptr<TileClip> bird;
    std::shared_ptr<TileClip> birdCape;
    double TORAD = 0;
    double scaleAtlas = 1;
    std::shared_ptr<TileSprite> plane1;
    std::shared_ptr<TileSprite> plane2;
    std::shared_ptr<TileSprite> plane31;
    double basePlane31 = 0;
    std::shared_ptr<TileClip> pipe1, pipe2, pipe3, pipe4, pipe5, pipe6;
    std::shared_ptr<TileSprite> hint1;
    std::shared_ptr<TileSprite> classicButtonTileSprite;
    std::shared_ptr<TileSprite> advancedButtonTileSprite;
    double acceleration = 0;
    int doorValue = 300;
    int doorValueBase = 300;
    int doorValueMin = 200;
    double birdRotationStep = 1;
    double birdRotationStepBase = 1;
    double birdRotationStepUP = -6;
    double accelerationStep = 0.5;
    double accelerationToUp = 14;
    double birdYspeed = 4;
    double birdYspeedBase = 4;
    double speedXRun = 4;
    double baseSpeedXRun = 4;
    int birdCropRectangleUp = 10;
    int birdCropRectangleDown = 10;
    int birdCropRectangleLeft = 40;
    int birdCropRectangleRight = 10;
    std::vector<PipePair> pipes;
    std::shared_ptr<flash::display::Sprite> debugHitTestContainerSprite;
    std::shared_ptr<ScoreCounter> scoreUI;
    std::shared_ptr<ScoreTimeCounter> scoreTimeUI;
    std::shared_ptr<CustomButton> classicRun;
    std::shared_ptr<CustomButton> advancedRun;
    std::shared_ptr<GameOverUI> gameOverStone;
    double dx = 0;
    int VAR_KEY_CODE = 32;
    bool globalCheatEnabled = false;
    bool showDebugInfo = false;
    bool keyIsDown = false;
    bool notCollisionToPipesEnabled = false;
    bool cheatShowCollisionEnabled = false;
    bool runningBonusCape = false;
    bool runningBonusHearch = false;
    bool runningBonusFlower = false;
    bool CRASHED = false;
    bool DEAD = false;
    bool PAUSE = true;
    bool BIRD_BLINK = false;
    int pipesCounter = 0;
    int timesCounter = 0;
    std::shared_ptr<TileSprite> bonusHearth;
    std::shared_ptr<TileSprite> bonusFlower;
    std::shared_ptr<TileSprite> bonusCape;
    std::string version;
    std::shared_ptr<HighScoresUI> highScoresUI;
    std::shared_ptr<flash::text::TextField> countLabelHearthTextTF;
    double deltaFromCapeYposition = 0;
    std::shared_ptr<TileSprite> hearthIconTileSprite;
    std::shared_ptr<TileClip> currentCollidetPipe;
    std::shared_ptr<TileClip> oldCollidetPipe;
    std::shared_ptr<CustomParticleSystem> EFFECT_01;
    std::vector<std::shared_ptr<CustomButtonClip>> gameMenuArray;
    bool speedXRunChecked = false;
    std::shared_ptr<TileClip> fullTileSprite;
    std::shared_ptr<haxe::Timer> bonusCapeClose;

    // Modes, menus and input (GameModes.cpp).
    virtual void keyDownHandler(flash::events::KeyboardEvent& event);
    virtual void keyUpHandler(flash::events::KeyboardEvent& event);
    // Pipes and collision (GamePipes.cpp).
    virtual bool testIntersects();
    // `a` is not read; `b` is any object with x, y, width and height.
    virtual bool testIntersectsBonus(const TileSprite* a, const TileSprite& b);
    // Frame loop (GameLoop.cpp).
    virtual void onDown(flash::events::Event* event);
    // Scene (GameScene.cpp).
    virtual void resize(flash::events::Event* event);
    // Pick-ups (GameBonuses.cpp).
    virtual void setYpositionCape();
    virtual void setCapePosition();
    virtual void setYpositionFlower();
    virtual void setFlowerPosition();
    virtual void setYpositionHearth();
    virtual void setHearthPosition();
    // Pipes (GamePipes.cpp).
    virtual void resetPipes();
    virtual void randomPipe(const std::shared_ptr<TileClip>& lower, const std::shared_ptr<TileClip>& upper);
    // Bonuses (GameBonuses.cpp).
    virtual void runBonusFlower();
    virtual void runBonusHearch();
    virtual void runBonusCape();
    // Frame loop (GameLoop.cpp).
    virtual void update(flash::events::Event* event);
    // Modes and menus (GameModes.cpp).
    virtual void startAdvancedGame();
    virtual void startClassicGame();
    virtual void toStartGame();
    virtual void saveNameAndScore();
    virtual void toSocialGame();
    // Scene (GameScene.cpp).
    virtual void addRamaLeftRight();
    // Game-over panel builder (GameScreens.cpp).
    virtual void addScoreStone();
    virtual void toCloseGame(const std::string* text = nullptr);
    virtual void toOfDound(const std::string* text = nullptr);
    virtual void toFullDound(const std::string* text = nullptr);
    virtual void hideGameMenu();
    virtual void showGameMenu();
    virtual void addGameMenu();
    // High-score screen builder (GameScreens.cpp).
    virtual void addHighScoresUI();
    // Lives counter (GameBonuses.cpp).
    virtual void showHeartCounter();
    virtual void hideHeartCounter();
    virtual void addHearthCounter();
    virtual void setDeltaFromCapeYposition();
    // Start-up chain (GameScene.cpp).
    virtual void onParseLocalization();
    virtual void onFocusGet(flash::events::Event* event);
    virtual void onFocusLost(flash::events::Event* event);
    virtual void onParseConfig();
    virtual void gotoGame(flash::events::Event* event);

    // The pipe comparator of the recycling sort: -1, 0 or 1 by the lower pipes' x.
    static int comparePipes(const PipePair& a, const PipePair& b);

private:
    flash::events::ListenerId addedToStageListener_ = 0;
    // The last focus loss stopped the timed counter's running tick.
    bool tickStoppedByFocusLoss_ = false;
    // Writes both current scores to the player record.
    void storeScores();
    // The display switch shared by the full-screen button and Ctrl+F.
    void switchDisplayState();
    // The shared steps of the two mode starts.
    void startRun(int lives, const std::string& mode, bool advancedExtras);
};

}  // namespace com::quillonworks::tumblewing
