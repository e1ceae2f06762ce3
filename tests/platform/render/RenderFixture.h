#pragma once
// Headless drawing for tests: an offscreen SDL window with the software
// renderer, a RenderContext over it, pixel read-back, PNG snapshots under
// build/render/ for a person to open, and small generated fixtures (a test
// atlas, a folder holding the game's font and short sounds).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/aze/display/TileLayer.h"
#include "platform/backend/Fonts.h"
#include "platform/backend/RenderContext.h"
#include "platform/flash/display/Bitmap.h"
#include "platform/openfl/Assets.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"
#include "support/ReleaseWorld.h"

namespace skitter_test {

// The game's font: the shipped asset when it is there, else the same face
// from the system (fonts-crosextra-carlito).
inline std::string gameFontFile() {
    std::filesystem::path shipped = std::filesystem::path(SKITTER_SOURCE_DIR) / "assets/fnt/calibrib.ttf";
    if (std::filesystem::exists(shipped)) return shipped.string();
    return "/usr/share/fonts/truetype/crosextra/Carlito-Bold.ttf";
}

// Registers the game's font under its face name and returns that name.
inline std::string registerGameFont() {
    std::string path = gameFontFile();
    openfl::text::Font font(platform::backend::fontFaceName(path), path);
    openfl::text::Font::registerFont(font);
    return font.fontName;
}

inline std::filesystem::path makeTempDir(const std::string& stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temp folder");
    return pattern;
}

// A short 16-bit mono WAV; the mixer tells formats by their bytes, so it
// loads under an .ogg name too.
inline void writeWav(const std::filesystem::path& path, int samples = 2205) {
    auto le32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto le16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    le32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    le32(o, 16);
    le16(o, 1);
    le16(o, 1);
    le32(o, 22050);
    le32(o, 44100);
    le16(o, 2);
    le16(o, 16);
    o.write("data", 4);
    le32(o, samples * 2);
    for (int i = 0; i < samples; ++i) le16(o, static_cast<std::uint16_t>((i % 50 < 25) ? 3000 : -3000));
}

// A private working folder with the asset files the buttons and sounds read
// (font and the eight sounds), entered for the life of the object.
class AssetFolder {
public:
    AssetFolder() : previous_(std::filesystem::current_path()), dir_(makeTempDir("skitter-draw-assets")) {
        std::filesystem::create_directories(dir_ / "fnt");
        std::filesystem::copy_file(gameFontFile(), dir_ / "fnt/calibrib.ttf");
        std::filesystem::create_directories(dir_ / "sounds");
        for (const char* id : {"buttons", "cheer", "cheering_crowd", "crash", "flap", "ouch", "smash", "success"}) {
            writeWav(dir_ / "sounds" / (std::string(id) + ".ogg"));
        }
        std::filesystem::current_path(dir_);
    }
    ~AssetFolder() {
        std::filesystem::current_path(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

// The test atlas, 128 x 64:
//   "box"    40 x 20 at (0, 0): left half red, right half blue
//   "white"  20 x 20 at (40, 0)
//   "btn"    60 x 30 at (64, 0): green
//   "clip0000".."clip0002" 16 x 16 at (0|16|32, 32): yellow, cyan, magenta
//     (listed out of order in the XML)
//   "single0000" 16 x 16 at (48, 32): grey
struct TestAtlas {
    static constexpr std::uint32_t RED = 0xFFFF0000, BLUE = 0xFF0000FF, WHITE = 0xFFFFFFFF, GREEN = 0xFF00C000,
                                   YELLOW = 0xFFFFFF00, CYAN = 0xFF00FFFF, MAGENTA = 0xFFFF00FF, GREY = 0xFF808080;

    static std::string xml() {
        return R"(<?xml version="1.0" encoding="utf-8"?>
<TextureAtlas imagePath="atlas.png">
  <SubTexture name="box" x="0" y="0" width="40" height="20"/>
  <SubTexture name="white" x="40" y="0" width="20" height="20"/>
  <SubTexture name="btn" x="64" y="0" width="60" height="30"/>
  <SubTexture name="clip0002" x="32" y="32" width="16" height="16"/>
  <SubTexture name="clip0000" x="0" y="32" width="16" height="16"/>
  <SubTexture name="clip0001" x="16" y="32" width="16" height="16"/>
  <SubTexture name="single0000" x="48" y="32" width="16" height="16"/>
</TextureAtlas>)";
    }

    // Writes atlas.png (through IMG_SavePNG) and atlas.xml into the folder.
    static void write(const std::filesystem::path& dir) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 128, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        auto fill = [&](int x, int y, int w, int h, std::uint32_t c) {
            SDL_Rect r{x, y, w, h};
            SDL_FillRect(s, &r, c);
        };
        fill(0, 0, 128, 64, 0);
        fill(0, 0, 20, 20, RED);
        fill(20, 0, 20, 20, BLUE);
        fill(40, 0, 20, 20, WHITE);
        fill(64, 0, 60, 30, GREEN);
        fill(0, 32, 16, 16, YELLOW);
        fill(16, 32, 16, 16, CYAN);
        fill(32, 32, 16, 16, MAGENTA);
        fill(48, 32, 16, 16, GREY);
        IMG_SavePNG(s, (dir / "atlas.png").c_str());
        SDL_FreeSurface(s);
        std::ofstream(dir / "atlas.xml") << xml();
    }

    // The atlas read back from its files, as the game reads its own.
    static std::shared_ptr<aze::display::SparrowTilesheet> load() {
        auto dir = makeTempDir("skitter-atlas");
        write(dir);
        auto image = flash::display::BitmapData::load((dir / "atlas.png").string());
        std::ifstream in(dir / "atlas.xml");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::filesystem::remove_all(dir);
        return std::make_shared<aze::display::SparrowTilesheet>(image, text);
    }
};

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int W = 400;
    static constexpr int H = 300;

    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("render test", 0, 0, W, H, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        ctx = std::make_unique<platform::backend::RenderContext>(renderer_);
        platform::Runtime::get().reset(W, H, 63, clock);
    }

    void TearDown() override {
        // While the renderer lives, so the stage's textures go through it.
        releaseWorld();
        ctx.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }

    flash::display::Stage& stage() { return platform::Runtime::get().stage(); }
    std::shared_ptr<flash::display::Sprite> root() { return platform::Runtime::get().root(); }

    // Draws the stage and keeps its pixels for pixel().
    void render() {
        ctx->resetCounters();
        ctx->renderStage(stage());
        pixels_.assign(static_cast<std::size_t>(W) * H, 0);
        ASSERT_EQ(SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), W * 4), 0)
            << SDL_GetError();
    }

    std::uint32_t pixel(int x, int y) const { return pixels_.at(static_cast<std::size_t>(y) * W + x) & 0xFFFFFF; }

    // The pixel is within +-tol per channel of rgb (software and GPU
    // renderers round blending differently).
    ::testing::AssertionResult pixelIs(int x, int y, std::uint32_t rgb, int tol = 2) const {
        std::uint32_t got = pixel(x, y);
        if (near(got, rgb, tol)) return ::testing::AssertionSuccess();
        char text[96];
        std::snprintf(text, sizeof text, "pixel (%d, %d) is 0x%06X, expected 0x%06X (+-%d)", x, y, got, rgb, tol);
        return ::testing::AssertionFailure() << text;
    }

    // Writes the last frame to build/render/<name>.png.
    void snapshot(const std::string& name) const {
        std::filesystem::path dir = std::filesystem::path(SKITTER_BINARY_DIR) / "render";
        std::filesystem::create_directories(dir);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels_.data()), W, H, 32,
                                                            W * 4, SDL_PIXELFORMAT_ARGB8888);
        IMG_SavePNG(s, (dir / (name + ".png")).c_str());
        SDL_FreeSurface(s);
    }

    // Every pixel of the last frame whose colour is within `tol` of `rgb`.
    int countNear(std::uint32_t rgb, int tol = 2) const {
        int n = 0;
        for (std::uint32_t p : pixels_) n += near(p & 0xFFFFFF, rgb, tol) ? 1 : 0;
        return n;
    }

    static bool near(std::uint32_t a, std::uint32_t b, int tol = 2) {
        for (int shift : {16, 8, 0}) {
            int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
            if (d > tol || d < -tol) return false;
        }
        return true;
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::unique_ptr<platform::backend::RenderContext> ctx;

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace skitter_test
