#pragma once
// The file format both text stores read: an XML document whose first element
// is the root, and whose element children are id-to-text entries.

#include <memory>
#include <string>

#include <pugixml.hpp>

namespace utils {

class XmlEntries {
public:
    // Parses the whole text. Comments and CDATA sections stay in the tree as
    // nodes of their own (an entry may start with one); whitespace-only text is
    // dropped, as pugixml does by default, so an entry holding only blanks
    // reads as empty. Declarations, processing instructions and a doctype
    // before the root are skipped. Throws std::runtime_error with the reader's
    // description when the text is not well-formed; a text without any element
    // (the empty text included) is not an error here, it just has no root.
    static std::shared_ptr<pugi::xml_document> parse(const std::string& text);

    // The document's first element, or a null node when it has none.
    static pugi::xml_node root(const pugi::xml_document& document);

    // The value of one entry: the text form of its first child node. Text is
    // returned as the reader delivers it (references decoded); an entry with no
    // content gives "null"; any other first child (element, CDATA, comment)
    // gives its markup as pugixml prints it.
    static std::string textForm(const pugi::xml_node& entry);
};

}  // namespace utils
