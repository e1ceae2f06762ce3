// The builders of the game-over panel and the high-score screen: the
// controller makes their tiles and buttons on its one tile layer, places
// them against the background tile and hands them over.
#include <memory>

#include "game/Game.h"
#include "screens/CustomButton.h"
#include "screens/GameOverUI.h"
#include "screens/HighScoresUI.h"
#include "screens/ScreenHelpers.h"

namespace com::quillonworks::tumblewing {

using screens::tileH;
using screens::tileW;

void Game::addScoreStone() {
    TileLayer& layer = *gameLayersSpr;
    const TileSprite& plane = *plane1;
    const double planeW = tileW(plane), planeH = tileH(plane);

    // Start and scores buttons side by side below the stone.
    auto startTile = std::make_shared<TileSprite>(layer, "button_small_play");
    startTile->x = planeW * 0.5 - tileW(*startTile) / 1.5;
    startTile->y = planeH * 0.5 + 2 * tileH(*startTile) - 60;
    layer.addChild(startTile);
    auto startButton = std::make_shared<CustomButton>(startTile, [this] { toStartGame(); }, "", 35);

    auto scoresTile = std::make_shared<TileSprite>(layer, "button_small_scores");
    scoresTile->x = planeW * 0.5 + tileW(*scoresTile) / 1.5;
    scoresTile->y = planeH * 0.5 + 2 * tileH(*scoresTile) - 60;
    layer.addChild(scoresTile);
    auto scoresButton = std::make_shared<CustomButton>(scoresTile, [this] { toSocialGame(); }, "", 35);

    auto stone = std::make_shared<TileSprite>(layer, "button_big");
    stone->x = planeW * 0.5;
    stone->y = planeH * 0.5 - planeH / 10;
    layer.addChild(stone);

    // The three trophies share one place on the left of the stone; only the
    // earned one shows.
    auto bronze = std::make_shared<TileSprite>(layer, "trophy_bronze");
    auto silver = std::make_shared<TileSprite>(layer, "trophy_silver");
    auto gold = std::make_shared<TileSprite>(layer, "trophy_gold");
    bronze->x = stone->x - tileW(*stone) / 5;
    bronze->y = stone->y;
    gold->x = bronze->x;
    gold->y = bronze->y;
    silver->x = bronze->x;
    silver->y = bronze->y;
    layer.addChild(bronze);
    layer.addChild(silver);
    layer.addChild(gold);

    // The name background sits on the stone's centre line, the OK button right under it.
    auto nameBack = std::make_shared<TileSprite>(layer, "back_text_input");
    nameBack->x = stone->x;
    nameBack->y = stone->y - tileH(*nameBack) * 0.5;
    layer.addChild(nameBack);

    auto okTile = std::make_shared<TileSprite>(layer, "button_small_play_oval");
    okTile->x = nameBack->x;
    okTile->y = nameBack->y + tileH(*nameBack) * 0.5 + tileH(*okTile) * 0.5;
    layer.addChild(okTile);
    auto okButton = std::make_shared<CustomButton>(okTile, [this] { saveNameAndScore(); }, "", 35);

    auto logo = std::make_shared<TileSprite>(layer, "logo");
    logo->x = plane.x;
    logo->y = plane.y - 1.5 * tileH(*logo) - 50;
    layer.addChild(logo);

    auto birdBig = std::make_shared<TileClip>(layer, "rorar_big_anim");
    birdBig->x = plane.x;
    birdBig->y = plane.y - 50;
    birdBig->fps = 12;
    layer.addChild(birdBig);

    gameOverStone = std::make_shared<GameOverUI>(stone, bronze, silver, gold, startButton, scoresButton, nameBack,
                                                 okButton, logo, birdBig);
}

void Game::addHighScoresUI() {
    TileLayer& layer = *gameLayersSpr;
    const TileSprite& plane = *plane1;
    const double planeW = tileW(plane), planeH = tileH(plane);

    // The start button's right edge lies a fortieth of the plane inside its right edge.
    auto startTile = std::make_shared<TileSprite>(layer, "button_small_play_2");
    startTile->x = plane.x + planeW * 0.5 - tileW(*startTile) * 0.5 - planeW / 40;
    startTile->y = planeH - tileH(*startTile) / 1.6;
    layer.addChild(startTile);
    auto startButton = std::make_shared<CustomButton>(startTile, [this] { toStartGame(); }, "", 35);

    // The advanced box stands on the bottom edge, the classic box right on top of it.
    auto classicBox = std::make_shared<TileSprite>(layer, "button_big");
    auto advancedBox = std::make_shared<TileSprite>(layer, "button_big");
    advancedBox->x = plane.x;
    advancedBox->y = planeH - tileH(*advancedBox) * 0.5;
    layer.addChild(advancedBox);
    classicBox->x = plane.x;
    classicBox->y = advancedBox->y - tileH(*advancedBox);
    layer.addChild(classicBox);

    highScoresUI = std::make_shared<HighScoresUI>(classicBox, advancedBox, startButton);
    highScoresUI->hide();
}

}  // namespace com::quillonworks::tumblewing
