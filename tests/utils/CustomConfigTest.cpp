/*
 * These tests cover how CustomConfig loads an XML file by asset id into a map of id to text and
 * answers lookups. They also cover its error paths: overlay boxes, thrown messages and the reload
 * guard. The overlay fixture writes asset files and records overlay messages. The tests check
 * which paths show boxes, which throw the reader's error and which leave earlier entries in place.
 * get_instance hands out a shared instance, and dropInstance is called where a case needs a fresh
 * one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/flash/events/Event.h"
#include "utils/OverlayFixture.h"
#include "utils/BaseConfig.h"
#include "utils/CustomConfig.h"

namespace {

using utils::BaseConfig;
using utils::CustomConfig;

// The asset id that the manifest lists; its file is written per test with writeAsset.
const char* const CONFIG = "global/config.xml";

class CustomConfigTest : public skitter_test::OverlayFixture {
protected:
    // Loads the game's way: callback, reloading off, then the file.
    std::shared_ptr<CustomConfig> load(const std::string& xml) {
        // onParse must be set before loadConfig, since a successful load calls it before
        // returning. Turning reloading off makes any later loadConfig throw.
        writeAsset(CONFIG, xml);
        auto config = CustomConfig::get_instance();
        config->onParse = [this] { ++callbacks; };
        config->set_canReloadConfig(false);
        config->loadConfig(CONFIG);
        return config;
    }

    // Runs f, expecting it to throw exactly this message.
    template <class F>
    static void expectThrows(F f, const std::string& message) {
        // Compares what() exactly. A thrown object that is not a std::exception escapes the catch
        // and fails the test.
        try {
            f();
            ADD_FAILURE() << "nothing thrown, expected: " << message;
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), message);
        }
    }

    // The number of onParse calls; a failed load must leave it unchanged.
    int callbacks = 0;
};

TEST_F(CustomConfigTest, LoadsEntriesBeforeReturningAndAnswersByExactId) {
    auto config = load(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!-- the game's settings -->\n"
        "<data>\n"
        "  <item id=\"language\">en</item>\n"
        "  <!-- between the entries -->\n"
        "  <anything id=\"country\" note=\"ignored\">US<extra/></anything>\n"
        "  <item id=\"Country\">lower</item>\n"
        "  <item id=\"empty\"/>\n"
        "</data>\n");

    // One callback has run by the time load returns, so loading is synchronous.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(config->LoadParameter("language"), "en");
    // Any element name counts as an entry, and its attributes and later children are ignored.
    EXPECT_EQ(config->LoadParameter("country"), "US");
    EXPECT_EQ(config->LoadParameter("Country"), "lower");
    // An empty entry reads as the text "null" instead of throwing.
    EXPECT_EQ(config->LoadParameter("empty"), "null");
    // Ids are matched case-sensitively, so "LANGUAGE" is not "language".
    expectThrows([&] { config->LoadParameter("LANGUAGE"); }, "Not find id:LANGUAGE");
    EXPECT_TRUE(overlayMessages().empty());
    EXPECT_EQ(CustomConfig::get_instance(), config);
}

// The value of an entry is the text form of its first child node.
TEST_F(CustomConfigTest, EntryValueIsTheTextFormOfItsFirstChild) {
    struct Case {
        const char* entryContent;
        const char* expected;
    };
    // Entities are decoded in text, while an element, CDATA or comment child keeps its markup.
    // Only the first child counts, so "head<b>x</b>" gives "head".
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"  spaced  out ", "  spaced  out "},
        {"a &amp; b &lt;c&gt; &#65;", "a & b <c> A"},
        {"", "null"},
        {"   \n  ", "null"},  // whitespace-only text is not kept by the reader
        {"head<b>x</b>", "head"},
        {"<b>x</b>tail", "<b>x</b>"},
        {"<b a=\"1\"/>", "<b a=\"1\"/>"},
        {"<![CDATA[x < y]]>", "<![CDATA[x < y]]>"},
        {"<!--note-->text", "<!--note-->"},
        {"{1}", "{1}"},
    };
    std::string xml = "<root>";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Every case becomes one entry, k0 to k10, in a single file, so one load checks them all.
        xml += "<e id=\"k" + std::to_string(i) + "\">" + cases[i].entryContent + "</e>";
    }
    auto config = load(xml + "</root>");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(config->LoadParameter("k" + std::to_string(i)), cases[i].expected)
            << "entry content: " << cases[i].entryContent;
    }
}

TEST_F(CustomConfigTest, RootWithoutEntriesLoadsEmpty) {
    // Text and comments under the root are not entries. The map still exists and is empty, and the
    // callback runs.
    auto config = load("<root>just text<!-- and a comment --></root>");
    EXPECT_EQ(callbacks, 1);
    ASSERT_TRUE(config->dictionaryArr);
    EXPECT_TRUE(config->dictionaryArr->empty());
    expectThrows([&] { config->LoadParameter("language"); }, "Not find id:language");
}

TEST_F(CustomConfigTest, EntryWithoutIdIsSkipped) {
    // Entries without an id are skipped without an error.
    auto config = load("<root><e>orphan</e><e id=\"a\">1</e><e>again</e></root>");
    EXPECT_EQ(*config->dictionaryArr, (BaseConfig::Map{{"a", "1"}}));
}

TEST_F(CustomConfigTest, MissingFileShowsTwoBoxesThenThrows) {
    // Not written: the manifest lists the id but there is no file.
    auto config = CustomConfig::get_instance();
    config->onParse = [this] { ++callbacks; };
    expectThrows([&] { config->loadConfig(CONFIG); }, "externalConfigXML=null.");
    // One failure shows the same box twice, and the callback never runs.
    EXPECT_EQ(overlayMessages(), (std::vector<std::string>{"Error config loading.", "Error config loading."}));
    EXPECT_EQ(callbacks, 0);
}

TEST_F(CustomConfigTest, IdOutsideTheManifestIsReadAsMissing) {
    // The file exists on disk but is not in the manifest, so it fails like a missing file.
    writeAsset("global/other.xml", "<root><e id=\"a\">1</e></root>");
    auto config = CustomConfig::get_instance();
    expectThrows([&] { config->loadConfig("global/other.xml"); }, "externalConfigXML=null.");
    EXPECT_EQ(overlayMessages().size(), 2u);
}

TEST_F(CustomConfigTest, TextWithoutAnElementShowsOneBoxThenThrows) {
    for (const char* text : {"", "  \n", "<!-- only a comment -->", "<?xml version=\"1.0\"?>"}) {
        SCOPED_TRACE(std::string("file text: ") + text);
        // A fresh instance each round; the box count is compared with the count before each load,
        // since boxes add up over the loop.
        CustomConfig::dropInstance();
        writeAsset(CONFIG, text);
        auto config = CustomConfig::get_instance();
        config->onParse = [this] { ++callbacks; };
        std::size_t boxesBefore = overlayMessages().size();
        expectThrows([&] { config->loadConfig(CONFIG); }, "externalConfigXML=null.");
        std::vector<std::string> messages = overlayMessages();
        ASSERT_EQ(messages.size(), boxesBefore + 1);
        EXPECT_EQ(messages.back(), "Error config loading.");
        // The parsed document stays unset after this failure.
        EXPECT_FALSE(config->externalConfigXML);
    }
    EXPECT_EQ(callbacks, 0);
}

TEST_F(CustomConfigTest, MalformedTextThrowsTheReadersErrorWithoutOverlay) {
    for (const char* text : {"<root><e id=\"a\">1</root>", "<root", "<root><e id=a/></root>", "<a></b>"}) {
        SCOPED_TRACE(std::string("file text: ") + text);
        CustomConfig::dropInstance();
        writeAsset(CONFIG, text);
        auto config = CustomConfig::get_instance();
        config->onParse = [this] { ++callbacks; };
        // Malformed markup throws the XML reader's runtime_error straight out, with no box and no
        // callback.
        EXPECT_THROW(config->loadConfig(CONFIG), std::runtime_error);
    }
    EXPECT_TRUE(overlayMessages().empty());
    EXPECT_EQ(callbacks, 0);
}

TEST_F(CustomConfigTest, RepeatedIdThrowsAndKeepsTheEarlierEntries) {
    writeAsset(CONFIG, "<root><e id=\"a\">1</e><e id=\"b\">2</e><e id=\"a\">3</e><e id=\"c\">4</e></root>");
    auto config = CustomConfig::get_instance();
    config->onParse = [this] { ++callbacks; };
    // Loading stops at the second "a". Entries before it stay, c is never read, and the callback
    // does not run.
    expectThrows([&] { config->loadConfig(CONFIG); }, "This 'id'=a already exist in 'config.xml' file.");
    EXPECT_EQ(*config->dictionaryArr, (BaseConfig::Map{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(callbacks, 0);
}

TEST_F(CustomConfigTest, CallbackExceptionPassesOutUnchanged) {
    writeAsset(CONFIG, "<root><e id=\"a\">1</e></root>");
    auto config = CustomConfig::get_instance();
    // The callback asks for a missing id, and its exception leaves loadConfig unchanged.
    config->onParse = [&] { config->LoadParameter("country"); };
    expectThrows([&] { config->loadConfig(CONFIG); }, "Not find id:country");
}

TEST_F(CustomConfigTest, ReloadGuard) {
    auto config = load("<root><e id=\"a\">1</e></root>");
    auto mapBefore = config->dictionaryArr;
    writeAsset(CONFIG, "<root><e id=\"b\">2</e></root>");

    // A guarded reload throws before reading the file, so the map object and its entries stay.
    expectThrows([&] { config->loadConfig(CONFIG); }, "trying twice to call 'loadConfig' from class=utils.CustomConfig");
    EXPECT_EQ(config->dictionaryArr, mapBefore);
    EXPECT_EQ(config->LoadParameter("a"), "1");

    // Once off, every assignment throws, false as well as true, and the flag stays off.
    for (bool value : {false, true}) {
        expectThrows([&] { config->set_canReloadConfig(value); },
                     "trying to save canReloadConfig from 'true' to 'false' for class=utils.CustomConfig");
    }
    // The flag stays off after the failed assignments.
    EXPECT_FALSE(config->get_canReloadConfig());
    EXPECT_EQ(callbacks, 1);
}

TEST_F(CustomConfigTest, ReloadWhileAllowedStartsFromEmptyMaps) {
    auto config = CustomConfig::get_instance();
    EXPECT_TRUE(config->get_canReloadConfig());
    // Reloading is allowed by default, and setting it to true returns true.
    EXPECT_TRUE(config->set_canReloadConfig(true));
    writeAsset(CONFIG, "<root><e id=\"a\">1</e></root>");
    config->loadConfig(CONFIG);
    config->SaveParameter("saved", "x");
    writeAsset(CONFIG, "<root><e id=\"b\">2</e></root>");
    // A second load rebuilds every map, so the file's old entry a and the saved entry are both
    // gone.
    config->loadConfig(CONFIG);
    EXPECT_EQ(*config->dictionaryArr, (BaseConfig::Map{{"b", "2"}}));
    EXPECT_TRUE(config->dictionaryVarsArr->empty());
    EXPECT_TRUE(config->dictionaryBlocksArr->empty());
}

TEST_F(CustomConfigTest, LookupOrderAndSaveParameter) {
    auto config = CustomConfig::get_instance();
    // Before any load, saving throws "not loaded" while lookup reports the id as missing.
    expectThrows([&] { config->SaveParameter("a", "1"); }, "Config is not loaded.");
    expectThrows([&] { config->LoadParameter("a"); }, "Not find id:a");

    load("<root><e id=\"file\">from file</e></root>");
    EXPECT_TRUE(config->SaveParameter("saved", "value"));
    EXPECT_EQ(config->LoadParameter("saved"), "value");
    // An id already in the file's map cannot be saved again.
    expectThrows([&] { config->SaveParameter("file", "again"); }, "Config already has this id=file");

    // The file's map first, then the blocks, then the vars.
    (*config->dictionaryVarsArr)["shared"] = "vars";
    EXPECT_EQ(config->LoadParameter("shared"), "vars");
    (*config->dictionaryBlocksArr)["shared"] = "blocks";
    EXPECT_EQ(config->LoadParameter("shared"), "blocks");
    (*config->dictionaryBlocksArr)["file"] = "blocks";
    EXPECT_EQ(config->LoadParameter("file"), "from file");
}

TEST_F(CustomConfigTest, BaseConfigCannotFinishALoadAndNamesItsOwnClass) {
    writeAsset(CONFIG, "<root><e id=\"a\">1</e></root>");
    BaseConfig base;
    bool called = false;
    base.onParse = [&] { called = true; };
    // BaseConfig reads the file but cannot finish parsing, so it throws and never calls onParse.
    expectThrows([&] { base.loadConfig(CONFIG); }, "onStartParsing cannt be called from BaseConfig");
    EXPECT_FALSE(called);
    base.set_canReloadConfig(false);
    // The guard messages name the class the object really is.
    expectThrows([&] { base.loadConfig(CONFIG); }, "trying twice to call 'loadConfig' from class=utils.BaseConfig");
    expectThrows([&] { base.set_canReloadConfig(false); },
                 "trying to save canReloadConfig from 'true' to 'false' for class=utils.BaseConfig");
}

TEST_F(CustomConfigTest, LoaderHandlersOnlyReport) {
    auto config = CustomConfig::get_instance();
    flash::events::Event complete(flash::events::Event::COMPLETE);
    // Each handler only shows the error box, even for a complete event, and onErr accepts a null
    // event.
    config->onCompleteXMLLoad(&complete);
    config->onErr(nullptr);
    EXPECT_EQ(overlayMessages(), (std::vector<std::string>{"Error config loading.", "Error config loading."}));
}

}  // namespace
