/*
 * Tests for the game-over panel that game->addScoreStone builds: the tiles' draw order and places,
 * the text fields' boxes and their order among the controller's children, and what show() reveals
 * on a first start and after a run. Each test calls build(), records a run with lastRun before
 * show() where a run matters, and reads the panel's state through the fixture's helpers. The
 * trophy and name-entry cases are judged against the default classic and advanced score tables,
 * including rows edited to hold non-numbers. Other tests cover the input's placeholder and hide().
 */
#include "screens/GameOverUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/flash/display/Stage.h"
#include "screens/CustomButton.h"
#include "screens/ScreensFixture.h"

using skitter_test::ScreensFixture;
namespace tw = com::quillonworks::tumblewing;
using tw::GameOverUI;

namespace {

// Fixture that builds the panel and sums up its visible state as booleans and strings.
class Panel : public ScreensFixture {
protected:
    // Non-owning pointer into game->gameOverStone, set by build().
    GameOverUI* panel = nullptr;

    // Builds the panel through the game and keeps a pointer to it.
    void build() {
        game->addScoreStone();
        panel = game->gameOverStone.get();
        ASSERT_NE(panel, nullptr);
    }

    // A button counts as shown only when its tile, hit area and label are all visible.
    static bool shown(const tw::CustomButton& b) {
        return b._tSprite->visible && b.hitSprite->visible && b._scoresTextTF->visible;
    }
    // The six score and caption fields that the name entry hides and OK brings back.
    std::vector<flash::text::TextField*> scoreTexts() const {
        return {panel->_scoresMaxTextTF.get(),    panel->_scoresCurrentTextTF.get(), panel->_labelMaxTextTF.get(),
                panel->_labelCurrentTextTF.get(), panel->_labelTrophyTextTF.get(),   panel->_labelGameOverTextTF.get()};
    }
    // "none", "bronze", "silver", "gold", or a list when several show.
    std::string trophiesShown() const {
        // Visible trophies joined with "+": bronze and gold together give "bronze+gold"; none
        // visible gives "none".
        std::string out;
        auto add = [&](const aze::display::TileSprite& t, const char* name) {
            if (t.visible) out += out.empty() ? name : std::string("+") + name;
        };
        add(*panel->_bronzeTrophy, "bronze");
        add(*panel->_silverTrophy, "silver");
        add(*panel->_goldTrophy, "gold");
        return out.empty() ? "none" : out;
    }
    bool nameEntryOpen() const {
        // Open means the panel blocks other buttons and the name background, the OK button, the
        // prompt and the input all show.
        return panel->_blockingOtherButtons && panel->_fonEntherNamePlayerString->visible &&
               shown(*panel->_okEnterName) && panel->_labelEnterNameTextTF->visible &&
               panel->_inputEnterNameTextTF->visible;
    }
};

}  // namespace

TEST_F(Panel, BuilderLaysTheTilesOutAroundTheStoneInDrawOrder) {
    build();
    const auto& tiles = game->gameLayersSpr->children();
    // The game layer's children in draw order: plane1 first, then the two buttons, the stone, the
    // three trophies, the name background, OK, the logo and the big bird.
    const std::vector<std::shared_ptr<aze::display::TileBase>> expected = {
        game->plane1,         panel->_startGame->_tSprite,  panel->_socialGame->_tSprite,
        panel->_scoreStoneTileSprite, panel->_bronzeTrophy, panel->_silverTrophy,
        panel->_goldTrophy,   panel->_fonEntherNamePlayerString, panel->_okEnterName->_tSprite,
        panel->_logoTileSprite, panel->_birdBigTileSprite};
    EXPECT_EQ(tiles, expected);

    struct Place {
        const char* what;
        const aze::display::TileSprite& tile;
        double x, y;
    };
    // Worked places: start at 512 - 133.33 = 378.67 and y 524; the trophies 116 left of the stone
    // at 307.2; the name background 40 above the stone, OK 50 below it; the logo at 384 - 305 =
    // 79.
    const Place places[] = {
        {"start", *panel->_startGame->_tSprite, 512 - 200 / 1.5, 384 + 200 - 60},
        {"scores", *panel->_socialGame->_tSprite, 512 + 200 / 1.5, 384 + 200 - 60},
        {"stone", *panel->_scoreStoneTileSprite, 512, 307.2},
        {"bronze", *panel->_bronzeTrophy, 512 - 116, 307.2},
        {"silver", *panel->_silverTrophy, 512 - 116, 307.2},
        {"gold", *panel->_goldTrophy, 512 - 116, 307.2},
        {"name background", *panel->_fonEntherNamePlayerString, 512, 267.2},
        {"ok", *panel->_okEnterName->_tSprite, 512, 357.2},
        {"logo", *panel->_logoTileSprite, 512, 384 - 255 - 50},
        {"big bird", *panel->_birdBigTileSprite, 512, 334},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.what);
        EXPECT_NEAR(p.tile.x, p.x, 1e-9);
        EXPECT_NEAR(p.tile.y, p.y, 1e-9);
    }
    EXPECT_EQ(panel->_birdBigTileSprite->fps, 12);
}

TEST_F(Panel, FieldsStandOnTheStoneAndJoinTheControllerLast) {
    build();
    struct Box {
        const char* what;
        const flash::text::TextField& field;
        double x, y, width, height;
    };
    // Worked boxes: best value at 307.2 + 29 = 336.2; the trophy caption at x 296, y 202.2; the
    // name input at 297, 232.2, 430 x 70.
    const Box boxes[] = {
        {"best value", *panel->_scoresMaxTextTF, 512, 307.2 + 29, 200, 50},
        {"run value", *panel->_scoresCurrentTextTF, 512, 307.2 - 72.5, 200, 50},
        {"best caption", *panel->_labelMaxTextTF, 512, 307.2 - 14.5, 200, 40},
        {"score caption", *panel->_labelCurrentTextTF, 512, 307.2 - 108.75, 200, 50},
        {"trophy caption", *panel->_labelTrophyTextTF, 396 - 100, 307.2 - 40 - 65, 200, 40},
        {"title", *panel->_labelGameOverTextTF, 212, 307.2 - 100 - 145, 600, 100},
        {"prompt", *panel->_labelEnterNameTextTF, 212, 307.2 - 145 + 50, 600, 50},
        {"name input", *panel->_inputEnterNameTextTF, 512 - 220 + 5, 267.2 - 40 + 5, 430, 70},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.what);
        EXPECT_NEAR(b.field.x, b.x, 1e-9);
        EXPECT_NEAR(b.field.y, b.y, 1e-9);
        EXPECT_EQ(b.field.get_width(), b.width);
        EXPECT_EQ(b.field.get_height(), b.height);
    }
    EXPECT_EQ(panel->_labelGameOverTextTF->style().size, 80);
    EXPECT_EQ(panel->_labelGameOverTextTF->style().color, 0x00AE00u);
    EXPECT_EQ(panel->_labelMaxTextTF->get_text(), "Best");
    EXPECT_EQ(panel->_inputEnterNameTextTF->get_type(), flash::text::TextFieldType::INPUT);
    EXPECT_EQ(panel->_inputEnterNameTextTF->style().size, 55);
    EXPECT_TRUE(panel->_inputEnterNameTextTF->mouseEnabled);
    EXPECT_FALSE(panel->_labelEnterNameTextTF->mouseEnabled);

    // Above every tile and button: the panel's fields are the controller's
    // last eight children, the name input on top.
    const int n = game->numChildren();
    // Needs the eight fields plus the OK hit area below them.
    ASSERT_GE(n, 9);
    EXPECT_EQ(game->getChildAt(n - 1), panel->_inputEnterNameTextTF);
    // The eight fields are the last children, from the best value at n - 8 up to the name input on
    // top; just below them lies OK's hit area.
    EXPECT_EQ(game->getChildAt(n - 8), panel->_scoresMaxTextTF);
    EXPECT_EQ(game->getChildAt(n - 9), panel->_okEnterName->hitSprite);
}

// show() with no run recorded: the stone, the captions and the trophies stay hidden, the two
// values show empty, and the logo, the animated bird and the start and scores buttons appear
// without a cheer.
TEST_F(Panel, FirstStartShowsLogoBirdAndButtonsOnly) {
    build();
    panel->show();
    EXPECT_FALSE(panel->_scoreStoneTileSprite->visible);
    EXPECT_EQ(trophiesShown(), "none");
    for (auto* caption : {panel->_labelMaxTextTF.get(), panel->_labelCurrentTextTF.get(),
                          panel->_labelTrophyTextTF.get(), panel->_labelGameOverTextTF.get()}) {
        EXPECT_FALSE(caption->visible);
    }
    for (auto* value : {panel->_scoresMaxTextTF.get(), panel->_scoresCurrentTextTF.get()}) {
        EXPECT_TRUE(value->visible);
        EXPECT_EQ(value->get_text(), "");
    }
    EXPECT_TRUE(panel->_logoTileSprite->visible);
    EXPECT_TRUE(panel->_birdBigTileSprite->visible);
    EXPECT_TRUE(panel->_birdBigTileSprite->animated);
    EXPECT_TRUE(shown(*panel->_startGame));
    EXPECT_TRUE(shown(*panel->_socialGame));
    EXPECT_FALSE(shown(*panel->_okEnterName));
    EXPECT_FALSE(panel->_fonEntherNamePlayerString->visible);
    EXPECT_FALSE(panel->_blockingOtherButtons);
    EXPECT_EQ(soundsPlayed("cheering_crowd"), 0);
}

TEST_F(Panel, TrophyNameEntryAndBestValueFollowTheDefaultTables) {
    // Default tables: classic 15, 10, 5; advanced 30000, 20000, 10000 ms.
    struct Case {
        const char* mode;
        int score;
        bool entry;
        const char* trophy;
        const char* current;
        const char* best;
    };
    // Classic 5 equals row 3 and opens no entry; 6 beats it and gets bronze; 16 beats row 1, gets
    // gold and becomes the best. Advanced times show as minutes, seconds and hundredths: 95432 ms
    // is 1 min, 35 s, 43 hundredths, "01:35:43".
    const Case cases[] = {
        {"classic", 5, false, "none", "5", "15"},
        {"classic", 6, true, "bronze", "6", "15"},
        {"classic", 10, true, "bronze", "10", "15"},  // equal to row 2: still bronze
        {"classic", 11, true, "silver", "11", "15"},
        {"classic", 15, true, "silver", "15", "15"},  // equal to row 1: silver, not gold
        {"classic", 16, true, "gold", "16", "16"},
        {"advanced", 10000, false, "none", "00:10:00", "00:30:00"},
        {"advanced", 15000, true, "bronze", "00:15:00", "00:30:00"},
        {"advanced", 20000, true, "none", "00:20:00", "00:30:00"},  // equal to a row: no band
        {"advanced", 25000, true, "silver", "00:25:00", "00:30:00"},
        {"advanced", 30000, true, "none", "00:30:00", "00:30:00"},
        {"advanced", 30001, true, "gold", "00:30:00", "00:30:00"},
        {"advanced", 95432, true, "gold", "01:35:43", "01:35:43"},
    };
    // One panel serves every case; hideEnterNameElements before each show() clears the state the
    // previous case left.
    build();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.score));
        lastRun(c.mode, c.score);
        panel->hideEnterNameElements();  // as OK leaves it before the next run
        panel->show();
        // The entry opens only when the score is above row 3: classic 6 and advanced 15000 open
        // it, classic 5 and advanced 10000 do not.
        EXPECT_EQ(nameEntryOpen(), c.entry);
        EXPECT_EQ(panel->_scoresCurrentTextTF->get_text(), c.current);
        EXPECT_EQ(panel->_scoresMaxTextTF->get_text(), c.best);
        // OK closes the entry first; the trophy then shows against the table.
        if (c.entry) {
            EXPECT_EQ(trophiesShown(), "none");
            panel->hideEnterNameElements();
        }
        EXPECT_EQ(trophiesShown(), c.trophy);
        EXPECT_EQ(panel->_labelTrophyTextTF->visible, std::string(c.trophy) != "none");
        EXPECT_TRUE(panel->_scoreStoneTileSprite->visible);
        EXPECT_TRUE(panel->_labelGameOverTextTF->visible);
    }
}

// One cheer when the entry opens; the six score fields and the trophies wait until OK.
TEST_F(Panel, NameEntryOpensWithACheerAndBlocksUntilOk) {
    build();
    lastRun("classic", 6);
    panel->show();
    EXPECT_TRUE(nameEntryOpen());
    EXPECT_EQ(soundsPlayed("cheering_crowd"), 1);
    for (auto* field : scoreTexts()) EXPECT_FALSE(field->visible);
    EXPECT_EQ(trophiesShown(), "none");
    // The stone and the two (inert) buttons stay.
    EXPECT_TRUE(panel->_scoreStoneTileSprite->visible);
    EXPECT_TRUE(shown(*panel->_startGame));
    EXPECT_TRUE(shown(*panel->_socialGame));

    // OK unblocks the buttons, hides the entry, shows the fields and the bronze trophy, and plays
    // no second cheer.
    panel->hideEnterNameElements();
    EXPECT_FALSE(panel->_blockingOtherButtons);
    EXPECT_FALSE(panel->_inputEnterNameTextTF->visible);
    EXPECT_FALSE(shown(*panel->_okEnterName));
    for (auto* field : scoreTexts()) EXPECT_TRUE(field->visible);
    EXPECT_EQ(trophiesShown(), "bronze");
    EXPECT_EQ(soundsPlayed("cheering_crowd"), 1);
}

TEST_F(Panel, FirstPressClearsThePlaceholderOnceAndShowPutsItBack) {
    build();
    lastRun("classic", 6);
    panel->show();
    auto& input = *panel->_inputEnterNameTextTF;
    // show() puts the placeholder in the input.
    EXPECT_EQ(input.get_text(), "Your name");
    const double cx = input.x + input.get_width() / 2, cy = input.y + input.get_height() / 2;

    // The first press clears the placeholder, sets firstSelected to false and focuses the input.
    rt().click(cx, cy);
    EXPECT_EQ(input.get_text(), "");
    EXPECT_FALSE(panel->firstSelected);
    EXPECT_EQ(rt().stage().get_focus(), &input);
    rt().textInput("Ann");
    rt().click(cx, cy);  // later presses keep what was typed
    rt().mouseUp(cx, cy);
    EXPECT_EQ(input.get_text(), "Ann");

    // OK: the name stays for the controller to read; the next entry clears again.
    panel->hideEnterNameElements();
    EXPECT_EQ(input.get_text(), "Ann");
    EXPECT_TRUE(panel->firstSelected);
    panel->show();
    EXPECT_EQ(input.get_text(), "Your name");
    EXPECT_EQ(rt().stage().get_focus(), nullptr);
    rt().mouseUp(cx, cy);  // a release alone is enough
    EXPECT_EQ(input.get_text(), "");
}

TEST_F(Panel, HideTakesEverythingAwayAndTheFirstStartPicturesNeverReturn) {
    build();
    panel->show();
    panel->hide();
    // After hide() every tile in tileSpritesArray and every button, field, input, name background,
    // logo and bird is hidden, and the bird stops animating.
    for (const auto& tile : panel->tileSpritesArray) EXPECT_FALSE(tile->visible);
    for (auto* button : {panel->_startGame.get(), panel->_socialGame.get(), panel->_okEnterName.get()}) {
        EXPECT_FALSE(button->_tSprite->visible);
        EXPECT_FALSE(button->hitSprite->visible);
    }
    for (auto* field : scoreTexts()) EXPECT_FALSE(field->visible);
    EXPECT_FALSE(panel->_labelEnterNameTextTF->visible);
    EXPECT_FALSE(panel->_inputEnterNameTextTF->visible);
    EXPECT_FALSE(panel->_fonEntherNamePlayerString->visible);
    EXPECT_FALSE(panel->_logoTileSprite->visible);
    EXPECT_FALSE(panel->_birdBigTileSprite->visible);
    EXPECT_FALSE(panel->_birdBigTileSprite->animated);

    lastRun("classic", 3);
    // A later show() after a run brings back the stone and buttons, but the logo and bird stay
    // hidden.
    panel->show();
    EXPECT_TRUE(panel->_scoreStoneTileSprite->visible);
    EXPECT_TRUE(shown(*panel->_startGame));
    EXPECT_FALSE(panel->_logoTileSprite->visible);
    EXPECT_FALSE(panel->_birdBigTileSprite->visible);
}

TEST_F(Panel, RowScoresThatAreNotNumbersAreNeverBeatenNorEqualled) {
    build();
    haxe::Dynamic table = tw::Player::loadClassicScoreTable();
    // The edits to the table loadClassicScoreTable returns reach the panel, as the results below
    // show: row 1's score becomes "lots" and row 3 loses its score.
    table[0] = haxe::Dynamic::array({"A", "lots"});
    table[2] = haxe::Dynamic::array({"C"});
    lastRun("classic", 11);
    panel->show();
    // Beats row 2's 10, but no band is bounded by a number on both sides,
    // and a missing row 3 score does not open the name entry.
    EXPECT_FALSE(nameEntryOpen());
    EXPECT_EQ(trophiesShown(), "none");
    // The best value shows "0" when row 1's score is not a number.
    EXPECT_EQ(panel->_scoresMaxTextTF->get_text(), "0");
}
