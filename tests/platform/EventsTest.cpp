/*
 * Checks how the display tree delivers events and answers geometry. Listener order and changes
 * made mid-dispatch, bubbling to the stage, ADDED_TO_STAGE ordering, child reordering, hit testing
 * through visibility, mouse flags and transforms, and bounds-based width and height. Each test
 * starts from a fresh 1024×768 runtime at 63 frames per second on a manual clock, so no earlier
 * test's tree or listeners leak in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/flash/display/Sprite.h"
#include "platform/runtime/Runtime.h"

using flash::display::Sprite;
using flash::events::Event;
using flash::events::MouseEvent;

namespace {

struct World : ::testing::Test {
    void SetUp() override { platform::Runtime::get().reset(1024, 768, 63, std::make_shared<platform::ManualClock>()); }
    platform::Runtime& rt() { return platform::Runtime::get(); }
};

// A filled rectangle at alpha 0.01: barely visible, yet a filled shape, so hit tests still find it
// as a press target.
std::shared_ptr<Sprite> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    s->x = x;
    s->y = y;
    s->graphics.beginFill(0xFF0000, 0.01);
    s->graphics.drawRect(0, 0, w, h);
    s->graphics.endFill();
    return s;
}

}  // namespace

// A removal during dispatch takes effect at once, but a listener added during dispatch waits for
// the next one. The second dispatch therefore shows "late" appended after "third".
TEST_F(World, ListenersRunInOrderAddedAndRemovalDuringDispatchIsRespected) {
    Sprite s;
    std::vector<std::string> calls;
    flash::events::ListenerId second = 0;
    s.addEventListener("ping", [&](Event&) {
        calls.push_back("first");
        s.removeEventListener("ping", second);  // removed before its turn: must not run
    });
    second = s.addEventListener("ping", [&](Event&) { calls.push_back("second"); });
    s.addEventListener("ping", [&](Event&) {
        calls.push_back("third");
        s.addEventListener("ping", [&](Event&) { calls.push_back("late"); });  // not in this dispatch
    });
    Event e("ping");
    s.dispatchEvent(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    calls.clear();
    Event again("ping");
    s.dispatchEvent(again);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "late"}));
}

TEST_F(World, BubblingEventsVisitTargetThenAncestorsUpToTheStage) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    rt().root()->addChild(parent);
    parent->addChild(child);
    std::vector<std::string> calls;
    for (auto* d : std::initializer_list<flash::events::EventDispatcher*>{child.get(), parent.get(), &rt().stage()}) {
        d->addEventListener("bubbly", [&calls, d, &child, &parent](Event& e) {
            EXPECT_EQ(e.target, child.get());
            calls.push_back(d == child.get() ? "child" : d == parent.get() ? "parent" : "stage");
        });
    }
    Event e("bubbly", true);
    child->dispatchEvent(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"child", "parent", "stage"}));
    calls.clear();
    Event flat("bubbly", false);
    // Cleared before dispatch, so the listeners' check that target is the child shows
    // dispatchEvent sets it itself.
    flat.target = nullptr;
    child->dispatchEvent(flat);
    EXPECT_EQ(calls, (std::vector<std::string>{"child"}));
}

// The calls are checked straight after addChild with no frame run, so the events must arrive
// synchronously, outer before inner.
TEST_F(World, AddedToStageArrivesFromInsideAddChildParentFirst) {
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    outer->addChild(inner);
    std::vector<std::string> calls;
    outer->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { calls.push_back("outer"); });
    inner->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { calls.push_back("inner"); });
    rt().root()->addChild(outer);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(inner->stage(), &rt().stage());
    // Moving within the stage is not a new arrival.
    rt().root()->addChild(inner);
    EXPECT_EQ(calls.size(), 2u);
}

// Re-adding a child already in the list moves it to the top index instead of adding a second
// entry, so the count stays 2.
TEST_F(World, AddChildMovesAnExistingChildToTheTop) {
    auto a = box(0, 0, 10, 10), b = box(0, 0, 10, 10);
    rt().root()->addChild(a);
    rt().root()->addChild(b);
    rt().root()->addChild(a);
    EXPECT_EQ(rt().root()->getChildIndex(a.get()), 1);
    EXPECT_EQ(rt().root()->numChildren(), 2);
}

TEST_F(World, PressGoesToTopmostVisibleMouseEnabledObjectAndBubblesToStage) {
    auto below = box(0, 0, 100, 100);
    auto above = box(50, 50, 100, 100);
    // This overlay covers the whole stage, but with mouseEnabled and mouseChildren both false hit
    // testing passes through it to what lies below.
    auto overlay = box(0, 0, 1024, 768);
    overlay->mouseEnabled = false;
    overlay->mouseChildren = false;
    rt().root()->addChild(below);
    rt().root()->addChild(above);
    rt().root()->addChild(overlay);

    EXPECT_EQ(rt().hitTarget(60, 60), above.get());
    EXPECT_EQ(rt().hitTarget(10, 10), below.get());
    // A point over no shape falls back to the stage itself.
    EXPECT_EQ(rt().hitTarget(500, 500), &rt().stage());
    above->visible = false;
    EXPECT_EQ(rt().hitTarget(60, 60), below.get());
    above->visible = true;

    std::vector<std::string> calls;
    above->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { calls.push_back("above down"); });
    above->addEventListener(MouseEvent::CLICK, [&](Event&) { calls.push_back("above click"); });
    rt().stage().addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { calls.push_back("stage down"); });
    // A click gives mouseDown at the target, bubbling to the stage listener, then click at the
    // target; the stage has no click listener, so nothing follows.
    rt().click(60, 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"above down", "stage down", "above click"}));

    // Press on one object, release on another: no click.
    calls.clear();
    // A press and release over different objects send no click; only the press and its bubble are
    // logged.
    rt().mouseDown(60, 60);
    rt().mouseUp(10, 10);
    EXPECT_EQ(calls, (std::vector<std::string>{"above down", "stage down"}));
}

// The holder sits at x 100 with scale 2, so the 10×10 box covers stage x 100..120 and y 0..20.
// Point (119, 19) is inside and x 121 is just outside.
TEST_F(World, HitTestingFollowsScaleAndRotation) {
    auto holder = std::make_shared<Sprite>();
    holder->x = 100;
    holder->scaleX = holder->scaleY = 2;
    auto r = box(0, 0, 10, 10);
    holder->addChild(r);
    rt().root()->addChild(holder);
    EXPECT_EQ(rt().hitTarget(119, 19), r.get());
    EXPECT_NE(rt().hitTarget(121, 5), r.get());
    r->rotation = 90;  // now covers x in [-10, 0] locally, so stage x 80..100
    EXPECT_EQ(rt().hitTarget(90, 10), r.get());
    EXPECT_NE(rt().hitTarget(110, 10), r.get());
}

// The two boxes' bounds join to 1024 wide and 768 high. set_width(2048) rescales to 2048 / 1024 =
// 2 and leaves height unchanged.
TEST_F(World, WidthAndHeightComeFromBoundsAndRescale) {
    auto holder = std::make_shared<Sprite>();
    holder->addChild(box(0, 0, 512, 384));
    holder->addChild(box(512, 384, 512, 384));
    EXPECT_DOUBLE_EQ(holder->get_width(), 1024);
    holder->set_width(2048);
    EXPECT_DOUBLE_EQ(holder->scaleX, 2);
    EXPECT_DOUBLE_EQ(holder->get_width(), 2048);
    EXPECT_DOUBLE_EQ(holder->get_height(), 768);
}
