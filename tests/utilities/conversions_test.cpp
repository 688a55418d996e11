#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "runtime/utf8.h"

namespace {

// "Prüfung 日本 𝄞": two-byte, three-byte and four-byte forms (a surrogate pair).
const char kUtf8[] = "Pr\xC3\xBC" "fung \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9D\x84\x9E";
const wchar_t kWide[] = L"Pr\u00FCfung \u65E5\u672C \xD834\xDD1E";

TEST(Conversions, RoundTripNonAsciiTextThroughUtf16) {
    ZOVWideText wide(utf8ToWide(kUtf8));
    ASSERT_TRUE(wide);
    EXPECT_EQ(std::wstring(wide.get()), kWide);
    ZOVText back(wideToUtf8(wide.get()));
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back.get()), kUtf8);
}

TEST(Conversions, NullGivesNullAndEmptyGivesEmpty) {
    EXPECT_EQ(utf8ToWide(nullptr), nullptr);
    EXPECT_EQ(wideToUtf8(nullptr), nullptr);
    ZOVWideText wide(utf8ToWide(""));
    ZOVText narrow(wideToUtf8(L""));
    ASSERT_TRUE(wide);
    ASSERT_TRUE(narrow);
    EXPECT_EQ(wide.get()[0], L'\0');
    EXPECT_EQ(narrow.get()[0], '\0');
}

TEST(Conversions, MalformedInputStillGivesAString) {
    // A stray continuation byte and a lone surrogate are replaced, not refused.
    ZOVWideText wide(utf8ToWide("a\x80z"));
    ASSERT_TRUE(wide);
    EXPECT_EQ(std::wcslen(wide.get()), 3u);
    const wchar_t lone[] = {L'a', 0xD800, L'z', 0};
    ZOVText narrow(wideToUtf8(lone));
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow.get()[0], 'a');
}

}  // namespace
