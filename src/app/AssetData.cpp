/*
 * Builds the asset lookup maps from the manifest. initialize clears path, type and library, then
 * maps each row's id to itself in path and to its kind in type, leaving library empty. The
 * initialized flag makes every later call return at once.
 */
#include "app/AssetData.h"

namespace nme {

std::map<std::string, std::string> AssetData::library;
std::map<std::string, std::string> AssetData::path;
std::map<std::string, openfl::AssetType> AssetData::type;
bool AssetData::initialized = false;

const std::vector<std::pair<const char*, openfl::AssetType>>& AssetData::rows() {
    using openfl::AssetType;
    // Built on the first call and kept for the life of the process, so every call returns the same
    // vector.
    static const std::vector<std::pair<const char*, AssetType>> manifest = {
        {"img/atlas.png", AssetType::IMAGE},
        {"img/atlas.xml", AssetType::TEXT},
        {"img/particles/rs1.png", AssetType::IMAGE},
        {"img/particles/rs2.png", AssetType::IMAGE},
        {"img/particles/rs3.png", AssetType::IMAGE},
        {"fnt/calibrib.ttf", AssetType::FONT},
        {"global/config.xml", AssetType::TEXT},
        {"localized/en-US/text/text.xml", AssetType::TEXT},
        {"sounds/buttons.ogg", AssetType::SOUND},
        {"sounds/cheer.ogg", AssetType::SOUND},
        {"sounds/cheering_crowd.ogg", AssetType::SOUND},
        {"sounds/crash.ogg", AssetType::SOUND},
        {"sounds/flap.ogg", AssetType::SOUND},
        {"sounds/ouch.ogg", AssetType::SOUND},
        {"sounds/smash.ogg", AssetType::SOUND},
        {"sounds/success.ogg", AssetType::SOUND},
    };
    return manifest;
}

void AssetData::initialize() {
    if (initialized) return;
    path = {};
    type = {};
    library = {};
    // Each id maps to itself, so an asset's id is also its relative path; if an id were listed
    // twice, its last row's kind would be the one kept.
    for (const auto& [id, kind] : rows()) {
        path[id] = id;
        type[id] = kind;
    }
    initialized = true;
}

}  // namespace nme
