// The real game drawn headless with the real assets: the first screen, a
// run, and the same run on a full-HD stage (the controller scales the whole
// game; text is set at the final size). The PNGs under build/render/ are for
// a person to look at; the checks only catch a blank or broken picture.
#include <SDL_image.h>

#include <set>

#include "game/GameFixture.h"
#include "screens/CustomButton.h"
#include "screens/GameOverUI.h"
#include "screens/HighScoresUI.h"
#include "platform/backend/RenderContext.h"
#include "platform/flash/ui/Keyboard.h"

namespace skitter_test {
namespace {

class GameRenderTest : public GameFixture {
protected:
    void TearDown() override {
        closeScreen();
        GameFixture::TearDown();
    }

    void openScreen(int w, int h) {
        closeScreen();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("game render test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        ctx_ = std::make_unique<platform::backend::RenderContext>(renderer_);
        w_ = w;
        h_ = h;
    }

    void closeScreen() {
        ctx_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = nullptr;
    }

    // Draws the stage, saves build/render/<name>.png and returns how many
    // different colours the picture has.
    std::size_t shot(const std::string& name) {
        ctx_->resetCounters();
        ctx_->renderStage(rt().stage());
        pixels.assign(static_cast<std::size_t>(w_) * h_, 0);
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w_ * 4);
        std::filesystem::path dir = std::filesystem::path(SKITTER_BINARY_DIR) / "render";
        std::filesystem::create_directories(dir);
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w_, h_, 32, w_ * 4, SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(s, (dir / (name + ".png")).c_str());
        SDL_FreeSurface(s);
        std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
        return colours.size();
    }

    std::unique_ptr<platform::backend::RenderContext> ctx_;
    std::vector<std::uint32_t> pixels;  // of the last shot

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    int w_ = 0, h_ = 0;
};

TEST_F(GameRenderTest, FirstScreenARunAndFullScreen) {
    startGame();
    openScreen(1024, 768);
    frame();
    EXPECT_GT(shot("game_first_screen"), 500u);

    clickTile(game->gameOverStone->_startGame->_tSprite);
    frame();
    clickTile(game->classicRun->_tSprite);
    for (int i = 0; i < 60; ++i) {
        if (i % 12 == 0) pressKey(flash::ui::Keyboard::SPACE);
        frame();
    }
    EXPECT_GT(shot("game_running"), 500u);

    // Full screen on a 1920 x 1080 display: the design area is scaled by 1.40625.
    rt().windowResized(1920, 1080);
    frame();
    openScreen(1920, 1080);
    EXPECT_GT(shot("game_fullscreen"), 500u);
}

TEST_F(GameRenderTest, HighScoresWithANameOf3MBShowTheNamesStart) {
    // A hand-made save whose best classic row is named with 3 MB of letters.
    std::string name;
    while (name.size() < 3'000'000) name += "SkitterBirdHD";
    auto cellWith = [&](const std::string& stored, const std::string& shot) {
        writeStore("oy18:classicScoresTableaay" + std::to_string(stored.size()) + ":" + stored +
                   "i15hay4:Birdi10hay2:HDi5hhg");
        startGame();
        openScreen(1024, 768);
        frame();
        clickTile(game->gameOverStone->_socialGame->_tSprite);
        frame();
        EXPECT_GT(this->shot(shot), 500u);
        // The first row's name cell, as drawn in that one frame.
        const auto& cell = *game->highScoresUI->_namePlayer_1_ClassicTextTF;
        EXPECT_TRUE(cell.visible);
        const auto box = cell.selfBounds().rect();
        const auto topLeft = cell.localToGlobal({box.left(), box.top()});
        const auto bottomRight = cell.localToGlobal({box.right(), box.bottom()});
        std::vector<std::uint32_t> region;
        for (int y = static_cast<int>(topLeft.y); y < static_cast<int>(bottomRight.y); ++y) {
            for (int x = static_cast<int>(topLeft.x); x < static_cast<int>(bottomRight.x); ++x) {
                region.push_back(pixels.at(static_cast<std::size_t>(y) * 1024 + x));
            }
        }
        return region;
    };
    const auto huge = cellWith(name, "game_high_scores_3mb_name");
    const auto start = cellWith(name.substr(0, 40), "game_high_scores_name_start");
    ASSERT_FALSE(huge.empty());
    EXPECT_TRUE(huge == start) << "the cell must show the name's start, as a cell holding only that does";
    const std::set<std::uint32_t> colours(huge.begin(), huge.end());
    EXPECT_GT(colours.size(), 50u) << "the cell is blank";
}

}  // namespace
}  // namespace skitter_test
