// Reading configuration files: validity, sections, values, protection, the
// updater and Parlix rules, and the walk over every value.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

#include "config/config_file.h"
#include "fixtures.h"
#include "support/temp_folder.h"

using cftest::fixture;
using cftest::text;

namespace {

TEST(ConfigFileRead, AValidFileAnswersEveryReader) {
    ConfigFile file(fixture("full.xml").c_str());
    ASSERT_TRUE(file.isValid());
    EXPECT_EQ(text(file.payloadCode()), "APP-1");
    EXPECT_TRUE(file.hasPayloadCode());
    EXPECT_EQ(text(file.defaultQuenzaCode()), "DEF-9");
    EXPECT_EQ(text(file.updaterCode()), "UPD-2");
    EXPECT_EQ(text(file.reLaunchMode()), "0");
    EXPECT_EQ(text(file.payloadValue("ZOVConfigRelativePath")), "Quenza/Shared");
    // The literal is split after \x9F because the "e" that follows would otherwise be read as
    // another hex digit.
    EXPECT_EQ(text(file.payloadValue("Greeting")), "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln");
    // text() turns a null pointer into "<NULL>", which keeps a missing value apart from an empty
    // one.
    EXPECT_EQ(text(file.payloadValue("Missing")), "<NULL>");
    EXPECT_EQ(text(file.payloadValue("greeting")), "<NULL>");  // keys compare exactly

    EXPECT_EQ(text(file.otherValue("UPD-2", "Channel")), "stable");
    EXPECT_EQ(text(file.otherValue("APP-1{|}de_DE", "Title")), "Titel");
    EXPECT_EQ(text(file.otherValue("APP-1", "Title")), "<NULL>");  // codes are whole strings
    EXPECT_EQ(text(file.otherValue("NOPE", "Channel")), "<NULL>");
    EXPECT_EQ(text(file.otherValue(nullptr, "Channel")), "<NULL>");
    EXPECT_EQ(file.otherElement(nullptr), nullptr);

    // The updater's section, not the look-alike "Ignored" element after it.
    ASSERT_NE(file.updaterElement(), nullptr);
    // Compared by address, so both calls must reach the same element and not just one with equal
    // content.
    EXPECT_EQ(file.updaterElement(), file.otherElement("UPD-2"));
    EXPECT_EQ(text(file.updaterValue("Version")), "4.2");

    EXPECT_EQ(text(file.productName("PEER-A")), "Peer A");
    EXPECT_EQ(text(file.productName("PEER-B")), "\xE3\x83\x94\xE3\x82\xA2 B");
    // The index is part of the key, as in "TOLV_APP_3", and not a position in a list. So 12 and -1
    // can have names while 1 has none, and a missing index does not fall back to the plain product
    // name.
    EXPECT_EQ(text(file.productNameAtIndex("PEER-A", 0)), "Peer A (first)");
    EXPECT_EQ(text(file.productNameAtIndex("PEER-A", 12)), "Peer A (twelfth)");
    EXPECT_EQ(text(file.productNameAtIndex("PEER-A", -1)), "Peer A (minus one)");
    EXPECT_EQ(text(file.productNameAtIndex("PEER-A", 1)), "<NULL>");
    EXPECT_EQ(text(file.productName("NOPE")), "<NULL>");
}

TEST(ConfigFileRead, ParlixListFollowsTheFiveKeysAndSkipsCodesWithoutSection) {
    ConfigFile file(fixture("full.xml").c_str());
    // "ParlixCode1" is missing and "ParlixCode3" names no section: neither ends
    // the walk; "PEER-A" named twice is listed twice.
    ASSERT_EQ(file.parlixCodeCount(), 3u);
    EXPECT_EQ(text(file.parlixCodeAtIndex(0)), "PEER-A");
    EXPECT_EQ(text(file.parlixCodeAtIndex(1)), "PEER-B");
    EXPECT_EQ(text(file.parlixCodeAtIndex(2)), "PEER-A");
    EXPECT_EQ(file.parlixCodeAtIndex(3), nullptr);
    // The largest unsigned index would wrap to 0 in a bounds check that added one to it.
    EXPECT_EQ(file.parlixCodeAtIndex(0xFFFFFFFFu), nullptr);

    // Built once: codes written afterwards are not seen.
    file.setPayloadValue("UPD-2", "ParlixCode1");
    file.setOtherValue("NO-SECTION", "x", "K", false);
    EXPECT_EQ(file.parlixCodeCount(), 3u);
}

// An empty file is refused as a parse error, while a file with only a declaration or comments
// parses and counts as an empty configuration. A file that cannot be opened is treated like the
// second kind, so isValid() does not tell whether the file exists.
TEST(ConfigFileRead, ValidityOfEachKindOfFile) {
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {
        {"full.xml", true},
        {"second-payload.xml", false},
        {"wrong-root.xml", false},
        {"root-case.xml", false},
        {"empty.xml", false},            // a parse error: the document is empty
        {"truncated.xml", false},
        {"invalid-utf8.xml", false},
        {"declaration-only.xml", true},  // no element: an empty configuration
        {"comments-only.xml", true},
        {"no such file.xml", true},      // cannot be opened: an empty configuration
    };
    for (const Case& c : cases) {
        ConfigFile file(fixture(c.name).c_str());
        EXPECT_EQ(file.isValid(), c.valid) << c.name;
    }
}

TEST(ConfigFileRead, AFileWithoutElementsGetsAnEmptyConfigurationRoot) {
    // The missing root is made when something first asks for it. The readers below therefore meet
    // a root without children and answer null or 0.
    for (const char* name : {"declaration-only.xml", "comments-only.xml", "no such file.xml"}) {
        ConfigFile file(fixture(name).c_str());
        ASSERT_TRUE(file.isValid()) << name;
        ASSERT_NE(file.root(), nullptr) << name;
        EXPECT_EQ(file.root()->ValueStr(), "Configuration") << name;
        EXPECT_EQ(file.root()->FirstChild(), nullptr) << name;
        EXPECT_EQ(file.payloadElement(), nullptr) << name;
        EXPECT_EQ(file.payloadCode(), nullptr) << name;
        EXPECT_FALSE(file.hasPayloadCode()) << name;
        EXPECT_EQ(file.updaterCode(), nullptr) << name;
        EXPECT_EQ(file.parlixCodeCount(), 0u) << name;
    }
}

TEST(ConfigFileRead, ASecondPayloadIsNeverRead) {
    ConfigFile file(fixture("second-payload.xml").c_str());
    EXPECT_FALSE(file.isValid());
    // An invalid configuration still answers its readers, here from the first Payload. Callers
    // have to ask isValid() themselves; forEach is the one that refuses.
    EXPECT_EQ(text(file.payloadCode()), "APP-1");
    EXPECT_EQ(text(file.payloadValue("A")), "1");
}

TEST(ConfigFileRead, ValueIsTheFirstChildsTextAndNeverEmptyForNoText) {
    ConfigFile file(fixture("data-values.xml").c_str());
    ASSERT_TRUE(file.isValid());
    struct Case {
        const char* key;
        const char* expected;
    } cases[] = {
        {"Empty", "<NULL>"},
        {"SelfClosed", "<NULL>"},
        {"CommentFirst", "<NULL>"},
        {"ElementFirst", "<NULL>"},
        {"CData", "<not> & markup"},
        {"TextThenComment", "text"},
        {"Spaces", "several words over lines"},  // white space condensed
        {"Entities", "a & b <c> \"d\" A"},
    };
    // Only the first child decides. A comment or an element in front hides any text after it, and
    // text ends where the next child begins. CDATA counts as text and keeps its markup characters.
    // "Spaces" depends on TinyXML condensing white space, which is its default and a setting for
    // the whole process.
    for (const Case& c : cases) EXPECT_EQ(text(file.payloadValue(c.key)), c.expected) << c.key;

    // "QuenzaUpdaterCodeV2" exists but has no value: the older key answers.
    EXPECT_EQ(text(file.updaterCode()), "UPD-1");
    // The entry without a key is no entry of any key.
    EXPECT_EQ(file.payloadValue(""), nullptr);
    EXPECT_EQ(file.payloadValue(nullptr), nullptr);
}

TEST(ConfigFileRead, FirstEntryAndFirstSectionWin) {
    ConfigFile file(fixture("duplicates.xml").c_str());
    ASSERT_TRUE(file.isValid());
    EXPECT_EQ(text(file.payloadValue("Twice")), "first");
    EXPECT_EQ(text(file.otherValue("X", "K")), "first section");
    // The first section with the code settles the lookup. It does not go on to a later section
    // with the same code, even when the key is found only there.
    EXPECT_EQ(text(file.otherValue("X", "OnlyInSecond")), "<NULL>");
}

// Protection is the default: an entry without the attribute is protected, and only the exact text
// "0" lifts it.
TEST(ConfigFileRead, ProtectedUnlessExactlyZero) {
    ConfigFile file(fixture("protected.xml").c_str());
    struct Case {
        const char* key;
        bool isProtected;
    } cases[] = {
        {"Zero", false}, {"One", true}, {"Absent", true}, {"ZeroZero", true}, {"Spaced", true}, {"False", true},
    };
    for (const Case& c : cases) {
        // The flag starts as the opposite of what is expected, so a reader that never sets it
        // fails the check. It is turned round again before the second reader for the same reason.
        bool flag = !c.isProtected;
        ASSERT_NE(file.otherValue("P", c.key, &flag), nullptr) << c.key;
        EXPECT_EQ(flag, c.isProtected) << c.key;
        flag = !c.isProtected;
        ASSERT_NE(file.value(c.key, "P", nullptr, &flag), nullptr) << c.key;
        EXPECT_EQ(flag, c.isProtected) << c.key;
    }
    // Without a value the flag is left as it was.
    for (bool before : {true, false}) {
        bool flag = before;
        EXPECT_EQ(file.otherValue("P", "NoValue", &flag), nullptr);
        EXPECT_EQ(file.otherValue("P", "Missing", &flag), nullptr);
        EXPECT_EQ(flag, before);
    }
}

TEST(ConfigFileRead, EmptyPayloadCodeIsPresentButDoesNotCount) {
    ConfigFile file(fixture("empty-code.xml").c_str());
    ASSERT_TRUE(file.isValid());
    EXPECT_EQ(text(file.payloadCode()), "");
    // A null check on payloadCode() would take this empty code for a real one; hasPayloadCode()
    // asks for a code that is not empty.
    EXPECT_FALSE(file.hasPayloadCode());
    EXPECT_EQ(text(file.defaultQuenzaCode()), "DEF-1");
}

TEST(ConfigFileRead, DataElementLooksInTheCodesSectionOrInTheGivenElement) {
    ConfigFile file(fixture("full.xml").c_str());
    // The arguments are key, code, element. The same entry is then reached by its code and by its
    // section, and the addresses must match.
    TiXmlElement* inUpdater = file.dataElement("Version", "UPD-2", nullptr);
    ASSERT_NE(inUpdater, nullptr);
    EXPECT_EQ(file.dataElement("Version", nullptr, file.otherElement("UPD-2")), inUpdater);
    // A code wins over the element; no section, no entry.
    EXPECT_EQ(file.dataElement("Version", "UPD-2", file.payloadElement()), inUpdater);
    EXPECT_EQ(file.dataElement("Version", "NOPE", file.otherElement("UPD-2")), nullptr);
    EXPECT_EQ(file.dataElement("Version", nullptr, nullptr), nullptr);
    EXPECT_EQ(text(file.value("Version", nullptr, file.otherElement("UPD-2"))), "4.2");
}

TEST(ConfigFileRead, TheRootAndPayloadAreCachedAndAPayloadMadeLaterIsFound) {
    ConfigFile file(fixture("declaration-only.xml").c_str());
    TiXmlElement* root = file.root();
    EXPECT_EQ(file.root(), root);
    // This null answer must not be remembered, or the Payload that the write below creates would
    // never be found.
    EXPECT_EQ(file.payloadElement(), nullptr);
    file.setPayloadValue("v", "k");
    ASSERT_NE(file.payloadElement(), nullptr);
    EXPECT_EQ(file.payloadElement()->Parent(), root);
    EXPECT_EQ(text(file.payloadValue("k")), "v");
}

// One call of the visitor, copied into strings so that the comparison after the walk does not
// depend on how long the pointers stay valid.
struct Visit {
    std::string code, key, value;
    int32_t isProtected;
    bool operator==(const Visit& o) const {
        return code == o.code && key == o.key && value == o.value && isProtected == o.isProtected;
    }
};

// Collects the visits of one forEach. The walk takes a plain function and a context pointer, so
// the visitor is static and gets its Walk back through the context.
struct Walk {
    std::vector<Visit> visits;
    size_t stopAfter = 0;  // 0: never stop
    static int32_t visit(void* context, const char* code, const char* key, const char* value, int32_t isProtected) {
        auto* walk = static_cast<Walk*>(context);
        walk->visits.push_back({text(code), key, value, isProtected});
        // The visit is counted before the comparison, so the one that stops the walk is in the
        // list too. The count is then at least 1, which is why a stopAfter of 0 never matches. The
        // 42 just has to differ from 0 and from the -1 of a refused walk.
        return walk->visits.size() == walk->stopAfter ? 42 : 0;
    }
};

// GoogleTest uses this to print a Visit, so a failed comparison shows "APP-1/P1=one(0)" and not
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Visit& v) {
    return out << v.code << "/" << v.key << "=" << v.value << "(" << v.isProtected << ")";
}

TEST(ConfigFileRead, ForEachVisitsEveryKeyedValueInDocumentOrder) {
    ConfigFile file(fixture("foreach.xml").c_str());
    Walk walk;
    EXPECT_EQ(file.forEach(&Walk::visit, &walk), 0);
    const std::vector<Visit> expected = {
        {"APP-1", "P1", "one", 0}, {"APP-1", "P2", "two", 1}, {"O1", "K1", "a", 1},
        {"O2", "K2", "b", 0},      {"O2", "K3", "c", 1},
    };
    EXPECT_EQ(walk.visits, expected);

    // A non-zero answer ends the walk and is the result, in either section.
    for (size_t stop : {1u, 4u}) {
        Walk stopping;
        stopping.stopAfter = stop;
        EXPECT_EQ(file.forEach(&Walk::visit, &stopping), 42);
        EXPECT_EQ(stopping.visits.size(), stop);
    }
    // A missing visitor gives -1 as well. Since the visitor's own non-zero answer is passed on, a
    // visitor that returns -1 cannot be told from a failed walk.
    EXPECT_EQ(file.forEach(nullptr, &walk), -1);
}

TEST(ConfigFileRead, ForEachStopsAtAnOtherWithoutCode) {
    ConfigFile file(fixture("foreach-no-code.xml").c_str());
    Walk walk;
    // The missing code is noticed only when the walk gets to that element. The values before it
    // have been handed out by then, so a caller must expect a partial walk along with the -1.
    EXPECT_EQ(file.forEach(&Walk::visit, &walk), -1);
    // A Payload without a code reports NULL as the code of its values.
    const std::vector<Visit> expected = {{"<NULL>", "P1", "one", 1}, {"O1", "K1", "a", 1}};
    EXPECT_EQ(walk.visits, expected);
}

TEST(ConfigFileRead, ForEachRefusesAnInvalidFile) {
    ConfigFile file(fixture("second-payload.xml").c_str());
    Walk walk;
    EXPECT_EQ(file.forEach(&Walk::visit, &walk), -1);
    // Refused before the first call, although the first Payload of this file has values that the
    // other readers return.
    EXPECT_TRUE(walk.visits.empty());
}

}  // namespace
