#pragma once
// A value of any kind: the untyped values of the store record, score rows and
// the small untyped helper package. Arrays and objects are shared by
// reference, so handing out a record's array lets the caller change it in place.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

namespace haxe {

class Dynamic;

using DynamicArray = std::vector<Dynamic>;

// Fields keep their insertion order; lookups are linear, which suits the few
// fields a record holds.
class DynamicObject {
public:
    bool has(const std::string& name) const;
    const Dynamic* find(const std::string& name) const;
    Dynamic* find(const std::string& name);
    void set(const std::string& name, Dynamic value);
    // Replaces every field at once, taking the vector as it is. The names must
    // be distinct (not checked): for builders that index the names themselves
    // and must not pay a search per field.
    void adoptFields(std::vector<std::pair<std::string, Dynamic>>&& fields);
    bool remove(const std::string& name);
    std::vector<std::string> fieldNames() const;
    const std::vector<std::pair<std::string, Dynamic>>& fields() const { return fields_; }
    std::size_t size() const;  // defined below, where Dynamic is complete

private:
    std::vector<std::pair<std::string, Dynamic>> fields_;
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
    Dynamic(const char* v) : value_(std::string(v)) {}
    Dynamic(std::string v) : value_(std::move(v)) {}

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

    // Dynamic equality: the same object, or equal plain values (a number equals
    // a number of the same value, a text equals a text).
    friend bool operator==(const Dynamic& a, const Dynamic& b);

private:
    template <class T>
    static void* completeAddress(T* p) {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<void*>(p);
        } else {
            return static_cast<void*>(p);
        }
    }

    std::variant<std::monostate, bool, int, double, std::string, std::shared_ptr<DynamicArray>,
                 std::shared_ptr<DynamicObject>, DynamicRef>
        value_;
};

// Out of the class: a pair holding a Dynamic needs Dynamic complete (clang
// with libstdc++ insists on it).
inline std::size_t DynamicObject::size() const { return fields_.size(); }

}  // namespace haxe
