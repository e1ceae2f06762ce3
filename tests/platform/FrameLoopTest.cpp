// The frame loop as a window drives it: a scripted host that can be
// minimized, on a clock that jumps to each frame's deadline.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/flash/display/Sprite.h"
#include "platform/flash/events/Event.h"
#include "platform/haxe/Timer.h"
#include "platform/runtime/Runtime.h"

namespace {

using flash::display::Stage;
using flash::display::StageDisplayState;

class ScriptedHost : public platform::Host {
public:
    explicit ScriptedHost(std::shared_ptr<platform::ManualClock> clock) : clock_(std::move(clock)) {}

    std::function<void(int frame)> onPump;  // the window events of each frame
    bool visible = true;
    int pumps = 0;
    std::vector<int> renderedFrames;  // index of each frame that was drawn

    void pumpEvents() override {
        if (onPump) onPump(pumps);
        ++pumps;
    }
    void renderFrame(Stage&) override { renderedFrames.push_back(pumps - 1); }
    void setDisplayState(StageDisplayState) override {}
    bool isVisible() override { return visible; }
    void waitUntil(double ms) override { clock_->set(ms); }

private:
    std::shared_ptr<platform::ManualClock> clock_;
};

struct FrameLoop : ::testing::Test {
    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    ScriptedHost host{clock};
    platform::Runtime& rt = platform::Runtime::get();

    void SetUp() override {
        rt.reset(1024, 768, 63, clock);
        rt.setHost(&host);
    }
    void TearDown() override { rt.setHost(nullptr); }
};

}  // namespace

TEST_F(FrameLoop, MinimizedWindowRunsEveryFrameOnTimeButDrawsNone) {
    constexpr int minimizeAt = 10, restoreAt = 100, lastFrame = 120;
    host.onPump = [&](int frame) {
        if (frame == minimizeAt) host.visible = false;
        if (frame == restoreAt) host.visible = true;
        if (frame == lastFrame) rt.requestExit();
    };
    auto listener = std::make_shared<flash::display::Sprite>();
    rt.root()->addChild(listener);
    std::vector<double> enterFrameTimes;
    listener->addEventListener(flash::events::Event::ENTER_FRAME,
                               [&](flash::events::Event&) { enterFrameTimes.push_back(rt.now()); });
    auto ticker = haxe::Timer::create(100);
    int ticks = 0;
    ticker->run = [&] { ++ticks; };
    double delayedAt = -1;
    haxe::Timer::delay([&] { delayedAt = rt.now(); }, 1000);  // due while minimized

    rt.run();

    // Every frame ran its events, at 63 per second, minimized or not.
    ASSERT_EQ(enterFrameTimes.size(), static_cast<size_t>(lastFrame + 1));
    for (size_t i = 0; i < enterFrameTimes.size(); ++i) {
        EXPECT_NEAR(enterFrameTimes[i], i * 1000.0 / 63, 1e-6) << "frame " << i;
    }
    EXPECT_EQ(ticks, static_cast<int>(enterFrameTimes.back() / 100));
    EXPECT_GE(delayedAt, 1000);
    EXPECT_LT(delayedAt, 1000 + 1000.0 / 63);

    // Only the frames while the window could be seen were drawn; the one in
    // which it came back already is.
    std::vector<int> expected;
    for (int f = 0; f <= lastFrame; ++f) {
        if (f < minimizeAt || f >= restoreAt) expected.push_back(f);
    }
    EXPECT_EQ(host.renderedFrames, expected);
}
