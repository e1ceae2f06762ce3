// What the buttons and the name entry need of mouse and keyboard delivery:
// presses reach the topmost visible filled shape and bubble to the stage,
// hidden objects get nothing, typed text goes to the focused input field.
#include <gtest/gtest.h>

#include "platform/flash/display/Sprite.h"
#include "platform/flash/text/TextField.h"
#include "platform/flash/ui/Keyboard.h"
#include "platform/runtime/Runtime.h"

namespace {

using flash::display::Sprite;
using flash::events::Event;
using flash::events::MouseEvent;
using platform::Runtime;

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Runtime::get().reset(400, 300, 63, std::make_shared<platform::ManualClock>()); }

    std::shared_ptr<Sprite> box(double x, double y, double alpha = 1) {
        auto s = std::make_shared<Sprite>();
        s->x = x;
        s->y = y;
        s->graphics.beginFill(0x666666, alpha);
        s->graphics.drawRect(0, 0, 50, 50);
        s->graphics.endFill();
        Runtime::get().root()->addChild(s);
        return s;
    }

    std::vector<std::string> log;
    void record(flash::events::EventDispatcher& target, const std::string& type, const std::string& who) {
        target.addEventListener(type, [this, who, type](Event&) { log.push_back(who + " " + type); });
    }
};

TEST_F(InputTest, APressOnANearlyTransparentShapeReachesItAndBubblesToTheStage) {
    auto hit = box(100, 100, 0.01);
    record(*hit, MouseEvent::MOUSE_DOWN, "hit");
    record(*hit, MouseEvent::CLICK, "hit");
    record(Runtime::get().stage(), MouseEvent::MOUSE_DOWN, "stage");
    Runtime::get().click(149, 149);
    EXPECT_EQ(log, (std::vector<std::string>{"hit mouseDown", "stage mouseDown", "hit click"}));

    log.clear();
    Runtime::get().click(151, 120);  // beside it: only the stage
    EXPECT_EQ(log, (std::vector<std::string>{"stage mouseDown"}));
}

TEST_F(InputTest, HiddenObjectsGetNothingAndWhatLiesBelowDoes) {
    auto below = box(100, 100);
    auto above = box(100, 100);
    record(*below, MouseEvent::CLICK, "below");
    record(*above, MouseEvent::CLICK, "above");
    above->visible = false;
    Runtime::get().click(120, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"below click"}));

    log.clear();
    auto hiddenParent = std::make_shared<Sprite>();
    Runtime::get().root()->addChild(hiddenParent);
    hiddenParent->addChild(above);
    above->visible = true;
    hiddenParent->visible = false;
    Runtime::get().click(120, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"below click"}));
}

TEST_F(InputTest, TypedTextGoesToTheFocusedInputFieldOnly) {
    auto field = std::make_shared<flash::text::TextField>();
    field->set_type(flash::text::TextFieldType::INPUT);
    field->x = 10;
    field->y = 10;
    field->set_width(200);
    field->set_height(40);
    Runtime::get().root()->addChild(field);
    record(*field, MouseEvent::CLICK, "field");

    Runtime::get().textInput("lost");
    EXPECT_EQ(field->get_text(), "");

    Runtime::get().click(50, 30);
    EXPECT_EQ(log, (std::vector<std::string>{"field click"}));
    ASSERT_EQ(Runtime::get().stage().get_focus(), field.get());
    Runtime::get().textInput("J\xC3\xA9");  // "Jé"
    Runtime::get().textInput("r");
    Runtime::get().keyDown(flash::ui::Keyboard::BACKSPACE);
    Runtime::get().keyDown(flash::ui::Keyboard::BACKSPACE);  // the whole two-byte letter
    EXPECT_EQ(field->get_text(), "J");

    Runtime::get().click(300, 250);  // elsewhere: the field lets go
    EXPECT_EQ(Runtime::get().stage().get_focus(), nullptr);
    Runtime::get().textInput("x");
    EXPECT_EQ(field->get_text(), "J");
}

}  // namespace
