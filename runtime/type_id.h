// Four-character type ids, first character in the most significant byte.
#pragma once
#include <cstdint>

constexpr uint32_t zovTypeID(const char (&text)[5]) {
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) |
           (uint32_t(uint8_t(text[2])) << 8) | uint32_t(uint8_t(text[3]));
}

namespace zov_type_ids {
constexpr uint32_t configuration = zovTypeID("Cnfg");
constexpr uint32_t nlx = zovTypeID("NLX ");
constexpr uint32_t logging = zovTypeID("Log ");
constexpr uint32_t fileLogger = zovTypeID("FLog");
constexpr uint32_t stringList = zovTypeID("$lst");
constexpr uint32_t errnoService = zovTypeID("Err ");
constexpr uint32_t registration = zovTypeID("Reg ");
constexpr uint32_t uiSwitch = zovTypeID("UIS ");
constexpr uint32_t eula = zovTypeID("EULA");
constexpr uint32_t jux = zovTypeID("JUX ");
}  // namespace zov_type_ids

static_assert(zov_type_ids::stringList == 0x246C7374u, "first character in the high byte");
