#pragma once
// The asset manifest: every file the game may read, by id, with its kind.
// An id that is not listed here cannot be read at all.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/openfl/Assets.h"

namespace nme {

class AssetData {
public:
    static std::map<std::string, std::string> library;
    static std::map<std::string, std::string> path;
    static std::map<std::string, openfl::AssetType> type;
    static bool initialized;

    // Fills the maps on the first call; later calls do nothing.
    static void initialize();
    // The manifest's rows, id and kind, in the order the maps are filled.
    static const std::vector<std::pair<const char*, openfl::AssetType>>& rows();
};

}  // namespace nme
