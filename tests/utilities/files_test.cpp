#include <gtest/gtest.h>

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include "runtime/files.h"
#include "runtime/utf8.h"
#include "support/temp_folder.h"

using zovtest::TempFolder;
using zovtest::widen;

namespace {

// A file name with a blank, an umlaut and CJK characters.
const std::string kName = "Datei \xC3\xBC \xE6\x97\xA5.txt";

std::string readStream(FILE* f) {
    std::string out;
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    return out;
}

TEST(Files, OpenWritesAndReadsNonAsciiPathsThroughTheWideApi) {
    TempFolder folder;
    std::string path = folder.file(kName);
    FILE* out = fopenUtf8(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("hello", out);
    std::fclose(out);
    EXPECT_EQ(folder.read(kName), "hello");

    FILE* in = fopenUtf8(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(readStream(in), "hello");
    std::fclose(in);
    EXPECT_EQ(fopenUtf8(folder.file("missing.txt").c_str(), "rb"), nullptr);
}

TEST(Files, OpenSharesTheFileWithWritersAndReaders) {
    TempFolder folder;
    std::string path = folder.file(kName);
    FILE* writer = fopenUtf8(path.c_str(), "a");
    ASSERT_NE(writer, nullptr);
    FILE* secondWriter = fopenUtf8(path.c_str(), "a");
    FILE* reader = fopenUtf8(path.c_str(), "rb");
    EXPECT_NE(secondWriter, nullptr);
    ASSERT_NE(reader, nullptr);
    std::fputs("line", writer);
    std::fflush(writer);
    EXPECT_EQ(readStream(reader), "line");
    // Others that ask for shared access get in too.
    HANDLE other = CreateFileW(widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(other, INVALID_HANDLE_VALUE);
    CloseHandle(other);
    std::fclose(reader);
    if (secondWriter) std::fclose(secondWriter);
    std::fclose(writer);
}

TEST(Files, StatAndAccessTellFilesFoldersAndMissingPathsApart) {
    TempFolder folder;
    folder.write(kName, "12345");
    folder.makeDirectory("Ordner \xC3\xA4");
    std::string file = folder.file(kName);
    std::string dir = folder.file("Ordner \xC3\xA4");
    std::string missing = folder.file("nichts");

    struct _stat64i32 status;
    ASSERT_EQ(statUtf8(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_size, 5);
    EXPECT_EQ(status.st_mode & _S_IFMT, _S_IFREG);
    EXPECT_EQ(statUtf8(missing.c_str(), &status), -1);

    EXPECT_FALSE(isDirectory(file.c_str()));
    EXPECT_TRUE(isDirectory(dir.c_str()));
    EXPECT_FALSE(isDirectory(missing.c_str()));
    EXPECT_TRUE(pathExists(file.c_str()));
    EXPECT_TRUE(pathExists(dir.c_str()));
    EXPECT_FALSE(pathExists(missing.c_str()));
    EXPECT_TRUE(isReadable(file.c_str()));
    EXPECT_TRUE(isWritable(file.c_str()));
    EXPECT_FALSE(isReadable(missing.c_str()));

    ASSERT_TRUE(SetFileAttributesW(widen(file).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(isReadable(file.c_str()));
    EXPECT_FALSE(isWritable(file.c_str()));
}

TEST(Files, MakeDirectoryMakesOneLevelAndRemoveDeletesFiles) {
    TempFolder folder;
    std::string dir = folder.file("neu \xE6\x97\xA5");
    EXPECT_EQ(makeDirectoryUtf8(dir.c_str()), 0);
    EXPECT_TRUE(isDirectory(dir.c_str()));
    EXPECT_EQ(makeDirectoryUtf8(dir.c_str()), -1);  // already there
    EXPECT_EQ(makeDirectoryUtf8(folder.file("a\\b\\c").c_str()), -1);  // no parents
    EXPECT_FALSE(folder.exists("a"));

    folder.write(kName, "x");
    EXPECT_EQ(removeUtf8(folder.file(kName).c_str()), 0);
    EXPECT_FALSE(folder.exists(kName));
    EXPECT_EQ(removeUtf8(folder.file(kName).c_str()), -1);
}

TEST(Files, NullArgumentsAnswerTheFailureValues) {
    struct _stat64i32 status;
    char out[zovPathBufferSize] = "untouched";
    EXPECT_EQ(fopenUtf8(nullptr, "rb"), nullptr);
    EXPECT_EQ(fopenUtf8("x.txt", nullptr), nullptr);
    EXPECT_EQ(statUtf8(nullptr, &status), -1);
    EXPECT_EQ(statUtf8(".", nullptr), -1);
    EXPECT_FALSE(isDirectory(nullptr));
    EXPECT_FALSE(pathExists(nullptr));
    EXPECT_FALSE(isReadable(nullptr));
    EXPECT_FALSE(isWritable(nullptr));
    errno = 0;
    EXPECT_EQ(removeUtf8(nullptr), -1);
    EXPECT_EQ(errno, EINVAL);
    errno = 0;
    EXPECT_EQ(makeDirectoryUtf8(nullptr), -1);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(setFileTimes(nullptr, nullptr), -1);
    EXPECT_EQ(realPathUtf8("x", nullptr), nullptr);
    EXPECT_EQ(tempDirectory(nullptr, 10), nullptr);
    EXPECT_EQ(tempDirectory(out, 0), nullptr);
    EXPECT_STREQ(out, "untouched");
}

TEST(Files, SetFileTimesSetsChosenTimesOrNow) {
    TempFolder folder("zov times");  // the narrow call needs an ANSI path
    folder.write("t.txt", "x");
    std::string path = folder.file("t.txt");
    struct __utimbuf64 times = {1000000000, 1100000000};
    ASSERT_EQ(setFileTimes(path.c_str(), &times), 0);
    struct _stat64i32 status;
    ASSERT_EQ(statUtf8(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mtime, 1100000000);
    EXPECT_EQ(status.st_atime, 1000000000);

    ASSERT_EQ(setFileTimes(path.c_str(), nullptr), 0);
    ASSERT_EQ(statUtf8(path.c_str(), &status), 0);
    EXPECT_LE(std::llabs(static_cast<long long>(status.st_mtime) - static_cast<long long>(std::time(nullptr))), 60);
    EXPECT_EQ(setFileTimes(folder.file("missing").c_str(), nullptr), -1);
}

TEST(Files, MakeTempFileMakesDistinctOpenFilesEvenUnderNonAsciiFolders) {
    TempFolder folder;
    folder.write("keep", "");
    std::string templ = folder.file("tmpXXXXXX");
    std::string first = templ;
    FILE* a = nullptr;
    ASSERT_EQ(makeTempFile(&first[0], &a), &first[0]);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(first, templ);
    EXPECT_EQ(first.substr(0, first.size() - 6), templ.substr(0, templ.size() - 6));
    std::fputs("first", a);
    std::fclose(a);

    // The same template again must not land on (and truncate) the first file.
    std::string second = templ;
    FILE* b = nullptr;
    ASSERT_EQ(makeTempFile(&second[0], &b), &second[0]);
    ASSERT_NE(b, nullptr);
    std::fclose(b);
    EXPECT_NE(second, first);
    char* content = nullptr;
    EXPECT_EQ(readWholeFile(&content, first.c_str()), 5);
    EXPECT_STREQ(content, "first");
    std::free(content);
}

TEST(Files, MakeTempFileRefusesTemplatesWithoutSixX) {
    FILE* sentinel = reinterpret_cast<FILE*>(0x1);
    for (const char* bad : {"tmpXXXXX", "tmpXXXXXXa", "", "XXXXX"}) {
        std::string templ = bad;
        FILE* stream = sentinel;
        EXPECT_EQ(makeTempFile(&templ[0], &stream), nullptr) << bad;
        EXPECT_EQ(stream, sentinel);
        EXPECT_EQ(templ, bad);
    }
    FILE* stream = sentinel;
    EXPECT_EQ(makeTempFile(nullptr, &stream), nullptr);
    std::string templ = "tmpXXXXXX";
    EXPECT_EQ(makeTempFile(&templ[0], nullptr), nullptr);
}

TEST(Files, TempDirectoryIsThePlatformsWithoutTrailingBackslash) {
    wchar_t wide[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, wide);
    std::string expected = zovtest::narrow(std::wstring(wide, n));
    ASSERT_EQ(expected.back(), '\\');
    expected.pop_back();

    char out[zovPathBufferSize];
    ASSERT_EQ(tempDirectory(out, sizeof out), out);
    EXPECT_EQ(std::string(out), expected);

    char small[4] = "abc";
    EXPECT_EQ(tempDirectory(small, sizeof small), nullptr);
    EXPECT_STREQ(small, "");
}

class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& path) {
        GetCurrentDirectoryW(MAX_PATH, old_);
        SetCurrentDirectoryW(widen(path).c_str());
    }
    ~CurrentFolder() { SetCurrentDirectoryW(old_); }

private:
    wchar_t old_[MAX_PATH];
};

TEST(Files, RealPathResolvesRelativePathsAgainstTheCurrentFolder) {
    TempFolder folder;
    folder.makeDirectory("sub");
    CurrentFolder here(folder.path());
    char out[zovPathBufferSize];
    ASSERT_EQ(realPathUtf8(("sub\\..\\" + kName).c_str(), out), out);
    EXPECT_EQ(std::string(out), folder.file(kName));
    ASSERT_EQ(realPathUtf8("", out), out);
    EXPECT_EQ(std::string(out), folder.path());
    ASSERT_EQ(realPathUtf8(nullptr, out), out);
    EXPECT_EQ(std::string(out), folder.path());
}

TEST(Files, RealPathRefusesResultsThatDoNotFit) {
    char out[zovPathBufferSize] = "untouched";
    // Too long for the platform's 1024-unit buffer: out stays as it was.
    std::string longPath = "C:\\" + std::string(1100, 'a');
    EXPECT_EQ(realPathUtf8(longPath.c_str(), out), nullptr);
    EXPECT_STREQ(out, "untouched");
    // 400 UTF-16 units, but 1200 bytes of UTF-8: out is emptied.
    std::string wideChars = "C:\\";
    for (int i = 0; i < 400; ++i) wideChars += "\xE6\x97\xA5";
    EXPECT_EQ(realPathUtf8(wideChars.c_str(), out), nullptr);
    EXPECT_STREQ(out, "");
}

}  // namespace
