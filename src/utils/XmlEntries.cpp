#include "utils/XmlEntries.h"

#include <sstream>
#include <stdexcept>

namespace utils {

std::shared_ptr<pugi::xml_document> XmlEntries::parse(const std::string& text) {
    auto document = std::make_shared<pugi::xml_document>();
    pugi::xml_parse_result result =
        document->load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_comments, pugi::encoding_utf8);
    // pugixml reports "no element" as a status of its own; the stores treat it
    // as a document without a root, not as malformed text.
    if (!result && result.status != pugi::status_no_document_element) {
        throw std::runtime_error(result.description());
    }
    return document;
}

pugi::xml_node XmlEntries::root(const pugi::xml_document& document) {
    for (pugi::xml_node node : document.children()) {
        if (node.type() == pugi::node_element) return node;
    }
    return {};
}

std::string XmlEntries::textForm(const pugi::xml_node& entry) {
    pugi::xml_node first = entry.first_child();
    if (!first) return "null";
    if (first.type() == pugi::node_pcdata) return first.value();
    std::ostringstream markup;
    first.print(markup, "", pugi::format_raw);
    return markup.str();
}

}  // namespace utils
