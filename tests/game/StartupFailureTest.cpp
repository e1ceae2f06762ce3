// The start-up chain when its files are missing or wrong: the overlay
// messages, the exception that ends the program, or a game that waits for
// Escape without a scene; and a store file or folder that is not what it
// should be.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/GameFixture.h"
#include "platform/flash/text/TextField.h"
#include "platform/flash/net/SharedObject.h"
#include "platform/flash/net/StoreFile.h"
#include "platform/flash/ui/Keyboard.h"
#include "support/OtherUser.h"

using namespace skitter_test;
namespace fs = std::filesystem;

namespace {

class StartupFailure : public GameFixture {
protected:
    fs::path previousDir;
    fs::path assetsDir;

    void SetUp() override {
        GameFixture::SetUp();
        previousDir = fs::current_path();
        assetsDir = dataHome / "program";
        fs::create_directories(assetsDir);
        fs::copy(previousDir / "img", assetsDir / "img", fs::copy_options::recursive);
        fs::copy(previousDir / "fnt", assetsDir / "fnt", fs::copy_options::recursive);
        fs::copy(previousDir / "sounds", assetsDir / "sounds", fs::copy_options::recursive);
        fs::copy(previousDir / "localized", assetsDir / "localized", fs::copy_options::recursive);
        fs::create_directories(assetsDir / "global");
        fs::current_path(assetsDir);
    }
    void TearDown() override {
        fs::current_path(previousDir);
        GameFixture::TearDown();
    }
    void writeConfig(const std::string& text) { std::ofstream(assetsDir / "global/config.xml") << text; }

    // The texts of the overlay boxes, oldest first.
    std::vector<std::string> overlayMessages() {
        std::vector<std::string> out;
        for (const auto& box : tw::Game::utilsLayer->children()) {
            auto* sprite = dynamic_cast<flash::display::Sprite*>(box.get());
            if (!sprite) continue;
            for (const auto& c : sprite->children()) {
                if (auto* tf = dynamic_cast<flash::text::TextField*>(c.get())) out.push_back(tf->get_text());
            }
        }
        return out;
    }
};

}  // namespace

TEST_F(StartupFailure, MissingConfigShowsTwoBoxesThenEndsWithNoRoot) {
    // No global/config.xml at all.
    try {
        startGame();
        FAIL() << "start-up should end with an exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "externalConfigXML=null.");
    }
    EXPECT_EQ(overlayMessages(), (std::vector<std::string>{"Error config loading.", "Error config loading."}));
}

TEST_F(StartupFailure, ConfigWithoutCountryEndsNamingCountryFirst) {
    writeConfig("<config><p id=\"x\">1</p></config>");
    try {
        startGame();
        FAIL() << "start-up should end with an exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Not find id:country");
    }
}

TEST_F(StartupFailure, LocaleOutsideTheManifestLeavesNoSceneButEscapeStillQuits) {
    // A text file for fr-FR exists on disk, but only en-US is in the manifest.
    writeConfig("<config><p id=\"language\">fr</p><p id=\"country\">FR</p></config>");
    fs::create_directories(assetsDir / "localized/fr-FR/text");
    fs::copy_file(assetsDir / "localized/en-US/text/text.xml", assetsDir / "localized/fr-FR/text/text.xml");
    startGame();
    EXPECT_EQ(overlayMessages(), (std::vector<std::string>{"Error Localer loading."}));
    EXPECT_EQ(game->gameLayersSpr, nullptr) << "no scene is built";
    frame(3);
    rt().keyDown(flash::ui::Keyboard::ESCAPE);
    rt().keyUp(flash::ui::Keyboard::ESCAPE);
    EXPECT_TRUE(rt().exitRequested());
}

// ------------------------------------------------------------------ the store file

namespace {

using StoreStartup = GameFixture;

}  // namespace

TEST_F(StoreStartup, StorePathThatIsNotAPlainFileEndsStartUpAndIsLeftAlone) {
    struct Case {
        const char* what;
        void (*make)(const fs::path& at);
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"named pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "it is a named pipe"},
        {"link to /dev/zero", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, "it is a device"},
        {"over the cap",
         [](const fs::path& at) {
             std::ofstream(at, std::ios::binary) << std::string(flash::net::StoreFile::MAX_SIZE + 1, 'z');
         },
         "it is larger than"},
    };
    const fs::path folder = dataHome / "Build" / "SkitterBirdHD";
    const fs::path store = folder / "durer_uve.sol";
    for (const Case& c : cases) {
        fs::create_directories(folder);
        c.make(store);
        const auto before = fs::symlink_status(store).type();
        try {
            startGame();
            ADD_FAILURE() << c.what << ": start-up went on";
        } catch (const std::exception& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("SharedObject: cannot read " + store.string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << c.what << ": " << message;
        }
        EXPECT_EQ(fs::symlink_status(store).type(), before) << c.what << " was replaced";
        fs::remove_all(folder);
    }
}

// The game runs with nothing saved: the folders tried are a home-less user's
// (no HOME, no XDG_DATA_HOME, no passwd entry) and one below a folder without
// search permission, whose record stays as it was. Both run as an ordinary
// user, since root would pass any permission.
TEST_F(StoreStartup, UnreachableStorageFolderStillStartsAndSavesNothing) {
    constexpr uid_t kNoPasswdEntry = 54321;
    const bool root = ::geteuid() == 0;
    fs::permissions(dataHome, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    const fs::path locked = dataHome / "locked";
    const fs::path lockedStore = locked / "Build" / "SkitterBirdHD" / "durer_uve.sol";
    fs::create_directories(lockedStore.parent_path());
    std::ofstream(lockedStore) << "oy12:displayStatei1g";
    fs::permissions(locked, fs::perms::none);

    const char* home = getenv("HOME");
    const std::string oldHome = home ? home : "";
    struct Case {
        const char* what;
        uid_t uid;
        bool skip;
    };
    const std::vector<Case> cases = {
        {"no home folder", kNoPasswdEntry, !root},
        {"no search permission", 65534, false},
    };
    for (const Case& c : cases) {
        if (c.skip) continue;  // only root can be a user without a home
        if (c.uid == kNoPasswdEntry) {
            unsetenv("HOME");
            unsetenv("XDG_DATA_HOME");
        } else {
            setenv("XDG_DATA_HOME", locked.c_str(), 1);
        }
        {
            OtherUser user(c.uid, c.uid);
            startGame();
            EXPECT_NE(game->gameLayersSpr, nullptr) << c.what << ": no scene";
            EXPECT_EQ(tw::Player::loadDisplayState(), 0) << c.what;
            frame(5);
            pressKey(flash::ui::Keyboard::ESCAPE);  // flushes, and the failure is dropped
            EXPECT_TRUE(rt().exitRequested()) << c.what;
        }
        if (home) setenv("HOME", oldHome.c_str(), 1);
    }
    fs::permissions(locked, fs::perms::owner_all);
    std::ifstream in(lockedStore);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "oy12:displayStatei1g");
}
