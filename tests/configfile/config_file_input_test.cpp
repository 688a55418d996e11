// Where a configuration comes from (a path, standard input, an open stream)
// and what hostile or broken input does: never a crash, always a verdict.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <fcntl.h>
#include <io.h>

#include <string>

#include "config/config_file.h"
#include "config/xml_load.h"
#include "fixtures.h"
#include "support/temp_folder.h"

using cftest::fixture;
using cftest::text;
using cftest::fixtureBytes;

namespace {

// Reserves the final size first, so that even the 10 MB string is built without being copied again
// as it grows.
std::string repeat(const std::string& piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// Puts a CR before every LF without looking for one already there, so the argument must have bare
// LF line ends: "a\r\n" would become "a\r\r\n".
std::string withCrLf(const std::string& lf) {
    std::string out;
    for (char c : lf) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

TEST(ConfigFileInput, DashReadsStandardInputFromAPipeAndLeavesItOpen) {
    // Standard input becomes a pipe in text mode holding the file with CR LF
    // line ends: neither seekable nor byte-exact, as a host's stdin may be.
    const std::string content = withCrLf(fixtureBytes("full.xml"));
    int fds[2];
    // Binary mode lets the CR bytes through as written. The whole content is written before
    // anything reads it, on one thread, so it has to fit the 65536 bytes asked for; otherwise
    // _write would block for good.
    ASSERT_EQ(_pipe(fds, 65536, _O_BINARY), 0);
    ASSERT_EQ(_write(fds[1], content.data(), static_cast<unsigned>(content.size())), static_cast<int>(content.size()));
    // With the last write end closed, the reader meets the end of the data instead of waiting for
    // more.
    _close(fds[1]);
    ASSERT_EQ(_dup2(fds[0], 0), 0);
    _close(fds[0]);
    _setmode(0, _O_TEXT);

    ConfigFile file("-");
    ASSERT_TRUE(file.isValid());
    EXPECT_EQ(text(file.payloadCode()), "APP-1");
    EXPECT_EQ(text(file.updaterValue("Version")), "4.2");
    EXPECT_EQ(file.parlixCodeCount(), 3u);

    EXPECT_NE(_get_osfhandle(0), -1);  // not closed
    // The end was reached by reading, not by a failure: a closed or broken descriptor would also
    // give EOF, but with the error flag set.
    EXPECT_EQ(fgetc(stdin), EOF);
    EXPECT_FALSE(ferror(stdin));
}

TEST(ConfigFileInput, OnlyAPathOfExactlyDashMeansStandardInput) {
    // The last path names a file called "-" in the current folder, so such a file stays reachable.
    for (const char* path : {"- ", "--", "./-"}) {
        ConfigFile file(path);  // no such files: empty configurations
        EXPECT_TRUE(file.isValid()) << path;
        EXPECT_EQ(file.payloadElement(), nullptr) << path;
    }
}

TEST(ConfigFileInput, AnOpenStreamIsReadWholeAndStaysTheCallers) {
    FILE* stream = _wfopen(zovtest::widen(fixture("full.xml")).c_str(), L"rb");
    ASSERT_NE(stream, nullptr);
    // The position is moved off the start and the file still loads whole, so the constructor does
    // not read from where the stream happens to stand.
    fseek(stream, 200, SEEK_SET);
    {
        ConfigFile file(stream);
        ASSERT_TRUE(file.isValid());
        EXPECT_EQ(text(file.payloadCode()), "APP-1");
    }
    // Closed only after the ConfigFile is gone. Had its destructor closed the stream, this would
    // be a second close.
    EXPECT_EQ(fclose(stream), 0);

    // Unlike a path that cannot be opened, a null stream gives an invalid configuration. The cast
    // picks the stream constructor; a bare nullptr would fit the path constructor as well.
    ConfigFile none(static_cast<FILE*>(nullptr));
    EXPECT_FALSE(none.isValid());
}

TEST(ConfigFileInput, PathsWithNonAsciiCharactersAndCrLfLineEnds) {
    zovtest::TempFolder folder;
    // German and Japanese characters as UTF-8 bytes: the path handed to ConfigFile is UTF-8 too.
    const std::string name = "Konfiguration \xC3\xA4\xC3\xB6\xC3\xBC \xE6\x97\xA5\xE6\x9C\xAC.xml";
    folder.write(name, withCrLf(fixtureBytes("foreach-no-code.xml")));
    ConfigFile file(folder.file(name).c_str());
    ASSERT_TRUE(file.isValid());
    EXPECT_EQ(text(file.otherValue("O3", "K3")), "c");
    // Line numbers count CR LF as one line end.
    const TiXmlElement* noCode = file.otherElement("O1")->NextSiblingElement("Other");
    // Eight line ends stand before this element. Counted twice each, they would give row 17.
    EXPECT_EQ(noCode->Row(), 9);
}

// Literals with zero bytes are built with their length (20, 4 and 5), since std::string would
// otherwise stop at the first zero. The 10 MB case opens 10485760 / 3 = 3495253 elements and
// closes none; the nesting inside a value is 100000 deep and properly closed. Code that recurses
// once for each level would run out of stack on either.
TEST(ConfigFileInput, BrokenInputIsRefusedWithoutACrash) {
    // Each either fails to load (invalid) or holds no element at all (an
    // empty, valid configuration).
    struct Case {
        const char* what;
        std::string bytes;
        bool valid;
    } cases[] = {
        {"truncated", fixtureBytes("truncated.xml"), false},
        {"invalid UTF-8", fixtureBytes("invalid-utf8.xml"), false},
        {"ends inside a UTF-8 sequence", "<?xml version=\"1.0\" encoding=\"utf-8\"?><Configuration a=\"\xF0", false},
        {"ends inside a UTF-8 sequence in text", "<Configuration>\xF4", false},
        {"binary", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0", 20) + repeat(std::string("\0\xFF\x01<", 4), 256),
         false},
        {"binary after a '<'", std::string("<\0\x01\x02>", 5), true},  // read up to the zero byte: "<"
        {"10 MB of nested elements", "<Configuration>" + repeat("<a>", 10 * 1024 * 1024 / 3), false},
        {"nesting inside a value", "<Configuration><Payload><Data key=\"k\">" + repeat("<b x='1'>", 100000) +
                                       repeat("</b>", 100000) + "</Data></Payload></Configuration>", false},
    };
    zovtest::TempFolder folder;
    for (const Case& c : cases) {
        folder.write("bad.xml", c.bytes);
        ConfigFile file(folder.file("bad.xml").c_str());
        EXPECT_EQ(file.isValid(), c.valid) << c.what;
        if (c.valid) {
            // The root is supplied by ConfigFile, so having no children shows that nothing of the
            // broken bytes got into the tree.
            EXPECT_EQ(file.root()->FirstChild(), nullptr) << c.what;
            EXPECT_EQ(file.payloadElement(), nullptr) << c.what;
        } else {
            // The visitor returns 0, so the -1 can only come from the refusal.
            EXPECT_EQ(file.forEach([](void*, const char*, const char*, const char*, int32_t) { return 0; }, nullptr), -1)
                << c.what;
        }
    }
}

// The root counts as a level: depth 3 gives the root with two elements inside it. The depth must
// be at least 1, because depth - 1 is turned into an unsigned count.
std::string nestedConfiguration(int depth) {
    return "<Configuration>" + repeat("<a>", depth - 1) + repeat("</a>", depth - 1) + "</Configuration>";
}

TEST(ConfigFileInput, NestingIsAllowedUpToTheLimit) {
    zovtest::TempFolder folder;
    folder.write("deep.xml", nestedConfiguration(kMaxXmlNesting));
    ConfigFile deep(folder.file("deep.xml").c_str());
    EXPECT_TRUE(deep.isValid());
    // Saving goes through the same tree, so the limit has to suit the writing side as well as the
    // parser.
    EXPECT_TRUE(deep.saveToPath(folder.file("copy.xml").c_str()));

    folder.write("deeper.xml", nestedConfiguration(kMaxXmlNesting + 1));
    ConfigFile deeper(folder.file("deeper.xml").c_str());
    EXPECT_FALSE(deeper.isValid());
}

TEST(ConfigFileInput, ALargeFlatFileLoads) {
    // The limit is on depth, not on size: 50000 entries stay within three levels. Looking up the
    // last key makes the search pass all the others.
    std::string xml = "<Configuration><Payload quenzaCode=\"BIG\">";
    for (int i = 0; i < 50000; ++i) xml += "<Data key=\"k" + std::to_string(i) + "\">value " + std::to_string(i) + "</Data>";
    xml += "</Payload></Configuration>";
    zovtest::TempFolder folder;
    folder.write("big.xml", xml);
    ConfigFile file(folder.file("big.xml").c_str());
    ASSERT_TRUE(file.isValid());
    EXPECT_EQ(text(file.payloadValue("k49999")), "value 49999");
}

// The deepest element nesting in a parsed tree (what the parser reached,
// error or not: it keeps what it had read).
int treeDepth(const TiXmlNode* node) {
    // The node passed in is not counted, and neither are text or comments: a document with only
    // text is 0 deep, one with "<a><a/>" is 2.
    int deepest = 0;
    for (const TiXmlNode* child = node->FirstChild(); child; child = child->NextSibling())
        if (child->ToElement()) deepest = std::max(deepest, 1 + treeDepth(child));
    return deepest;
}

// The nesting check must agree with the parser on every trick a file could
// use to hide an element's start or fake its end.
TEST(ConfigFileInput, NestingCheckAgreesWithTheParser) {
    const char* pieces[] = {
        "<a>",
        "<a x=\"/>\">",
        "<a y='\">'>",
        "<a z=unquoted/>",
        "<a z=unquoted>",
        "<a><!-- </a> -->",
        "<a><![CDATA[</a>]]>",
        "<a><?xml v=\"></a>\"?>",
        "<a><?xml version=\"></a>\"?>",
        "<a><?pi </a> ?>",
        "<a><!DOCTYPE x [<!ENTITY y \"</a>\">]>",
        "<a>text &lt;/a&gt; </a ><a>",
        "<a></b>",
        "<a><a/>",
        "<a b=\"1\" b=\"2\">",
        "< a>",
        "<_a:b-c.d>",
        "<\xC3\xA4 \xC3\xB6=\"\xF0\x9F\x8E\x89\">",
        "</a><a>",
        "<a/><a>",
        "<a\t\n>",
        "<a >text",
    };
    // The encoding mark and the declaration matter because TinyXML chooses between UTF-8 and
    // legacy reading by them, which changes how it takes the non-ASCII names. With 22 pieces, each
    // left open and closed, this makes 176 documents.
    const char* prefixes[] = {"", "\xEF\xBB\xBF", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<!-- c --><?x?>"};
    for (const char* prefix : prefixes) {
        for (const char* piece : pieces) {
            for (bool closed : {false, true}) {
                std::string xml = prefix + repeat(piece, 40);
                if (closed) xml += repeat("</a>", 40);
                TiXmlDocument document;
                document.Parse(xml.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
                const int depth = treeDepth(&document);
                SCOPED_TRACE(std::string(prefix) + piece + (closed ? " closed" : ""));
                // The answer has to flip exactly at the depth the parser reached. If that is 40, a
                // limit of 40 is not exceeded and a limit of 39 is. At depth 0 there is no smaller
                // limit to ask about.
                EXPECT_FALSE(xmlNestsDeeperThan(xml.c_str(), depth));
                if (depth > 0) {
                    EXPECT_TRUE(xmlNestsDeeperThan(xml.c_str(), depth - 1));
                }
            }
        }
    }
}

}  // namespace
