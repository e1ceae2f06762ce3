#include "utils/Localer.h"

#include <stdexcept>

#include "platform/openfl/Assets.h"
#include "utils/DebugUtils.h"
#include "utils/XmlEntries.h"

namespace utils {

pugi::xml_node Localer::externalXML_loader;
std::shared_ptr<pugi::xml_document> Localer::externalXML_document;
std::shared_ptr<Localer::TextMap> Localer::LOCALES_STRING;
std::shared_ptr<Localer::TextMap> Localer::LOCALES_STRING_TEXT_SIZE;
std::optional<std::string> Localer::newURL;
std::function<void()> Localer::onParse;
std::optional<std::string> Localer::currentLanguage;
std::optional<std::string> Localer::currentCountry;

namespace {

void callOnParse() {
    if (!Localer::onParse) return;
    // A copy: the callback may store a new callback while it runs.
    auto callback = Localer::onParse;
    callback();
}

}  // namespace

void Localer::loadLocaleText(const std::string& path) {
    // "localized/en-US/text/text.xml": the second piece names the locale. A
    // path without one names no language and no country.
    currentLanguage.reset();
    currentCountry.reset();
    std::size_t firstSlash = path.find('/');
    if (firstSlash != std::string::npos) {
        std::size_t end = path.find('/', firstSlash + 1);
        std::string locale = path.substr(firstSlash + 1, end == std::string::npos ? std::string::npos : end - firstSlash - 1);
        std::size_t dash = locale.find('-');
        currentLanguage = locale.substr(0, dash);
        if (dash != std::string::npos) {
            std::size_t nextDash = locale.find('-', dash + 1);
            currentCountry = locale.substr(dash + 1, nextDash == std::string::npos ? std::string::npos : nextDash - dash - 1);
        }
    }
    LOCALES_STRING = std::make_shared<TextMap>();
    embedLocaleString(path);
}

void Localer::onErr(flash::events::Event*) { DebugUtils::showMessageBox(LOAD_ERROR); }

void Localer::embedLocaleString(const std::string& path) {
    std::optional<std::string> text = openfl::Assets::getText(path);
    if (!text) {
        DebugUtils::showMessageBox(LOAD_ERROR);
        return;
    }
    std::shared_ptr<pugi::xml_document> document;
    try {
        document = XmlEntries::parse(*text);
    } catch (const std::exception&) {
        // A broken text file is reported, not fatal: the game just never builds its scene.
        onErr(nullptr);
        return;
    }
    externalXML_loader = XmlEntries::root(*document);
    externalXML_document = externalXML_loader ? std::move(document) : nullptr;
    if (!externalXML_loader) {
        onErr(nullptr);
        return;
    }
    storeEntries(externalXML_loader);
    callOnParse();
}

void Localer::storeEntries(const pugi::xml_node& root) {
    // Reached without loadLocaleText: the entries still need a map.
    if (!LOCALES_STRING) LOCALES_STRING = std::make_shared<TextMap>();
    for (pugi::xml_node node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        pugi::xml_attribute idAttribute = node.attribute("id");
        if (!idAttribute) continue;  // no key to be found by
        // A repeated id is not an error here: the later text wins.
        (*LOCALES_STRING)[idAttribute.value()] = XmlEntries::textForm(node);
    }
}

void Localer::onCompleteLocaleLoad(flash::events::Event*) {
    DebugUtils::showMessageBox("Error can not read Localer file.");
    callOnParse();
}

std::string Localer::GetText(const std::string& id) {
    if (!LOCALES_STRING) throw std::runtime_error("LOCALES_STRING == null");
    auto it = LOCALES_STRING->find(id);
    if (it == LOCALES_STRING->end()) throw std::runtime_error("LOCALES_STRING with id= " + id + " not exists.");
    // The line-break mark is exactly "{1}"; every one becomes a line feed.
    static const std::string mark = "{1}";
    const std::string& stored = it->second;
    std::string out;
    out.reserve(stored.size());
    std::size_t from = 0;
    for (std::size_t at = stored.find(mark); at != std::string::npos; at = stored.find(mark, from)) {
        out.append(stored, from, at - from);
        out += '\n';
        from = at + mark.size();
    }
    out.append(stored, from, std::string::npos);
    return out;
}

std::shared_ptr<flash::display::Bitmap> Localer::getBitmap(const std::string&) { return nullptr; }

std::shared_ptr<flash::display::BitmapData> Localer::getBitmapData(const std::string&) { return nullptr; }

void Localer::resetStatics() {
    externalXML_loader = pugi::xml_node();
    externalXML_document.reset();
    LOCALES_STRING.reset();
    LOCALES_STRING_TEXT_SIZE.reset();
    newURL.reset();
    onParse = nullptr;
    currentLanguage.reset();
    currentCountry.reset();
}

}  // namespace utils
