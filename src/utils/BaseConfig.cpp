/*
 * Loads the configuration. loadConfig checks the reload guard, makes the three maps afresh, and
 * calls embedAndroidConfigString. That method reads and parses the asset into externalConfigXML
 * and then calls onStartParsing, which a subclass must override to store entries, since the base
 * version throws. LoadParameter and SaveParameter work on the maps a load has made.
 */
#include "utils/BaseConfig.h"

#include <stdexcept>

#include "platform/flash/errors/Error.h"
#include "platform/openfl/Assets.h"
#include "utils/DebugUtils.h"
#include "utils/XmlEntries.h"

namespace utils {

BaseConfig::BaseConfig() = default;
BaseConfig::~BaseConfig() = default;

bool BaseConfig::set_canReloadConfig(bool value) {
    // The guard tests the current value, not the new one. While it is true any value is accepted,
    // and once it is false even setting it back to true throws.
    if (!_canReloadConfig) {
        throw std::runtime_error(std::string("trying to save canReloadConfig from 'true' to 'false' for class=") +
                                 classPath());
    }
    _canReloadConfig = value;
    return value;
}

bool BaseConfig::get_canReloadConfig() const { return _canReloadConfig; }

std::string BaseConfig::LoadParameter(const std::string& id) {
    // The first map that holds the id wins, in the order file entries, blocks, vars. Maps not yet
    // made are skipped.
    for (const auto* map : {dictionaryArr.get(), dictionaryBlocksArr.get(), dictionaryVarsArr.get()}) {
        if (!map) continue;
        auto it = map->find(id);
        if (it != map->end()) return it->second;
    }
    throw std::runtime_error("Not find id:" + id);
}

bool BaseConfig::SaveParameter(const std::string& id, const std::string& value) {
    if (!dictionaryArr) throw std::runtime_error("Config is not loaded.");
    // An id that is already present, whether from the file or from an earlier save, is never
    // overwritten.
    if (dictionaryArr->count(id)) throw std::runtime_error("Config already has this id=" + id);
    (*dictionaryArr)[id] = value;
    return true;
}

void BaseConfig::onStartParsing() { throw std::runtime_error("onStartParsing cannt be called from BaseConfig"); }

void BaseConfig::embedAndroidConfigString(const std::string& path) {
    std::string text;
    std::optional<std::string> read;
    bool readFailed = false;
    try {
        read = openfl::Assets::getText(path);
    } catch (const flash::errors::Error&) {
        // Only the framework's own read failure is reported and survived;
        // anything else is a fault for the caller.
        readFailed = true;
    }
    // A failed or missing read leaves the text empty. Parsing is then skipped, and onStartParsing
    // sees a null root.
    if (readFailed || !read) {
        DebugUtils::showMessageBox(LOAD_ERROR);
    } else {
        text = std::move(*read);
    }

    if (text.empty()) {
        externalConfigDocument.reset();
        externalConfigXML = pugi::xml_node();
    } else {
        // A parse error leaves here untouched: the caller sees the reader's message.
        auto document = XmlEntries::parse(text);
        externalConfigXML = XmlEntries::root(*document);
        // The document is kept only while it has a root, because it owns the node that
        // externalConfigXML points into.
        externalConfigDocument = externalConfigXML ? std::move(document) : nullptr;
    }
    onStartParsing();
}

void BaseConfig::onCompleteXMLLoad(flash::events::Event*) { DebugUtils::showMessageBox(LOAD_ERROR); }

void BaseConfig::onErr(flash::events::Event*) { DebugUtils::showMessageBox(LOAD_ERROR); }

void BaseConfig::loadConfig(const std::string& path) {
    // The first load always passes because the maps are still null. A later load passes only while
    // reloading is allowed, and it replaces all three maps, dropping any entries saved before.
    if (dictionaryArr && !_canReloadConfig) {
        throw std::runtime_error(std::string("trying twice to call 'loadConfig' from class=") + classPath());
    }
    dictionaryArr = std::make_shared<Map>();
    dictionaryVarsArr = std::make_shared<Map>();
    dictionaryBlocksArr = std::make_shared<Map>();
    embedAndroidConfigString(path);
}

}  // namespace utils
