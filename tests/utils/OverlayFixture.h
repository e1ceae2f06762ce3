#pragma once
// A world for the text stores and the error overlay: a fresh 1024 x 768 stage
// on a manual clock, the game's overlay layer on the root, and a private
// working directory holding the game's font, where a test writes the asset
// files it needs at their manifest paths.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/flash/display/Sprite.h"
#include "platform/flash/text/TextField.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "support/ReleaseWorld.h"
#include "utils/CustomConfig.h"
#include "utils/Localer.h"

namespace skitter_test {

class OverlayFixture : public ::testing::Test {
protected:
    static constexpr int STAGE_WIDTH = 1024;
    static constexpr int STAGE_HEIGHT = 768;

    void SetUp() override {
        previousDir_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "skitter-assets-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::filesystem::create_directories(dir_ / "fnt");
        std::filesystem::copy_file(fontSource(), dir_ / "fnt/calibrib.ttf");
        std::filesystem::current_path(dir_);

        platform::Runtime::get().reset(STAGE_WIDTH, STAGE_HEIGHT, 63, std::make_shared<platform::ManualClock>());
        layer_ = std::make_shared<flash::display::Sprite>();
        platform::Runtime::get().root()->addChild(layer_);
        com::quillonworks::tumblewing::Game::utilsLayer = layer_;
        utils::CustomConfig::dropInstance();
        utils::Localer::resetStatics();
    }

    void TearDown() override {
        com::quillonworks::tumblewing::Game::utilsLayer = nullptr;
        layer_.reset();
        // Before leaving the folder: the fonts were opened from its copy.
        releaseWorld();
        utils::CustomConfig::dropInstance();
        utils::Localer::resetStatics();
        std::filesystem::current_path(previousDir_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Writes an asset file at its id, relative to the working directory.
    void writeAsset(const std::string& id, const std::string& text) {
        std::filesystem::path path = dir_ / id;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // The message of every overlay box, oldest first.
    std::vector<std::string> overlayMessages() const {
        std::vector<std::string> messages;
        for (const auto& child : layer_->children()) {
            auto box = std::dynamic_pointer_cast<flash::display::Sprite>(child);
            if (!box || box->numChildren() != 1) {
                messages.push_back("<not a message box>");
                continue;
            }
            auto field = std::dynamic_pointer_cast<flash::text::TextField>(box->getChildAt(0));
            messages.push_back(field ? field->get_text() : "<no text field>");
        }
        return messages;
    }

    std::shared_ptr<flash::display::Sprite> layer_;

private:
    // The game's own font once the assets are built; the face it is made from until then.
    static std::filesystem::path fontSource() {
        std::filesystem::path built = std::filesystem::path(SKITTER_SOURCE_DIR) / "assets/fnt/calibrib.ttf";
        if (std::filesystem::exists(built)) return built;
        return "/usr/share/fonts/truetype/crosextra/Carlito-Bold.ttf";
    }

    std::filesystem::path previousDir_;
    std::filesystem::path dir_;
};

}  // namespace skitter_test
