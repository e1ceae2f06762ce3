/*
 * Tests Player's static record of scores, lives, display state and two high-score tables against a
 * real store file in a temporary data folder. Player::init opens the record held in Player::so.
 * Score saves change only that record in memory, while table saves, display-state saves and
 * explicit flushes write it to durer_uve.sol, so the tests check both the loaded values and the
 * file text. The fixture clears Player::so before and after each test so no record carries over.
 * startUp repeats the game's start order: init, both scores at zero, three lives, then a
 * display-state read. Later tests cover damaged, oversized and unwritable stores.
 */
#include "game/Player.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/flash/net/StoreFile.h"
#include "platform/flash/net/StoreFormat.h"
#include "support/ReferenceRecords.h"
#include "support/TempDataHome.h"

namespace fs = std::filesystem;
using com::quillonworks::tumblewing::Player;
using flash::net::SharedObject;
using flash::net::StoreFormat;
using haxe::Dynamic;
using skitter_test::ReferencesAt;

namespace {

// A fresh storage folder and no open store for every test.
class PlayerStore : public ::testing::Test {
protected:
    void SetUp() override {
        dataHome_ = std::make_unique<skitter_test::TempDataHome>("skitter-player");
        root_ = dataHome_->root();
        Player::so.reset();
    }
    void TearDown() override {
        Player::so.reset();
        dataHome_.reset();
    }

    // The store path under the data root. Every file-text check in this suite reads it.
    fs::path storeFile() const { return root_ / "Build" / "SkitterBirdHD" / "durer_uve.sol"; }
    std::string fileText() const {
        std::ifstream in(storeFile(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Creates the folder first, so a test can plant a file before any init.
    void writeFile(const std::string& text) const {
        fs::create_directories(storeFile().parent_path());
        std::ofstream(storeFile(), std::ios::binary) << text;
    }
    // Direct access to the open record, so tests can plant or clear fields without going through
    // Player's setters.
    static Dynamic data() { return Player::so->data; }

    // The start-up sequence of the game.
    static void startUp() {
        Player::init();
        Player::saveClassicScore(0);
        Player::saveAdvancedScore(0);
        Player::saveCountHearth(3);
        // After this sequence the file holds all six integer fields, as the first test checks.
        Player::loadDisplayState();
    }

    std::unique_ptr<skitter_test::TempDataHome> dataHome_;
    fs::path root_;
};

using Rows = std::vector<std::pair<std::string, int>>;

// Flattens a table of [name, score] arrays into pairs, so a whole table compares in one EXPECT_EQ.
Rows rowsOf(const Dynamic& table) {
    Rows rows;
    for (const Dynamic& r : table.arr()) rows.emplace_back(r[0].asString(), r[1].asInt());
    return rows;
}

}  // namespace

// Decodes the file and checks that it holds exactly these six integers, each field name written in
// full.
TEST_F(PlayerStore, FirstStartWritesTheSixIntegerFieldsAndNoTables) {
    startUp();
    const std::string text = fileText();
    auto record = StoreFormat::decode(text);
    ASSERT_TRUE(record.has_value()) << text;

    const std::vector<std::pair<std::string, int>> expected = {
        {"scoreclassic", 0}, {"maxscoreclassic", 0}, {"scoreadvanced", 0},
        {"maxscoreadvanced", 0}, {"counthearth", 3},  {"displayState", 0},
    };
    EXPECT_EQ(record->obj().size(), expected.size()) << text;
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(record->field(key).isInt()) << key;
        EXPECT_EQ(record->field(key).asInt(), value) << key;
        // Texts written in full: "y" + length + ":" + name, then "z" for 0.
        const std::string field = "y" + std::to_string(key.size()) + ":" + key + (value ? "i3" : "z");
        EXPECT_NE(text.find(field), std::string::npos) << field << " in " << text;
    }
}

TEST_F(PlayerStore, BestScoreRisesOnlyToAGreaterScore) {
    struct Case {
        const char* what;
        std::optional<int> storedBest;
        int saved;
        int bestAfter;
    };
    // A best changes only for a strictly greater score. A missing best is created by the score
    // save itself, even a save of 0, and a negative best is beaten by any greater value.
    const std::vector<Case> cases = {
        {"no best: created by 0", std::nullopt, 0, 0},
        {"zero keeps 12", 12, 0, 12},
        {"equal keeps 12", 12, 12, 12},
        {"smaller keeps 12", 12, 5, 12},
        {"greater raises", 12, 13, 13},
        {"negative best is beaten", -4, -3, -3},
    };
    Player::init();
    for (const Case& c : cases) {
        // A fresh object empties every field, so each case starts with no best stored.
        data().obj() = haxe::DynamicObject();
        if (c.storedBest) {
            Player::saveMaxClassicScore(*c.storedBest);
            Player::saveMaxAdvancedScore(*c.storedBest);
        }
        Player::saveClassicScore(c.saved);
        Player::saveAdvancedScore(c.saved);
        EXPECT_EQ(Player::loadClassicScore(), c.saved) << c.what;
        EXPECT_EQ(Player::loadMaxClassicScore(), c.bestAfter) << c.what;
        EXPECT_EQ(Player::loadAdvancedScore(), c.saved) << c.what;
        EXPECT_EQ(Player::loadMaxAdvancedScore(), c.bestAfter) << c.what;
    }
    // init alone writes nothing here, and score saves only touch memory, so no file may exist.
    EXPECT_FALSE(fs::exists(storeFile())) << "score saves must not touch the disk";
}

TEST_F(PlayerStore, StoredNumbersAreReadThroughTheirText) {
    struct Case {
        const char* what;
        Dynamic stored;
        std::optional<int> value;
    };
    // A hand-made cell of a million references to one 2 MB text, whose whole
    // text form would take two terabytes.
    const auto copies = StoreFormat::decode(skitter_test::referencesRecord(ReferencesAt::ExtraField, 4 << 20));
    ASSERT_TRUE(copies.has_value());
    // The same value goes into a score field and the lives field. A readable text is parsed as the
    // cases show: leading blanks, a sign, an optional hex prefix, a stop at junk, and a clamp past
    // int. Values with no readable number give nothing.
    const std::vector<Case> cases = {
        {"missing", Dynamic(), std::nullopt},
        {"integer", 7, 7},
        {"zero", 0, 0},
        {"negative", -2, -2},
        {"blanks, sign, trailing junk", " \t-42abc", -42},
        {"plus sign", "+5", 5},
        {"hexadecimal", "0x1F", 31},
        {"upper-case hex with sign", "-0X10", -16},
        {"hex prefix without digits", "0xg", 0},
        {"no digit", "abc", std::nullopt},
        {"sign only", "-", std::nullopt},
        {"float truncated at the point", 15.7, 15},
        {"boolean", true, std::nullopt},
        {"beyond int", "99999999999", INT_MAX},
        {"array of references to a long text", copies->field("extra"), std::nullopt},
        {"object", Dynamic::object(), std::nullopt},
        {"digits after a long run of blanks", std::string(1 << 20, ' ') + "17", 17},
    };
    Player::init();
    for (const Case& c : cases) {
        data().setField("scoreclassic", c.stored);
        data().setField("counthearth", c.stored);
        // The score loader falls back to 0 where loadCountHearth returns no value.
        EXPECT_EQ(Player::loadClassicScore(), c.value.value_or(0)) << c.what;
        EXPECT_EQ(Player::loadCountHearth(), c.value) << c.what;
    }
}

// A missing display state is written as 0 and flushed, and each save flushes the new value. Once
// the field is present, a read takes it from memory, which deleting the file proves.
TEST_F(PlayerStore, DisplayStateIsWrittenWhenMissingAndFlushedWhenSaved) {
    Player::init();
    EXPECT_EQ(Player::loadDisplayState(), 0);
    EXPECT_EQ(fileText(), "oy12:displayStatezg");

    Player::saveDisplayState(1);
    EXPECT_EQ(fileText(), "oy12:displayStatei1g");

    fs::remove(storeFile());
    EXPECT_EQ(Player::loadDisplayState(), 1);
    EXPECT_FALSE(fs::exists(storeFile())) << "a present state is read without a flush";
}

// A missing table is filled with three default rows inside the record, and the loader returns that
// same array. Later loads and pushes therefore act on the record itself, while the disk stays
// untouched until a flush.
TEST_F(PlayerStore, TableReadCreatesDefaultsInTheRecordWithoutWriting) {
    Player::init();
    Dynamic classic = Player::loadClassicScoreTable();
    EXPECT_EQ(rowsOf(classic), (Rows{{"Skitter", 15}, {"Bird", 10}, {"HD", 5}}));
    EXPECT_EQ(classic.identity(), data().field("classicScoresTable").identity()) << "the record's own array";
    EXPECT_EQ(Player::loadClassicScoreTable().identity(), classic.identity()) << "created once";

    EXPECT_EQ(rowsOf(Player::loadAdvancedScoreTable()), (Rows{{"Skitter", 30000}, {"Bird", 20000}, {"HD", 10000}}));
    EXPECT_FALSE(fs::exists(storeFile()));

    // In the flushed text the advanced table's names appear as R1, R2 and R3, references to texts
    // already written for the classic table.
    Player::flush();
    EXPECT_EQ(fileText(),
              "oy18:classicScoresTableaay7:Skitteri15hay4:Birdi10hay2:HDi5hhy19:advancedScoresTableaaR1i30000haR2i"
              "20000haR3i10000hhg");
}

TEST_F(PlayerStore, StoredNamesKeepTheTableDescendingWithTiesInArrivalOrder) {
    struct Case {
        const char* what;
        std::optional<Rows> start;  // none: the default table
        Rows added;
        Rows expected;
    };
    // A new row goes below every row with an equal or higher score, so ties keep arrival order. A
    // stored table that is out of order is first sorted stably.
    const std::vector<Case> cases = {
        {"tie with the top row goes below it", std::nullopt, {{"X", 15}}, {{"Skitter", 15}, {"X", 15}, {"Bird", 10}, {"HD", 5}}},
        {"tie in the middle", Rows{{"P", 15}, {"Q", 10}, {"R", 5}}, {{"S", 10}}, {{"P", 15}, {"Q", 10}, {"S", 10}, {"R", 5}}},
        {"lowest goes last", std::nullopt, {{"Low", 3}}, {{"Skitter", 15}, {"Bird", 10}, {"HD", 5}, {"Low", 3}}},
        {"new best goes first", std::nullopt, {{"Top", 99}}, {{"Top", 99}, {"Skitter", 15}, {"Bird", 10}, {"HD", 5}}},
        {"repeated ties keep arrival order",
         std::nullopt,
         {{"A", 10}, {"B", 10}, {"C", 10}, {"D", 12}},
         {{"Skitter", 15}, {"D", 12}, {"Bird", 10}, {"A", 10}, {"B", 10}, {"C", 10}, {"HD", 5}}},
        {"unsorted stored table is sorted stably",
         Rows{{"a", 1}, {"b", 3}, {"c", 1}, {"d", 3}},
         {{"e", 2}},
         {{"b", 3}, {"d", 3}, {"e", 2}, {"a", 1}, {"c", 1}}},
    };
    for (const Case& c : cases) {
        // Deleting the file before init gives each case an empty record.
        fs::remove(storeFile());
        Player::init();
        if (c.start) {
            Dynamic table = Dynamic::array();
            for (const auto& [name, score] : *c.start) table.push(Dynamic::array({name, score}));
            data().setField("classicScoresTable", table);
        }
        for (const auto& [name, score] : c.added) {
            // saveClassicScoreTable takes its score from the last saveClassicScore, so each name
            // follows a save of its score.
            Player::saveClassicScore(score);
            Player::saveClassicScoreTable(name);
        }
        EXPECT_EQ(rowsOf(Player::loadClassicScoreTable()), c.expected) << c.what;

        // Each stored name was flushed: a reopened store sees the same table.
        Player::init();
        EXPECT_EQ(rowsOf(Player::loadClassicScoreTable()), c.expected) << c.what << " (file)";
    }
}

// The advanced table uses the last advanced score, 20000, not the classic 40000. It leaves the
// classic table absent.
TEST_F(PlayerStore, AdvancedTableTakesTheLastAdvancedScore) {
    Player::init();
    Player::saveClassicScore(40000);  // must not be the one used
    Player::saveAdvancedScore(20000);
    Player::saveAdvancedScoreTable("Z");
    const Rows expected = {{"Skitter", 30000}, {"Bird", 20000}, {"Z", 20000}, {"HD", 10000}};
    EXPECT_EQ(rowsOf(Player::loadAdvancedScoreTable()), expected);
    EXPECT_FALSE(data().hasField("classicScoresTable"));
    Player::init();
    EXPECT_EQ(rowsOf(Player::loadAdvancedScoreTable()), expected);
}

TEST_F(PlayerStore, StoredNamesAreWrittenAsTheirTexts) {
    Player::init();
    Player::saveClassicScore(7);
    Player::saveClassicScoreTable("Bird");  // a text already in the file: R and its number
    // Saving score 7 sets the best to 7 as well. The new row after Bird refers to the text Bird as
    // R4 rather than writing it again.
    EXPECT_EQ(fileText(),
              "oy12:scoreclassici7y15:maxscoreclassici7y18:classicScoresTableaay7:Skitteri15hay4:Birdi10haR4i7h"
              "ay2:HDi5hhg");

    Player::saveClassicScoreTable("a b:c");
    Player::saveClassicScoreTable("");
    Player::saveClassicScoreTable("");
    const std::string text = fileText();
    // The space and colon are percent-escaped, and the length 9 counts the escaped text, not the
    // five characters typed.
    EXPECT_NE(text.find("ay9:a%20b%3Ac" "i7h"), std::string::npos) << text;
    EXPECT_NE(text.find("ay0:i7haR6i7h"), std::string::npos) << text;  // "" is text 6, then R6
    // Three default rows plus four stored names.
    EXPECT_EQ(Player::loadClassicScoreTable().length(), 7u);
}

// A save the reader refuses (cut short, or past the game's own limits)
// starts an empty record and is replaced at start-up, and its bytes are kept
// beside the new file, so no player's rows are lost to it. A readable save
// leaves nothing there.
TEST_F(PlayerStore, DamagedFileIsReplacedAtStartUpAndKeptBesideIt) {
    // Three valid rows, each case damaging this text in a different way. The first cuts it off
    // inside a name, and the second adds 2147483648, one past INT_MAX.
    const std::string rows = "oy18:classicScoresTableaay5:Alicei42hay3:Bobi41hay5:Caroli40hh";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"cut short", rows.substr(0, rows.find("Ca") + 2)},
        {"an integer out of range", rows + "y3:bigi2147483648g"},
        {"nested one level too deep", rows + "y1:d" + std::string(201, 'a') + std::string(201, 'h') + "g"},
    };
    // Where the damaged bytes are kept, beside the store file.
    const fs::path copy = storeFile().string() + ".damaged";
    auto filesBeside = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(storeFile().parent_path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    for (const auto& [what, text] : cases) {
        writeFile(text);
        startUp();
        // The damaged record is dropped: the default table returns and the new file holds
        // startUp's three lives.
        EXPECT_EQ(rowsOf(Player::loadClassicScoreTable()).front().first, "Skitter") << what;
        auto record = StoreFormat::decode(fileText());
        ASSERT_TRUE(record.has_value()) << what;
        EXPECT_EQ(record->field("counthearth").asInt(), 3) << what;
        EXPECT_EQ(filesBeside(), (std::vector<std::string>{"durer_uve.sol", "durer_uve.sol.damaged"})) << what;
        std::ifstream in(copy, std::ios::binary);
        // The kept copy holds exactly the damaged bytes.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << what;
        Player::so.reset();
        // The copy must be gone before the next case, because the listing check expects only the
        // files that case creates.
        fs::remove(copy);
    }

    // The same rows, properly closed, are read as they stand, and no copy appears.
    writeFile(rows + "g");
    startUp();
    EXPECT_EQ(rowsOf(Player::loadClassicScoreTable()).front().first, "Alice");
    EXPECT_EQ(filesBeside(), std::vector<std::string>{"durer_uve.sol"});
}

TEST_F(PlayerStore, RecordSurvivesARestart) {
    startUp();
    Player::saveClassicScore(21);
    Player::saveClassicScoreTable("Ann");
    Player::saveDisplayState(1);

    // The second startUp zeroes the current score, while the best, the display state and the table
    // come back from disk.
    startUp();  // the next process
    EXPECT_EQ(Player::loadMaxClassicScore(), 21);
    EXPECT_EQ(Player::loadClassicScore(), 0);
    EXPECT_EQ(Player::loadDisplayState(), 1);
    EXPECT_EQ(rowsOf(Player::loadClassicScoreTable()).front(), (std::pair<std::string, int>{"Ann", 21}));
}

TEST_F(PlayerStore, CleraSOLeavesAnEmptyRecordOnDiskAndInMemory) {
    startUp();
    Player::saveClassicScoreTable("Ann");
    auto before = Player::so;

    // cleraSO puts a new object in Player::so and writes an empty record. A score then reads 0 and
    // the lives read no value.
    Player::cleraSO();
    EXPECT_NE(Player::so, before);
    EXPECT_EQ(fileText(), "og");
    EXPECT_EQ(Player::loadClassicScore(), 0);
    EXPECT_EQ(Player::loadCountHearth(), std::nullopt);

    fs::remove(storeFile());
    fs::create_directories(storeFile() / "blocker");  // a file that cannot be deleted
    // A folder at the store path makes the clear throw rather than return.
    EXPECT_ANY_THROW(Player::cleraSO());
}

// With XDG_DATA_HOME pointing at a plain file no store folder can be made. Every call must still
// work on the in-memory record.
TEST_F(PlayerStore, UnwritableStorageLeavesTheGameRunning) {
    const fs::path blocker = root_ / "not-a-folder";
    std::ofstream(blocker) << "x";
    setenv("XDG_DATA_HOME", blocker.c_str(), 1);

    ASSERT_NO_THROW(startUp());
    EXPECT_EQ(Player::loadDisplayState(), 0);
    EXPECT_NO_THROW(Player::saveClassicScoreTable("Ann"));
    EXPECT_NO_THROW(Player::saveDisplayState(1));
    EXPECT_NO_THROW(Player::flush());
    // Three default rows plus Ann.
    EXPECT_EQ(Player::loadClassicScoreTable().length(), 4u);

    // The fault goes away: the next flush writes the whole record.
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
    Player::flush();
    auto record = StoreFormat::decode(fileText());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->field("displayState").asInt(), 1);
    EXPECT_EQ(record->field("classicScoresTable").length(), 4u);
}

TEST_F(PlayerStore, FailedFlushKeepsTheLastSave) {
    startUp();
    const std::string saved = fileText();
    const fs::path temp = storeFile().string() + ".tmp";
    // A folder at the .tmp path makes the next flush fail, and the existing file must stay as it
    // was.
    fs::create_directories(temp / "blocker");

    Player::saveClassicScore(8);
    Player::saveClassicScoreTable("Ann");  // its flush fails
    EXPECT_EQ(fileText(), saved);

    fs::remove_all(temp);
    // With the blocker gone, a plain flush writes what the failed one could not. A reopened record
    // has best 8 and four rows.
    Player::flush();
    Player::init();
    EXPECT_EQ(Player::loadMaxClassicScore(), 8);
    EXPECT_EQ(Player::loadClassicScoreTable().length(), 4u);
}

// Records at the edges of what the store file holds: each is read at start,
// and what the start-up flush does with it is read again by the next start,
// with both tables as they were. A record whose rewrite would not fit the
// file's size cap (every "+" of a text becomes "%20") is not written at all,
// so the file keeps it.
TEST_F(PlayerStore, RecordsAtTheSizeCapSurviveTwoStarts) {
    // A one-row advanced table shared by both cases.
    const std::string tables = "y19:advancedScoresTableaay3:Ann" "i30000hh";
    const std::string longName(2000000, 'x');
    std::string references = "y18:classicScoresTableaay2000000:" + longName + "i15h";
    for (int i = 0; i < 120; ++i) references += "aR3i10h";  // R3: the long name
    references += "h";
    struct Case {
        const char* what;
        std::string file;
        std::size_t classicRows;
    };
    // The plus-sign text is 1,500,000 bytes. Its rewrite as %20 would triple it, so the store
    // keeps the planted file.
    const std::vector<Case> cases = {
        {"a text of plus signs", "o" + tables + "y18:classicScoresTableaay1500000:" + std::string(1500000, '+') + "i15hhg", 1},
        // Padding after the value once gave this record the budget that its
        // copies of the long name needed, and its shorter rewrite lacked it.
        {"a long name referred to again and again, padded",
         "o" + tables + references + "g" + std::string(4000000 - 2000000, ' '), 121},
    };
    for (const Case& c : cases) {
        // Each planted file fits the cap, so the reader accepts it.
        ASSERT_LE(c.file.size(), flash::net::StoreFile::MAX_SIZE) << c.what;
        writeFile(c.file);
        // The first start reads the planted file and its flush either rewrites it or leaves it.
        // The second start proves that whatever is on disk still reads back with both tables
        // intact.
        for (int start = 1; start <= 2; ++start) {
            Player::so.reset();
            startUp();
            ASSERT_EQ(Player::loadClassicScoreTable().length(), c.classicRows) << c.what << ", start " << start;
            EXPECT_EQ(rowsOf(Player::loadAdvancedScoreTable()), (Rows{{"Ann", 30000}})) << c.what << ", start " << start;
            EXPECT_EQ(Player::loadClassicScoreTable()[0][1].asInt(), 15) << c.what << ", start " << start;
            EXPECT_EQ(Player::loadClassicScoreTable()[0][0].asString().size(), c.classicRows == 1 ? 1500000u : 2000000u)
                << c.what << ", start " << start;
        }
        fs::remove(storeFile());
    }
}

// The most a player can put in the file by playing: names as long as the
// name field takes, one of them stored thousands of times (every stored row
// refers to the one text), alone or with the file filled up to near its cap.
TEST_F(PlayerStore, LargestRecordsReachableByPlayReadBack) {
    // The name alternates "!" with a two-byte letter over 1000 characters, 1500 bytes in all.
    std::string name;
    for (int i = 0; i < 1000; ++i) name += i % 2 ? "\xC3\xA9" : "!";  // every byte escaped, two-byte characters
    // First the repeated name alone, then with 800 more distinct names to fill the file toward its
    // cap.
    for (int distinct : {0, 800}) {
        Player::so.reset();
        fs::remove(storeFile());
        startUp();
        Dynamic table = Player::loadClassicScoreTable();
        for (int i = 0; i < distinct; ++i) table.push(Dynamic::array({name + std::to_string(i), i}));
        // 5000 rows share one name, each referring back to its single text in the file.
        for (int i = 0; i < 5000; ++i) table.push(Dynamic::array({name, 1}));
        Player::flush();
        const std::string written = fileText();
        ASSERT_LE(written.size(), flash::net::StoreFile::MAX_SIZE);

        Player::so.reset();
        startUp();
        const Dynamic back = Player::loadClassicScoreTable();
        // The three default rows, the distinct rows and the 5000 repeats.
        ASSERT_EQ(back.length(), 5003u + distinct) << distinct << " distinct names";
        EXPECT_EQ(back[5002 + distinct][0].asString(), name);
        // The second start must leave the file byte for byte as the flush wrote it.
        EXPECT_EQ(fileText(), written);
    }
    // The run with 800 distinct names leaves a file over 3 MB.
    EXPECT_GT(fileText().size(), std::size_t(3) << 20);
}
