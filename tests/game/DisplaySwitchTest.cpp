// Ctrl+F with a window system that grants full screen and with one that
// leaves the window as it is: the scene is fitted to what the window reports
// each time, and switching back gives the first layout again.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>

#include "game/GameFixture.h"
#include "platform/flash/display/Stage.h"
#include "platform/flash/events/Event.h"
#include "platform/flash/ui/Keyboard.h"

using namespace skitter_test;
using flash::display::StageDisplayState;

namespace {

// A window that reports, after each switch, the size it actually shows.
class SizedHost : public platform::Host {
public:
    SizedHost(std::pair<int, int> windowed, std::pair<int, int> full) : windowed_(windowed), full_(full) {}
    void pumpEvents() override {}
    void renderFrame(flash::display::Stage&) override {}
    // Reports the window's new size to the runtime as a resize, which is the only way the scene
    // learns of the switch.
    void setDisplayState(StageDisplayState state) override {
        auto [w, h] = state == StageDisplayState::NORMAL ? windowed_ : full_;
        platform::Runtime::get().windowResized(w, h);
    }
    void waitUntil(double) override {}

private:
    std::pair<int, int> windowed_, full_;
};

struct DisplaySwitchCase {
    const char* name;
    std::pair<int, int> fullScreenShows;
    // The number of stage RESIZE events expected from one switch. The Refused case expects 0,
    // because its full-screen size equals the windowed size.
    int resizesPerSwitch;
    // Lets gtest print the case by its name.
    friend void PrintTo(const DisplaySwitchCase& c, std::ostream* os) { *os << c.name; }
};

class DisplaySwitch : public GameFixture, public ::testing::WithParamInterface<DisplaySwitchCase> {
protected:
    void TearDown() override {
        // Detaches the host, which lived on the test body's stack and is already gone, before the
        // game is released.
        rt().setHost(nullptr);
        GameFixture::TearDown();
    }
};

}  // namespace

TEST_P(DisplaySwitch, SceneFollowsTheSizeTheWindowShows) {
    const auto& c = GetParam();
    SizedHost host({1024, 768}, c.fullScreenShows);
    rt().setHost(&host);
    startGame();
    frame();
    int resizes = 0;
    // The listener is added after the first frame, so resizes during start-up are not counted.
    rt().stage().addEventListener(flash::events::Event::RESIZE, [&](flash::events::Event&) { ++resizes; });
    const double firstScale = game->scaleY, firstX = game->x;
    ASSERT_DOUBLE_EQ(firstScale, 1);
    ASSERT_DOUBLE_EQ(firstX, 0);

    pressKey(flash::ui::Keyboard::F, true);
    frame();
    EXPECT_EQ(rt().stage().get_displayState(), StageDisplayState::FULL_SCREEN_INTERACTIVE);
    auto [w, h] = c.fullScreenShows;
    EXPECT_EQ(rt().stage().stageWidth(), w);
    EXPECT_EQ(rt().stage().stageHeight(), h);
    // The scene scales by height against 768 and centres its 1024-wide design. For 1280×1024, s =
    // 4/3 and x = 640 − 682.67 ≈ −42.67. For 1024×768, s = 1 and x = 0.
    const double s = h / 768.0;
    EXPECT_DOUBLE_EQ(game->scaleX, s);
    EXPECT_DOUBLE_EQ(game->scaleY, s);
    EXPECT_DOUBLE_EQ(game->x, w * 0.5 - 512 * s);
    EXPECT_EQ(resizes, c.resizesPerSwitch);

    pressKey(flash::ui::Keyboard::F, true);
    frame();
    EXPECT_EQ(rt().stage().get_displayState(), StageDisplayState::NORMAL);
    // Switching back must give the same scale and offset as the first layout, not values derived
    // from the full-screen ones.
    EXPECT_DOUBLE_EQ(game->scaleY, firstScale);
    EXPECT_DOUBLE_EQ(game->x, firstX);
    EXPECT_EQ(resizes, 2 * c.resizesPerSwitch);
}

INSTANTIATE_TEST_SUITE_P(WindowSystems, DisplaySwitch,
                         ::testing::Values(DisplaySwitchCase{"Granted", {1280, 1024}, 1},
                                           DisplaySwitchCase{"Refused", {1024, 768}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });
