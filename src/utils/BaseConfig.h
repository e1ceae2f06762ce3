#pragma once
// The configuration store: id-to-text entries read from one XML asset, the
// lookups, and the guard that keeps the file from being loaded twice.
// CustomConfig is the one concrete store; BaseConfig alone cannot finish a load.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace flash::events {
class Event;
}

namespace utils {

class BaseConfig {
public:
    static constexpr const char* CLASS_PATH = "utils.BaseConfig";
    static constexpr const char* LOAD_ERROR = "Error config loading.";

    using Map = std::map<std::string, std::string>;

    BaseConfig();
    virtual ~BaseConfig();
    BaseConfig(const BaseConfig&) = delete;
    BaseConfig& operator=(const BaseConfig&) = delete;

    // Null until the first load; every load makes all three afresh.
    std::shared_ptr<Map> dictionaryArr;
    std::shared_ptr<Map> dictionaryVarsArr;
    std::shared_ptr<Map> dictionaryBlocksArr;
    int lengthDictionaryBlocksArr = 0;
    int lengthDictionaryArr = 0;
    // Root element of the last parsed file (a null node when none); the
    // document below keeps it alive.
    pugi::xml_node externalConfigXML;
    std::shared_ptr<pugi::xml_document> externalConfigDocument;
    // Called once a load has stored the file's entries.
    std::function<void()> onParse;

    // Once switched off, reloading stays off: any later assignment throws.
    virtual bool set_canReloadConfig(bool value);
    virtual bool get_canReloadConfig() const;

    // The text stored under id (the file's entries first); throws
    // "Not find id:" + id when no map holds it.
    virtual std::string LoadParameter(const std::string& id);
    // Adds an entry to the loaded file's map; true, or throws.
    virtual bool SaveParameter(const std::string& id, const std::string& value);
    // Turns the parsed root's children into entries. Only subclasses can.
    virtual void onStartParsing();
    // Reads and parses the asset, then hands over to onStartParsing.
    virtual void embedAndroidConfigString(const std::string& path);
    // Handlers of a network loader. The framework has no URL loader, so no
    // event can carry one: both only report the failure. Nothing registers them.
    virtual void onCompleteXMLLoad(flash::events::Event* event);
    virtual void onErr(flash::events::Event* event);
    // Loads the asset with this id; everything, the callback included, runs
    // before this returns.
    virtual void loadConfig(const std::string& path);

    // The dotted class path named in this store's messages.
    virtual const char* classPath() const { return CLASS_PATH; }

protected:
    bool _canReloadConfig = true;
};

}  // namespace utils
