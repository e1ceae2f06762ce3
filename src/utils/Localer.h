#pragma once
// The game's shown texts, read from one localised XML asset and handed out by
// id. Static members only: there is one set of texts per process.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

namespace flash::display {
class Bitmap;
class BitmapData;
}  // namespace flash::display
namespace flash::events {
class Event;
}

namespace utils {

class Localer {
public:
    static constexpr const char* CLASS_PATH = "utils.Localer";
    static constexpr const char* LOAD_ERROR = "Error Localer loading.";

    using TextMap = std::map<std::string, std::string>;

    // Root element of the last parsed file (a null node when none), kept
    // alive by the document beside it.
    static pugi::xml_node externalXML_loader;
    static std::shared_ptr<pugi::xml_document> externalXML_document;
    // The texts; null until the first load, a new map for every load.
    static std::shared_ptr<TextMap> LOCALES_STRING;
    static std::shared_ptr<TextMap> LOCALES_STRING_TEXT_SIZE;
    static std::optional<std::string> newURL;
    // Called once a file's entries are stored.
    static std::function<void()> onParse;
    // From the path's second piece ("en-US"): language en, country US.
    static std::optional<std::string> currentLanguage;
    static std::optional<std::string> currentCountry;

    // Loads the asset with this id into a new map; the callback, when the
    // load succeeds, runs before this returns. A file that cannot be read or
    // parsed is reported in the overlay and the callback is not called.
    static void loadLocaleText(const std::string& path);
    static void onErr(flash::events::Event* event = nullptr);
    // The read-and-parse step of loadLocaleText.
    static void embedLocaleString(const std::string& path);
    // Handler of a network loader. The framework has no URL loader, so no
    // event can carry one: it reports the failure, then calls onParse.
    // Nothing registers it.
    static void onCompleteLocaleLoad(flash::events::Event* event);
    // The text stored under id with each "{1}" turned into a line feed.
    static std::string GetText(const std::string& id);
    // Pictures by id were never part of the texts: always null.
    static std::shared_ptr<flash::display::Bitmap> getBitmap(const std::string& id);
    static std::shared_ptr<flash::display::BitmapData> getBitmapData(const std::string& id);

    // Test hook: back to the state before any load.
    static void resetStatics();

private:
    static void storeEntries(const pugi::xml_node& root);
};

}  // namespace utils
