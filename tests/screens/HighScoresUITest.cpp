/*
 * Tests the high-score screen the controller builds on top of ScreensFixture: that it is hidden
 * once built, shows the default tables, lays out its boxes and fields, rereads the tables on each
 * show, and copes with damaged or huge table cells. Every test calls build() first, which adds the
 * screen to the controller and keeps a raw pointer to it. The helpers then read the screen's text
 * fields and sprites through that pointer. The tables come from the fresh player record each test
 * gets, and tests edit that record before build() or between show() calls.
 */
#include "screens/HighScoresUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/flash/net/StoreFormat.h"
#include "screens/CustomButton.h"
#include "screens/ScreensFixture.h"
#include "support/ReferenceRecords.h"

using skitter_test::ScreensFixture;
namespace tw = com::quillonworks::tumblewing;

namespace {

// The screen pointer stays null until build(), and every helper dereferences it.
class Scores : public ScreensFixture {
protected:
    tw::HighScoresUI* screen = nullptr;

    void build() {
        game->addHighScoresUI();
        screen = game->highScoresUI.get();
        ASSERT_NE(screen, nullptr);
    }

    // Fields come back in a fixed order: the three labels, classic names, classic scores, advanced
    // names, then advanced scores. buildOrder below picks from this list by index, so reordering
    // it changes that test.
    std::vector<flash::text::TextField*> fields() const {
        return {screen->_labelHighScoresTextTF.get(),        screen->_labelClassicTextTF.get(),
                screen->_labelAdvancedTextTF.get(),          screen->_namePlayer_1_ClassicTextTF.get(),
                screen->_namePlayer_2_ClassicTextTF.get(),   screen->_namePlayer_3_ClassicTextTF.get(),
                screen->_scorePlayer_1_ClassicTextTF.get(),  screen->_scorePlayer_2_ClassicTextTF.get(),
                screen->_scorePlayer_3_ClassicTextTF.get(),  screen->_namePlayer_1_AdvancedTextTF.get(),
                screen->_namePlayer_2_AdvancedTextTF.get(),  screen->_namePlayer_3_AdvancedTextTF.get(),
                screen->_scorePlayer_1_AdvancedTextTF.get(), screen->_scorePlayer_2_AdvancedTextTF.get(),
                screen->_scorePlayer_3_AdvancedTextTF.get()};
    }
    // "name score" for rows 1 to 3 of one table.
    std::vector<std::string> rows(bool classic) const {
        // Joins each name and score with one space, so "Skitter" and "15" give "Skitter 15", and
        // an empty name and empty score give " ".
        if (classic) {
            return {screen->_namePlayer_1_ClassicTextTF->get_text() + " " + screen->_scorePlayer_1_ClassicTextTF->get_text(),
                    screen->_namePlayer_2_ClassicTextTF->get_text() + " " + screen->_scorePlayer_2_ClassicTextTF->get_text(),
                    screen->_namePlayer_3_ClassicTextTF->get_text() + " " + screen->_scorePlayer_3_ClassicTextTF->get_text()};
        }
        return {screen->_namePlayer_1_AdvancedTextTF->get_text() + " " + screen->_scorePlayer_1_AdvancedTextTF->get_text(),
                screen->_namePlayer_2_AdvancedTextTF->get_text() + " " + screen->_scorePlayer_2_AdvancedTextTF->get_text(),
                screen->_namePlayer_3_AdvancedTextTF->get_text() + " " + screen->_scorePlayer_3_AdvancedTextTF->get_text()};
    }
    // Every part of the screen has this visibility.
    void expectAll(bool visible) const {
        // Covers every background tile, the start button's three parts and all fifteen text
        // fields.
        for (const auto& tile : screen->tileSpritesArray) EXPECT_EQ(tile->visible, visible);
        EXPECT_EQ(screen->_startGame->_tSprite->visible, visible);
        EXPECT_EQ(screen->_startGame->hitSprite->visible, visible);
        EXPECT_EQ(screen->_startGame->_scoresTextTF->visible, visible);
        for (auto* field : fields()) EXPECT_EQ(field->visible, visible);
    }
};

}  // namespace

TEST_F(Scores, HiddenOnceBuiltAndShownWithTheDefaultTables) {
    build();
    expectAll(false);
    screen->show();
    expectAll(true);
    // These rows match the tables in DefaultTablesRecord.h. There, advanced scores are stored as
    // 30000, 20000 and 10000 and shown as 00:30:00, 00:20:00 and 00:10:00.
    EXPECT_EQ(rows(true), (std::vector<std::string>{"Skitter 15", "Bird 10", "HD 5"}));
    EXPECT_EQ(rows(false), (std::vector<std::string>{"Skitter 00:30:00", "Bird 00:20:00", "HD 00:10:00"}));
    EXPECT_EQ(screen->_labelHighScoresTextTF->get_text(), "High scores");
    EXPECT_EQ(screen->_labelAdvancedTextTF->get_text(), "Advanced");
    screen->hide();
    // A second hide in a row must leave the screen hidden.
    screen->hide();
    expectAll(false);
}

TEST_F(Scores, BoxesStackAtTheBottomWithRowsFiftyApart) {
    build();
    // The tile layer keeps children in the order they were added, so plane1 from the fixture comes
    // first.
    const auto& tiles = game->gameLayersSpr->children();
    const std::vector<std::shared_ptr<aze::display::TileBase>> order = {
        game->plane1, screen->_startGame->_tSprite, screen->_bgAdvancedScoresTileSprite,
        screen->_bgClassicScoresTileSprite};
    EXPECT_EQ(tiles, order);
    EXPECT_NEAR(screen->_startGame->_tSprite->x, 1024 - 100 - 25.6, 1e-9);
    EXPECT_NEAR(screen->_startGame->_tSprite->y, 768 - 62.5, 1e-9);
    // The advanced box is centred 145 above the bottom edge, at 623. The classic box sits a
    // further 290 higher, at 333.
    EXPECT_EQ(screen->_bgAdvancedScoresTileSprite->y, 768 - 145);
    EXPECT_EQ(screen->_bgClassicScoresTileSprite->y, 768 - 145 - 290);
    EXPECT_EQ(screen->_bgClassicScoresTileSprite->x, 512);

    struct Box {
        const char* what;
        const flash::text::TextField& field;
        double x, y, width;
        flash::text::TextFormatAlign align;
    };
    using A = flash::text::TextFormatAlign;
    // These are the top edges of the two boxes: centre minus 145, giving 188 and 478.
    const double classicTop = 333 - 145, advancedTop = 623 - 145;
    // nameX works out to 512 − 290 + 96.67 = 318.67, and scoreX to 512 + 290 − 200 − 96.67 =
    // 505.33. Rows are then placed at top + 100, 150 and 200.
    const double nameX = 512 - 290 + 580.0 / 6, scoreX = 512 + 290 - 200 - 580.0 / 6;
    const Box boxes[] = {
        {"title", *screen->_labelHighScoresTextTF, 212, classicTop - 100, 600, A::CENTER},
        {"classic caption", *screen->_labelClassicTextTF, 362, classicTop + 50 / 1.5, 300, A::CENTER},
        {"advanced caption", *screen->_labelAdvancedTextTF, 362, advancedTop + 50 / 1.5, 300, A::CENTER},
        {"classic name 1", *screen->_namePlayer_1_ClassicTextTF, nameX, classicTop + 100, 200, A::LEFT},
        {"classic name 2", *screen->_namePlayer_2_ClassicTextTF, nameX, classicTop + 150, 300, A::LEFT},
        {"classic name 3", *screen->_namePlayer_3_ClassicTextTF, nameX, classicTop + 200, 300, A::LEFT},
        {"classic score 1", *screen->_scorePlayer_1_ClassicTextTF, scoreX, classicTop + 100, 200, A::RIGHT},
        {"classic score 3", *screen->_scorePlayer_3_ClassicTextTF, scoreX, classicTop + 200, 200, A::RIGHT},
        {"advanced name 1", *screen->_namePlayer_1_AdvancedTextTF, nameX, advancedTop + 100, 200, A::LEFT},
        {"advanced name 2", *screen->_namePlayer_2_AdvancedTextTF, nameX, advancedTop + 150, 300, A::LEFT},
        {"advanced score 2", *screen->_scorePlayer_2_AdvancedTextTF, scoreX, advancedTop + 150, 200, A::RIGHT},
    };
    // SCOPED_TRACE tags any failure inside the loop with the box's label.
    for (const Box& b : boxes) {
        SCOPED_TRACE(b.what);
        EXPECT_NEAR(b.field.x, b.x, 1e-9);
        EXPECT_NEAR(b.field.y, b.y, 1e-9);
        EXPECT_EQ(b.field.get_width(), b.width);
        EXPECT_EQ(b.field.style().align, b.align);
    }
    // The fifteen fields are the controller's last children, in build order.
    const auto all = fields();
    const int n = game->numChildren();
    const std::vector<flash::text::TextField*> buildOrder = {
        all[0], all[1], all[3], all[4], all[5], all[6], all[7], all[8],
        all[2], all[9], all[10], all[11], all[12], all[13], all[14]};
    for (int i = 0; i < 15; ++i) EXPECT_EQ(game->getChildAt(n - 15 + i).get(), buildOrder[i]) << i;
}

TEST_F(Scores, ShowRereadsTheTablesAndOnlyTheTopThreeAppear) {
    build();
    screen->show();
    // Sets the mode and saves scores the same way the fixture's lastRun does. Zed's 12 then ranks
    // between Skitter's 15 and Bird's 10, which pushes HD off the table. Amy's 40000 ranks first.
    tw::Game::CURREN_GAME = "classic";
    tw::Player::saveClassicScore(12);
    tw::Player::saveClassicScoreTable("Zed");
    tw::Player::saveAdvancedScore(40000);
    tw::Player::saveAdvancedScoreTable("Amy");
    // A score saved while the screen is up shows at the next show.
    EXPECT_EQ(rows(true)[1], "Bird 10");
    screen->show();
    expectAll(true);
    EXPECT_EQ(rows(true), (std::vector<std::string>{"Skitter 15", "Zed 12", "Bird 10"}));
    EXPECT_EQ(rows(false), (std::vector<std::string>{"Amy 00:40:00", "Skitter 00:30:00", "Bird 00:20:00"}));
}

TEST_F(Scores, DamagedRowsShowBlanksAndAMissingTimeAsZero) {
    // Edits made through this value reach the stored table, because build() then displays them.
    haxe::Dynamic advanced = tw::Player::loadAdvancedScoreTable();
    // A row that holds only a name shows a time of 00:00:00.
    advanced[0] = haxe::Dynamic::array({"Odd"});
    // Removing the last row leaves the third line with an empty name and a zero time.
    advanced.arr().pop_back();
    build();
    // No show() is called here, so build() alone must fill the rows.
    EXPECT_EQ(rows(false), (std::vector<std::string>{"Odd 00:00:00", "Bird 00:20:00", " 00:00:00"}));
}

// A name cell of a million references to one 2 MB text (its whole text form
// would take two terabytes) shows the start of that form, while the longest
// name the game stores, every character four bytes, shows whole.
TEST_F(Scores, HugeCellsShowTheirStartAndLongestNamesWhole) {
    auto record = flash::net::StoreFormat::decode(
        skitter_test::referencesRecord(skitter_test::ReferencesAt::NameCell, 4 << 20));
    ASSERT_TRUE(record.has_value());
    // Replaces the classic table in the player record with the decoded one.
    tw::Player::so->data.setField("classicScoresTable", record->field("classicScoresTable"));
    std::string longest;
    // Builds a name 1000 characters long, which is 4000 bytes.
    for (int i = 0; i < 1000; ++i) longest += "\xF0\x9F\x90\xA6";
    tw::Player::loadAdvancedScoreTable()[0][0] = longest;

    build();
    screen->show();
    const std::string shown = screen->_namePlayer_1_ClassicTextTF->get_text();
    // The shown start must be at least 4000 bytes and at most 64 KiB (65536 bytes).
    EXPECT_GE(shown.size(), longest.size());
    EXPECT_LE(shown.size(), std::size_t(64) << 10);
    EXPECT_TRUE(shown == "[" + std::string(shown.size() - 1, 'x')) << shown.substr(0, 20);
    EXPECT_EQ(screen->_scorePlayer_1_ClassicTextTF->get_text(), "50");
    // The second classic row is blank in both name and score, so rows() yields just the joining
    // space.
    EXPECT_EQ(rows(true)[1], " ");
    EXPECT_EQ(screen->_namePlayer_1_AdvancedTextTF->get_text(), longest);
}
