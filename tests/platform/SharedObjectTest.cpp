#include "platform/flash/net/SharedObject.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/flash/errors/Error.h"

#include "support/OtherUser.h"
#include "support/TempDataHome.h"

namespace fs = std::filesystem;
using flash::net::SharedObject;
using flash::net::SharedObjectFlushStatus;
using haxe::Dynamic;

namespace {

// Each test gets its own storage folder, so no test sees another's files.
class SharedObjectStore : public ::testing::Test {
protected:
    void SetUp() override {
        dataHome_ = std::make_unique<skitter_test::TempDataHome>("skitter-so");
        root_ = dataHome_->root();
    }
    void TearDown() override {
        dataHome_.reset();
    }

    fs::path folder() const { return root_ / "Build" / "SkitterBirdHD"; }
    fs::path storeFile() const { return folder() / "durer_uve.sol"; }

    static void writeFile(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string readFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::unique_ptr<skitter_test::TempDataHome> dataHome_;
    fs::path root_;
};

Dynamic row(const char* name, int score) { return Dynamic::array({name, score}); }

// The record the game holds after its two tables were first read.
Dynamic defaultTablesRecord() {
    Dynamic record = Dynamic::object();
    record.setField("classicScoresTable", Dynamic::array({row("Skitter", 15), row("Bird", 10), row("HD", 5)}));
    record.setField("advancedScoresTable",
                    Dynamic::array({row("Skitter", 30000), row("Bird", 20000), row("HD", 10000)}));
    return record;
}

const char* const DEFAULT_TABLES_TEXT =
    "oy18:classicScoresTableaay7:Skitteri15hay4:Birdi10hay2:HDi5hhy19:advancedScoresTableaaR1i30000haR2i20000haR3i"
    "10000hhg";

std::string reencode(const std::string& text) {
    auto v = SharedObject::decode(text);
    return v ? SharedObject::encode(*v) : std::string("<damaged>");
}

}  // namespace

// ------------------------------------------------------------------ format

TEST(SharedObjectFormat, DefaultTablesRecordIsWrittenCharacterForCharacter) {
    EXPECT_EQ(SharedObject::encode(defaultTablesRecord()), DEFAULT_TABLES_TEXT);

    auto back = SharedObject::decode(DEFAULT_TABLES_TEXT);
    ASSERT_TRUE(back.has_value());
    Dynamic advanced = back->field("advancedScoresTable");
    ASSERT_EQ(advanced.length(), 3u);
    EXPECT_EQ(advanced[1][0].asString(), "Bird");  // read through R2
    EXPECT_EQ(advanced[1][1].asInt(), 20000);
    EXPECT_EQ(SharedObject::encode(*back), DEFAULT_TABLES_TEXT);
}

TEST(SharedObjectFormat, EncodesEachKindOfValue) {
    struct Case {
        const char* what;
        Dynamic value;
        std::string text;
    };
    Dynamic sameName = Dynamic::object();
    sameName.setField("Bird", "Bird");
    sameName.setField("x", Dynamic::array({"", "", "Bird"}));

    Dynamic nested = Dynamic::array({Dynamic::array(), Dynamic::object()});

    const std::vector<Case> cases = {
        {"null", Dynamic(), "n"},
        {"zero", 0, "z"},
        {"positive", 15, "i15"},
        {"negative", -3, "i-3"},
        {"int extremes", Dynamic::array({2147483647, -2147483647 - 1}), "ai2147483647i-2147483648h"},
        {"punctuation escaped upper-case", "a b:c", "y9:a%20b%3Ac"},
        {"space", "two words", "y11:two%20words"},
        {"percent", "%", "y3:%25"},
        {"kept characters", "AZaz09-_.", "y9:AZaz09-_."},
        {"plus and tilde escaped", "+~", "y6:%2B%7E"},
        {"bytes beyond ASCII", "\xC3\xA9", "y6:%C3%A9"},
        {"empty text", "", "y0:"},
        {"empty text numbered too", Dynamic::array({"", ""}), "ay0:R0h"},
        {"field name and value share numbering", sameName, "oy4:BirdR0y1:xay0:R2R0hg"},
        {"one missing element", Dynamic::array({1, Dynamic(), 2}), "ai1ni2h"},
        {"runs of missing elements", Dynamic::array({Dynamic(), Dynamic(), Dynamic(), 1, Dynamic(), Dynamic()}),
         "au3i1u2h"},
        {"empty containers", nested, "aahogh"},
        {"empty record", Dynamic::object(), "og"},
        {"booleans", Dynamic::array({true, false}), "atfh"},
        {"float", 1.5, "d1.5"},
        {"float shortest form", 0.1, "d0.1"},
        {"not a number", std::nan(""), "k"},
        {"infinities", Dynamic::array({HUGE_VAL, -HUGE_VAL}), "apmh"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SharedObject::encode(c.value), c.text) << c.what;
        EXPECT_EQ(reencode(c.text), c.text) << c.what << " does not read back";
    }
}

TEST(SharedObjectFormat, SharedArraysAreWrittenInFullEachTime) {
    Dynamic shared = Dynamic::array({"x"});
    Dynamic record = Dynamic::object();
    record.setField("a", shared);
    record.setField("b", shared);
    EXPECT_EQ(SharedObject::encode(record), "oy1:aay1:xhy1:baR1hg");
}

TEST(SharedObjectFormat, RefusesValuesItCannotWrite) {
    Dynamic loop = Dynamic::array();
    loop.push(loop);
    EXPECT_THROW(SharedObject::encode(loop), flash::errors::Error);
    loop.arr().clear();  // break the cycle so the array is freed

    EXPECT_THROW(SharedObject::encode(Dynamic::ref(std::make_shared<int>(1))), flash::errors::Error);
}

TEST(SharedObjectFormat, ReaderIsLenientWhereTheWriterIsStrict) {
    struct Case {
        const char* what;
        std::string text;
        std::string canonical;
    };
    const std::vector<Case> cases = {
        {"plus is a space", "y3:a+b", "y5:a%20b"},
        {"lower-case hex", "y5:a%2fb", "y5:a%2Fb"},
        {"lone percent stands for itself", "y2:%g", "y4:%25g"},
        {"percent at the end", "y2:a%", "y4:a%25"},
        {"unescaped characters", "y3:a b", "y5:a%20b"},
        {"text after the value ignored", "ogtrailing", "og"},
        {"fields in any order, R as name", "oy1:bzy1:ai1R0i2g", "oy1:bi2y1:ai1g"},
        {"run of one and of none", "au1u0i1h", "ani1h"},
        {"digits end at the first other character", "ai12i-4h", "ai12i-4h"},
        {"no digits read as 0", "aii-h", "azzh"},
        {"minus zero", "i-0", "z"},
        {"explicit i0", "i0", "z"},
        {"float forms", "ad+2.5e1d-0.25d3h", "ad25d-0.25d3h"},
        {"NaN and infinities", "akpmh", "akpmh"},
    };
    for (const Case& c : cases) EXPECT_EQ(reencode(c.text), c.canonical) << c.what;
}

TEST(SharedObjectFormat, DamagedTextsAreRefused) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"unknown kind letter", "x"},
        {"unknown kind inside an object", "oy1:aQg"},
        {"run outside an array", "u2"},
        {"object back-reference", "oy1:ar0g"},
        {"length not followed by colon", "y3abc"},
        {"length beyond the end", "y5:abc"},
        {"length beyond the end inside a record", "oy1:ay9:bg"},
        {"negative length", "y-1:a"},
        {"R before any text", "R0"},
        {"R not yet defined", "oy1:aR1g"},
        {"R negative", "ay1:aR-1h"},
        {"field name not a text", "oi1i2g"},
        {"field name null", "onzg"},
        {"ends inside an object", "oy1:ai5"},
        {"ends after a field name", "oy1:a"},
        {"ends inside an array", "ai1"},
        {"ends at an opening", "a"},
        {"negative run", "au-1h"},
        {"integer beyond 32 bits", "i99999999999"},
        {"float without digits", "d"},
        {"float out of range", "d1e999"},
        {"absurd run", "au999999999h"},
        {"nesting beyond reason", std::string(100000, 'a') + std::string(100000, 'h')},
    };
    for (const Case& c : cases) EXPECT_FALSE(SharedObject::decode(c.text).has_value()) << c.what;
}

TEST(SharedObjectFormat, EveryCutShortRecordIsDamaged) {
    const std::string full = DEFAULT_TABLES_TEXT;
    for (std::size_t n = 0; n < full.size(); ++n) {
        EXPECT_FALSE(SharedObject::decode(full.substr(0, n)).has_value()) << "cut at " << n;
    }
}

TEST(SharedObjectFormat, RoundTripsWhatItWrites) {
    Dynamic record = defaultTablesRecord();
    record.setField("name with spaces & %", "a b:c");
    record.setField("sparse", Dynamic::array({Dynamic(), "Bird", Dynamic(), Dynamic(), Dynamic(), -7}));
    record.setField("nested", Dynamic::object());
    record.field("nested").setField("Skitter", Dynamic::array({Dynamic::array({""})}));
    record.setField("bytes", std::string("\x00\x01\xff", 3));

    const std::string text = SharedObject::encode(record);
    auto back = SharedObject::decode(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(SharedObject::encode(*back), text);
    EXPECT_EQ(back->field("bytes").asString(), std::string("\x00\x01\xff", 3));
    EXPECT_EQ(back->field("sparse").length(), 6u);
    EXPECT_TRUE(back->field("sparse")[4].isNull());
}

// ------------------------------------------------------------------ files

TEST_F(SharedObjectStore, FileLiesInThePerUserFolder) {
    EXPECT_EQ(SharedObject::storageFolder(), (folder() / "").string());
    EXPECT_EQ(SharedObject::getLocal("durer_uve")->filePath(), storeFile().string());
    EXPECT_EQ(SharedObject::getLocal("rec", "/a//b/")->filePath(), (folder() / "a" / "b" / "rec.sol").string());
    EXPECT_THROW(SharedObject::getLocal("../x"), flash::errors::Error);
    EXPECT_THROW(SharedObject::getLocal("x", "a/../.."), flash::errors::Error);
}

TEST_F(SharedObjectStore, FlushWritesTheRecordAndGetLocalReadsItBack) {
    auto so = SharedObject::getLocal("durer_uve");
    ASSERT_TRUE(so->data.isObject());
    EXPECT_EQ(so->data.obj().size(), 0u);
    EXPECT_FALSE(fs::exists(storeFile()));  // opening writes nothing

    so->data = defaultTablesRecord();
    EXPECT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);  // creates the missing folders
    EXPECT_EQ(readFile(storeFile()), DEFAULT_TABLES_TEXT);
    EXPECT_FALSE(fs::exists(storeFile().string() + ".tmp"));

    auto again = SharedObject::getLocal("durer_uve");
    EXPECT_NE(again.get(), so.get());
    EXPECT_EQ(SharedObject::encode(again->data), DEFAULT_TABLES_TEXT);
}

TEST_F(SharedObjectStore, DamagedOrForeignFileGivesAnEmptyRecord) {
    for (const std::string text : {"", "oy12:scoreclassici5", "garbage", "ai1h", "i5", "y2:og"}) {
        writeFile(storeFile(), text);
        auto so = SharedObject::getLocal("durer_uve");
        ASSERT_TRUE(so->data.isObject()) << text;
        EXPECT_EQ(so->data.obj().size(), 0u) << text;
        EXPECT_EQ(readFile(storeFile()), text) << "opening must not touch the file";
    }
}

TEST_F(SharedObjectStore, UnreadableFileThrows) {
    fs::create_directories(storeFile());  // a folder where the file should be
    EXPECT_THROW(SharedObject::getLocal("durer_uve"), flash::errors::Error);
}

TEST_F(SharedObjectStore, FailedFlushKeepsTheOldFileAndTheRecord) {
    auto so = SharedObject::getLocal("durer_uve");
    so->data.setField("scoreclassic", 3);
    so->flush();
    const std::string before = readFile(storeFile());

    // The temporary file cannot be created: the write fails before the rename.
    const fs::path temp = storeFile().string() + ".tmp";
    fs::create_directories(temp / "blocker");
    so->data.setField("scoreclassic", 99);
    EXPECT_THROW(so->flush(), flash::errors::Error);
    EXPECT_EQ(readFile(storeFile()), before);
    EXPECT_EQ(so->data.field("scoreclassic").asInt(), 99);

    fs::remove_all(temp);
    so->flush();
    EXPECT_EQ(readFile(storeFile()), "oy12:scoreclassici99g");
}

TEST_F(SharedObjectStore, FailedRenameLeavesNoTemporaryFile) {
    auto so = SharedObject::getLocal("durer_uve");
    fs::create_directories(storeFile() / "blocker");  // the store path is now a non-empty folder
    so->data.setField("k", 1);
    EXPECT_THROW(so->flush(), flash::errors::Error);
    EXPECT_FALSE(fs::exists(storeFile().string() + ".tmp"));
    EXPECT_TRUE(fs::exists(storeFile() / "blocker"));
}

TEST_F(SharedObjectStore, FlushFailsWhenTheFolderCannotBeMade) {
    fs::remove_all(root_);
    writeFile(root_, "a file where the folder should be");
    auto so = SharedObject::getLocal("durer_uve");  // no file there: an empty record
    EXPECT_EQ(so->data.obj().size(), 0u);
    EXPECT_THROW(so->flush(), flash::errors::Error);
}

TEST_F(SharedObjectStore, ClearDeletesTheFileButNotTheRecord) {
    auto so = SharedObject::getLocal("durer_uve");
    so->data.setField("counthearth", 3);
    so->flush();
    so->clear();
    EXPECT_FALSE(fs::exists(storeFile()));
    EXPECT_EQ(so->data.field("counthearth").asInt(), 3);
    EXPECT_NO_THROW(so->clear());  // nothing to delete

    fs::create_directories(storeFile() / "blocker");
    EXPECT_THROW(so->clear(), flash::errors::Error);
}

// ------------------------------------------------------------------ odd store paths

TEST_F(SharedObjectStore, PathThatIsNotAPlainFileCannotBeReadAndIsLeftAlone) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& at);
        const char* message;
    };
    const std::vector<Case> cases = {
        {"named pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "it is a named pipe"},
        {"link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, "it is a device"},
        {"folder", [](const fs::path& at) { fs::create_directories(at / "inside"); }, "it is a folder"},
        {"over the cap",
         [](const fs::path& at) { writeFile(at, "og" + std::string(SharedObject::MAX_FILE_SIZE - 1, ' ')); },
         "it is larger than 4 MB"},
        {"link to itself", [](const fs::path& at) { fs::create_symlink(at.filename(), at); }, "cannot open"},
    };
    for (const Case& c : cases) {
        fs::create_directories(folder());
        c.make(storeFile());
        const auto before = fs::symlink_status(storeFile());
        try {
            SharedObject::getLocal("durer_uve");
            ADD_FAILURE() << c.what << ": opened";
        } catch (const flash::errors::Error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("cannot"), std::string::npos) << message;
            EXPECT_NE(message.find(storeFile().string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        }
        const auto after = fs::symlink_status(storeFile());
        EXPECT_EQ(after.type(), before.type()) << c.what << " was replaced";
        if (c.what == std::string("over the cap")) {
            EXPECT_EQ(fs::file_size(storeFile()), SharedObject::MAX_FILE_SIZE + 1);
        }
        fs::remove_all(folder());
    }
}

TEST_F(SharedObjectStore, LinkToARecordAndARecordAtTheCapAreRead) {
    writeFile(root_ / "elsewhere.sol", "oy12:scoreclassici7g");
    fs::create_directories(folder());
    fs::create_symlink(root_ / "elsewhere.sol", storeFile());
    EXPECT_EQ(SharedObject::getLocal("durer_uve")->data.field("scoreclassic").asInt(), 7);

    fs::remove(storeFile());
    // Text after the record is ignored, so padding makes a record of exactly the cap.
    const std::string record = "oy12:scoreclassici8g";
    writeFile(storeFile(), record + std::string(SharedObject::MAX_FILE_SIZE - record.size(), ' '));
    EXPECT_EQ(SharedObject::getLocal("durer_uve")->data.field("scoreclassic").asInt(), 8);
}

// A storage folder out of reach is no error: the record starts empty, every
// flush fails (Player drops the failure), and a file behind it stays as it was.
TEST_F(SharedObjectStore, UnreachableStorageFolderGivesAnEmptyRecordThatCannotBeSaved) {
    // A folder without search permission, with a record inside.
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
    const fs::path locked = root_ / "locked";
    setenv("XDG_DATA_HOME", locked.c_str(), 1);
    writeFile(locked / "Build" / "SkitterBirdHD" / "durer_uve.sol", "oy12:scoreclassici5g");
    fs::permissions(locked, fs::perms::none);
    {
        skitter_test::OtherUser user;
        auto so = SharedObject::getLocal("durer_uve");
        EXPECT_EQ(so->data.obj().size(), 0u);
        so->data.setField("scoreclassic", 9);
        EXPECT_THROW(so->flush(), flash::errors::Error);
        EXPECT_NO_THROW(so->clear());  // nothing it could reach to delete
    }
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(readFile(locked / "Build" / "SkitterBirdHD" / "durer_uve.sol"), "oy12:scoreclassici5g");

    // A part of the folder's path that is a file.
    writeFile(root_ / "plain", "x");
    setenv("XDG_DATA_HOME", (root_ / "plain" / "share").c_str(), 1);
    auto so = SharedObject::getLocal("durer_uve");
    EXPECT_EQ(so->data.obj().size(), 0u);
    EXPECT_THROW(so->flush(), flash::errors::Error);
}

TEST_F(SharedObjectStore, NoHomeFolderGivesAnEmptyRecordThatCannotBeSaved) {
    constexpr uid_t kNoPasswdEntry = 54321;
    if (::geteuid() != 0 && ::getpwuid(::getuid()) != nullptr) GTEST_SKIP() << "needs root to be a user without a home";
    ASSERT_EQ(::getpwuid(kNoPasswdEntry), nullptr);
    const char* home = getenv("HOME");
    const std::string oldHome = home ? home : "";
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    {
        skitter_test::OtherUser user(kNoPasswdEntry, kNoPasswdEntry);
        EXPECT_THROW(SharedObject::storageFolder(), flash::errors::Error);
        auto so = SharedObject::getLocal("durer_uve");
        EXPECT_EQ(so->data.obj().size(), 0u);
        EXPECT_THROW(so->flush(), flash::errors::Error);
        EXPECT_NO_THROW(so->clear());
    }
    if (home) setenv("HOME", oldHome.c_str(), 1);
}
