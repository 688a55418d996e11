#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "runtime/checksums.h"
#include "support/temp_folder.h"

using zovtest::TempFolder;

namespace {

TEST(Checksums, Crc32RegisterWithoutInversion) {
    EXPECT_EQ(crc32Update(3, 0, "abc"), 0xCA6598D0u);
    EXPECT_EQ(crc32Update(0, 0x12345678u, "abc"), 0x12345678u);
    // With the usual start and final inversion it is the standard CRC-32.
    EXPECT_EQ(~crc32Update(9, 0xFFFFFFFFu, "123456789"), 0xCBF43926u);
    // Chunks chain.
    EXPECT_EQ(crc32Update(1, crc32Update(2, 0, "ab"), "c"), 0xCA6598D0u);
}

TEST(Checksums, FileCrc32OverTheWholeFile) {
    TempFolder folder;
    folder.write("Pr\xC3\xBC" "fsumme.bin", "abc");
    EXPECT_EQ(fileCrc32(folder.file("Pr\xC3\xBC" "fsumme.bin").c_str()), 0xCA6598D0u);
    std::string big(100000, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    folder.write("big.bin", big);
    EXPECT_EQ(fileCrc32(folder.file("big.bin").c_str()), crc32Update(big.size(), 0, big.data()));
    folder.write("empty", "");
    EXPECT_EQ(fileCrc32(folder.file("empty").c_str()), 0u);
    EXPECT_EQ(fileCrc32(folder.file("missing").c_str()), 0u);
    EXPECT_EQ(fileCrc32(""), 0u);
    EXPECT_EQ(fileCrc32(nullptr), 0u);
}

TEST(Checksums, ElfHashTakesBytesAsSigned) {
    EXPECT_EQ(elfHash("abc", 3), 26499u);
    EXPECT_EQ(elfHash("\xE9\x74\xE9", 3), 268382169u);
    EXPECT_EQ(elfHash("abc", 0), 0u);
    const char format[] = "No resource directory found for domain %s";
    EXPECT_EQ(elfHash(format, std::strlen(format)), 5529795u);
    std::mt19937 random(7);
    std::vector<unsigned char> data(4096);
    for (auto& b : data) b = static_cast<unsigned char>(random());
    for (size_t n = 0; n < data.size(); n += 97) EXPECT_LT(elfHash(data.data(), n), 1u << 28);
}

TEST(Hex, EncodeWritesUpperCasePairs) {
    const unsigned char bytes[] = {0x0A, 0xFF, 0x00, 0x9c};
    char out[16];
    EXPECT_EQ(hexEncode(bytes, 2, out), 4);
    EXPECT_STREQ(out, "0AFF");
    EXPECT_EQ(hexEncode(bytes, 4, out), 8);
    EXPECT_STREQ(out, "0AFF009C");
    EXPECT_EQ(hexEncode(bytes, 4, nullptr), 9);
    EXPECT_EQ(hexEncode(bytes, 0, out), -1);
    EXPECT_EQ(hexEncode(bytes, -3, out), -1);
    EXPECT_EQ(hexEncode(nullptr, 2, out), -1);
}

TEST(Hex, DecodeAnswersBytesOrWhatIsWrong) {
    unsigned char out[8] = {};
    EXPECT_EQ(hexDecode("0aFF", out), 2);
    EXPECT_EQ(out[0], 0x0A);
    EXPECT_EQ(out[1], 0xFF);
    EXPECT_EQ(hexDecode("0aF", out), -2);
    EXPECT_EQ(hexDecode("0aF", nullptr), -2);
    EXPECT_EQ(hexDecode("0aFF", nullptr), 2);
    EXPECT_EQ(hexDecode("", out), 0);
    EXPECT_EQ(hexDecode(nullptr, out), -1);
    // The first bad pair stops the work; the bytes before it stay written.
    unsigned char partial[4] = {};
    EXPECT_EQ(hexDecode("12g4", partial), -3);
    EXPECT_EQ(partial[0], 0x12);
    EXPECT_EQ(hexDecode("1 ", partial), -3);
    EXPECT_EQ(hexDecode("\xC3\xBC", partial), -3);
}

}  // namespace
