#include "utils/CustomConfig.h"

#include <stdexcept>

#include "utils/DebugUtils.h"
#include "utils/XmlEntries.h"

namespace utils {

std::shared_ptr<CustomConfig> CustomConfig::instance;

std::shared_ptr<CustomConfig> CustomConfig::get_instance() {
    if (!instance) instance = std::make_shared<CustomConfig>();
    return instance;
}

void CustomConfig::dropInstance() { instance = nullptr; }

void CustomConfig::onStartParsing() {
    if (!externalConfigXML) {
        DebugUtils::showMessageBox(LOAD_ERROR);
        throw std::runtime_error("externalConfigXML=null.");
    }
    // Reached without loadConfig (embedAndroidConfigString called directly):
    // the entries still need a map to go into.
    if (!dictionaryArr) dictionaryArr = std::make_shared<Map>();
    for (pugi::xml_node node : externalConfigXML.children()) {
        if (node.type() != pugi::node_element) continue;
        pugi::xml_attribute idAttribute = node.attribute("id");
        if (!idAttribute) continue;
        std::string id = idAttribute.value();
        if (dictionaryArr->count(id)) {
            // The message names the game's file whatever was loaded.
            throw std::runtime_error("This 'id'=" + id + " already exist in 'config.xml' file.");
        }
        (*dictionaryArr)[id] = XmlEntries::textForm(node);
    }
    if (onParse) {
        // A copy: the callback may well store a new callback while it runs.
        auto callback = onParse;
        callback();
    }
}

}  // namespace utils
