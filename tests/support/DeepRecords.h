#pragma once
// Hand-made store texts of empty containers nested as deep as the format
// allows: a record whose one field holds arrays nested `depth` deep, the
// innermost filled with empty objects or empty arrays up to `bytes` in all.
// The writer gives each back byte for byte. Reading and writing one must
// cost in proportion to its size, whatever its depth.

#include <cstddef>
#include <string>

namespace skitter_test {

enum class DeepFill { EmptyObjects, EmptyArrays };

inline const char* deepFillLabel(DeepFill fill) {
    return fill == DeepFill::EmptyObjects ? "empty objects, 198 deep" : "empty arrays, 198 deep";
}

struct DeepRecord {
    std::string text;
    std::size_t containers = 0;  // the record, the nested arrays and the innermost ones
};

inline DeepRecord deepRecord(DeepFill fill, std::size_t bytes, int depth = 198) {
    const std::string head = "oy1:x" + std::string(static_cast<std::size_t>(depth), 'a');
    const std::string tail = std::string(static_cast<std::size_t>(depth), 'h') + "g";
    const char* unit = fill == DeepFill::EmptyObjects ? "og" : "ah";
    const std::size_t count = (bytes - head.size() - tail.size()) / 2;
    DeepRecord record;
    record.text.reserve(head.size() + 2 * count + tail.size());
    record.text = head;
    for (std::size_t i = 0; i < count; ++i) record.text += unit;
    record.text += tail;
    record.containers = 1 + static_cast<std::size_t>(depth) + count;
    return record;
}

}  // namespace skitter_test
