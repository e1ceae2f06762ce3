#include "platform/flash/net/StoreFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/flash/errors/Error.h"
#include "support/DefaultTablesRecord.h"
#include "support/NameRecords.h"
#include "support/ReferenceRecords.h"
#include "support/StdHashCollisions.h"

using flash::net::StoreFormat;
using haxe::Dynamic;
using skitter_test::DEFAULT_TABLES_TEXT;
using skitter_test::ReferencesAt;
using skitter_test::defaultTablesRecord;

namespace {

std::string reencode(const std::string& text) {
    auto v = StoreFormat::decode(text);
    return v ? StoreFormat::encode(*v) : std::string("<damaged>");
}

// What the writer says of a value: its text, or the error it refuses it with.
std::string writeOrRefusal(const Dynamic& v) {
    try {
        return StoreFormat::encode(v);
    } catch (const flash::errors::Error& e) {
        return e.what();
    }
}

}  // namespace

TEST(StoreFormat, DefaultTablesRecordIsWrittenCharacterForCharacter) {
    EXPECT_EQ(StoreFormat::encode(defaultTablesRecord()), DEFAULT_TABLES_TEXT);

    auto back = StoreFormat::decode(DEFAULT_TABLES_TEXT);
    ASSERT_TRUE(back.has_value());
    Dynamic advanced = back->field("advancedScoresTable");
    ASSERT_EQ(advanced.length(), 3u);
    EXPECT_EQ(advanced[1][0].asString(), "Bird");  // read through R2
    EXPECT_EQ(advanced[1][1].asInt(), 20000);
    EXPECT_EQ(StoreFormat::encode(*back), DEFAULT_TABLES_TEXT);
}

TEST(StoreFormat, EncodesEachKindOfValue) {
    struct Case {
        const char* what;
        Dynamic value;
        std::string text;
    };
    Dynamic sameName = Dynamic::object();
    sameName.setField("Bird", "Bird");
    sameName.setField("x", Dynamic::array({"", "", "Bird"}));

    Dynamic nested = Dynamic::array({Dynamic::array(), Dynamic::object()});
    const Dynamic abc(haxe::makeText("abc"));

    const std::vector<Case> cases = {
        {"null", Dynamic(), "n"},
        {"zero", 0, "z"},
        {"positive", 15, "i15"},
        {"negative", -3, "i-3"},
        {"int extremes", Dynamic::array({2147483647, -2147483647 - 1}), "ai2147483647i-2147483648h"},
        {"punctuation escaped upper-case", "a b:c", "y9:a%20b%3Ac"},
        {"space", "two words", "y11:two%20words"},
        {"percent", "%", "y3:%25"},
        {"kept characters", "AZaz09-_.", "y9:AZaz09-_."},
        {"plus and tilde escaped", "+~", "y6:%2B%7E"},
        {"bytes beyond ASCII", "\xC3\xA9", "y6:%C3%A9"},
        {"empty text", "", "y0:"},
        {"empty text numbered too", Dynamic::array({"", ""}), "ay0:R0h"},
        {"field name and value share numbering", sameName, "oy4:BirdR0y1:xay0:R2R0hg"},
        {"one storage twice and an equal copy", Dynamic::array({abc, "abc", abc, "abc"}), "ay3:abcR0R0R0h"},
        {"one missing element", Dynamic::array({1, Dynamic(), 2}), "ai1ni2h"},
        {"runs of missing elements", Dynamic::array({Dynamic(), Dynamic(), Dynamic(), 1, Dynamic(), Dynamic()}),
         "au3i1u2h"},
        {"empty containers", nested, "aahogh"},
        {"empty record", Dynamic::object(), "og"},
        {"booleans", Dynamic::array({true, false}), "atfh"},
        {"float", 1.5, "d1.5"},
        {"float shortest form", 0.1, "d0.1"},
        {"not a number", std::nan(""), "k"},
        {"infinities", Dynamic::array({HUGE_VAL, -HUGE_VAL}), "apmh"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoreFormat::encode(c.value), c.text) << c.what;
        EXPECT_EQ(reencode(c.text), c.text) << c.what << " does not read back";
    }
}

TEST(StoreFormat, SharedArraysAreWrittenInFullEachTime) {
    Dynamic shared = Dynamic::array({"x"});
    Dynamic record = Dynamic::object();
    record.setField("a", shared);
    record.setField("b", shared);
    EXPECT_EQ(StoreFormat::encode(record), "oy1:aay1:xhy1:baR1hg");
}

TEST(StoreFormat, RefusesValuesItCannotWrite) {
    Dynamic loop = Dynamic::array();
    loop.push(loop);
    EXPECT_THROW(StoreFormat::encode(loop), flash::errors::Error);
    loop.arr().clear();  // break the cycle so the array is freed

    EXPECT_THROW(StoreFormat::encode(Dynamic::ref(std::make_shared<int>(1))), flash::errors::Error);
}

// A value that contains itself is refused whichever container above it it
// leads back to, at any depth the limit leaves room for, after many
// containers were entered and left beside the path; a container shared by
// siblings is no cycle. Nesting past the limit has its own refusal.
TEST(StoreFormat, ValuesThatContainThemselvesAreRefusedAtAnyDepth) {
    const std::string itself = "A SharedObject cannot store a value that contains itself";
    const Dynamic shared = Dynamic::array();
    for (int depth : {1, 2, 100, StoreFormat::MAX_DEPTH - 1}) {
        for (int back : {0, depth / 2, depth - 1}) {
            // Arrays and objects by turns, each holding empty siblings and the shared one before the next.
            std::vector<Dynamic> path;
            for (int i = 0; i < depth; ++i) {
                path.push_back(i % 2 ? Dynamic::object() : Dynamic::array());
                Dynamic& level = path.back();
                for (int s = 0; s < 3; ++s) {
                    const Dynamic sibling = s == 1 ? Dynamic::object() : Dynamic::array();
                    level.isArray() ? level.push(sibling) : level.setField("s" + std::to_string(s), sibling);
                }
                level.isArray() ? level.push(shared) : level.setField("shared", shared);
                if (i > 0) {
                    Dynamic& above = path[static_cast<std::size_t>(i - 1)];
                    above.isArray() ? above.push(level) : above.setField("next", level);
                }
            }
            const std::string label = std::to_string(depth) + " deep, back to " + std::to_string(back);
            EXPECT_NE(writeOrRefusal(path[0]), itself) << label;
            Dynamic& innermost = path.back();
            innermost.isArray() ? innermost.push(path[static_cast<std::size_t>(back)])
                                : innermost.setField("back", path[static_cast<std::size_t>(back)]);
            EXPECT_EQ(writeOrRefusal(path[0]), itself) << label;
            // The cycle broken, so that the values are freed.
            innermost.isArray() ? innermost.arr().pop_back() : (void)innermost.obj().remove("back");
        }
    }
    Dynamic tooDeep = Dynamic::array();
    for (int i = 0; i < StoreFormat::MAX_DEPTH; ++i) tooDeep = Dynamic::array({tooDeep});
    EXPECT_EQ(writeOrRefusal(tooDeep), "A SharedObject cannot store values nested more than 200 deep");
}

TEST(StoreFormat, ReaderIsLenientWhereTheWriterIsStrict) {
    struct Case {
        const char* what;
        std::string text;
        std::string canonical;
    };
    const std::vector<Case> cases = {
        {"plus is a space", "y3:a+b", "y5:a%20b"},
        {"lower-case hex", "y5:a%2fb", "y5:a%2Fb"},
        {"lone percent stands for itself", "y2:%g", "y4:%25g"},
        {"percent at the end", "y2:a%", "y4:a%25"},
        {"unescaped characters", "y3:a b", "y5:a%20b"},
        {"text after the value ignored", "ogtrailing", "og"},
        {"fields in any order, R as name", "oy1:bzy1:ai1R0i2g", "oy1:bi2y1:ai1g"},
        {"run of one and of none", "au1u0i1h", "ani1h"},
        {"digits end at the first other character", "ai12i-4h", "ai12i-4h"},
        {"no digits read as 0", "aii-h", "azzh"},
        {"minus zero", "i-0", "z"},
        {"explicit i0", "i0", "z"},
        {"float forms", "ad+2.5e1d-0.25d3h", "ad25d-0.25d3h"},
        {"NaN and infinities", "akpmh", "akpmh"},
    };
    for (const Case& c : cases) EXPECT_EQ(reencode(c.text), c.canonical) << c.what;
}

TEST(StoreFormat, DamagedTextsAreRefused) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"unknown kind letter", "x"},
        {"unknown kind inside an object", "oy1:aQg"},
        {"run outside an array", "u2"},
        {"object back-reference", "oy1:ar0g"},
        {"length not followed by colon", "y3abc"},
        {"length beyond the end", "y5:abc"},
        {"length beyond the end inside a record", "oy1:ay9:bg"},
        {"negative length", "y-1:a"},
        {"R before any text", "R0"},
        {"R not yet defined", "oy1:aR1g"},
        {"R negative", "ay1:aR-1h"},
        {"field name not a text", "oi1i2g"},
        {"field name null", "onzg"},
        {"ends inside an object", "oy1:ai5"},
        {"ends after a field name", "oy1:a"},
        {"ends inside an array", "ai1"},
        {"ends at an opening", "a"},
        {"negative run", "au-1h"},
        {"integer beyond 32 bits", "i99999999999"},
        {"float without digits", "d"},
        {"float out of range", "d1e999"},
        {"absurd run", "au999999999h"},
        {"nesting beyond reason", std::string(100000, 'a') + std::string(100000, 'h')},
    };
    for (const Case& c : cases) EXPECT_FALSE(StoreFormat::decode(c.text).has_value()) << c.what;
}

TEST(StoreFormat, EveryCutShortRecordIsDamaged) {
    const std::string full = DEFAULT_TABLES_TEXT;
    for (std::size_t n = 0; n < full.size(); ++n) {
        EXPECT_FALSE(StoreFormat::decode(full.substr(0, n)).has_value()) << "cut at " << n;
    }
}

TEST(StoreFormat, RoundTripsWhatItWrites) {
    Dynamic record = defaultTablesRecord();
    record.setField("name with spaces & %", "a b:c");
    record.setField("sparse", Dynamic::array({Dynamic(), "Bird", Dynamic(), Dynamic(), Dynamic(), -7}));
    record.setField("nested", Dynamic::object());
    record.field("nested").setField("Skitter", Dynamic::array({Dynamic::array({""})}));
    record.setField("bytes", std::string("\x00\x01\xff", 3));

    const std::string text = StoreFormat::encode(record);
    auto back = StoreFormat::decode(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(StoreFormat::encode(*back), text);
    EXPECT_EQ(back->field("bytes").asString(), std::string("\x00\x01\xff", 3));
    EXPECT_EQ(back->field("sparse").length(), 6u);
    EXPECT_TRUE(back->field("sparse")[4].isNull());
}


// ------------------------------------------------------------------ edges

TEST(StoreFormat, TextsReadAgainShareTheFirstCopy) {
    auto v = StoreFormat::decode("ay3:abcR0oR0R0gh");
    ASSERT_TRUE(v.has_value());
    const auto first = (*v)[0].sharedText();
    EXPECT_EQ((*v)[1].sharedText(), first);
    EXPECT_EQ((*v)[2].obj().fields()[0].first, first);   // as a field name
    EXPECT_EQ((*v)[2].field("abc").sharedText(), first);  // and its value

    // A long text written out in full again is read into the first copy
    // too, so an object knows it as the same name without reading it.
    const std::string stem(100, 'x');
    auto w = StoreFormat::decode("ay101:" + stem + "ay101:" + stem + "ay101:" + stem + "bh");
    ASSERT_TRUE(w.has_value());
    EXPECT_EQ((*w)[1].sharedText(), (*w)[0].sharedText());
    EXPECT_NE((*w)[2].sharedText(), (*w)[0].sharedText());
    EXPECT_EQ((*w)[2].asString(), stem + "b");
}

// A 2 MB text and a million references to it, in a field the game only
// writes back or as a score row's name: read and written back byte for byte,
// each way at a cost that follows the text's size (finding each reference's
// number by hashing its text again took minutes per save at this size).
TEST(StoreFormat, ManyReferencesToALongTextRoundTrip) {
    for (ReferencesAt where : {ReferencesAt::ExtraField, ReferencesAt::NameCell}) {
        const std::string text = skitter_test::referencesRecord(where, std::size_t(4) << 20);
        auto value = StoreFormat::decode(text);
        ASSERT_TRUE(value.has_value());
        const std::string again = StoreFormat::encode(*value);
        EXPECT_EQ(again.size(), text.size());
        EXPECT_TRUE(again == text) << "written back otherwise";  // not printed: 4 MB
    }
}

// Field names that are long texts named again and again, in one object or
// in many, written out twice alike or alike but their last byte: read and
// written back as before, at a cost that follows the file's size (comparing
// or hashing the whole name at each repeat took minutes at this size).
TEST(StoreFormat, NamesMadeOfLongTextsReadInProportionToTheFile) {
    for (skitter_test::NameShape shape : skitter_test::allNameShapes()) {
        const auto record = skitter_test::nameRecord(shape, std::size_t(4) << 20);
        auto value = StoreFormat::decode(record.text);
        ASSERT_TRUE(value.has_value()) << skitter_test::nameShapeLabel(shape);
        const std::string written = StoreFormat::encode(*value);
        EXPECT_EQ(written.size(), record.written.size()) << skitter_test::nameShapeLabel(shape);
        EXPECT_TRUE(written == record.written) << skitter_test::nameShapeLabel(shape) << ": written back otherwise";
    }
}

// Missing elements are counted against a fixed allowance, not the budget: a
// text of them one by one and its much shorter run decode alike, and the
// writer refuses what the reader would not take.
TEST(StoreFormat, MissingElementsHaveAFixedAllowanceBothWays) {
    const std::size_t most = StoreFormat::MAX_MISSING_ELEMENTS;
    auto spelled = StoreFormat::decode("a" + std::string(most, 'n') + "h");
    ASSERT_TRUE(spelled.has_value());
    const std::string run = StoreFormat::encode(*spelled);
    EXPECT_EQ(run, "au" + std::to_string(most) + "h");
    ASSERT_TRUE(StoreFormat::decode(run).has_value());
    EXPECT_EQ(StoreFormat::decode(run)->length(), most);

    EXPECT_FALSE(StoreFormat::decode("au" + std::to_string(most + 1) + "h").has_value());
    EXPECT_FALSE(StoreFormat::decode("aau" + std::to_string(most) + "hnh").has_value());
    spelled->push(Dynamic());
    EXPECT_THROW(StoreFormat::encode(*spelled), flash::errors::Error);
}

TEST(StoreFormat, NestingLimitHoldsBothWays) {
    auto nest = [](int depth) {
        Dynamic v = Dynamic::array();
        for (int i = 1; i < depth; ++i) v = Dynamic::array({v});
        return v;
    };
    const std::string deepest = StoreFormat::encode(nest(StoreFormat::MAX_DEPTH));
    EXPECT_TRUE(StoreFormat::decode(deepest).has_value());
    EXPECT_THROW(StoreFormat::encode(nest(StoreFormat::MAX_DEPTH + 1)), flash::errors::Error);
    EXPECT_FALSE(StoreFormat::decode("a" + deepest + "h").has_value());
}

// Re-encoding can shorten a text a great deal (texts repeated in full become
// references, escapes of plain characters go, text after the value is
// dropped); what it gives must still decode under its own, smaller budget.
TEST(StoreFormat, ShorterRewritesStillDecode) {
    const std::string longText(1000000, 'x');
    std::string spelledTwice = "a";
    for (int i = 0; i < 3; ++i) spelledTwice += "y1000000:" + longText;
    spelledTwice += "h";
    std::string escapedPlain = "ay3000:";
    for (int i = 0; i < 1000; ++i) escapedPlain += "%41";
    escapedPlain += "R0R0R0h";
    std::string references = "ay1000000:" + longText;
    for (int i = 0; i < 130; ++i) references += "R0";
    references += "h";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"a long text spelled out each time", spelledTwice},
        {"escaped plain characters", escapedPlain},
        {"references, padded", references + std::string(3000000, ' ')},
    };
    for (const auto& [what, text] : cases) {
        auto value = StoreFormat::decode(text);
        ASSERT_TRUE(value.has_value()) << what;
        const std::string once = StoreFormat::encode(*value);
        EXPECT_LT(once.size(), text.size()) << what;
        auto again = StoreFormat::decode(once);
        ASSERT_TRUE(again.has_value()) << what;
        EXPECT_EQ(StoreFormat::encode(*again), once) << what;
    }
}

// Field names that all land in one bucket of the standard string hash: the
// record's index hashes with a per-process key, so they cost what ordinary
// names cost (with the standard hash, 100,000 of them took minutes).
TEST(StoreFormat, NamesSharingOneStdHashDecodeInLinearTime) {
    const std::vector<std::string> keys = skitter_test::stdHashCollisions(100000);
    ASSERT_EQ(std::hash<std::string>{}(keys.front()), std::hash<std::string>{}(keys.back()));
    Dynamic record = Dynamic::object();
    for (std::size_t i = 0; i < keys.size(); ++i) record.setField(keys[i], static_cast<int>(i));
    auto back = StoreFormat::decode(StoreFormat::encode(record));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->obj().size(), keys.size());
    for (std::size_t i = 0; i < keys.size(); i += 997) EXPECT_EQ(back->field(keys[i]).asInt(), static_cast<int>(i));
}
