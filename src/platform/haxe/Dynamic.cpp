#include "platform/haxe/Dynamic.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace haxe {

bool DynamicObject::has(const std::string& name) const { return find(name) != nullptr; }

const Dynamic* DynamicObject::find(const std::string& name) const {
    for (const auto& f : fields_) {
        if (f.first == name) return &f.second;
    }
    return nullptr;
}

Dynamic* DynamicObject::find(const std::string& name) {
    for (auto& f : fields_) {
        if (f.first == name) return &f.second;
    }
    return nullptr;
}

void DynamicObject::set(const std::string& name, Dynamic value) {
    if (Dynamic* existing = find(name)) {
        *existing = std::move(value);
    } else {
        fields_.emplace_back(name, std::move(value));
    }
}

void DynamicObject::adoptFields(std::vector<std::pair<std::string, Dynamic>>&& fields) { fields_ = std::move(fields); }

bool DynamicObject::remove(const std::string& name) {
    for (auto it = fields_.begin(); it != fields_.end(); ++it) {
        if (it->first == name) {
            fields_.erase(it);
            return true;
        }
    }
    return false;
}

std::vector<std::string> DynamicObject::fieldNames() const {
    std::vector<std::string> names;
    names.reserve(fields_.size());
    for (const auto& f : fields_) names.push_back(f.first);
    return names;
}

Dynamic Dynamic::array(std::initializer_list<Dynamic> items) { return array(DynamicArray(items)); }

Dynamic Dynamic::array(DynamicArray items) {
    Dynamic d;
    d.value_ = std::make_shared<DynamicArray>(std::move(items));
    return d;
}

Dynamic Dynamic::object() {
    Dynamic d;
    d.value_ = std::make_shared<DynamicObject>();
    return d;
}

bool Dynamic::asBool() const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(value_);
        case Kind::Int: return std::get<int>(value_) != 0;
        case Kind::Float: return std::get<double>(value_) != 0.0;
        case Kind::Null: return false;
        default: return true;
    }
}

int Dynamic::asInt() const {
    switch (kind()) {
        case Kind::Int: return std::get<int>(value_);
        case Kind::Float: {
            double v = std::get<double>(value_);
            if (!std::isfinite(v)) return 0;
            // Converting a double beyond int is undefined; saturate instead.
            if (v >= 2147483647.0) return std::numeric_limits<int>::max();
            if (v <= -2147483648.0) return std::numeric_limits<int>::min();
            return static_cast<int>(std::trunc(v));
        }
        case Kind::Bool: return std::get<bool>(value_) ? 1 : 0;
        default: return 0;
    }
}

double Dynamic::asFloat() const {
    switch (kind()) {
        case Kind::Int: return std::get<int>(value_);
        case Kind::Float: return std::get<double>(value_);
        case Kind::Bool: return std::get<bool>(value_) ? 1.0 : 0.0;
        default: return 0.0;
    }
}

const std::string& Dynamic::asString() const {
    static const std::string empty;
    if (!isString()) return empty;
    return std::get<std::string>(value_);
}

DynamicArray& Dynamic::arr() const {
    if (!isArray()) throw std::logic_error("Dynamic value is not an array");
    return *std::get<std::shared_ptr<DynamicArray>>(value_);
}

DynamicObject& Dynamic::obj() const {
    if (!isObject()) throw std::logic_error("Dynamic value is not an object");
    return *std::get<std::shared_ptr<DynamicObject>>(value_);
}

std::shared_ptr<DynamicArray> Dynamic::arrayPtr() const {
    return isArray() ? std::get<std::shared_ptr<DynamicArray>>(value_) : nullptr;
}

std::shared_ptr<DynamicObject> Dynamic::objectPtr() const {
    return isObject() ? std::get<std::shared_ptr<DynamicObject>>(value_) : nullptr;
}

std::uintptr_t Dynamic::identity() const {
    switch (kind()) {
        case Kind::Array: return reinterpret_cast<std::uintptr_t>(arrayPtr().get());
        case Kind::Object: return reinterpret_cast<std::uintptr_t>(objectPtr().get());
        case Kind::Ref: return reinterpret_cast<std::uintptr_t>(std::get<DynamicRef>(value_).ptr.get());
        default: return 0;
    }
}

Dynamic Dynamic::field(const std::string& name) const {
    if (!isObject()) return Dynamic();
    const Dynamic* f = obj().find(name);
    return f ? *f : Dynamic();
}

static std::string floatText(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    // Shortest form that reads back as the same double.
    char buf[40];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

std::string Dynamic::toString() const {
    switch (kind()) {
        case Kind::Null: return "null";
        case Kind::Bool: return std::get<bool>(value_) ? "true" : "false";
        case Kind::Int: return std::to_string(std::get<int>(value_));
        case Kind::Float: return floatText(std::get<double>(value_));
        case Kind::String: return std::get<std::string>(value_);
        case Kind::Array: {
            std::string out = "[";
            const auto& a = arr();
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (i) out += ",";
                out += a[i].toString();
            }
            return out + "]";
        }
        case Kind::Object: {
            std::string out = "{";
            bool first = true;
            for (const auto& f : obj().fields()) {
                out += first ? " " : ", ";
                first = false;
                out += f.first + " : " + f.second.toString();
            }
            return out + (first ? "}" : " }");
        }
        case Kind::Ref: {
            char buf[32];
            std::snprintf(buf, sizeof buf, "#%lx", static_cast<unsigned long>(identity()));
            return buf;
        }
    }
    return "null";
}

bool operator==(const Dynamic& a, const Dynamic& b) {
    using K = Dynamic::Kind;
    if (a.isNumber() && b.isNumber()) return a.asFloat() == b.asFloat();
    if (a.kind() != b.kind()) return false;
    switch (a.kind()) {
        case K::Null: return true;
        case K::Bool: return a.asBool() == b.asBool();
        case K::String: return a.asString() == b.asString();
        default: return a.identity() == b.identity();
    }
}

}  // namespace haxe
