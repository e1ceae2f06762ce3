#pragma once
// An iterator over a snapshot of values, in the Haxe style (hasNext/next),
// that also works in a range-for. Changes to the container it came from do
// not reach it.

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/haxe/Dynamic.h"

namespace utils {

class ValueIterator {
public:
    explicit ValueIterator(std::vector<haxe::Dynamic> values) : values_(std::move(values)) {}

    bool hasNext() const { return position_ < values_.size(); }
    // The next value; null once every value has been handed out.
    haxe::Dynamic next() { return hasNext() ? values_[position_++] : haxe::Dynamic(); }

    const std::vector<haxe::Dynamic>& values() const { return values_; }
    std::vector<haxe::Dynamic>::const_iterator begin() const { return values_.begin(); }
    std::vector<haxe::Dynamic>::const_iterator end() const { return values_.end(); }

private:
    std::vector<haxe::Dynamic> values_;
    std::size_t position_ = 0;
};

}  // namespace utils
