#pragma once
// The record the game holds after its two score tables were first read, and
// the exact text the store writes for it.

#include "platform/haxe/Dynamic.h"

namespace skitter_test {

inline haxe::Dynamic scoreRow(const char* name, int score) { return haxe::Dynamic::array({name, score}); }

inline haxe::Dynamic defaultTablesRecord() {
    using haxe::Dynamic;
    Dynamic record = Dynamic::object();
    record.setField("classicScoresTable",
                    Dynamic::array({scoreRow("Skitter", 15), scoreRow("Bird", 10), scoreRow("HD", 5)}));
    record.setField("advancedScoresTable",
                    Dynamic::array({scoreRow("Skitter", 30000), scoreRow("Bird", 20000), scoreRow("HD", 10000)}));
    return record;
}

inline const char* const DEFAULT_TABLES_TEXT =
    "oy18:classicScoresTableaay7:Skitteri15hay4:Birdi10hay2:HDi5hhy19:advancedScoresTableaaR1i30000haR2i20000haR3i"
    "10000hhg";

}  // namespace skitter_test
