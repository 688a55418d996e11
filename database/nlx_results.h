// The database library's raw results: the one table from which the NLX
// service makes its status codes and its error texts.
#pragma once
#include <zovservices.h>

#include <cstdint>

// X(raw, text, status)
#define ZOV_NLX_RAW_RESULTS(X)                                              \
    X(0, "No Error", ZOV_OK)                                                \
    X(1, "MARL initialization error", ZOV_ERR_DATABASE)                     \
    X(2, "MARL de-initialization error", ZOV_ERR_BAD_LOAD)                  \
    X(3, "MARL memory error", ZOV_ERR_DATABASE)                             \
    X(4, "MARL disk error", ZOV_ERR_DATABASE)                               \
    X(5, "MARL resource missing or damaged error", ZOV_ERR_DATABASE)        \
    X(6, "MARL schema constraint violation error", ZOV_ERR_PARAMETER)       \
    X(7, "MARL record already exists error", ZOV_ERR_PARAMETER)             \
    X(8, "MARL record not found error", ZOV_ERR_NOT_FOUND)                  \
    X(9, "MARL invalid session error", ZOV_ERR_NO_SESSION)                  \
    X(10, "MARL parameter error", ZOV_ERR_PARAMETER)                        \
    X(11, "MARL authorization error", ZOV_ERR_NOT_AUTHORIZED)               \
    X(12, "MARL internal error", ZOV_ERR_DATABASE)                          \
    X(13, "MARL incompatible schema error", ZOV_ERR_DATABASE)               \
    X(14, "MARL lock timeout error", ZOV_ERR_UNAVAILABLE)                   \
    X(15, "MARL thread error", ZOV_ERR_OPERATION_FAILED)                    \
    X(16, "MARL conflicting payload install error", ZOV_ERR_INVALID_STATE)  \
    X(17, "MARL upgrade payload not found error", ZOV_ERR_INVALID_STATE)

namespace nlx_raw {
constexpr int32_t ok = 0;
constexpr int32_t disk = 4;  // also: the function could not be resolved
constexpr int32_t notFound = 8;
constexpr int32_t invalidSession = 9;
}  // namespace nlx_raw

constexpr const char* nlxUnknownErrorText = "MARL unknown error";
