#include "config/xml_load.h"

#include <tinyxml.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Walks a text with TinyXML's own tokenisers, without building anything and
// without recursion: the parser descends one stack frame per open element,
// this walk keeps an explicit list instead. Only the tokens that decide where
// an element opens or closes are followed; every leaf (text, comment, CDATA,
// declaration, unknown tag, attribute) is read by the parser's own code, so
// the walk goes wrong exactly where the parser does.
class NestingProbe : private TiXmlBase {
public:
    static bool deeperThan(const char* p, int limit);

private:
    enum class Node { None, Declaration, Comment, CData, Unknown, Element };
    static Node identify(const char* p, TiXmlEncoding encoding);
    static const char* readLeaf(Node node, const char* p, TiXmlEncoding* encoding, bool documentLevel);
    static const char* readStartTag(const char* p, TiXmlEncoding encoding, std::string* name, bool* opened);
};

NestingProbe::Node NestingProbe::identify(const char* p, TiXmlEncoding encoding) {
    p = SkipWhiteSpace(p, encoding);
    if (!p || *p != '<') return Node::None;
    if (StringEqual(p, "<?xml", true, encoding)) return Node::Declaration;
    if (StringEqual(p, "<!--", false, encoding)) return Node::Comment;
    if (StringEqual(p, "<![CDATA[", false, encoding)) return Node::CData;
    if (StringEqual(p, "<!", false, encoding)) return Node::Unknown;
    if (IsAlpha(static_cast<unsigned char>(p[1]), encoding) || p[1] == '_') return Node::Element;
    return Node::Unknown;
}

const char* NestingProbe::readLeaf(Node node, const char* p, TiXmlEncoding* encoding, bool documentLevel) {
    switch (node) {
    case Node::Declaration: {
        TiXmlDeclaration declaration;
        p = declaration.Parse(p, nullptr, *encoding);
        // The document's parser takes the encoding from the first declaration
        // at its own level.
        if (documentLevel && *encoding == TIXML_ENCODING_UNKNOWN) {
            const char* named = declaration.Encoding();
            if (!*named || StringEqual(named, "UTF-8", true, TIXML_ENCODING_UNKNOWN) ||
                StringEqual(named, "UTF8", true, TIXML_ENCODING_UNKNOWN))
                *encoding = TIXML_ENCODING_UTF8;
            else
                *encoding = TIXML_ENCODING_LEGACY;
        }
        return p;
    }
    case Node::Comment: {
        TiXmlComment comment;
        return comment.Parse(p, nullptr, *encoding);
    }
    case Node::CData: {
        TiXmlText text("");
        text.SetCDATA(true);
        return text.Parse(p, nullptr, *encoding);
    }
    default: {
        TiXmlUnknown unknown;
        return unknown.Parse(p, nullptr, *encoding);
    }
    }
}

// The start tag at p, as the element parser reads it: the position after it,
// or NULL where the parser fails. *opened tells a tag with content from an
// empty one ("/>").
const char* NestingProbe::readStartTag(const char* p, TiXmlEncoding encoding, std::string* name, bool* opened) {
    p = SkipWhiteSpace(p, encoding);
    if (!p || *p != '<') return nullptr;
    p = ReadName(SkipWhiteSpace(p + 1, encoding), name, encoding);
    if (!p || !*p) return nullptr;
    std::vector<std::string> attributes;  // a repeated name makes the parser fail
    while (p && *p) {
        p = SkipWhiteSpace(p, encoding);
        if (!p || !*p) return nullptr;
        if (*p == '/') {
            if (p[1] != '>') return nullptr;
            *opened = false;
            return p + 2;
        }
        if (*p == '>') {
            *opened = true;
            return p + 1;
        }
        TiXmlAttribute attribute;
        p = attribute.Parse(p, nullptr, encoding);
        if (!p || !*p) return nullptr;
        if (std::find(attributes.begin(), attributes.end(), attribute.NameTStr()) != attributes.end())
            return nullptr;
        attributes.push_back(attribute.NameTStr());
    }
    return nullptr;
}

bool NestingProbe::deeperThan(const char* p, int limit) {
    if (!p || !*p) return false;
    TiXmlEncoding encoding = TIXML_ENCODING_UNKNOWN;
    const auto* bytes = reinterpret_cast<const unsigned char*>(p);
    if (bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) encoding = TIXML_ENCODING_UTF8;

    std::vector<std::string> endTags;  // "</name" of every element being read, innermost last
    std::string name;
    p = SkipWhiteSpace(p, encoding);
    while (p && *p) {
        const bool documentLevel = endTags.empty();
        if (!documentLevel && *p != '<') {
            TiXmlText text("");
            p = text.Parse(p, nullptr, encoding);
        } else if (!documentLevel && StringEqual(p, "</", false, encoding)) {
            const std::string& endTag = endTags.back();
            if (!StringEqual(p, endTag.c_str(), false, encoding)) return false;
            p = SkipWhiteSpace(p + endTag.size(), encoding);
            if (!p || *p != '>') return false;
            ++p;
            endTags.pop_back();
        } else {
            const Node node = identify(p, encoding);
            if (node == Node::None) return false;
            if (node != Node::Element) {
                p = readLeaf(node, p, &encoding, documentLevel);
            } else {
                // The parser enters one more level for every element it
                // starts, whether or not the element has content.
                if (endTags.size() + 1 > static_cast<size_t>(limit)) return true;
                bool opened = false;
                p = readStartTag(p, encoding, &name, &opened);
                if (p && opened) endTags.push_back("</" + name);
            }
        }
        p = SkipWhiteSpace(p, encoding);
    }
    return false;
}

}  // namespace

bool xmlNestsDeeperThan(const char* text, int limit) {
    return NestingProbe::deeperThan(text, limit);
}

bool loadXmlDocument(TiXmlDocument& document, FILE* stream) {
    if (!stream) {
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    // Like TinyXML's own loader, read the whole file whatever the stream's
    // position; a pipe is read from where it stands.
    fseek(stream, 0, SEEK_SET);
    std::string text;
    char chunk[16384];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, stream)) > 0) text.append(chunk, got);
    if (ferror(stream)) {
        document.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }

    // Line ends become LF as the XML rules want (CR LF and a lone CR alike).
    // The text ends at its first zero byte, as the parser reads it.
    text.resize(std::min(text.size(), text.find('\0')));
    size_t out = 0;
    for (size_t in = 0; in < text.size(); ++in) {
        if (text[in] == '\r') {
            text[out++] = '\n';
            if (in + 1 < text.size() && text[in + 1] == '\n') ++in;
        } else {
            text[out++] = text[in];
        }
    }
    text.resize(out);
    // The parser steps over a multi-byte UTF-8 sequence by its lead byte's
    // length even when the text ends inside it; zero padding keeps that step
    // inside the buffer, where it lands on a terminator.
    text.append(8, '\0');

    if (text[0] && xmlNestsDeeperThan(text.c_str(), kMaxXmlNesting)) {
        document.SetError(TiXmlBase::TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    document.Parse(text.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    return !document.Error();
}
