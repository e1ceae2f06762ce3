// The game controller's state, its start-up chain (configuration, then the
// localised texts, then the scene), the scene itself and the fitting of the
// 1024 x 768 design area to the window.
#include <numbers>

#include "game/CustomParticleSystem.h"
#include "game/Game.h"
#include "game/ScoreCounter.h"
#include "game/ScoreTimeCounter.h"
#include "game/SoundManager.h"
#include "platform/flash/display/Stage.h"
#include "platform/openfl/Assets.h"
#include "platform/openfl/display/FPS.h"
#include "screens/CustomButton.h"
#include "utils/CustomConfig.h"
#include "utils/Localer.h"
#include "utils/SliceDrawUtil.h"

namespace com::quillonworks::tumblewing {

using flash::events::Event;

// These statics are shared by every controller; resetStatics puts back the same starting values.
std::string Game::CURREN_GAME = "firststart";
bool Game::SOUND_GAME = true;
bool Game::globalPause = false;
std::shared_ptr<flash::display::Sprite> Game::utilsLayer;

void Game::resetStatics() {
    CURREN_GAME = "firststart";
    SOUND_GAME = true;
    globalPause = false;
    utilsLayer = nullptr;
}

Game::Game() {
    // The stamp is a fixed date and time, kept as the same text.
    version = BUILD_STAMP;
    // Rotation is handled in degrees in the controller and in radians on the tiles; update divides
    // by TORAD to read an angle and multiplies by it to set one.
    TORAD = std::numbers::pi / 180.0;
    SoundManager::initialize();
    // The listener handle is kept so gotoGame can remove it again.
    addedToStageListener_ = addEventListener(Event::ADDED_TO_STAGE, [this](Event& e) { gotoGame(&e); });
}

void Game::gotoGame(Event*) {
    // The chain runs once, however often the controller joins a stage.
    removeEventListener(Event::ADDED_TO_STAGE, addedToStageListener_);
    // utilsLayer takes no mouse input, so debug text on it never blocks presses meant for the
    // game.
    utilsLayer = std::make_shared<flash::display::Sprite>();
    utilsLayer->mouseChildren = false;
    utilsLayer->mouseEnabled = false;
    addChild(utilsLayer);
    auto config = utils::CustomConfig::get_instance();
    // Start-up is a chain of callbacks. Parsing the config calls onParseConfig, which loads the
    // texts, whose parse calls onParseLocalization to build the scene.
    config->onParse = [this] { onParseConfig(); };
    config->set_canReloadConfig(false);
    config->loadConfig("global/config.xml");
}

void Game::onParseConfig() {
    utils::Localer::onParse = [this] { onParseLocalization(); };
    auto config = utils::CustomConfig::get_instance();
    std::string country = config->LoadParameter("country");
    std::string language = config->LoadParameter("language");
    // For example, language "en" and country "US" give "localized/en-US/text/text.xml".
    utils::Localer::loadLocaleText("localized/" + language + "-" + country + "/text/text.xml");
}

void Game::onParseLocalization() {
    auto* theStage = stage();
    theStage->addEventListener(flash::events::FocusEvent::FOCUS_OUT, [this](Event& e) { onFocusLost(&e); });
    theStage->addEventListener(flash::events::FocusEvent::FOCUS_IN, [this](Event& e) { onFocusGet(&e); });

    // A missing atlas description is passed on as an empty text.
    gameTilesheetSpr = std::make_shared<SparrowTilesheet>(openfl::Assets::getBitmapData("img/atlas.png"),
                                                          openfl::Assets::getText("img/atlas.xml").value_or(""),
                                                          scaleAtlas);
    gameLayersSpr = std::make_shared<TileLayer>(gameTilesheetSpr, true, false);
    gameLayersSpr->view->name = "gameTileLayer";
    addChild(gameLayersSpr->view);

    plane1 = std::make_shared<TileSprite>(*gameLayersSpr, "plane1");
    const double W1 = plane1->get_width(), H1 = plane1->get_height();
    plane1->x = W1 / 2;
    plane1->y = H1 / 2;
    gameLayersSpr->addChild(plane1);
    plane2 = std::make_shared<TileSprite>(*gameLayersSpr, "plane2");
    plane2->x = plane2->get_width() / 2;
    plane2->y = plane2->get_height() / 2;
    gameLayersSpr->addChild(plane2);

    gameLayersSpr->render();
    set_width(1024);
    set_height(768);

    plane31 = std::make_shared<TileSprite>(*gameLayersSpr, "plane3");
    const double H31 = plane31->get_height();
    plane31->x = plane31->get_width() / 2;
    // The ground strip is bottom-aligned with plane1. Its starting x is kept as basePlane31, the
    // point update wraps the scroll back to.
    plane31->y = H1 - H31 / 2;
    basePlane31 = plane31->x;

    // Odd pipes are "pipe_down" and even ones are "pipe_up". resetPipes pairs them (1,2), (3,4),
    // (5,6), with the "pipe_down" one as the pair's lower pipe.
    pipe1 = std::make_shared<TileClip>(*gameLayersSpr, "pipe_down");
    pipe2 = std::make_shared<TileClip>(*gameLayersSpr, "pipe_up");
    pipe3 = std::make_shared<TileClip>(*gameLayersSpr, "pipe_down");
    pipe4 = std::make_shared<TileClip>(*gameLayersSpr, "pipe_up");
    pipe5 = std::make_shared<TileClip>(*gameLayersSpr, "pipe_down");
    pipe6 = std::make_shared<TileClip>(*gameLayersSpr, "pipe_up");
    for (const auto& pipe : {pipe1, pipe2, pipe3, pipe4, pipe5, pipe6}) gameLayersSpr->addChild(pipe);

    bonusHearth = std::make_shared<TileSprite>(*gameLayersSpr, "hearth");
    bonusFlower = std::make_shared<TileSprite>(*gameLayersSpr, "flower");
    bonusCape = std::make_shared<TileSprite>(*gameLayersSpr, "cape");
    setDeltaFromCapeYposition();
    gameLayersSpr->addChild(bonusHearth);
    gameLayersSpr->addChild(bonusFlower);
    gameLayersSpr->addChild(bonusCape);

    // The cape is added before the bird, so the bird draws above it. Both start at a quarter of
    // the width, with the cape hidden until its bonus runs.
    birdCape = std::make_shared<TileClip>(*gameLayersSpr, "rorar_cape");
    birdCape->x = W1 * 0.25;
    birdCape->y = H1 * 0.5 - H31 * 0.5;
    birdCape->fps = 12;
    birdCape->visible = false;
    gameLayersSpr->addChild(birdCape);
    bird = std::make_shared<TileClip>(*gameLayersSpr, "rorar_anim");
    bird->x = W1 * 0.25;
    bird->y = H1 * 0.5 - H31 * 0.5;
    bird->fps = 12;
    gameLayersSpr->addChild(bird);

    // The ground strip covers the pipes, the pick-ups and the bird.
    gameLayersSpr->addChild(plane31);

    hint1 = std::make_shared<TileSprite>(*gameLayersSpr, "hint1");
    hint1->x = W1 * 0.5;
    hint1->y = H1 * 0.5;
    hint1->visible = false;
    gameLayersSpr->addChild(hint1);

    // The two mode buttons, hidden until the first mode choice.
    classicButtonTileSprite = std::make_shared<TileSprite>(*gameLayersSpr, "button_small");
    // The two buttons sit left and right of centre by two thirds of their width; a 150-wide
    // button, for example, is placed 100 to each side.
    classicButtonTileSprite->x = W1 * 0.5 - classicButtonTileSprite->get_width() / 1.5;
    classicButtonTileSprite->y = H1 * 0.5 + classicButtonTileSprite->get_height();
    gameLayersSpr->addChild(classicButtonTileSprite);
    classicRun = std::make_shared<CustomButton>(classicButtonTileSprite, [this] { startClassicGame(); },
                                                utils::Localer::GetText("classic"), 35);
    classicRun->set_invisible(true);
    advancedButtonTileSprite = std::make_shared<TileSprite>(*gameLayersSpr, "button_small");
    advancedButtonTileSprite->x = W1 * 0.5 + advancedButtonTileSprite->get_width() / 1.5;
    advancedButtonTileSprite->y = H1 * 0.5 + advancedButtonTileSprite->get_height();
    gameLayersSpr->addChild(advancedButtonTileSprite);
    advancedRun = std::make_shared<CustomButton>(advancedButtonTileSprite, [this] { startAdvancedGame(); },
                                                 utils::Localer::GetText("advanced"), 35);
    advancedRun->set_invisible(true);

    // These are added after the bird and the ground, so the panels and the menu draw over the play
    // field.
    addScoreStone();
    addHighScoresUI();
    addGameMenu();

    // The counters are children of the controller, not of the tile layer, so they are not drawn by
    // gameLayersSpr->render.
    scoreUI = std::make_shared<ScoreCounter>();
    scoreUI->x = plane1->get_width() / 2 - scoreUI->get_width() / 2;
    scoreUI->y = scoreUI->get_height();
    scoreUI->resetCounter();
    addChild(scoreUI);
    scoreTimeUI = std::make_shared<ScoreTimeCounter>();
    scoreTimeUI->x = plane1->get_width() / 2 - scoreTimeUI->get_width() / 2;
    scoreTimeUI->y = scoreTimeUI->get_height();
    scoreTimeUI->resetCounter();
    addChild(scoreTimeUI);

    addHearthCounter();
    addRamaLeftRight();

    // testIntersects clears this sprite and draws the hit boxes on it each frame when collision
    // display is on.
    debugHitTestContainerSprite = std::make_shared<flash::display::Sprite>();
    debugHitTestContainerSprite->mouseEnabled = false;
    debugHitTestContainerSprite->mouseChildren = false;
    addChild(debugHitTestContainerSprite);

    // The overlay goes back on top of everything built so far.
    addChild(utilsLayer);

    if (showDebugInfo) {
        utilsLayer->addChild(std::make_shared<openfl::display::FPS>(10, 10, 0xFF0000));
        utils::SliceDrawUtil::drawRectangle(utilsLayer->graphics, 0, 0, 140, 60, 1, 0x333333, 0.5, 0x333333, 0.5);
        auto versionTF = std::make_shared<flash::text::TextField>();
        versionTF->set_textColor(0xFFFFFF);
        versionTF->set_text("Ver. " + version);
        versionTF->y = 40;
        versionTF->x = 0;
        versionTF->set_width(140);
        utilsLayer->addChild(versionTF);
    }

    // Frame, mouse, resize and key handlers are attached only after every tile they use exists.
    addEventListener(Event::ENTER_FRAME, [this](Event& e) { update(&e); });
    theStage->addEventListener(flash::events::MouseEvent::MOUSE_DOWN, [this](Event& e) { onDown(&e); });
    theStage->addEventListener(Event::RESIZE, [this](Event& e) { resize(&e); });
    theStage->addEventListener(flash::events::KeyboardEvent::KEY_DOWN,
                               [this](Event& e) { keyDownHandler(static_cast<flash::events::KeyboardEvent&>(e)); });
    theStage->addEventListener(flash::events::KeyboardEvent::KEY_UP,
                               [this](Event& e) { keyUpHandler(static_cast<flash::events::KeyboardEvent&>(e)); });

    // resetPipes leaves the game paused with the game-over panel shown, and resize fits the view
    // at once instead of waiting for the first resize event.
    resetPipes();
    resize(nullptr);

    EFFECT_01 = std::make_shared<CustomParticleSystem>();
    addChild(EFFECT_01);
}

void Game::resize(Event*) {
    auto* theStage = stage();
    // The fit is by height and the view is centred across the width. For a 2400 x 1536 stage and a
    // 1024 x 768 plane1, s is 2 and x is 1200 - 1024 = 176; y is never moved.
    const double s = theStage->stageHeight() / plane1->get_height();
    scaleY = s;
    scaleX = s;
    x = theStage->stageWidth() * 0.5 - plane1->get_width() * 0.5 * s;
}

void Game::addRamaLeftRight() {
    // One design width of black on each side hides whatever lies beyond the design area.
    auto bars = std::make_shared<flash::display::Sprite>();
    bars->graphics.beginFill(0x000000, 1);
    // The fills cover 0..1024 and 2048..3072, and the shift of -1024 moves them to -1024..0 and
    // 1024..2048, just beside the design area. They scale with the controller.
    bars->graphics.drawRect(0, 0, 1024, 768);
    bars->graphics.drawRect(2048, 0, 1024, 768);
    bars->graphics.endFill();
    bars->x = bars->x - 1024;
    addChild(bars);
}

void Game::onFocusLost(Event*) {
    // globalPause makes update return at once, freezing flight and scrolling.
    globalPause = true;
    // Focus can change before the scene exists, when scoreTimeUI is still null.
    if (!scoreTimeUI) return;
    // Remember whether this loss stopped a running tick; a second loss
    // without a return in between must not forget it.
    if (scoreTimeUI->scoreTimer) tickStoppedByFocusLoss_ = true;
    scoreTimeUI->pauseCounter();
}

void Game::onFocusGet(Event*) {
    globalPause = false;
    if (!scoreTimeUI) return;
    // Only a tick the focus loss stopped comes back. Starting it on a finished
    // run would let the frame loop store a growing time as the run's score,
    // and the name entry would then save that into the table.
    if (tickStoppedByFocusLoss_) scoreTimeUI->startCounter();
    tickStoppedByFocusLoss_ = false;
}

}  // namespace com::quillonworks::tumblewing
