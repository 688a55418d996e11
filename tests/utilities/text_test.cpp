#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/text.h"

namespace {

const char kPruefung[] = "Pr\xC3\xBC" "fung \xE6\x97\xA5\xE6\x9C\xAC";

struct PathCase {
    const char* path;
    const char* directory;
    const char* base;
};

TEST(PathParts, DirectoryAndBaseNamesOfTypicalPaths) {
    const std::string nonAsciiDir = std::string("C:\\") + kPruefung;
    const std::string nonAscii = nonAsciiDir + "\\Datei " + kPruefung + ".txt";
    const std::vector<PathCase> cases = {
        {"C:\\a\\b.txt", "C:\\a", "b.txt"},
        {"C:\\dir\\file.txt", "C:\\dir", "file.txt"},
        {"C:\\dir\\file", "C:\\dir", "file"},
        {"C:\\dir\\", "C:\\dir", ""},
        {"C:\\", "C:", ""},
        {"C:/dir/", "C:/dir/", ""},  // only a backslash is removed
        {"file.txt", "", "file.txt"},
        {"\\\\server\\share\\f.ini", "\\\\server\\share", "f.ini"},
        {"", ".", "."},
        {nullptr, ".", "."},
        {nonAscii.c_str(), nonAsciiDir.c_str(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path ? c.path : "NULL");
        EXPECT_STREQ(directoryName(c.path), c.directory);
        if (c.base) {
            EXPECT_STREQ(baseName(c.path), c.base);
        }
    }
    EXPECT_EQ(std::string(baseName(nonAscii.c_str())), std::string("Datei ") + kPruefung + ".txt");
}

TEST(PathParts, ResultsLiveInOneStaticBufferPerFunction) {
    const char* first = directoryName("C:\\one\\x");
    const char* second = directoryName("C:\\two\\x");
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "C:\\two");
    EXPECT_NE(static_cast<const void*>(baseName("C:\\x")), static_cast<const void*>(first));
}

TEST(PathParts, PartsLongerThanClassicPathsAreGivenWhole) {
    std::string dir = "C:\\" + std::string(300, 'd') + "\\" + std::string(300, 'e');
    std::string name = std::string(300, 'n') + "." + std::string(280, 'x');
    std::string path = dir + "\\" + name;
    EXPECT_EQ(std::string(directoryName(path.c_str())), dir);
    EXPECT_EQ(std::string(baseName(path.c_str())), name);
    // An answer that cannot fit the 6144-byte result is the empty string.
    std::string huge = "C:\\" + std::string(7000, 'h') + "\\f";
    EXPECT_STREQ(directoryName(huge.c_str()), "");
    EXPECT_STREQ(baseName(huge.c_str()), "f");
}

TEST(PathParts, IntoVariantsFillTheCallersBuffer) {
    char out[8];
    EXPECT_EQ(directoryNameInto("C:\\ab\\c", out, sizeof out), out);
    EXPECT_STREQ(out, "C:\\ab");
    EXPECT_EQ(baseNameInto("C:\\ab\\c.txt", out, sizeof out), out);
    EXPECT_STREQ(out, "c.txt");
    EXPECT_EQ(directoryNameInto("C:\\toolong\\c", out, sizeof out), nullptr);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(baseNameInto("C:\\x", nullptr, 8), nullptr);
}

TEST(BoundedStrings, CopyStringPaddedCopiesPadsAndRefuses) {
    char buf[16];
    std::memset(buf, 'x', sizeof buf);
    const char twenty[] = "abcdefghijklmnopqrst";
    EXPECT_EQ(copyStringPadded(buf, sizeof buf, twenty, 20), nullptr);
    EXPECT_EQ(buf[0], '\0');

    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(copyStringPadded(buf, sizeof buf, twenty, 5), buf);
    EXPECT_STREQ(buf, "abcde");
    EXPECT_EQ(buf[6], 'x');  // count not above the copy: nothing padded

    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(copyStringPadded(buf, sizeof buf, "abc", 16), buf);
    EXPECT_STREQ(buf, "abc");
    for (int i = 3; i < 16; ++i) EXPECT_EQ(buf[i], '\0') << i;

    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(copyStringPadded(buf, sizeof buf, "abc", 8), buf);
    EXPECT_EQ(buf[7], '\0');
    EXPECT_EQ(buf[8], 'x');  // padding stops at count

    // 15 characters fit a 16-byte buffer, 16 do not.
    EXPECT_EQ(copyStringPadded(buf, sizeof buf, twenty, 15), buf);
    EXPECT_EQ(copyStringPadded(buf, sizeof buf, twenty, 16), nullptr);
    EXPECT_STREQ(buf, "");

    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(copyStringPadded(buf, sizeof buf, nullptr, 3), nullptr);
    EXPECT_EQ(buf[0], '\0');
    buf[0] = 'x';
    EXPECT_EQ(copyStringPadded(buf, 0, "a", 1), nullptr);
    EXPECT_EQ(buf[0], 'x');
    EXPECT_EQ(copyStringPadded(nullptr, 16, "a", 1), nullptr);
}

TEST(BoundedStrings, AppendStringAppendsOrEmpties) {
    char buf[8] = "ab";
    EXPECT_EQ(appendString(buf, sizeof buf, "cdefgh", 3), buf);
    EXPECT_STREQ(buf, "abcde");
    EXPECT_EQ(appendString(buf, sizeof buf, "fg", 10), buf);
    EXPECT_STREQ(buf, "abcdefg");
    EXPECT_EQ(appendString(buf, sizeof buf, "h", 1), nullptr);  // would need 9 bytes
    EXPECT_STREQ(buf, "");

    char unterminated[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(appendString(unterminated, sizeof unterminated, "x", 1), nullptr);
    EXPECT_EQ(unterminated[0], '\0');
    char other[4] = "ab";
    EXPECT_EQ(appendString(other, sizeof other, nullptr, 1), nullptr);
    EXPECT_EQ(appendString(nullptr, 4, "x", 1), nullptr);
}

TEST(BoundedStrings, FormatStringCutsAndSaysSo) {
    char buf[8];
    EXPECT_EQ(formatString(buf, sizeof buf, "%s-%d", "ab", 42), 5);
    EXPECT_STREQ(buf, "ab-42");
    EXPECT_EQ(formatString(buf, sizeof buf, "%s", "1234567"), 7);
    EXPECT_EQ(formatString(buf, sizeof buf, "%s", "12345678"), -1);
    EXPECT_STREQ(buf, "1234567");
    EXPECT_EQ(formatString(buf, 0, "%s", "x"), -1);
    EXPECT_EQ(formatString(nullptr, 8, "%s", "x"), -1);
}

TEST(BoundedStrings, SafeCopyAndCatCutAndAlwaysTerminate) {
    char buf[6] = "zz";
    EXPECT_EQ(safeStringCopy(buf, sizeof buf, "abcdefgh"), buf);
    EXPECT_STREQ(buf, "abcde");
    EXPECT_EQ(safeStringCopy(buf, sizeof buf, nullptr), buf);
    EXPECT_STREQ(buf, "");

    std::strcpy(buf, "ab");
    EXPECT_EQ(safeStringCat(buf, sizeof buf, "cdefgh"), buf);
    EXPECT_STREQ(buf, "abcde");

    // Sizes the safe functions refuse change nothing.
    std::strcpy(buf, "ab");
    safeStringCopy(buf, 0, "x");
    safeStringCopy(buf, 2147483648u, "x");
    safeStringCat(buf, 0, "x");
    safeStringCat(buf, 2147483648u, "x");
    EXPECT_STREQ(buf, "ab");
    char unterminated[3] = {'a', 'b', 'c'};
    safeStringCat(unterminated, sizeof unterminated, "x");
    EXPECT_EQ(std::string(unterminated, 3), "abc");
}

TEST(BoundedStrings, DuplicateString) {
    char* copy = duplicateString(kPruefung);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, kPruefung);
    EXPECT_NE(copy, kPruefung);
    std::free(copy);
    EXPECT_EQ(duplicateString(nullptr), nullptr);
}

TEST(Characters, AsciiClassesOverEveryByte) {
    for (int i = 0; i < 256; ++i) {
        char c = static_cast<char>(i);
        bool lower = i >= 'a' && i <= 'z';
        bool upper = i >= 'A' && i <= 'Z';
        bool digit = i >= '0' && i <= '9';
        SCOPED_TRACE(i);
        EXPECT_EQ(isLowerAscii(c), lower);
        EXPECT_EQ(isUpperAscii(c), upper);
        EXPECT_EQ(isAlphaAscii(c), lower || upper);
        EXPECT_EQ(isDigitAscii(c), digit);
        EXPECT_EQ(isAlnumAscii(c), lower || upper || digit);
    }
}

TEST(Characters, FindFirstOf) {
    const char text[] = "key=value;x";
    EXPECT_EQ(findFirstOf(text, ";="), text + 3);
    EXPECT_EQ(findFirstOf(text, ";"), text + 9);
    EXPECT_EQ(findFirstOf(text, "#"), nullptr);
    EXPECT_EQ(findFirstOf(text, ""), nullptr);
    EXPECT_EQ(findFirstOf("", "abc"), nullptr);
    EXPECT_EQ(findFirstOf(static_cast<const char*>(nullptr), "a"), nullptr);
    EXPECT_EQ(findFirstOf(text, nullptr), nullptr);
}

TEST(Characters, NextTokenWalksAString) {
    char text[] = "a,b";
    char* cursor = text;
    EXPECT_STREQ(nextToken(&cursor, ","), "a");
    EXPECT_STREQ(cursor, "b");
    EXPECT_STREQ(nextToken(&cursor, ","), "b");
    EXPECT_EQ(cursor, nullptr);
    EXPECT_EQ(nextToken(&cursor, ","), nullptr);

    char adjacent[] = "x;,y";
    cursor = adjacent;
    std::vector<std::string> tokens;
    while (char* token = nextToken(&cursor, ",;")) tokens.emplace_back(token);
    EXPECT_EQ(tokens, (std::vector<std::string>{"x", "", "y"}));
    EXPECT_EQ(nextToken(nullptr, ","), nullptr);
}

}  // namespace
