/*
 * Exercises the static Localer store. loadLocaleText reads an XML file of id-keyed elements from
 * the fixture's working directory into the LOCALES_STRING map, sets currentLanguage and
 * currentCountry from the path, and runs onParse after a successful parse. GetText looks an id up
 * and turns each exact {1} into a line feed, throwing with a fixed message when the map is null or
 * the id is absent. Failed loads leave an empty map and an "Error Localer loading." box on the
 * overlay instead of throwing. The fixture resets Localer's statics before each test, so only the
 * loads inside one test affect each other.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "utils/Localer.h"
#include "utils/OverlayFixture.h"

namespace {

using utils::Localer;

// Relative to the fixture's temporary working directory; the en-US folder in it is where the
// locale names come from.
const char* const TEXTS = "localized/en-US/text/text.xml";

class LocalerTest : public skitter_test::OverlayFixture {
protected:
    void load(const std::string& path = TEXTS) {
        // Set before each load so callbacks counts the successful parses within one test.
        Localer::onParse = [this] { ++callbacks; };
        Localer::loadLocaleText(path);
    }

    // Returns the message of whatever GetText throws, or a marker when nothing is thrown, so
    // failures compare as plain strings.
    static std::string thrownBy(const std::string& id) {
        try {
            Localer::GetText(id);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "<nothing thrown>";
    }

    int callbacks = 0;
};

TEST_F(LocalerTest, LoadsTextsAndNamesTheLocaleFromThePath) {
    writeAsset(TEXTS,
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- texts -->\n<texts>\n"
               "  <t id=\"score\">SCORE</t>\n"
               "  <other id=\"best\">old</other>\n"
               "  <t id=\"best\">BEST</t>\n"
               "  <t id=\"trophy\"/>\n"
               "  <t id=\"utf8\">Pájaro · 鳥</t>\n"
               "</texts>\n");
    load();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(Localer::GetText("score"), "SCORE");
    EXPECT_EQ(Localer::GetText("best"), "BEST");  // the later entry wins
    // An element with no content reads back as the four letters null.
    EXPECT_EQ(Localer::GetText("trophy"), "null");
    EXPECT_EQ(Localer::GetText("utf8"), "Pájaro · 鳥");
    // Language and country are the two halves of the en-US folder name, split at the hyphen.
    EXPECT_EQ(Localer::currentLanguage, "en");
    EXPECT_EQ(Localer::currentCountry, "US");
    EXPECT_TRUE(overlayMessages().empty());
}

TEST_F(LocalerTest, LineBreakMarkBecomesALineFeed) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    // Only the exact three characters {1} are replaced: {{1}} keeps its outer braces, and near
    // misses such as {11}, { 1} or {1 stay as written.
    const std::vector<Case> cases = {
        {"A{1}B", "A\nB"},
        {"{1}{1}", "\n\n"},
        {"{1}start and end{1}", "\nstart and end\n"},
        {"{{1}}", "{\n}"},
        {"{2}", "{2}"},
        {"{ 1}", "{ 1}"},
        {"1", "1"},
        {"{}", "{}"},
        {"{1", "{1"},
        {"1}", "1}"},
        {"{11}", "{11}"},
    };
    std::string xml = "<texts>";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        xml += "<t id=\"k" + std::to_string(i) + "\">" + cases[i].stored + "</t>";
    }
    writeAsset(TEXTS, xml + "</texts>");
    load();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::string id = "k" + std::to_string(i);
        EXPECT_EQ(Localer::GetText(id), cases[i].shown) << "stored: " << cases[i].stored;
        // The conversion happens on each lookup; LOCALES_STRING keeps the raw stored text.
        EXPECT_EQ(Localer::LOCALES_STRING->at(id), cases[i].stored) << "the stored text is left alone";
    }
}

TEST_F(LocalerTest, LookupFailures) {
    // Before any load the map pointer is null, which has its own message.
    EXPECT_EQ(thrownBy("score"), "LOCALES_STRING == null");
    writeAsset(TEXTS, "<texts><t id=\"score\">SCORE</t></texts>");
    load();
    // Ids match case-sensitively; the id is pasted after "id= ", so an empty id shows two spaces.
    EXPECT_EQ(thrownBy("Score"), "LOCALES_STRING with id= Score not exists.");
    EXPECT_EQ(thrownBy(""), "LOCALES_STRING with id=  not exists.");
}

// Every failed load: one box, no callback, an empty map, and lookups that say "not exists".
TEST_F(LocalerTest, UnreadableOrBrokenFilesAreReportedNotThrown) {
    struct Case {
        const char* what;
        const char* path;
        const char* fileText;  // null: no file written
    };
    // Two kinds of failure: the file cannot be read (absent, or a path the manifest does not
    // list), or its text is not a usable XML document.
    const std::vector<Case> cases = {
        {"listed id, no file", TEXTS, nullptr},
        {"id outside the manifest", "localized/fr-FR/text/text.xml", "<texts><t id=\"a\">x</t></texts>"},
        {"malformed", TEXTS, "<texts><t id=\"a\">x</texts>"},
        {"not XML at all", TEXTS, "score=SCORE"},
        {"empty file", TEXTS, ""},
        {"no element", TEXTS, "<!-- nothing -->"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fileText) writeAsset(c.path, c.fileText);
        // Boxes pile up across the cases of this one test, so each case compares against the count
        // taken just before its load.
        std::size_t boxesBefore = overlayMessages().size();
        load(c.path);
        std::vector<std::string> messages = overlayMessages();
        ASSERT_EQ(messages.size(), boxesBefore + 1);
        EXPECT_EQ(messages.back(), "Error Localer loading.");
        ASSERT_TRUE(Localer::LOCALES_STRING);
        EXPECT_TRUE(Localer::LOCALES_STRING->empty());
        EXPECT_EQ(thrownBy("a"), "LOCALES_STRING with id= a not exists.");
    }
    EXPECT_EQ(callbacks, 0);
}

TEST_F(LocalerTest, EveryLoadStartsFromANewMap) {
    writeAsset(TEXTS, "<texts><t id=\"a\">1</t></texts>");
    load();
    // The second load now fails and must drop the entry the first load stored.
    std::filesystem::remove(TEXTS);
    load();
    EXPECT_EQ(thrownBy("a"), "LOCALES_STRING with id= a not exists.");
    // Only the first, successful load called back.
    EXPECT_EQ(callbacks, 1);
}

TEST_F(LocalerTest, LocaleNamesOfOtherPaths) {
    struct Case {
        const char* path;
        std::optional<std::string> language;
        std::optional<std::string> country;
    };
    // Only the first two hyphen-separated parts of the folder count, and a path without such a
    // folder leaves both names unset. None of these files exist, yet each load still replaces both
    // names.
    const std::vector<Case> cases = {
        {"localized/en/text/text.xml", "en", std::nullopt},
        {"localized/pt-BR-x/text/text.xml", "pt", "BR"},
        {"localized/de-AT", "de", "AT"},
        {"text.xml", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Localer::loadLocaleText(c.path);
        EXPECT_EQ(Localer::currentLanguage, c.language);
        EXPECT_EQ(Localer::currentCountry, c.country);
    }
}

TEST_F(LocalerTest, CallbackExceptionPassesOutUnchanged) {
    writeAsset(TEXTS, "<texts><t id=\"a\">1</t></texts>");
    // GetText of a missing id throws inside the callback; loadLocaleText lets the exception escape
    // rather than reporting it.
    Localer::onParse = [] { Localer::GetText("missing"); };
    try {
        Localer::loadLocaleText(TEXTS);
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "LOCALES_STRING with id= missing not exists.");
    }
    // A parse that succeeded before the callback threw adds no box.
    EXPECT_TRUE(overlayMessages().empty());
}

TEST_F(LocalerTest, LoaderHandlerReportsThenCallsBackAndPicturesAreNull) {
    Localer::onParse = [this] { ++callbacks; };
    // A null loader result is reported as an unreadable file and onErr adds the generic loading
    // error; the two calls together run the callback once.
    Localer::onCompleteLocaleLoad(nullptr);
    Localer::onErr();
    EXPECT_EQ(overlayMessages(), (std::vector<std::string>{"Error can not read Localer file.", "Error Localer loading."}));
    EXPECT_EQ(callbacks, 1);
    // No pictures are stored, so both picture lookups return null.
    EXPECT_EQ(Localer::getBitmap("score"), nullptr);
    EXPECT_EQ(Localer::getBitmapData("score"), nullptr);
}

}  // namespace
