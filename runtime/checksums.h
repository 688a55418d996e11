// Checksums, hashes and hexadecimal text.
#pragma once
#include <cstdint>

// The CRC-32 register (reflected polynomial 0xEDB88320) after length bytes of
// data, with no inversion before or after: the standard CRC-32 is
// ~crc32Update(n, 0xFFFFFFFF, data). The register passed in for length 0.
uint32_t crc32Update(uint64_t length, uint32_t crc, const void* data);

// crc32Update over the whole file from 0; 0 when it cannot be read.
uint32_t fileCrc32(const char* path);

// The ELF (PJW) hash, bytes taken as signed; always below 2^28; 0 for length 0.
uint32_t elfHash(const void* data, uint64_t length);

// Two upper-case digits per byte into out, terminated: answers the digits
// written (2 * length); with NULL out the size needed (2 * length + 1);
// -1 for NULL data or length below 1.
int hexEncode(const void* data, int32_t length, char* out);

// The bytes of hexadecimal text (either case) into out: answers the bytes
// written; with NULL out strlen(text) / 2; 0 for ""; -1 for NULL text; -2 for
// an odd length; -3 at the first pair with another character (the bytes
// before it stay written).
int hexDecode(const char* text, void* out);
