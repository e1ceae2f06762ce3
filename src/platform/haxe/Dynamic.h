#pragma once
// A value of any kind: the untyped values of the store record, score rows and
// the small untyped helper package. Arrays and objects are shared by
// reference, so handing out a record's array lets the caller change it in place.

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace haxe {

class Dynamic;

using DynamicArray = std::vector<Dynamic>;

// A text's storage. Texts are immutable and shared: copying a value that
// holds one (a score row's name, a field name) copies a pointer, however long
// the text. The storage also keeps the text's keyed hash once it is first
// asked for, so a long text used as a field name in many objects is hashed
// once, not once per object.
class TextStorage : public std::string {
public:
    explicit TextStorage(std::string text) : std::string(std::move(text)) {}
    std::uint64_t hash() const;

private:
    mutable std::atomic<std::uint64_t> hash_{0};  // 0 until worked out
};
using SharedText = std::shared_ptr<const TextStorage>;
SharedText makeText(std::string text);
// The hash TextStorage::hash keeps, for a text not in a storage.
std::uint64_t textHash(std::string_view text);

// Fields keep their insertion order, which the store's text format writes
// out. Lookups by name go through an index once an object holds more than a
// few fields, so a record read from a file of many thousands of names costs
// no more per lookup than the game's own few; the index hashes with a
// per-process key, so no file can aim its names at one slot. A lookup costs
// the same whatever the names are made of: a name in the storage of one the
// object holds is that name, its bytes unread, and long names are told apart
// by their storages' hashes before any byte is compared.
class DynamicObject {
public:
    using Field = std::pair<SharedText, Dynamic>;

    DynamicObject();
    DynamicObject(const DynamicObject& other);
    DynamicObject& operator=(const DynamicObject& other);
    DynamicObject(DynamicObject&&) noexcept;
    DynamicObject& operator=(DynamicObject&&) noexcept;
    ~DynamicObject();

    bool has(std::string_view name) const { return find(name) != nullptr; }
    bool has(const SharedText& name) const { return find(name) != nullptr; }
    const Dynamic* find(std::string_view name) const;
    Dynamic* find(std::string_view name);
    const Dynamic* find(const SharedText& name) const;
    Dynamic* find(const SharedText& name);
    // A new name goes last; a known one keeps its place and takes the value.
    void set(std::string_view name, Dynamic value);
    void set(SharedText name, Dynamic value);
    bool remove(std::string_view name);
    std::vector<std::string> fieldNames() const;
    const std::vector<Field>& fields() const { return fields_; }
    std::size_t size() const;  // defined below, where Dynamic is complete

    // Objects up to this many fields are searched field by field: cheaper
    // than hashing the name, and no index to hold.
    static constexpr std::size_t LINEAR_SEARCH_LIMIT = 8;

    // Names up to this long are compared byte by byte at once: cheaper than
    // looking at their hashes.
    static constexpr std::size_t SHORT_NAME = 64;

private:
    struct Index;
    struct Probe;
    static bool sameName(const TextStorage& field, const Probe& name);
    std::size_t position(const Probe& name) const;  // fields_.size() when absent
    void append(SharedText name, Dynamic value);
    void rebuildIndex();

    std::vector<Field> fields_;
    std::unique_ptr<Index> index_;  // null while the object is small
};

// A reference to any C++ object, compared by identity.
struct DynamicRef {
    std::shared_ptr<void> ptr;
    std::type_index type = typeid(void);
};

class Dynamic {
public:
    enum class Kind { Null, Bool, Int, Float, String, Array, Object, Ref };

    Dynamic() = default;
    Dynamic(std::nullptr_t) {}
    Dynamic(bool v) : value_(v) {}
    Dynamic(int v) : value_(v) {}
    Dynamic(double v) : value_(v) {}
    Dynamic(const char* v) : value_(makeText(v)) {}
    Dynamic(std::string v) : value_(makeText(std::move(v))) {}
    // Shares the text's storage, as a text read twice from a store file does.
    Dynamic(SharedText v);
    // Out of line: GCC 12, inlining the variant's destructor into callers
    // under ThreadSanitizer, takes a shared pointer for uninitialised.
    ~Dynamic();
    Dynamic(const Dynamic&) = default;
    Dynamic(Dynamic&&) noexcept = default;
    Dynamic& operator=(const Dynamic&) = default;
    Dynamic& operator=(Dynamic&&) noexcept = default;

    static Dynamic array(std::initializer_list<Dynamic> items = {});
    static Dynamic array(DynamicArray items);
    static Dynamic object();
    template <class T>
    static Dynamic ref(std::shared_ptr<T> object) {
        Dynamic d;
        if (object) {
            // dynamic_pointer_cast<void> would need a polymorphic T; the
            // complete object's address is what identity needs.
            d.value_ = DynamicRef{std::shared_ptr<void>(object, completeAddress(object.get())), typeid(T)};
        }
        return d;
    }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isFloat() const { return kind() == Kind::Float; }
    bool isNumber() const { return isInt() || isFloat(); }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isRef() const { return kind() == Kind::Ref; }

    bool asBool() const;
    int asInt() const;       // numbers truncated toward zero; others 0
    double asFloat() const;  // numbers as double; others 0
    const std::string& asString() const;  // the text; empty for other kinds
    SharedText sharedText() const;        // the text's storage; null for other kinds

    DynamicArray& arr() const;      // throws std::logic_error when not an array
    DynamicObject& obj() const;     // throws std::logic_error when not an object
    std::shared_ptr<DynamicArray> arrayPtr() const;
    std::shared_ptr<DynamicObject> objectPtr() const;
    template <class T>
    std::shared_ptr<T> asRef() const {
        if (!isRef()) return nullptr;
        const auto& r = std::get<DynamicRef>(value_);
        if (r.type != typeid(T)) return nullptr;
        return std::static_pointer_cast<T>(r.ptr);
    }
    // Address of the object an array, object or reference points at; 0 for plain values.
    std::uintptr_t identity() const;

    // Array conveniences.
    std::size_t length() const { return arr().size(); }
    Dynamic& operator[](std::size_t i) const { return arr().at(i); }
    void push(Dynamic v) const { arr().push_back(std::move(v)); }

    // Object conveniences: a missing field reads as null.
    Dynamic field(const std::string& name) const;
    void setField(const std::string& name, Dynamic v) const { obj().set(name, std::move(v)); }
    bool hasField(const std::string& name) const { return isObject() && obj().has(name); }

    // The text form of a value: "null", "true", decimal integers, floats in
    // their shortest round-trip form, arrays as "[a,b]", objects as "{ a : 1 }".
    std::string toString() const;
    // Its first maxBytes bytes at most, cut before a UTF-8 character that
    // would not fit. Walks no further than that, so its cost follows the
    // bound, not the value: a stored array of a million references to one
    // long text costs what its start costs.
    std::string toString(std::size_t maxBytes) const;

    // Dynamic equality: the same object, or equal plain values (a number equals
    // a number of the same value, a text equals a text).
    friend bool operator==(const Dynamic& a, const Dynamic& b);

private:
    // Appends the text form to `out` until it holds more than `limit` bytes.
    void appendText(std::string& out, std::size_t limit) const;

    template <class T>
    static void* completeAddress(T* p) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<void*>(p);
        } else {
            return static_cast<void*>(p);
        }
    }

    std::variant<std::monostate, bool, int, double, SharedText, std::shared_ptr<DynamicArray>,
                 std::shared_ptr<DynamicObject>, DynamicRef>
        value_;
};

// Out of the class: a pair holding a Dynamic needs Dynamic complete (clang
// with libstdc++ insists on it).
inline std::size_t DynamicObject::size() const { return fields_.size(); }

}  // namespace haxe
