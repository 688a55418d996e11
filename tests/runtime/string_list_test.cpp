#include <gtest/gtest.h>
#include <zovservices.h>

#include <string>
#include <vector>

namespace {

// Owns one reference of a list made from its entries.
struct List {
    explicit List(std::vector<const char*> entries = {}) {
        entries.push_back(nullptr);
        handle = C_ZOVStringListCreateWithConstStrings(entries.data());
    }
    ~List() { C_ZOVRelease(handle); }
    std::vector<std::string> all() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < C_ZOVStringListCount(handle); ++i) out.push_back(C_ZOVStringListStringAtIndex(handle, i));
        return out;
    }
    std::string next() const {
        const char* s = C_ZOVStringListNextString(handle);
        return s ? s : "<null>";
    }
    ZOVStringListRef handle;
};

using Strings = std::vector<std::string>;

TEST(StringList, CreationFromArrays) {
    ZOVStringListRef fromNull = C_ZOVStringListCreateWithStrings(nullptr);
    ASSERT_NE(fromNull, nullptr);
    EXPECT_EQ(C_ZOVStringListCount(fromNull), 0u);
    EXPECT_EQ(C_ZOVStringListNextString(fromNull), nullptr);
    C_ZOVRelease(fromNull);

    char* onlyTerminator[] = {nullptr};
    ZOVStringListRef empty = C_ZOVStringListCreateWithStrings(onlyTerminator);
    EXPECT_EQ(C_ZOVStringListCount(empty), 0u);
    C_ZOVRelease(empty);

    char a[] = "a", b[] = "Pr\xC3\xBC" "fung";
    char* mutableArray[] = {a, b, nullptr};
    ZOVStringListRef copied = C_ZOVStringListCreateWithStrings(mutableArray);
    a[0] = 'X';  // the list holds copies
    EXPECT_STREQ(C_ZOVStringListStringAtIndex(copied, 0), "a");
    EXPECT_STREQ(C_ZOVStringListStringAtIndex(copied, 1), "Pr\xC3\xBC" "fung");
    EXPECT_EQ(C_ZOVStringListStringAtIndex(copied, 2), nullptr);
    C_ZOVRelease(copied);

    ZOVStringListRef fresh = C_ZOVStringListCreate();
    EXPECT_EQ(C_ZOVStringListCount(fresh), 0u);
    EXPECT_EQ(C_ZOVGetTypeID(fresh), 0x246C7374u);
    C_ZOVRelease(fresh);
}

TEST(StringList, IndexOfIsExactAndFirstMatchWins) {
    List list({"a", "b", "a", ""});
    struct Case {
        const char* needle;
        size_t index;
    } cases[] = {{"a", 0}, {"b", 1}, {"c", (size_t)-1}, {"A", (size_t)-1}, {"", 3}, {"a ", (size_t)-1}};
    for (const auto& c : cases) EXPECT_EQ(C_ZOVStringListIndexOfString(list.handle, c.needle), c.index) << c.needle;
    List noEmpty({"a"});
    EXPECT_EQ(C_ZOVStringListIndexOfString(noEmpty.handle, ""), (size_t)-1);
}

TEST(StringList, CursorRules) {
    List list({"a", "b", "c"});
    EXPECT_EQ(list.next(), "a");
    EXPECT_EQ(list.next(), "b");
    C_ZOVStringListAddString(list.handle, "d");  // adding starts the iteration over
    EXPECT_EQ(list.next(), "a");
    EXPECT_EQ(list.next(), "b");
    EXPECT_EQ(list.next(), "c");
    EXPECT_EQ(list.next(), "d");
    EXPECT_EQ(list.next(), "<null>");
    EXPECT_EQ(list.next(), "<null>");  // stays past the end
    C_ZOVStringListRewind(list.handle);
    EXPECT_EQ(list.next(), "a");

    C_ZOVStringListRemoveAllStrings(list.handle);
    EXPECT_EQ(C_ZOVStringListCount(list.handle), 0u);
    EXPECT_EQ(list.next(), "<null>");
    C_ZOVStringListAddString(list.handle, "x");
    EXPECT_EQ(list.next(), "x");
}

TEST(StringList, CopyInto) {
    List source({"a", "b"});
    List target({"z"});
    C_ZOVStringListNextString(source.handle);  // source cursor on "b"
    C_ZOVStringListNextString(target.handle);  // target cursor past "z"
    C_ZOVStringListCopyInto(source.handle, target.handle);
    EXPECT_EQ(target.all(), (Strings{"z", "a", "b"}));
    EXPECT_EQ(target.next(), "z") << "the target's cursor goes to its first entry";
    EXPECT_EQ(source.all(), (Strings{"a", "b"}));
    EXPECT_EQ(source.next(), "b") << "the source's cursor does not move";

    List empty;
    C_ZOVStringListNextString(target.handle);
    C_ZOVStringListCopyInto(empty.handle, target.handle);
    EXPECT_EQ(target.all(), (Strings{"z", "a", "b"}));
    EXPECT_EQ(target.next(), "b") << "copying an empty list changes nothing, not even the cursor";

    List self({"a", "b"});
    C_ZOVStringListCopyInto(self.handle, self.handle);
    EXPECT_EQ(self.all(), (Strings{"a", "b", "a", "b"}));
}

TEST(StringList, HandedOutStringsPointIntoTheList) {
    List list({"alpha"});
    const char* first = C_ZOVStringListStringAtIndex(list.handle, 0);
    EXPECT_EQ(first, C_ZOVStringListStringAtIndex(list.handle, 0));
    EXPECT_EQ(first, C_ZOVStringListNextString(list.handle));
}

TEST(StringList, NullArgumentsAnswerTheirFailureValues) {
    EXPECT_EQ(C_ZOVStringListCount(nullptr), 0u);
    EXPECT_EQ(C_ZOVStringListStringAtIndex(nullptr, 0), nullptr);
    EXPECT_EQ(C_ZOVStringListNextString(nullptr), nullptr);
    EXPECT_EQ(C_ZOVStringListIndexOfString(nullptr, "a"), (size_t)-1);
    C_ZOVStringListRemoveAllStrings(nullptr);
    C_ZOVStringListRewind(nullptr);
    C_ZOVStringListAddString(nullptr, "a");
    List list({"a"});
    C_ZOVStringListAddString(list.handle, nullptr);
    EXPECT_EQ(list.all(), (Strings{"a"}));
    EXPECT_EQ(C_ZOVStringListIndexOfString(list.handle, nullptr), (size_t)-1);
    C_ZOVStringListCopyInto(nullptr, list.handle);
    C_ZOVStringListCopyInto(list.handle, nullptr);
    EXPECT_EQ(list.all(), (Strings{"a"}));
    EXPECT_EQ(C_ZOVStringListStringAtIndex(list.handle, 1), nullptr);
}

}  // namespace
