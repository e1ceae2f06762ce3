// Arbitrary bytes as the configuration file and as the localised text file,
// through the real stores. The only asset source is the fuzz input, and the
// overlay just counts its boxes, so no window, font or file is involved.
//
// Allowed outcomes: a store's own message or the XML reader's parse error
// (std::runtime_error) from the config; nothing at all from the text store,
// which reports every bad file in the overlay. Anything else escapes and
// fails the run, as does a broken invariant (__builtin_trap).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/openfl/Assets.h"
#include "utils/CustomConfig.h"
#include "utils/DebugUtils.h"
#include "utils/Localer.h"

namespace {
const std::string* currentInput = nullptr;
int overlayBoxes = 0;
}  // namespace

namespace openfl {
std::optional<std::string> Assets::getText(const std::string& id) {
    if (id == "global/config.xml" || id == "localized/en-US/text/text.xml") return *currentInput;
    return std::nullopt;
}
}  // namespace openfl

namespace utils {
void DebugUtils::traceEx(const haxe::Dynamic&) {}
void DebugUtils::showMessageBox(const std::string&) { ++overlayBoxes; }
}  // namespace utils

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void fuzzConfig() {
    utils::CustomConfig::dropInstance();
    auto config = utils::CustomConfig::get_instance();
    int callbacks = 0;
    config->onParse = [&] { ++callbacks; };
    config->set_canReloadConfig(false);
    overlayBoxes = 0;
    try {
        config->loadConfig("global/config.xml");
    } catch (const std::runtime_error&) {
        check(callbacks == 0);
        return;
    }
    check(callbacks == 1);
    check(overlayBoxes == 0);
    check(config->dictionaryArr != nullptr);
    for (const auto& [id, value] : *config->dictionaryArr) check(config->LoadParameter(id) == value);
}

void fuzzTexts() {
    utils::Localer::resetStatics();
    int callbacks = 0;
    utils::Localer::onParse = [&] { ++callbacks; };
    overlayBoxes = 0;
    utils::Localer::loadLocaleText("localized/en-US/text/text.xml");
    // Either the texts are in and the callback ran, or one box says why not.
    check(callbacks + overlayBoxes == 1);
    check(utils::Localer::currentLanguage == "en" && utils::Localer::currentCountry == "US");
    for (const auto& [id, stored] : *utils::Localer::LOCALES_STRING) {
        std::string shown = utils::Localer::GetText(id);
        check(shown.find("{1}") == std::string::npos);
        std::size_t marks = 0;
        for (std::size_t at = stored.find("{1}"); at != std::string::npos; at = stored.find("{1}", at + 3)) ++marks;
        check(shown.size() == stored.size() - 2 * marks);
    }
    if (callbacks == 0) check(utils::Localer::LOCALES_STRING->empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    currentInput = &input;
    fuzzConfig();
    fuzzTexts();
    currentInput = nullptr;
    return 0;
}
