// What the buttons and the name entry need of mouse and keyboard delivery:
// presses reach the topmost visible filled shape and bubble to the stage,
// hidden objects get nothing, typed text goes to the focused input field,
// which edits at its caret and scrolls to keep the caret in view.
#include <gtest/gtest.h>

#include "platform/backend/Fonts.h"
#include "platform/render/RenderFixture.h"

#include "platform/flash/display/Sprite.h"
#include "platform/flash/text/TextField.h"
#include "platform/flash/ui/Keyboard.h"
#include "platform/runtime/Runtime.h"
#include "support/ClipboardHost.h"

namespace {

using flash::display::Sprite;
using flash::events::Event;
using flash::events::MouseEvent;
using flash::text::TextField;
using flash::ui::Keyboard;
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

// An input field on the stage, holding the keyboard focus.
class TextFieldInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::get().reset(400, 300, 63, std::make_shared<platform::ManualClock>());
        Runtime::get().setHost(&host);
        field = std::make_shared<TextField>();
        field->set_type(flash::text::TextFieldType::INPUT);
        field->x = 50;
        field->y = 100;
        field->set_width(200);
        field->set_height(60);
        Runtime::get().root()->addChild(field);
    }
    void TearDown() override { Runtime::get().setHost(nullptr); }

    // The game's face at the name entry's size, centred as the name entry is.
    void useGameFont(double size = 40) {
        flash::text::TextFormat f(skitter_test::registerGameFont(), size, 0xFFFFFF);
        f.align = flash::text::TextFormatAlign::CENTER;
        field->setTextFormat(f);
        field->set_defaultTextFormat(f);
    }
    double measure(const std::string& text) const {
        return platform::backend::measureText(skitter_test::gameFontFile(), field->style().size, text).width;
    }
    void focus() { Runtime::get().stage().set_focus(field.get()); }

    skitter_test::ClipboardHost host;
    std::shared_ptr<TextField> field;
};

// One step of a key sequence: typed text, or a key (with Ctrl or not).
struct Step {
    std::string text;
    int key = 0;
    bool ctrl = false;
};
Step type(std::string t) { return {std::move(t)}; }
Step key(int code, bool ctrl = false) { return {"", code, ctrl}; }

// A text as a failure shows it: a megabyte is cut short and its size given.
std::string shown(const std::string& s) {
    if (s.size() <= 200) return ::testing::PrintToString(s);
    return ::testing::PrintToString(s.substr(0, 200)) + "... (" + std::to_string(s.size()) + " bytes)";
}

TEST_F(TextFieldInputTest, KeySequencesEditAtTheCaret) {
    const Step left = key(Keyboard::LEFT), right = key(Keyboard::RIGHT), home = key(Keyboard::HOME),
               end = key(Keyboard::END), back = key(Keyboard::BACKSPACE), del = key(Keyboard::DELETE),
               paste = key(Keyboard::V, true);
    struct Case {
        const char* name;
        std::string start;
        std::vector<Step> steps;
        std::string text;
        int caret;  // in characters
    };
    const std::string e = "\xC3\xA9", nihon = "\xE6\x97\xA5\xE6\x9C\xAC", bird = "\xF0\x9F\x90\xA6";  // é 日本 🐦
    const Case cases[] = {
        {"home and end", "", {type("abc"), home, type("X"), end, type("Y")}, "XabcY", 5},
        {"left, then insert", "", {type("abc"), left, left, type("Z")}, "aZbc", 2},
        {"right after home", "abc", {home, right, type("-")}, "a-bc", 2},
        {"left stops at the start", "ab", {left, left, left, left}, "ab", 0},
        {"right stops at the end", "ab", {home, right, right, right}, "ab", 2},
        {"backspace: the character before", "abc", {left, back}, "ac", 1},
        {"backspace at the start", "abc", {home, back}, "abc", 0},
        {"delete: the character after", "abc", {home, del}, "bc", 0},
        {"delete at the end", "abc", {del}, "abc", 3},
        {"set text puts the caret at the end", "Player", {}, "Player", 6},
        {"two-byte letters", "J" + e + "r", {left, back}, "Jr", 1},
        {"three-byte letters", nihon, {left, type("x"), left, left, del}, "x" + nihon.substr(3), 0},
        {"four-byte letters", "a" + bird + "b", {home, right, right, back, type("c")}, "acb", 2},
        {"paste at the caret, line breaks dropped", "abc", {home, right, paste}, "aTwo linesbc", 10},
        {"V without Ctrl types nothing itself", "abc", {key(Keyboard::V)}, "abc", 3},
        {"enter adds nothing", "abc", {key(Keyboard::ENTER), type("\r"), type("\n")}, "abc", 3},
        {"typed line breaks are dropped", "", {type("a\r\nb")}, "ab", 2},
    };
    host.clipboard = "Two\r\n lines\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->set_text(c.start);
        focus();
        for (const Step& s : c.steps) {
            if (s.key != 0) {
                Runtime::get().keyDown(s.key, s.ctrl);
                Runtime::get().keyUp(s.key, s.ctrl);
            } else {
                Runtime::get().textInput(s.text);
            }
        }
        EXPECT_EQ(field->get_text(), c.text);
        EXPECT_EQ(field->get_caretIndex(), c.caret);
    }
}

TEST_F(TextFieldInputTest, MaxCharsLimitsWhatIsTypedOrPastedNotWhatIsSet) {
    const Step back = key(Keyboard::BACKSPACE), home = key(Keyboard::HOME), paste = key(Keyboard::V, true);
    const std::string e = "\xC3\xA9", nihon = "\xE6\x97\xA5\xE6\x9C\xAC", bird = "\xF0\x9F\x90\xA6";  // é 日本 🐦
    // U+FFFD, which each ill-formed run of bytes becomes.
    auto bad = [](int n) {
        std::string s;
        while (n-- > 0) s += "\xEF\xBF\xBD";
        return s;
    };
    struct Case {
        std::string name;
        int maxChars;
        std::string start, clipboard;
        std::vector<Step> steps;
        std::string text;
        int caret;  // in characters
    };
    std::vector<Case> cases = {
        {"typing stops at the limit", 5, "abc", "", {type("defg"), type("h")}, "abcde", 5},
        {"a paste fills up to the limit", 6, "abc", "0123456789", {paste}, "abc012", 6},
        {"a paste at the caret", 6, "abc", "0123456789", {home, paste}, "012abc", 3},
        {"cut between multi-byte letters", 5, "ab", e + nihon + bird + "z", {paste}, "ab" + e + nihon, 5},
        {"a four-byte letter right at the cut", 3, "ab", bird + bird, {paste}, "ab" + bird, 3},
        {"line breaks do not count", 4, "ab", "c\r\nd\ne", {paste}, "abcd", 4},
        {"set text may exceed it, typing adds nothing", 3, "abcdef", "", {type("x"), paste}, "abcdef", 6},
        {"room made by deleting can be typed into", 3, "abcdef", "", {back, back, back, back, type("xy")}, "abx", 3},
        {"zero means no limit", 0, "", "", {type(std::string(5000, 'z'))}, std::string(5000, 'z'), 5000},
        // Bytes that are not UTF-8 enter as U+FFFD, one for each maximal
        // ill-formed run, and count as such.
        {"bad runs among multi-byte letters", 10, "", e + "\x80" + nihon + "\xF0\x9F\x90" + bird,
         {paste}, e + bad(1) + nihon + bad(1) + bird, 6},
        {"maximal runs as Unicode's example splits them", 0, "",
         "a\xF1\x80\x80\xE1\x80\xC2" "b\x80" "c\x80\xBF" "d", {paste},
         "a" + bad(3) + "b" + bad(1) + "c" + bad(2) + "d", 10},
        {"a bad run cut at the limit", 4, "ab", "\x80\x80\x80", {paste}, "ab" + bad(2), 4},
        {"a lead byte and its continuation typed apart", 5, "", "", {type("\xC3"), type("\xA9")}, bad(2), 2},
        {"bad runs and line breaks", 5, "", "\xE6\x97\r\n\x80", {paste}, bad(2), 2},
        // Each lone continuation byte is a character of its own: a megabyte
        // of them after three letters stops at the limit, in 2,994 bytes.
        {"\"Bad\" and a megabyte of continuation bytes, pasted five times", 1000, "",
         "Bad" + std::string(1000 * 1000, '\x80'), {paste, paste, paste, paste, paste}, "Bad" + bad(997), 1000},
    };
    // Each kind of ill-formed sequence at the start, in the middle and at the
    // end, pasted or typed, and how many U+FFFD it becomes.
    struct Kind {
        const char* name;
        std::string bytes;
        int replacements;
    };
    const Kind kinds[] = {
        {"lone continuation byte", "\x80", 1},
        {"overlong two-byte form", "\xC0\xAF", 2},
        {"overlong three-byte form", "\xE0\x80\xAF", 3},
        {"overlong four-byte form", "\xF0\x80\x80\xAF", 4},
        {"encoded surrogate", "\xED\xA0\x80", 3},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 4},
        {"bytes over F4", "\xF5\xFF", 2},
        {"truncated three-byte letter", "\xE6\x97", 1},
        {"truncated four-byte letter", "\xF0\x9F\x90", 1},
    };
    for (const Kind& k : kinds) {
        const std::string r = bad(k.replacements);
        const int n = k.replacements + 2;
        cases.push_back({std::string(k.name) + " at the start", 1000, "", k.bytes + "ab", {paste}, r + "ab", n});
        cases.push_back(
            {std::string(k.name) + " in the middle", 1000, "", "", {type("a" + k.bytes + "b")}, "a" + r + "b", n});
        cases.push_back({std::string(k.name) + " at the end", 1000, "", "ab" + k.bytes, {paste}, "ab" + r, n});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        field->maxChars = c.maxChars;
        host.clipboard = c.clipboard;
        field->set_text(c.start);
        focus();
        for (const Step& s : c.steps) {
            if (s.key != 0) {
                Runtime::get().keyDown(s.key, s.ctrl);
            } else {
                Runtime::get().textInput(s.text);
            }
        }
        EXPECT_TRUE(field->get_text() == c.text) << "the text is " << shown(field->get_text()) << "\nnot "
                                                 << shown(c.text);
        EXPECT_EQ(field->get_caretIndex(), c.caret);
    }
}

TEST_F(TextFieldInputTest, EditingKeysStillReachTheStageAndNeedTheFocus) {
    std::vector<int> codes;
    Runtime::get().stage().addEventListener(flash::events::KeyboardEvent::KEY_DOWN, [&](Event& e) {
        codes.push_back(static_cast<flash::events::KeyboardEvent&>(e).keyCode);
    });
    field->set_text("abc");
    Runtime::get().keyDown(Keyboard::HOME);  // not focused: nothing changes
    Runtime::get().keyDown(Keyboard::BACKSPACE);
    EXPECT_EQ(field->get_text(), "abc");
    EXPECT_EQ(field->get_caretIndex(), 3);

    focus();
    Runtime::get().keyDown(Keyboard::HOME);
    Runtime::get().keyDown(Keyboard::DELETE);
    EXPECT_EQ(field->get_text(), "bc");
    EXPECT_EQ(codes, (std::vector<int>{Keyboard::HOME, Keyboard::BACKSPACE, Keyboard::HOME, Keyboard::DELETE}));
}

TEST_F(TextFieldInputTest, APressPutsTheCaretAtTheNearestBoundary) {
    useGameFont();
    field->set_text("abcdef");
    const double start = field->x + field->lineX();
    EXPECT_NEAR(field->lineX(), (200 - measure("abcdef")) / 2, 1e-9);  // centred while it fits
    struct Case {
        double x;
        int caret;
    };
    const double ab = measure("ab"), abc = measure("abc");
    for (const Case& c : {Case{field->x + 1, 0}, Case{start + ab + (abc - ab) * 0.4, 2},
                          Case{start + ab + (abc - ab) * 0.6, 3}, Case{start + measure("abcdef") - 1, 6},
                          Case{field->x + 199, 6}}) {
        SCOPED_TRACE(c.x);
        Runtime::get().click(c.x, 130);
        EXPECT_EQ(field->get_caretIndex(), c.caret);
    }
}

TEST_F(TextFieldInputTest, APressInAScrolledLongNamePutsTheCaretByTheLetterUnderIt) {
    // A name of 1,000 characters scrolled to its end: a press lands between
    // the letters it falls between, as SDL_ttf sets them.
    useGameFont();
    focus();
    std::string name;
    while (name.size() < 1000) name += "Bartholomew Featherstonehaugh ";
    name.resize(1000);
    field->set_text(name);
    ASSERT_TRUE(field->scrolls());
    for (int letter : {990, 995, 998}) {
        SCOPED_TRACE(letter);
        const double start = field->x + field->lineX();  // far left of the box
        const double before = measure(name.substr(0, letter)), after = measure(name.substr(0, letter + 1));
        Runtime::get().click(start + before + (after - before) * 0.3, 130);
        EXPECT_EQ(field->get_caretIndex(), letter);
        Runtime::get().click(start + before + (after - before) * 0.7, 130);
        EXPECT_EQ(field->get_caretIndex(), letter + 1);
    }
}

TEST_F(TextFieldInputTest, APressThatClearsThePlaceholderLeavesTheCaretInTheEmptyText) {
    // As the name entry does: its press listeners clear the placeholder once.
    useGameFont();
    field->set_text("Player");
    bool first = true;
    field->addEventListener(MouseEvent::MOUSE_UP, [&](Event&) {
        if (first) field->set_text("");
        first = false;
    });
    Runtime::get().click(field->x + 60, 130);
    EXPECT_EQ(field->get_caretIndex(), 0);
    Runtime::get().textInput("abc");
    Runtime::get().click(field->x + 1, 130);  // the second press keeps the text, moves the caret
    Runtime::get().textInput("X");
    EXPECT_EQ(field->get_text(), "Xabc");
}

TEST_F(TextFieldInputTest, ALongTextScrollsSoTheCaretStaysInsideTheField) {
    useGameFont();
    focus();
    const double inner0 = TextField::GUTTER, inner1 = 200 - TextField::GUTTER;
    auto caretInside = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_GE(field->caretX(), inner0 - 1e-9);
        EXPECT_LE(field->caretX(), inner1 + 1e-9);
    };
    const std::string name = "Bartholomew Featherstonehaugh";
    for (char ch : name) {
        Runtime::get().textInput(std::string(1, ch));
        caretInside("typing");
    }
    ASSERT_GT(measure(name), 200);
    // At the end the text's end sits at the right gutter: the latest letters
    // show. (The field places its pen by advances; SDL_ttf's width is that of
    // the ink, which may end a pixel either side of the pen.)
    EXPECT_NEAR(field->lineX() + measure(name), inner1, 1);

    for (std::size_t i = 0; i < name.size(); ++i) {
        Runtime::get().keyDown(Keyboard::LEFT);
        caretInside("moving left");
    }
    EXPECT_EQ(field->get_scrollH(), 0);
    EXPECT_NEAR(field->lineX(), inner0, 1e-9);  // the start shows
    Runtime::get().keyDown(Keyboard::END);
    caretInside("end");
    Runtime::get().keyDown(Keyboard::HOME);
    caretInside("home");

    // Deleting from the front never leaves blank space after the end.
    while (measure(field->get_text()) > 200 - 2 * TextField::GUTTER) {
        Runtime::get().keyDown(Keyboard::DELETE);
        caretInside("deleting");
        if (field->scrolls()) {
            EXPECT_GE(field->lineX() + measure(field->get_text()), inner1 - 1e-9);
        }
    }
    // Once it fits again, centred as before.
    EXPECT_EQ(field->get_scrollH(), 0);
    EXPECT_NEAR(field->lineX(), (200 - measure(field->get_text())) / 2, 1e-9);
}

}  // namespace
