#include "runtime/checksums.h"

#include <array>
#include <cstdlib>
#include <cstring>

#include "runtime/files.h"
#include "runtime/utf8.h"

namespace {

constexpr std::array<uint32_t, 256> makeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit) value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        table[i] = value;
    }
    return table;
}

constexpr std::array<uint32_t, 256> crcTable = makeCrcTable();

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

uint32_t crc32Update(uint64_t length, uint32_t crc, const void* data) {
    if (!data) return crc;
    auto* bytes = static_cast<const unsigned char*>(data);
    for (uint64_t i = 0; i < length; ++i) crc = (crc >> 8) ^ crcTable[(crc ^ bytes[i]) & 0xFF];
    return crc;
}

uint32_t fileCrc32(const char* path) {
    if (!path || !*path) return 0;
    struct _stat64i32 status;
    if (statUtf8(path, &status) != 0 || status.st_size < 0) return 0;
    size_t size = static_cast<size_t>(status.st_size);
    ZOVText buffer(static_cast<char*>(std::calloc(size + 1, 1)));
    if (!buffer) return 0;
    FILE* file = fopenUtf8(path, "rb");
    if (!file) return 0;
    size_t got = 0;
    while (got < size) {
        size_t n = std::fread(buffer.get() + got, 1, size - got, file);
        if (n == 0) break;
        got += n;
    }
    std::fclose(file);
    // Bytes that could not be read count as zeros.
    return crc32Update(size, 0, buffer.get());
}

uint32_t elfHash(const void* data, uint64_t length) {
    if (!data) return 0;
    auto* bytes = static_cast<const signed char*>(data);
    uint32_t h = 0;
    for (uint64_t i = 0; i < length; ++i) {
        h = (h << 4) + static_cast<uint32_t>(static_cast<int32_t>(bytes[i]));
        uint32_t g = h & 0xF0000000u;
        if (g != 0) {
            h ^= g >> 24;
            h &= ~g;
        }
    }
    return h & 0x7FFFFFFFu;
}

int hexEncode(const void* data, int32_t length, char* out) {
    if (!data || length < 1) return -1;
    // 2 * length + 1 must fit the answer.
    if (length > (INT32_MAX - 1) / 2) return -1;
    if (!out) return 2 * length + 1;
    static const char digits[] = "0123456789ABCDEF";
    auto* bytes = static_cast<const unsigned char*>(data);
    for (int32_t i = 0; i < length; ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    out[2 * length] = '\0';
    return 2 * length;
}

int hexDecode(const char* text, void* out) {
    if (!text) return -1;
    size_t length = std::strlen(text);
    if (length % 2 != 0) return -2;
    if (length / 2 > INT32_MAX) return -1;
    if (!out) return static_cast<int>(length / 2);
    auto* bytes = static_cast<unsigned char*>(out);
    for (size_t i = 0; i < length; i += 2) {
        int high = hexDigitValue(text[i]);
        int low = hexDigitValue(text[i + 1]);
        if (high < 0 || low < 0) return -3;
        bytes[i / 2] = static_cast<unsigned char>(high << 4 | low);
    }
    return static_cast<int>(length / 2);
}
