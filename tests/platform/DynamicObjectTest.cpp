#include "platform/haxe/Dynamic.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

using haxe::Dynamic;
using haxe::DynamicArray;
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

// Long names that differ only in their last byte, set and found through
// their storages, through other storages of the same bytes and through the
// bytes alone, small and indexed: each finds its own field and no other.
TEST(DynamicObject, LongNamesAreFoundBySameStorageOrSameBytesAlone) {
    for (int count : {2, static_cast<int>(DynamicObject::LINEAR_SEARCH_LIMIT) + 2}) {
        const std::string stem(DynamicObject::SHORT_NAME * 4, 'n');
        std::vector<haxe::SharedText> names;
        DynamicObject o;
        for (int i = 0; i < count; ++i) {
            names.push_back(haxe::makeText(stem + static_cast<char>('a' + i)));
            o.set(names.back(), i);
        }
        for (int i = 0; i < count; ++i) {
            const haxe::SharedText alike = haxe::makeText(*names[i]);
            ASSERT_EQ(o.find(names[i])->asInt(), i) << count;
            EXPECT_EQ(o.find(alike)->asInt(), i) << count;
            EXPECT_EQ(o.find(std::string_view(*names[i]))->asInt(), i) << count;
            o.set(alike, i + 100);  // the same name: its field takes the value
        }
        EXPECT_EQ(o.size(), static_cast<std::size_t>(count));
        EXPECT_EQ(o.find(names[0])->asInt(), 100) << count;
        EXPECT_EQ(o.find(haxe::makeText(stem + 'z')), nullptr) << count;
        EXPECT_EQ(o.find(stem), nullptr) << count;
    }
}

// A name in the storage of one the object holds is that name, its bytes
// unread: a record naming one long text in field after field, or in object
// after object, costs a step per name, not the name's length. Shown with the
// name's pages made unreadable: in a forked child, which any read of them
// would kill. (The child takes no lock, so other threads of the test
// process, which fork leaves behind, cannot hold it up.)
TEST(DynamicObject, ANameInTheStorageOfOneHeldIsFoundUnread) {
    const haxe::SharedText name = haxe::makeText(std::string(std::size_t(1) << 20, 'n'));
    for (int count : {2, static_cast<int>(DynamicObject::LINEAR_SEARCH_LIMIT) + 2}) {
        DynamicObject o;
        for (int i = 1; i < count; ++i) o.set("k" + std::to_string(i), i);
        o.set(name, 0);
        (void)name->hash();  // kept with the storage before its bytes go out of reach
        EXPECT_EXIT(
            {
                const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
                const auto bytes = reinterpret_cast<std::uintptr_t>(name->data());
                const std::uintptr_t first = (bytes + page - 1) & ~(page - 1);
                const std::uintptr_t end = (bytes + name->size()) & ~(page - 1);
                if (::mprotect(reinterpret_cast<void*>(first), end - first, PROT_NONE) != 0) ::_exit(2);
                const Dynamic* found = o.find(name);
                o.set(name, Dynamic(7));  // as the reader sets a name given again
                const bool held = found != nullptr && o.has(name) && found->asInt() == 7;
                ::_exit(held && o.size() == static_cast<std::size_t>(count) ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << count << " fields";
    }
}

TEST(DynamicObject, TextsAreSharedNotCopied) {
    Dynamic row = Dynamic::array({std::string(1000, 'x'), 5});
    Dynamic copy = row[0];
    EXPECT_EQ(copy.sharedText(), row[0].sharedText());
    EXPECT_EQ(Dynamic(5).sharedText(), nullptr);
    EXPECT_EQ(Dynamic(haxe::SharedText()).asString(), "");
}

// The bounded text form is the start of the whole one, cut before a UTF-8
// character it would split.
TEST(DynamicText, BoundedFormIsTheStartOfTheWholeOne) {
    Dynamic record = Dynamic::object();
    record.setField("a", 1);
    record.setField("b", Dynamic::array({"x", 2.5}));
    const std::string whole = "{ a : 1, b : [x,2.5] }";
    const std::string e = "\xC3\xA9";             // two bytes
    const std::string bird = "\xF0\x9F\x90\xA6";  // four bytes
    struct Case {
        const char* what;
        Dynamic value;
        std::size_t bound;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"room to spare", record, 100, whole},
        {"exactly the room", record, whole.size(), whole},
        {"cut inside a nested array", record, 15, "{ a : 1, b : [x"},
        {"cut after a field name", record, 10, "{ a : 1, b"},
        {"no room", record, 0, ""},
        {"a number", 123456, 3, "123"},
        {"two-byte character that fits", "a" + e + e, 3, "a" + e},
        {"two-byte character that does not", "a" + e + e, 4, "a" + e},
        {"four-byte character, one byte short", "ab" + bird, 5, "ab"},
        {"four-byte character, three bytes short", "ab" + bird, 3, "ab"},
        {"inside an array", Dynamic::array({bird, bird}), 8, "[" + bird + ","},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.toString(c.bound), c.text) << c.what;
        EXPECT_EQ(c.value.toString().substr(0, c.text.size()), c.text) << c.what;
    }
}

// A million references to one 2 MB text: the whole form would take two
// terabytes; the bounded one walks no further than its bound.
TEST(DynamicText, BoundedFormOfManySharedCopiesStopsAtTheBound) {
    const Dynamic text(std::string(2 << 20, 'x'));
    Dynamic copies = Dynamic::array({Dynamic::array(DynamicArray(1 << 20, text)), 50});
    EXPECT_EQ(copies.toString(16384), "[[" + std::string(16382, 'x'));
}
