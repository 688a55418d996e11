// Loading a TinyXML document from an open stream, hardened against hostile
// files: the stream is read to its end in pieces (pipes and text-mode streams
// included), and a file whose elements nest deeper than the parser's recursion
// can safely go is refused before TinyXML walks into it.
#pragma once
#include <cstddef>
#include <cstdio>

class TiXmlDocument;

// Deepest element nesting a document may have. Configuration files need
// three levels; the bound only keeps the recursive parser, printer and
// destructor of TinyXML well inside any thread's stack.
constexpr int kMaxXmlNesting = 256;

// Reads stream from its start (from where it stands when it cannot seek) to
// its end and parses the text into document, which must be empty. Afterwards
// the document's error flag and description tell the outcome as TinyXML's own
// file loader would: "Error document empty." for no content, "Failed to open
// file" for a read error, "Error parsing Element." for nesting beyond
// kMaxXmlNesting, else the parser's own verdict. Returns !document.Error().
bool loadXmlDocument(TiXmlDocument& document, FILE* stream);

// True when parsing the zero-terminated text would nest elements deeper than
// limit. Follows the parser's own tokens and stops where the parser would give
// up, so it never reports less than the parser would reach.
bool xmlNestsDeeperThan(const char* text, int limit);
