// One frame of drawing on the headless software renderer: 40 atlas tiles in
// one tile layer, 30 glowing text fields and a dozen shapes, beside the floor
// of the same renderer (clear, one geometry call with the same number of
// quads over the same screen areas, present). The counters report both times,
// their ratio, and how many text fields were rasterised again (0 once warm:
// text is drawn from its cached texture until it changes).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "Alternate.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/aze/display/TileLayer.h"
#include "platform/backend/Fonts.h"
#include "platform/backend/RenderContext.h"
#include "platform/flash/display/Bitmap.h"
#include "platform/flash/filters/GlowFilter.h"
#include "platform/flash/text/TextField.h"
#include "platform/openfl/Assets.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Runtime.h"

namespace {

using platform::backend::Vertex;

constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;

// A 2048 x 2048 atlas with frames of the game's sizes, each frame a
// gradient so sampling does real work.
std::shared_ptr<aze::display::SparrowTilesheet> makeAtlas() {
    auto image = std::make_shared<flash::display::BitmapData>(2048, 2048, true, 0);
    struct F {
        const char* name;
        int x, y, w, h;
    };
    const std::vector<F> frames = {{"plane1", 0, 0, 1024, 768},  {"plane2", 1024, 0, 1024, 768},
                                   {"plane3", 0, 768, 1536, 120}, {"pipe", 1536, 768, 100, 740},
                                   {"bird", 1640, 768, 90, 64},   {"button", 0, 900, 240, 90},
                                   {"icon", 240, 900, 64, 64}};
    std::ostringstream xml;
    xml << "<TextureAtlas imagePath=\"atlas.png\">";
    for (const F& f : frames) {
        for (int y = f.y; y < f.y + f.h; ++y) {
            for (int x = f.x; x < f.x + f.w; ++x) {
                std::uint32_t r = (x * 7) & 0xFF, g = (y * 5) & 0xFF, b = ((x + y) * 3) & 0xFF;
                std::uint32_t a = (x - f.x < 4 || y - f.y < 4) ? 0x80 : 0xFF;  // soft edges, like real art
                image->pixels()[static_cast<std::size_t>(y) * 2048 + x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
        xml << "<SubTexture name=\"" << f.name << "\" x=\"" << f.x << "\" y=\"" << f.y << "\" width=\"" << f.w
            << "\" height=\"" << f.h << "\"/>";
    }
    xml << "</TextureAtlas>";
    image->touch();
    return std::make_shared<aze::display::SparrowTilesheet>(image, xml.str());
}

std::string gameFont() {
    const std::string shipped = SKITTER_BINARY_DIR "/fnt/calibrib.ttf";
    const std::string path =
        std::filesystem::exists(shipped) ? shipped : "/usr/share/fonts/truetype/crosextra/Carlito-Bold.ttf";
    openfl::text::Font font(platform::backend::fontFaceName(path), path);
    openfl::text::Font::registerFont(font);
    return font.fontName;
}

class Scene {
public:
    Scene() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!window || !renderer) throw std::runtime_error(std::string("no software renderer: ") + SDL_GetError());
        ctx = std::make_unique<platform::backend::RenderContext>(renderer);
        platform::Runtime::get().reset(WIDTH, HEIGHT, 63, clock);
        build();
    }
    ~Scene() {
        ctx.reset();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }

    void frame() {
        layer->render(16);
        ctx->renderStage(platform::Runtime::get().stage());
        SDL_RenderPresent(renderer);
    }

    void floor() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        ctx->drawGeometry(atlasTexture, floorVertices, floorIndices, platform::backend::Blend::Normal);
        SDL_RenderPresent(renderer);
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<platform::backend::RenderContext> ctx;
    std::shared_ptr<aze::display::TileLayer> layer;
    std::vector<std::shared_ptr<flash::text::TextField>> texts;
    SDL_Texture* atlasTexture = nullptr;
    std::vector<Vertex> floorVertices;
    std::vector<int> floorIndices;

private:
    void tile(const char* frame, double x, double y, double alpha = 1) {
        auto t = std::make_shared<aze::display::TileSprite>(*layer, frame);
        t->x = x;
        t->y = y;
        t->alpha = alpha;
        t->set_rotation(std::string(frame) == "bird" ? 0.3 : 0);
        layer->addChild(t);
    }

    // A quad of the floor over a screen rectangle, sampling the atlas at the
    // same scale and with the same alpha as the quad it stands for.
    void floorQuad(double x, double y, double w, double h, double alpha = 1) {
        int first = static_cast<int>(floorVertices.size());
        const float X = static_cast<float>(x), Y = static_cast<float>(y), W = static_cast<float>(w),
                    H = static_cast<float>(h);
        const auto a = static_cast<std::uint8_t>(alpha * 255);
        floorVertices.push_back({X, Y, 255, 255, 255, a, 0, 0});
        floorVertices.push_back({X + W, Y, 255, 255, 255, a, W / 2048, 0});
        floorVertices.push_back({X + W, Y + H, 255, 255, 255, a, W / 2048, H / 2048});
        floorVertices.push_back({X, Y + H, 255, 255, 255, a, 0, H / 2048});
        platform::backend::pushQuadIndices(floorIndices, first);
    }

    void build() {
        auto game = std::make_shared<flash::display::Sprite>();
        platform::Runtime::get().root()->addChild(game);
        layer = std::make_shared<aze::display::TileLayer>(makeAtlas());
        game->addChild(layer->view);

        // 40 tiles: the scene's backgrounds, ground, pipes, bird and the UI plates.
        tile("plane1", 512, 384);
        tile("plane2", 512, 384);
        for (int i = 0; i < 6; ++i) tile("pipe", 150 + i * 160, i % 2 ? 100 : 650);
        tile("plane3", 768, 708);
        tile("bird", 256, 380);
        tile("bird", 256, 380, 0.5);
        for (int i = 0; i < 29; ++i) tile(i % 3 ? "icon" : "button", 120 + (i % 8) * 110, 120 + (i / 8) * 150);
        layer->render(1);
        for (const auto& item : layer->drawList()) {
            const auto size = layer->tilesheet->frameSize(item.frame);
            floorQuad(item.x - size.width / 2, item.y - size.height / 2, size.width, size.height, item.alpha);
        }

        // 30 labels with the buttons' glow, as the screens and counters make them.
        const std::string font = gameFont();
        for (int i = 0; i < 30; ++i) {
            auto tf = std::make_shared<flash::text::TextField>();
            tf->embedFonts = true;
            flash::text::TextFormat format(font, 35, 0xFF9600, true);
            format.align = flash::text::TextFormatAlign::CENTER;
            tf->set_width(220);
            tf->set_height(45);
            tf->x = 20 + (i % 4) * 250;
            tf->y = 20 + (i / 4) * 95;
            tf->mouseEnabled = false;
            tf->set_defaultTextFormat(format);
            tf->setTextFormat(format);
            tf->set_text("Score " + std::to_string(100 + i));
            tf->set_filters({std::make_shared<flash::filters::GlowFilter>(0x331406, 1, 8, 8, 8, 1)});
            game->addChild(tf);
            texts.push_back(tf);
            floorQuad(tf->x, tf->y, 220, 45);
        }

        // A dozen shapes: the buttons' near-invisible hit areas and two backing boxes.
        for (int i = 0; i < 12; ++i) {
            auto s = std::make_shared<flash::display::Sprite>();
            s->x = 60 + (i % 4) * 240;
            s->y = 500 + (i / 4) * 80;
            double alpha = i < 10 ? 0.01 : 0.5;
            s->graphics.lineStyle(0, 0x333333, alpha);
            s->graphics.beginFill(0x666666, alpha);
            s->graphics.drawRect(0, 0, 200, 60);
            s->graphics.endFill();
            s->graphics.lineStyle();
            game->addChild(s);
            floorQuad(s->x, s->y, 200, 60);
        }

        atlasTexture = ctx->textureFor(*layer->tilesheet->image(), true);
        frame();  // warm: every text rasterised once, every texture uploaded
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

void BM_Frame(benchmark::State& state) {
    Scene& s = scene();
    s.ctx->resetCounters();
    for (auto _ : state) s.frame();
    state.counters["text_rasters"] = s.ctx->textRasters();
    state.counters["geometry_calls_per_frame"] = benchmark::Counter(s.ctx->geometryCalls(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);

void BM_Floor(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) s.floor();
    state.counters["quads"] = static_cast<double>(s.floorIndices.size() / 6);
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);

// Both, alternately, in one run: the ratio comes from the same conditions.
void BM_FrameOverFloor(benchmark::State& state) {
    Scene& s = scene();
    s.ctx->resetCounters();
    skitter_bench::timeAlternately(state, "frame_ms", [&] { s.frame(); }, "floor_ms", [&] { s.floor(); });
    state.counters["text_rasters"] = s.ctx->textRasters();
}
BENCHMARK(BM_FrameOverFloor)->Unit(benchmark::kMillisecond);

// The score counter's case: one field's text changes every frame.
void BM_FrameWithOneChangingText(benchmark::State& state) {
    Scene& s = scene();
    int score = 0;
    s.ctx->resetCounters();
    for (auto _ : state) {
        s.texts[0]->set_text("Score " + std::to_string(++score));
        s.frame();
    }
    state.counters["text_rasters_per_frame"] = benchmark::Counter(s.ctx->textRasters(), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameWithOneChangingText)->Unit(benchmark::kMillisecond);

}  // namespace
