// The start-up chain when its files are missing or wrong: the overlay
// messages, the exception that ends the program, or a game that waits for
// Escape without a scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/GameFixture.h"
#include "platform/flash/text/TextField.h"
#include "platform/flash/ui/Keyboard.h"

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
