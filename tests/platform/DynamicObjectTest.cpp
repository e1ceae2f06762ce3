#include "platform/haxe/Dynamic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using haxe::Dynamic;
using haxe::DynamicObject;

namespace {

std::vector<std::string> names(const DynamicObject& o) { return o.fieldNames(); }

}  // namespace

// Objects small and large (searched field by field, or through the index):
// fields keep the order they were first set in, a second set keeps the
// place, removal closes the gap, and every name is still found afterwards.
TEST(DynamicObject, FieldsKeepTheirOrderAndAreFoundAtAnySize) {
    for (int count : {3, static_cast<int>(DynamicObject::LINEAR_SEARCH_LIMIT) + 1, 1000}) {
        DynamicObject o;
        std::vector<std::string> expected;
        for (int i = count - 1; i >= 0; --i) {
            o.set("k" + std::to_string(i), i);
            expected.push_back("k" + std::to_string(i));
        }
        o.set("k0", Dynamic("again"));  // keeps its place at the end
        EXPECT_EQ(names(o), expected) << count;
        EXPECT_EQ(o.find("k0")->asString(), "again") << count;

        EXPECT_TRUE(o.remove("k1")) << count;
        EXPECT_FALSE(o.remove("k1")) << count;
        expected.erase(expected.end() - 2);
        EXPECT_EQ(names(o), expected) << count;
        for (int i = 2; i < count; ++i) ASSERT_EQ(o.find("k" + std::to_string(i))->asInt(), i) << count;
        EXPECT_EQ(o.find("k1"), nullptr) << count;
        EXPECT_FALSE(o.has("missing")) << count;

        DynamicObject copy = o;  // a copy has its own fields and index
        copy.set("new", 1);
        EXPECT_FALSE(o.has("new")) << count;
        EXPECT_TRUE(copy.has("k2")) << count;
    }
}

TEST(DynamicObject, TextsAreSharedNotCopied) {
    Dynamic row = Dynamic::array({std::string(1000, 'x'), 5});
    Dynamic copy = row[0];
    EXPECT_EQ(copy.sharedText(), row[0].sharedText());
    EXPECT_EQ(Dynamic(5).sharedText(), nullptr);
    EXPECT_EQ(Dynamic(haxe::SharedText()).asString(), "");
}
