// The game controller's state, its start-up chain (configuration, then the
// localised texts, then the scene), the scene itself and the fitting of the
// 1024 x 768 design area to the window.
#include <numbers>

#include "game/Game.h"
#include "game/SoundManager.h"
#include "platform/flash/display/Stage.h"
#include "platform/openfl/Assets.h"
#include "utils/CustomConfig.h"
#include "utils/Localer.h"
#include "utils/SliceDrawUtil.h"

namespace com::quillonworks::tumblewing {

using flash::events::Event;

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
    TORAD = std::numbers::pi / 180.0;
    SoundManager::initialize();
    addedToStageListener_ = addEventListener(Event::ADDED_TO_STAGE, [this](Event& e) { gotoGame(&e); });
}

void Game::gotoGame(Event*) {
    // The chain runs once, however often the controller joins a stage.
    removeEventListener(Event::ADDED_TO_STAGE, addedToStageListener_);
    utilsLayer = std::make_shared<flash::display::Sprite>();
    utilsLayer->mouseChildren = false;
    utilsLayer->mouseEnabled = false;
    addChild(utilsLayer);
    auto config = utils::CustomConfig::get_instance();
    config->onParse = [this] { onParseConfig(); };
    config->set_canReloadConfig(false);
    config->loadConfig("global/config.xml");
}

void Game::onParseConfig() {
    utils::Localer::onParse = [this] { onParseLocalization(); };
    auto config = utils::CustomConfig::get_instance();
    std::string country = config->LoadParameter("country");
    std::string language = config->LoadParameter("language");
    utils::Localer::loadLocaleText("localized/" + language + "-" + country + "/text/text.xml");
}

void Game::onParseLocalization() {
    // FIRST CUT: the scene is built once the screens and buttons exist.
}

void Game::resize(Event*) {
    auto* theStage = stage();
    const double s = theStage->stageHeight() / plane1->get_height();
    scaleY = s;
    scaleX = s;
    x = theStage->stageWidth() * 0.5 - plane1->get_width() * 0.5 * s;
}

void Game::addRamaLeftRight() {
    // One design width of black on each side hides whatever lies beyond the design area.
    auto bars = std::make_shared<flash::display::Sprite>();
    bars->graphics.beginFill(0x000000, 1);
    bars->graphics.drawRect(0, 0, 1024, 768);
    bars->graphics.drawRect(2048, 0, 1024, 768);
    bars->graphics.endFill();
    bars->x = bars->x - 1024;
    addChild(bars);
}

void Game::onFocusLost(Event*) {
    globalPause = true;
}

void Game::onFocusGet(Event*) {
    globalPause = false;
}

}  // namespace com::quillonworks::tumblewing
