#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "runtime/files.h"
#include "support/temp_folder.h"

using zovtest::TempFolder;

namespace {

const std::string kName = "Zeilen \xC3\xBC.txt";

// Every result of readLine over the bytes until the first -1, then one more
// call to show that -1 stays.
std::vector<std::pair<int, std::string>> readAllLines(const std::string& bytes, size_t size) {
    TempFolder folder;
    folder.write(kName, bytes);
    FILE* f = fopenUtf8(folder.file(kName).c_str(), "rb");
    std::vector<std::pair<int, std::string>> out;
    if (!f) return out;
    std::vector<char> buf(size);
    for (int i = 0; i < 20; ++i) {
        int n = readLine(f, buf.data(), size);
        out.emplace_back(n, n >= 0 ? std::string(buf.data()) : "");
        if (n < 0) break;
    }
    out.emplace_back(readLine(f, buf.data(), size), "");
    std::fclose(f);
    return out;
}

using Lines = std::vector<std::pair<int, std::string>>;

TEST(Readers, ReadLineEndsLinesAtLfCrLfAndLoneCr) {
    EXPECT_EQ(readAllLines("a\r\r\nb", 16), (Lines{{1, "a"}, {0, ""}, {1, "b"}, {-1, ""}, {-1, ""}}));
    EXPECT_EQ(readAllLines("x\r", 16), (Lines{{1, "x"}, {-1, ""}, {-1, ""}}));
    EXPECT_EQ(readAllLines("one\ntwo\r\nthree\rfour\n", 16),
              (Lines{{3, "one"}, {3, "two"}, {5, "three"}, {4, "four"}, {-1, ""}, {-1, ""}}));
    EXPECT_EQ(readAllLines("\n\n", 16), (Lines{{0, ""}, {0, ""}, {-1, ""}, {-1, ""}}));
    EXPECT_EQ(readAllLines("", 16), (Lines{{-1, ""}, {-1, ""}}));
}

TEST(Readers, ReadLineDropsTheRestOfAnOverlongLine) {
    EXPECT_EQ(readAllLines("abcdef\nz", 4), (Lines{{3, "abc"}, {1, "z"}, {-1, ""}, {-1, ""}}));
    // Nothing fits a 1-byte buffer; the last line, without an end, reads as the end.
    EXPECT_EQ(readAllLines("abcdef\r\nz", 1), (Lines{{0, ""}, {-1, ""}, {-1, ""}}));
}

TEST(Readers, ReadLineRefusesMissingArguments) {
    char buf[4];
    EXPECT_EQ(readLine(nullptr, buf, sizeof buf), -1);
    TempFolder folder;
    folder.write(kName, "abc\n");
    FILE* f = fopenUtf8(folder.file(kName).c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(readLine(f, nullptr, 4), -1);
    EXPECT_EQ(readLine(f, buf, 0), -1);
    std::fclose(f);
}

TEST(Readers, ReadWholeFileGivesEveryByteZeroTerminated) {
    TempFolder folder;
    folder.write(kName, std::string("a\0b\r\n", 5));
    char* data = nullptr;
    ASSERT_EQ(readWholeFile(&data, folder.file(kName).c_str()), 5);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(data, 5), std::string("a\0b\r\n", 5));
    EXPECT_EQ(data[5], '\0');
    std::free(data);

    folder.write("empty", "");
    ASSERT_EQ(readWholeFile(&data, folder.file("empty").c_str()), 0);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data[0], '\0');
    std::free(data);
}

TEST(Readers, ReadWholeFileFailuresLeaveNoBuffer) {
    TempFolder folder;
    char* data = reinterpret_cast<char*>(0x1);
    EXPECT_EQ(readWholeFile(&data, folder.file("missing").c_str()), -1);
    EXPECT_EQ(data, nullptr);
    data = reinterpret_cast<char*>(0x1);
    EXPECT_EQ(readWholeFile(&data, folder.path().c_str()), -1);  // a folder cannot be opened
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(readWholeFile(&data, ""), -1);
    EXPECT_EQ(readWholeFile(&data, nullptr), -1);
    EXPECT_EQ(readWholeFile(nullptr, folder.path().c_str()), -1);
}

}  // namespace
