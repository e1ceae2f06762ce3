#include "platform/flash/net/SharedObject.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/flash/errors/Error.h"
#include "platform/flash/net/StoreFile.h"
#include "platform/flash/net/StoreFormat.h"

#include "support/DefaultTablesRecord.h"
#include "support/OtherUser.h"
#include "support/TempDataHome.h"

namespace fs = std::filesystem;
using flash::net::SharedObject;
using flash::net::StoreFile;
using flash::net::StoreFormat;
using flash::net::SharedObjectFlushStatus;
using haxe::Dynamic;
using skitter_test::DEFAULT_TABLES_TEXT;
using skitter_test::defaultTablesRecord;

namespace {

// While set, fchmod fails as on a file system that lets a file be written but
// not its mode changed (vfat or exFAT mounted for another owner, some network
// shares). Counts the refusals, so a test can tell the store really asked.
int refusedModeChanges = -1;

}  // namespace

extern "C" int fchmod(int fd, mode_t mode) {
    if (refusedModeChanges >= 0) {
        ++refusedModeChanges;
        errno = EPERM;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fchmod, fd, mode));
}

namespace {

// While set, link fails as on a file system without hard links (vfat, exFAT).
bool refuseHardLinks = false;

}  // namespace

extern "C" int link(const char* from, const char* to) {
    if (refuseHardLinks) {
        errno = EPERM;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}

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

}  // namespace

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
    EXPECT_EQ(StoreFormat::encode(again->data), DEFAULT_TABLES_TEXT);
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
         [](const fs::path& at) { writeFile(at, "og" + std::string(StoreFile::MAX_SIZE - 1, ' ')); },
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
            EXPECT_EQ(fs::file_size(storeFile()), StoreFile::MAX_SIZE + 1);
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
    writeFile(storeFile(), record + std::string(StoreFile::MAX_SIZE - record.size(), ' '));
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

// A record the file could not hold is never written: the flush fails as a
// failed write does, and the file keeps the last save that reads back.
TEST_F(SharedObjectStore, RecordOverTheCapIsNotWritten) {
    auto so = SharedObject::getLocal("durer_uve");
    so->data = defaultTablesRecord();
    so->flush();
    so->data.setField("name", std::string(StoreFile::MAX_SIZE / 3 + 1, ' '));  // each space is "%20"
    try {
        so->flush();
        ADD_FAILURE() << "a record over the cap was written";
    } catch (const flash::errors::Error& e) {
        EXPECT_NE(std::string(e.what()).find("more than the 4 MB"), std::string::npos) << e.what();
    }
    EXPECT_EQ(readFile(storeFile()), DEFAULT_TABLES_TEXT);
    EXPECT_FALSE(fs::exists(storeFile().string() + ".tmp"));
}

// A store file that is a symbolic link (to a synced folder, say) stays one:
// flushes replace the file it points to, a link whose target is gone gets
// the target made again, and clearing deletes the target, not the link.
TEST_F(SharedObjectStore, StoreFileBehindALinkStaysThere) {
    struct Case {
        const char* what;
        std::string linkText;  // what the link holds
        fs::path target;       // the file it finally names
        bool targetExists;
    };
    const std::vector<Case> cases = {
        {"absolute link", (root_ / "synced" / "save.sol").string(), root_ / "synced" / "save.sol", true},
        {"relative link through a second link", "../second.sol", root_ / "synced" / "deep" / "save.sol", true},
        {"dangling link", (root_ / "synced" / "gone" / "save.sol").string(), root_ / "synced" / "gone" / "save.sol",
         false},
    };
    for (const Case& c : cases) {
        fs::remove_all(root_ / "synced");
        fs::remove_all(folder());
        fs::remove(root_ / "Build" / "second.sol");
        if (c.targetExists) writeFile(c.target, "oy12:scoreclassici7g");
        fs::create_directories(folder());
        fs::create_symlink(c.linkText, storeFile());
        if (c.linkText.front() != '/') fs::create_symlink(c.target, root_ / "Build" / "second.sol");

        auto so = SharedObject::getLocal("durer_uve");
        EXPECT_EQ(so->data.field("scoreclassic").asInt(), c.targetExists ? 7 : 0) << c.what;
        so->data.setField("scoreclassic", 8);
        ASSERT_NO_THROW(so->flush()) << c.what;
        EXPECT_TRUE(fs::is_symlink(storeFile())) << c.what;
        EXPECT_EQ(fs::read_symlink(storeFile()).string(), c.linkText) << c.what;
        EXPECT_EQ(readFile(c.target), "oy12:scoreclassici8g") << c.what;
        EXPECT_FALSE(fs::exists(c.target.string() + ".tmp")) << c.what;
        EXPECT_EQ(SharedObject::getLocal("durer_uve")->data.field("scoreclassic").asInt(), 8) << c.what;

        so->clear();
        EXPECT_TRUE(fs::is_symlink(storeFile())) << c.what;
        EXPECT_FALSE(fs::exists(c.target)) << c.what;
    }
}

// ------------------------------------------------------------------ one copy

namespace {

// A lock on the folder as another process would take it: flock locks belong
// to an open folder, so one opened here is a stranger to the store's own.
class ForeignLock {
public:
    explicit ForeignLock(const fs::path& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~ForeignLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    ForeignLock(const ForeignLock&) = delete;
    ForeignLock& operator=(const ForeignLock&) = delete;
    bool take() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

private:
    int fd_;
};

}  // namespace

// Two copies of the game on one save would each write their own record over
// the other's. While one holds the folder, the other's open fails at once,
// before reading or writing anything; the holder itself opens the record as
// often as it likes, and the lock goes with its last handle.
TEST_F(SharedObjectStore, ARecordHeldByAnotherProcessCannotBeOpened) {
    writeFile(storeFile(), "oy12:scoreclassici5g");
    {
        ForeignLock other(folder());
        ASSERT_TRUE(other.take());
        try {
            SharedObject::getLocal("durer_uve");
            ADD_FAILURE() << "opened a record another process holds";
        } catch (const flash::errors::Error& e) {
            EXPECT_NE(std::string(e.what()).find("is already running"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(folder().string()), std::string::npos) << e.what();
        }
        EXPECT_EQ(readFile(storeFile()), "oy12:scoreclassici5g");
        EXPECT_EQ(fs::directory_iterator(folder())->path(), storeFile());  // nothing else made there
    }
    auto first = SharedObject::getLocal("durer_uve");
    auto second = SharedObject::getLocal("durer_uve");
    EXPECT_EQ(second->data.field("scoreclassic").asInt(), 5);
    EXPECT_FALSE(ForeignLock(folder()).take());
    first.reset();
    EXPECT_FALSE(ForeignLock(folder()).take());
    second.reset();
    EXPECT_TRUE(ForeignLock(folder()).take());

    // A store file behind a link is held where it really lies.
    fs::create_directories(root_ / "synced");
    fs::rename(storeFile(), root_ / "synced" / "save.sol");
    fs::create_symlink(root_ / "synced" / "save.sol", storeFile());
    auto linked = SharedObject::getLocal("durer_uve");
    EXPECT_FALSE(ForeignLock(root_ / "synced").take());
}

// The save is replaced by a new file at each flush; a file the player made
// read-only must still not be written, and a file that stays writable keeps
// the permissions it had.
TEST_F(SharedObjectStore, AReadOnlySaveIsNotReplacedAndARewriteKeepsThePermissions) {
    auto so = SharedObject::getLocal("durer_uve");
    so->data.setField("scoreclassic", 1);
    so->flush();
    fs::permissions(storeFile(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    so->data.setField("scoreclassic", 2);
    so->flush();
    EXPECT_EQ(readFile(storeFile()), "oy12:scoreclassici2g");
    EXPECT_EQ(fs::status(storeFile()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // Root may write any file: the refusal is the owner's, so the save and
    // its folder belong to the user the check runs as.
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(storeFile(), readOnly);
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0) {
        fs::permissions(root_, fs::perms::owner_all | fs::perms::others_exec);
        ASSERT_EQ(::chown(folder().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(storeFile().c_str(), kNobody, kNobody), 0);
    }
    {
        skitter_test::OtherUser user(kNobody, kNobody);
        so->data.setField("scoreclassic", 3);
        EXPECT_THROW(so->flush(), flash::errors::Error);
    }
    EXPECT_EQ(readFile(storeFile()), "oy12:scoreclassici2g");
    EXPECT_EQ(fs::status(storeFile()).permissions(), readOnly);
    EXPECT_FALSE(fs::exists(storeFile().string() + ".tmp"));
}

// Keeping the old permissions exactly is a courtesy: where the file system
// refuses the mode change, the save is still written, and it never grants
// anyone more than the old file did. (No umask here: a file created with the
// default mode would be readable and writable by all.)
TEST_F(SharedObjectStore, ASaveIsWrittenWhereItsModeCannotBeSet) {
    const fs::perms kinds[] = {
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
        fs::perms::owner_read | fs::perms::owner_write,  // a private save
    };
    auto octal = [](fs::perms p) {
        char text[8];
        std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(p));
        return std::string(text);
    };
    const mode_t umaskBefore = ::umask(0);
    auto so = SharedObject::getLocal("durer_uve");
    int score = 0;
    for (const fs::perms old : kinds) {
        const std::string label = octal(old);
        so->data.setField("scoreclassic", ++score);
        so->flush();
        fs::permissions(storeFile(), old);

        refusedModeChanges = 0;
        so->data.setField("scoreclassic", ++score);
        const auto status = so->flush();
        const int refusals = refusedModeChanges;
        refusedModeChanges = -1;

        EXPECT_GT(refusals, 0) << label << ": the rewrite no longer asks for the old mode";
        EXPECT_EQ(status, SharedObjectFlushStatus::FLUSHED) << label;
        EXPECT_EQ(readFile(storeFile()), "oy12:scoreclassici" + std::to_string(score) + "g") << label;
        EXPECT_EQ(fs::status(storeFile()).permissions() & ~old, fs::perms::none)
            << label << ": the save came out " << octal(fs::status(storeFile()).permissions());
        EXPECT_FALSE(fs::exists(storeFile().string() + ".tmp")) << label;
    }
    ::umask(umaskBefore);
}

// Root rewriting a player's save (sudo -E, a root shell with the player's
// environment) leaves it the player's: the new file gets the old one's owner
// and group, then its mode. A user who may not give files away still keeps
// the group when it is one of theirs.
TEST_F(SharedObjectStore, ARewriteKeepsTheSavesOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make files of other users";
    constexpr uid_t kNobody = 65534;
    constexpr uid_t kStranger = 54321;  // no passwd entry
    constexpr gid_t kNogroup = 65534;
    constexpr gid_t kShared = 100;
    struct Case {
        const char* what;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool asNobody;  // else as root
        uid_t ownerAfter;
    };
    const std::vector<Case> cases = {
        {"root rewrites nobody's private save", kNobody, kNogroup, 0600, false, kNobody},
        {"root rewrites a save of another user and group", kStranger, kShared, 0640, false, kStranger},
        {"a member of the save's group rewrites it", kStranger, kShared, 0660, true, kNobody},
    };
    fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec);
    fs::create_directories(folder());
    ASSERT_EQ(::chown(root_.c_str(), 0, kShared), 0);
    ASSERT_EQ(::chown((root_ / "Build").c_str(), 0, kShared), 0);
    ASSERT_EQ(::chown(folder().c_str(), 0, kShared), 0);
    fs::permissions(root_ / "Build", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    fs::permissions(folder(), fs::perms::owner_all | fs::perms::group_all);
    int score = 0;
    for (const Case& c : cases) {
        writeFile(storeFile(), "oy12:scoreclassici0g");
        ASSERT_EQ(::chown(storeFile().c_str(), c.owner, c.group), 0);
        ASSERT_EQ(::chmod(storeFile().c_str(), c.mode), 0);
        {
            std::optional<skitter_test::OtherUser> user;
            if (c.asNobody) user.emplace(kNobody, kNogroup, std::vector<gid_t>{kShared});
            auto so = SharedObject::getLocal("durer_uve");
            so->data.setField("scoreclassic", ++score);
            ASSERT_NO_THROW(so->flush()) << c.what;
        }
        struct stat st {};
        ASSERT_EQ(::stat(storeFile().c_str(), &st), 0);
        EXPECT_EQ(readFile(storeFile()), "oy12:scoreclassici" + std::to_string(score) + "g") << c.what;
        EXPECT_EQ(st.st_uid, c.ownerAfter) << c.what;
        EXPECT_EQ(st.st_gid, c.group) << c.what;
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.what;
    }
}

// ------------------------------------------------------------------ damaged saves

// A save the reader refuses gives an empty record, and the flush that
// replaces it keeps it beside the new file, whole: the same file under a
// second name, so its owner and mode stay as well. One copy at most, made
// once; a readable or an empty save makes none.
TEST_F(SharedObjectStore, ADamagedSaveIsKeptBesideTheFreshOne) {
    const fs::path copy = storeFile().string() + ".damaged";
    struct Case {
        const char* what;
        std::string text;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"readable", "oy12:scoreclassici5g", false},
        {"empty", "", false},
        {"cut short", "oy12:scoreclassici5y15:max", true},
        {"not a record", "ai1h", true},  // and it replaces the copy before
    };
    const auto privateMode = fs::perms::owner_read | fs::perms::owner_write;
    int score = 0;
    for (const Case& c : cases) {
        writeFile(storeFile(), c.text);
        fs::permissions(storeFile(), privateMode);
        struct stat before {};
        ASSERT_EQ(::stat(storeFile().c_str(), &before), 0);
        auto so = SharedObject::getLocal("durer_uve");
        so->data.setField("scoreclassic", ++score);
        ASSERT_NO_THROW(so->flush()) << c.what;
        EXPECT_EQ(readFile(storeFile()), "oy12:scoreclassici" + std::to_string(score) + "g") << c.what;
        EXPECT_EQ(fs::status(storeFile()).permissions(), privateMode) << c.what;
        if (!c.kept) {
            EXPECT_FALSE(fs::exists(copy)) << c.what;
            continue;
        }
        struct stat kept {};
        ASSERT_EQ(::stat(copy.c_str(), &kept), 0) << c.what;
        EXPECT_EQ(kept.st_ino, before.st_ino) << c.what << ": not the refused file itself";
        EXPECT_EQ(kept.st_mode, before.st_mode) << c.what;
        EXPECT_EQ(readFile(copy), c.text) << c.what;
        so->data.setField("scoreclassic", ++score);
        so->flush();  // the copy is made once, by the flush that replaces the damaged file
        EXPECT_EQ(readFile(copy), c.text) << c.what;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 2) << c.what;
    }
}

// Where the copy cannot be made, the damaged save is replaced as it always
// was; where hard links cannot be made (vfat, exFAT), it is moved aside
// instead; behind a symbolic link, the file it names is kept beside itself
// and the link stays.
TEST_F(SharedObjectStore, ADamagedSaveIsReplacedWhereItCannotBeKeptAndKeptWhereItLies) {
    const std::string damaged = "oy12:scoreclassici5y15:max";
    const fs::path copy = storeFile().string() + ".damaged";
    auto flushOver = [&](const fs::path& file) {
        writeFile(file, damaged);
        auto so = SharedObject::getLocal("durer_uve");
        so->data.setField("scoreclassic", 1);
        EXPECT_NO_THROW(so->flush());
    };

    fs::create_directories(copy / "inside");  // the name is taken by a folder
    flushOver(storeFile());
    EXPECT_EQ(readFile(storeFile()), "oy12:scoreclassici1g");
    EXPECT_TRUE(fs::is_directory(copy / "inside"));
    fs::remove_all(copy);

    struct stat before {};
    writeFile(storeFile(), damaged);
    ASSERT_EQ(::stat(storeFile().c_str(), &before), 0);
    refuseHardLinks = true;
    flushOver(storeFile());
    refuseHardLinks = false;
    EXPECT_EQ(readFile(storeFile()), "oy12:scoreclassici1g");
    struct stat moved {};
    ASSERT_EQ(::stat(copy.c_str(), &moved), 0);
    EXPECT_EQ(moved.st_ino, before.st_ino);
    EXPECT_EQ(readFile(copy), damaged);
    fs::remove(copy);

    const fs::path target = root_ / "synced" / "save.sol";
    fs::remove(storeFile());
    fs::create_symlink(target, storeFile());
    flushOver(target);
    EXPECT_TRUE(fs::is_symlink(storeFile()));
    EXPECT_EQ(fs::read_symlink(storeFile()), target);
    EXPECT_EQ(readFile(target), "oy12:scoreclassici1g");
    EXPECT_EQ(readFile(target.string() + ".damaged"), damaged);
    EXPECT_FALSE(fs::exists(fs::symlink_status(copy)));
}
