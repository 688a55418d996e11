// Changing configuration documents and saving them.
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <windows.h>

#include <string>
#include <vector>

#include "config/config_file.h"
#include "fixtures.h"
#include "support/temp_folder.h"

using cftest::fixture;
using cftest::text;
using cftest::fixtureBytes;

namespace {

// The keys of a section's "Data" children, in order.
std::vector<std::string> keysOf(const TiXmlElement* section) {
    // A Data child without a key is listed as "<NULL>", and children with other names are skipped.
    // The section must not be null.
    std::vector<std::string> keys;
    for (const TiXmlElement* d = section->FirstChildElement("Data"); d; d = d->NextSiblingElement("Data"))
        keys.push_back(text(d->Attribute("key")));
    return keys;
}

// The codes of the root's "Other" children, in order.
std::vector<std::string> otherCodes(ConfigFile& file) {
    std::vector<std::string> codes;
    for (const TiXmlElement* o = file.root()->FirstChildElement("Other"); o; o = o->NextSiblingElement("Other"))
        codes.push_back(text(o->Attribute("quenzaCode")));
    return codes;
}

// Returns the saved bytes, declaration and encoding mark included. A failed save is recorded but
// does not stop the function, so the caller's comparison fails as well.
std::string savedText(ConfigFile& file) {
    zovtest::TempFolder folder;
    EXPECT_TRUE(file.saveToPath(folder.file("saved.xml").c_str()));
    return folder.read("saved.xml");
}

TEST(ConfigFileWrite, ANewDocumentHoldsOnlyTheDeclaration) {
    ConfigFile file;
    EXPECT_TRUE(file.isValid());
    // The root is in the saved text although nothing was written to the configuration: asking for
    // it is enough to make it.
    EXPECT_EQ(savedText(file), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Configuration />\n");
    // Before anything asked for the root, the document is the declaration alone.
    ConfigFile untouched;
    zovtest::TempFolder folder;
    FILE* out = _wfopen(zovtest::widen(folder.file("d.xml")).c_str(), L"wb");
    ASSERT_TRUE(untouched.save(out));
    // save() leaves the stream open. It has to be closed before the file is read back, since bytes
    // may still wait in its buffer.
    fclose(out);
    EXPECT_EQ(folder.read("d.xml"), "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n");
}

TEST(ConfigFileWrite, ARewriteMovesTheEntryToTheEndWithItsNewProtection) {
    ConfigFile file(fixture("full.xml").c_str());
    // The arguments are code, value, key, protected. The old entry is removed and a new one
    // appended, so "Version" ends up behind "Channel".
    file.setOtherValue("UPD-2", "4.3", "Version", true);
    TiXmlElement* updater = file.otherElement("UPD-2");
    EXPECT_EQ(keysOf(updater), (std::vector<std::string>{"Channel", "Version"}));
    bool isProtected = false;
    EXPECT_EQ(text(file.otherValue("UPD-2", "Version", &isProtected)), "4.3");
    EXPECT_TRUE(isProtected);
    // A protected entry is written by leaving the attribute out, an unprotected one by writing
    // "0". The rewrite must not carry an old "0" over into the new entry.
    EXPECT_EQ(file.dataElement("Version", "UPD-2", nullptr)->Attribute("protected"), nullptr);

    file.setOtherValue("UPD-2", "4.4", "Version", false);
    EXPECT_EQ(text(file.otherValue("UPD-2", "Version", &isProtected)), "4.4");
    EXPECT_FALSE(isProtected);
    EXPECT_EQ(text(file.dataElement("Version", "UPD-2", nullptr)->Attribute("protected")), "0");
}

TEST(ConfigFileWrite, RewritingADuplicateKeyRemovesOnlyTheFirst) {
    ConfigFile file(fixture("duplicates.xml").c_str());
    // With a null code, the element given is the section to write to. The first "Twice" is removed
    // and "third" is appended after what is left, so readers, which take the first match, now get
    // "second" and not the value just written.
    file.setValue("third", "Twice", nullptr, file.payloadElement(), true);
    EXPECT_EQ(keysOf(file.payloadElement()), (std::vector<std::string>{"Other", "Twice", "Twice"}));
    // The old second entry is now the first one.
    EXPECT_EQ(text(file.payloadValue("Twice")), "second");

    // Of two sections with one code, only the first is written.
    file.setOtherValue("X", "new", "K", true);
    EXPECT_EQ(text(file.otherValue("X", "K")), "new");
    const TiXmlElement* second = file.otherElement("X")->NextSiblingElement("Other");
    // Read directly from the element, because otherValue() stops at the first section and could
    // not show that the second one was left alone.
    EXPECT_EQ(text(second->FirstChildElement("Data")->GetText()), "second section");
}

TEST(ConfigFileWrite, SectionsAreCreatedOnlyByTheWritersThatCreateThem) {
    ConfigFile file(fixture("full.xml").c_str());
    const auto before = otherCodes(file);

    // These writers only fill a section that is already there. For an unknown code they do nothing
    // and report nothing, so a caller who needs the section has to make it with setOtherValue()
    // first.
    file.setExistingOtherValue("NEW-1", "v", "K");
    file.setProductName("NEW-1", "Name");
    file.setProductNameAtIndex("NEW-1", "Name", 3);
    file.setValue("v", "K", nullptr, nullptr, false);  // no section at all
    EXPECT_EQ(otherCodes(file), before);
    EXPECT_EQ(file.otherElement("NEW-1"), nullptr);

    file.setOtherValue("NEW-1", "v", "K", false);
    auto after = before;
    after.push_back("NEW-1");
    EXPECT_EQ(otherCodes(file), after);
    // It is the last child of the root, after the element the reader ignores.
    EXPECT_EQ(file.root()->LastChild(), file.otherElement("NEW-1"));

    // Now that the section exists, the calls that did nothing above take effect.
    file.setProductName("NEW-1", "Neu");
    file.setProductNameAtIndex("NEW-1", "Neu 3", 3);
    file.setExistingOtherValue("NEW-1", "w", "K");
    bool isProtected = true;
    EXPECT_EQ(text(file.productName("NEW-1")), "Neu");
    EXPECT_EQ(text(file.productNameAtIndex("NEW-1", 3)), "Neu 3");
    // Reading the raw key shows how the indexed name is stored: index 3 becomes "TOLV_APP_3". The
    // flag starts as true, so false shows that names are written unprotected.
    EXPECT_EQ(text(file.otherValue("NEW-1", "TOLV_APP_3", &isProtected)), "Neu 3");
    EXPECT_FALSE(isProtected);
    EXPECT_EQ(text(file.otherValue("NEW-1", "K")), "w");
}

TEST(ConfigFileWrite, PayloadWritersCreateThePayloadWithoutCode) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*write)(ConfigFile&);
    } cases[] = {
        {"setPayloadValue", [](ConfigFile& f) { f.setPayloadValue("v", "k"); }},
        {"setDefaultQuenzaCode", [](ConfigFile& f) { f.setDefaultQuenzaCode("DEF-1"); }},
        {"setUpdaterCode", [](ConfigFile& f) { f.setUpdaterCode("UPD-1", "1.0"); }},
        {"setPayloadCode", [](ConfigFile& f) { f.setPayloadCode(""); }},
    };
    for (const Case& c : cases) {
        ConfigFile file;
        // An Other section goes in first, so the check on the last child shows that a new Payload
        // is appended behind it and not put in front.
        file.setOtherValue("O", "v", "k", true);
        c.write(file);
        ASSERT_NE(file.payloadElement(), nullptr) << c.what;
        // Creating the Payload gives it no code. That holds even for setPayloadCode(""), which
        // creates the Payload and leaves the attribute out.
        EXPECT_EQ(file.payloadCode(), nullptr) << c.what;
        EXPECT_EQ(file.root()->LastChild(), file.payloadElement()) << c.what;
        EXPECT_TRUE(file.isValid()) << c.what;
    }
}

TEST(ConfigFileWrite, PayloadCodeIsSetAndRemoved) {
    ConfigFile file(fixture("full.xml").c_str());
    file.setPayloadCode("APP-2");
    EXPECT_EQ(text(file.payloadCode()), "APP-2");
    for (const char* none : {"", static_cast<const char*>(nullptr)}) {
        // A code is set anew in each round so that there is one to remove. Removal takes the
        // attribute away, so payloadCode() is null afterwards and not the empty string that a file
        // with an empty code gives.
        file.setPayloadCode("APP-3");
        file.setPayloadCode(none);
        EXPECT_EQ(file.payloadCode(), nullptr);
        EXPECT_FALSE(file.hasPayloadCode());
    }
}

TEST(ConfigFileWrite, DefaultCodeReplacesTheFirstEntrysTextInPlace) {
    ConfigFile file;
    file.setDefaultQuenzaCode("DEF-1");
    EXPECT_EQ(text(file.defaultQuenzaCode()), "DEF-1");
    // Written without "protected", so it reads as protected.
    EXPECT_EQ(file.dataElement("defaultQuenzaCode", nullptr, file.payloadElement())->Attribute("protected"), nullptr);

    // A second entry is placed behind the first to make the order visible. Unlike the other
    // writers, which remove and append, this one changes the text where it stands, so
    // "defaultQuenzaCode" stays in front.
    file.setPayloadValue("after", "Later");
    file.setDefaultQuenzaCode("DEF-2");
    EXPECT_EQ(text(file.defaultQuenzaCode()), "DEF-2");
    EXPECT_EQ(keysOf(file.payloadElement()), (std::vector<std::string>{"defaultQuenzaCode", "Later"}));

    // An entry without text (a comment first) gets the code in front, as its value.
    TiXmlElement* entry = file.dataElement("defaultQuenzaCode", nullptr, file.payloadElement());
    // The pointer stays good through the writes below because the entry is changed and not
    // replaced. Clear() removes the children and keeps the attributes, so the entry is still found
    // by its key.
    entry->Clear();
    // InsertEndChild() stores a copy of the node, so a temporary will do.
    entry->InsertEndChild(TiXmlComment("note"));
    EXPECT_EQ(file.defaultQuenzaCode(), nullptr);
    file.setDefaultQuenzaCode("DEF-3");
    EXPECT_EQ(text(file.defaultQuenzaCode()), "DEF-3");
    ASSERT_NE(entry->FirstChild()->NextSibling(), nullptr);
    EXPECT_NE(entry->FirstChild()->NextSibling()->ToComment(), nullptr);
    // The last case is an entry with no children at all, where there is nothing to put the text in
    // front of.
    entry->Clear();
    file.setDefaultQuenzaCode("DEF-4");
    EXPECT_EQ(text(file.defaultQuenzaCode()), "DEF-4");
}

TEST(ConfigFileWrite, SettingTheCurrentUpdaterCodeRemovesItsSection) {
    ConfigFile file(fixture("full.xml").c_str());
    ASSERT_NE(file.updaterElement(), nullptr);
    // The old updater's section is removed before the new code's section is looked up. As both
    // codes are the same, the section is already gone by then and "5.0" is written nowhere. Only
    // the code in Payload remains.
    file.setUpdaterCode("UPD-2", "5.0");
    EXPECT_EQ(file.otherElement("UPD-2"), nullptr);
    EXPECT_EQ(file.updaterElement(), nullptr);
    EXPECT_EQ(text(file.updaterCode()), "UPD-2");
    EXPECT_EQ(file.updaterValue("Version"), nullptr);
    file.setUpdaterValue("x", "Channel");  // no updater section: nothing
    EXPECT_EQ(file.otherElement("UPD-2"), nullptr);
}

// Texts the document handed out may be written back: a writer takes its
// copies before it removes the entry that holds them.
TEST(ConfigFileWrite, WritersTakeTextsHandedOutByTheDocumentItself) {
    ConfigFile file(fixture("full.xml").c_str());
    // The argument points into the "QuenzaUpdaterCodeV2" entry that this very call rewrites.
    file.setUpdaterCode(file.updaterCode(), "5.0");
    EXPECT_EQ(file.otherElement("UPD-2"), nullptr);
    EXPECT_EQ(text(file.updaterCode()), "UPD-2");
    file.setUpdaterCode("PEER-B", "6.0");
    // The version text lives in the section of "PEER-B", which this call removes before it writes
    // "Version" to "PEER-A". Without an earlier copy, the "6.0" would be read from freed memory.
    file.setUpdaterCode("PEER-A", file.updaterValue("Version"));
    EXPECT_EQ(file.otherElement("PEER-B"), nullptr);
    EXPECT_EQ(text(file.otherValue("PEER-A", "Version")), "6.0");

    file.setPayloadValue(file.payloadValue("QuenzaUpdaterCodeV2"), "QuenzaUpdaterCodeV2");
    EXPECT_EQ(text(file.payloadValue("QuenzaUpdaterCodeV2")), "PEER-A");
    TiXmlElement* payload = file.payloadElement();
    const TiXmlElement* first = payload->FirstChildElement("Data");
    ASSERT_NE(first, nullptr);
    // Copied before the call, because the write removes the entry that first points to. After it,
    // neither first nor its texts may be used.
    std::string key = text(first->Attribute("key"));
    std::string value = text(first->GetText());
    file.setValue(first->GetText(), first->Attribute("key"), nullptr, payload, true);
    EXPECT_EQ(text(file.payloadValue(key.c_str())), value);
    EXPECT_EQ(keysOf(payload).back(), key);
}

TEST(ConfigFileWrite, ANewUpdaterWithASectionGetsItsVersion) {
    ConfigFile file(fixture("full.xml").c_str());
    // Changing the updater takes three steps: the section of "UPD-2" is removed, the code in
    // Payload is rewritten, and "Version" goes unprotected into the section of "PEER-B". The
    // cached updater section follows to the new one.
    file.setUpdaterCode("PEER-B", "7.1");
    EXPECT_EQ(file.otherElement("UPD-2"), nullptr);
    EXPECT_EQ(text(file.updaterCode()), "PEER-B");
    EXPECT_EQ(file.updaterElement(), file.otherElement("PEER-B"));
    bool isProtected = true;
    EXPECT_EQ(text(file.otherValue("PEER-B", "Version", &isProtected)), "7.1");
    EXPECT_FALSE(isProtected);
    // "QuenzaUpdaterCodeV2" was rewritten, so it moved to the end of Payload.
    EXPECT_EQ(keysOf(file.payloadElement()).back(), "QuenzaUpdaterCodeV2");

    file.setUpdaterValue("beta", "Channel");
    EXPECT_EQ(text(file.otherValue("PEER-B", "Channel")), "beta");

    // A new code without a section writes no "Version" anywhere.
    file.setUpdaterCode("UPD-9", "8.0");
    EXPECT_EQ(file.otherElement("PEER-B"), nullptr);
    EXPECT_EQ(file.otherElement("UPD-9"), nullptr);
    EXPECT_EQ(file.updaterElement(), nullptr);
    EXPECT_EQ(text(file.updaterCode()), "UPD-9");
}

TEST(ConfigFileWrite, TheUpdaterCacheKeepsTheSectionOfItsMoment) {
    ConfigFile file(fixture("full.xml").c_str());
    // This first call fixes the cached section. The next line changes the code by its key and not
    // through setUpdaterCode(), so the cache is not refreshed.
    TiXmlElement* updater = file.updaterElement();
    file.setPayloadValue("PEER-B", "QuenzaUpdaterCodeV2");
    EXPECT_EQ(text(file.updaterCode()), "PEER-B");
    EXPECT_EQ(file.updaterElement(), updater);
    // From here on the two readers disagree: updaterCode() says "PEER-B", but updater values still
    // go to the section of "UPD-2". Code that changes the updater should use setUpdaterCode(),
    // which moves both.
    file.setUpdaterValue("nightly", "Channel");
    EXPECT_EQ(text(file.otherValue("UPD-2", "Channel")), "nightly");
}

TEST(ConfigFileWrite, ARemovedUpdaterSectionLeavesTheParlixListWithoutDanglingEntries) {
    ConfigFile file(fixture("full.xml").c_str());
    file.setUpdaterCode("PEER-A", "1.0");
    // The count builds the list, which then holds "PEER-A", "PEER-B", "PEER-A". It must be built
    // before the section is removed, or there would be no entries to clear.
    ASSERT_EQ(file.parlixCodeCount(), 3u);
    // The updater's section is now PEER-A's, which the list holds twice.
    file.setUpdaterCode("UPD-3", "2.0");
    EXPECT_EQ(file.otherElement("PEER-A"), nullptr);
    // The entries of the removed section become null and keep their places, so "PEER-B" stays at
    // index 1. A caller has to expect null at an index below the count.
    EXPECT_EQ(file.parlixCodeCount(), 3u);
    EXPECT_EQ(file.parlixCodeAtIndex(0), nullptr);
    EXPECT_EQ(text(file.parlixCodeAtIndex(1)), "PEER-B");
    EXPECT_EQ(file.parlixCodeAtIndex(2), nullptr);
}

TEST(ConfigFileWrite, WritersIgnoreNullValuesAndKeys) {
    ConfigFile file(fixture("full.xml").c_str());
    // Comparing the printed tree catches every kind of change, including an empty "NEW" section
    // made before the arguments were checked.
    TiXmlPrinter before;
    file.root()->Accept(&before);
    file.setValue(nullptr, "k", "NEW", nullptr, false);
    file.setValue("v", nullptr, "NEW", nullptr, false);
    file.setPayloadValue(nullptr, "k");
    // The check for null has to come before the old entry is removed; otherwise this call would
    // delete "Version".
    file.setOtherValue("UPD-2", nullptr, "Version", false);
    file.setDefaultQuenzaCode(nullptr);
    TiXmlPrinter after;
    file.root()->Accept(&after);
    EXPECT_EQ(before.Str(), after.Str());
}

// Writes each visit as one string, such as "APP-1|P1|one|0". Only the code can be null, for a
// Payload without one; the walk hands out keyed entries that have a value, so key and value are
// joined without a check.
int32_t collect(void* context, const char* code, const char* key, const char* value, int32_t isProtected) {
    static_cast<std::vector<std::string>*>(context)->push_back(std::string(code ? code : "<NULL>") + "|" + key + "|" +
                                                               value + "|" + std::to_string(isProtected));
    return 0;
}

TEST(ConfigFileWrite, WhatTheWritersBuildReadsBackAfterSaving) {
    const std::string nonAscii = "\xE6\x97\xA5\xE6\x9C\xAC \xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\x89";
    const std::string markup = "a < b & c > \"d\" 'e'";
    ConfigFile built;
    built.setPayloadCode("APP-7");
    built.setDefaultQuenzaCode("DEF-7");
    built.setPayloadValue("1", "ReLaunchMode");
    // setValue() with the Payload as element is used here because it takes the protection flag;
    // setPayloadValue() writes its entries unprotected.
    built.setValue(nonAscii.c_str(), "Unicode", nullptr, built.payloadElement(), true);
    built.setValue(markup.c_str(), "Markup", nullptr, built.payloadElement(), false);
    built.setPayloadValue("PEER-1", "ParlixCode");
    built.setOtherValue("PEER-1", "Peer One", "TOLV_APP", true);
    // setUpdaterCode() does not create a section, so this placeholder makes one for the version to
    // go into. Writing "Channel" again afterwards moves it behind "Version" and changes its
    // protection, which is the order the list below expects.
    built.setOtherValue("UPD-7", "placeholder", "Channel", false);
    built.setUpdaterCode("UPD-7", "9.9");
    built.setOtherValue("UPD-7", "stable", "Channel", true);
    // The same non-ASCII text serves as code and as key, so it passes through attributes on both
    // kinds of element.
    built.setOtherValue(nonAscii.c_str(), "x", nonAscii.c_str(), true);

    zovtest::TempFolder folder;  // a folder name with blanks and non-ASCII characters
    // The literal is split after \xBC so that the "c" is not read as another hex digit.
    const std::string path = folder.file("r\xC3\xBC" "ckweg \xE6\x97\xA5.xml");
    ASSERT_TRUE(built.saveToPath(path.c_str()));

    ConfigFile loaded(path.c_str());
    ASSERT_TRUE(loaded.isValid());
    EXPECT_EQ(text(loaded.payloadCode()), "APP-7");
    EXPECT_EQ(text(loaded.defaultQuenzaCode()), "DEF-7");
    EXPECT_EQ(text(loaded.reLaunchMode()), "1");
    EXPECT_EQ(text(loaded.updaterCode()), "UPD-7");
    EXPECT_EQ(text(loaded.updaterValue("Version")), "9.9");
    ASSERT_EQ(loaded.parlixCodeCount(), 1u);
    EXPECT_EQ(text(loaded.parlixCodeAtIndex(0)), "PEER-1");
    EXPECT_EQ(text(loaded.productName("PEER-1")), "Peer One");

    std::vector<std::string> original, reread;
    EXPECT_EQ(built.forEach(&collect, &original), 0);
    EXPECT_EQ(loaded.forEach(&collect, &reread), 0);
    // The two walks show that saving and loading lose nothing. They could still be wrong in the
    // same way, so the result is also compared with a list written out by hand.
    EXPECT_EQ(reread, original);
    const std::vector<std::string> expected = {
        "APP-7|defaultQuenzaCode|DEF-7|1",
        "APP-7|ReLaunchMode|1|0",
        "APP-7|Unicode|" + nonAscii + "|1",
        "APP-7|Markup|" + markup + "|0",
        "APP-7|ParlixCode|PEER-1|0",
        "APP-7|QuenzaUpdaterCodeV2|UPD-7|0",
        "PEER-1|TOLV_APP|Peer One|1",
        "UPD-7|Version|9.9|0",
        "UPD-7|Channel|stable|1",
        nonAscii + "|" + nonAscii + "|x|1",
    };
    EXPECT_EQ(reread, expected);
}

TEST(ConfigFileWrite, AByteOrderMarkIsKeptWhenSaving) {
    ConfigFile withMark(fixture("bom.xml").c_str());
    ASSERT_TRUE(withMark.isValid());
    EXPECT_EQ(text(withMark.payloadValue("Name")), "Zo\xC3\xAB");
    const std::string saved = savedText(withMark);
    // The mark must be there exactly once: at the start, and not again in the search that begins
    // behind its three bytes.
    EXPECT_EQ(saved.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(saved.find("Zo\xC3\xAB"), std::string::npos);
    EXPECT_EQ(saved.find("\xEF\xBB\xBF", 3), std::string::npos);

    ConfigFile withoutMark(fixture("full.xml").c_str());
    EXPECT_EQ(savedText(withoutMark).substr(0, 5), "<?xml");
}

TEST(ConfigFileWrite, SavingFailsForNoFileAWriteErrorOrAnUncreatableFile) {
    ConfigFile file(fixture("full.xml").c_str());
    EXPECT_FALSE(file.save(nullptr));

    zovtest::TempFolder folder;
    folder.write("read-only.xml", "x");
    FILE* readOnly = _wfopen(zovtest::widen(folder.file("read-only.xml")).c_str(), L"rb");
    ASSERT_NE(readOnly, nullptr);
    // The stream is open for reading only, so the writes fail and save() has to report it. The
    // stream remains the caller's to close after a failure too.
    EXPECT_FALSE(file.save(readOnly));
    fclose(readOnly);
    EXPECT_EQ(folder.read("read-only.xml"), "x");

    EXPECT_FALSE(file.saveToPath(folder.file("missing folder\\file.xml").c_str()));
    // A missing folder is not created on the way to the file.
    EXPECT_FALSE(folder.exists("missing folder"));
    EXPECT_FALSE(file.saveToPath(nullptr));
}

TEST(ConfigFileWrite, SaveToPathReplacesTheFileAndClosesIt) {
    zovtest::TempFolder folder;
    // Filler to show that the file is cut: had the save only written over the start, the rest of
    // the 5000 bytes would still be there. The search for it is case-sensitive, so the code "X" in
    // the fixture does not count.
    folder.write("c.xml", std::string(5000, 'x'));
    ConfigFile file(fixture("duplicates.xml").c_str());
    ASSERT_TRUE(file.saveToPath(folder.file("c.xml").c_str()));
    const std::string saved = folder.read("c.xml");
    EXPECT_EQ(saved.find('x'), std::string::npos);
    // The first bytes are the root's tag, so saving does not add a declaration to a document that
    // was loaded without one.
    EXPECT_EQ(saved.substr(0, 15), "<Configuration>");
    // Closed: the file can be removed at once.
    EXPECT_TRUE(DeleteFileW(zovtest::widen(folder.file("c.xml")).c_str()));
}

}  // namespace
