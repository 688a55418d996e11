/*
 * zovservices.h - the public interface of zovservices.dll for host applications.
 *
 * Every service is a reference-counted object behind an opaque handle. Whoever
 * creates an object (a ...Create function) or retains it (C_ZOVRetain) owns one
 * reference and gives it back with C_ZOVRelease. Handles are compared with NULL
 * only; each export has a fixed answer for a NULL handle.
 *
 * Strings are narrow, zero-terminated UTF-8. An export that copies a string
 * into a caller's buffer copies it with its terminating zero only when the
 * buffer is larger than the text, and answers ZOV_ERR_BUFFER_TOO_SMALL
 * otherwise, leaving the buffer untouched.
 *
 * Usable from C89, C99 and C++. Define ZOV_BUILDING_LIBRARY only when building
 * the library itself.
 */
#ifndef ZOVSERVICES_H
#define ZOVSERVICES_H

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#if defined(ZOV_BUILDING_LIBRARY)
#define ZOV_API __declspec(dllexport)
#else
#define ZOV_API __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
typedef bool ZOVBool;
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 199901L
typedef _Bool ZOVBool;
#else
typedef unsigned char ZOVBool;
#endif

/* Status codes of the configuration, NLX and EULA families and of failed
   lookups. Families add codes of their own where they say so. */
typedef uint32_t ZOVStatus;
#define ZOV_OK                    0u
#define ZOV_ERR_NO_SESSION        2u  /* no database session could be opened */
#define ZOV_ERR_NOT_AUTHORIZED    5u
#define ZOV_ERR_PARAMETER         6u  /* a NULL handle or argument */
#define ZOV_ERR_NOT_FOUND         7u
#define ZOV_ERR_BUFFER_TOO_SMALL  8u  /* the caller's buffer is left untouched */
#define ZOV_ERR_INVALID_STATE     9u
#define ZOV_ERR_UNAVAILABLE      10u  /* also a locale that is not installed */
#define ZOV_ERR_OPERATION_FAILED 11u
#define ZOV_ERR_DATABASE         12u  /* also a database library or function that cannot be resolved */
#define ZOV_ERR_ALREADY_CREATED  13u
#define ZOV_ERR_UNKNOWN          ((ZOVStatus)-16) /* an unclassified database result or a caught exception */
#define ZOV_ERR_BAD_LOAD         0xABAD10ADu      /* the export could not be found */

/* Type ids answered by C_ZOVGetTypeID: four characters, the first in the high byte. */
#define ZOV_TYPE_ID(a, b, c, d) \
    ((uint32_t)(((uint32_t)(unsigned char)(a) << 24) | ((uint32_t)(unsigned char)(b) << 16) | \
                ((uint32_t)(unsigned char)(c) << 8) | (uint32_t)(unsigned char)(d)))
#define ZOV_TYPE_CONFIGURATION 0x436E6667u /* "Cnfg" */
#define ZOV_TYPE_NLX           0x4E4C5820u /* "NLX " plain and threaded */
#define ZOV_TYPE_LOGGING       0x4C6F6720u /* "Log " */
#define ZOV_TYPE_FILE_LOGGER   0x464C6F67u /* "FLog" */
#define ZOV_TYPE_STRING_LIST   0x246C7374u /* "$lst" */
#define ZOV_TYPE_ERRNO         0x45727220u /* "Err " */
#define ZOV_TYPE_REGISTRATION  0x52656720u /* "Reg " */
#define ZOV_TYPE_UISWITCH      0x55495320u /* "UIS " */
#define ZOV_TYPE_EULA          0x45554C41u /* "EULA" */
#define ZOV_TYPE_JUX           0x4A555820u /* "JUX " */

/* Log levels: ZOVLogLevel names the highest level written. */
#define ZOV_LOG_CRITICAL 1u
#define ZOV_LOG_ERROR    2u
#define ZOV_LOG_WARNING  3u
#define ZOV_LOG_INFO     4u
#define ZOV_LOG_DEBUG    5u
/* As the argument format of a log call: always write the clear line. Never read as text. */
#define ZOV_LOG_ALWAYS_CLEAR ((const char*)(intptr_t)-1)

/* Process error numbers (C_ZOVErrnoServiceErrno). */
#define ZOV_ERRNO_MASTER_NLX_MISSING     3u
#define ZOV_ERRNO_MASTER_NLX_OPEN_FAILED 4u
#define ZOV_ERRNO_NOT_LOADED             15u

/* EULA states and phases. */
#define EULA_STATE_NOT_ACCEPTED 0u
#define EULA_STATE_ACCEPTED     1u
#define EULA_STATE_UNKNOWN      255u
#define EULA_PHASE_INSTALLER    3u
#define EULA_PHASE_LAUNCH       4u

/* UI switch modes and launch contexts. */
#define ZOV_UISWITCH_MODE_DIRECT     0u
#define ZOV_UISWITCH_MODE_LAUNCHER   3u
#define ZOV_UISWITCH_MODE_UNSET      4u
#define ZOV_UISWITCH_CONTEXT_PAYLOAD 1u

/* Opaque handles. Any of them may be passed where ZOVObjectRef is asked for. */
typedef void* ZOVObjectRef;
typedef void* ZOVStringListRef;
typedef void* ZOVLoggingServiceRef;
typedef void* ZOVLoggerRef;
typedef void* ZOVErrnoServiceRef;
typedef void* ZOVNLXServiceRef;
typedef void* ZOVConfigurationServiceRef;
typedef void* EULAServiceRef;
typedef void* ZOVUISwitchServiceRef;
typedef void* ZOVJUXServiceRef;
typedef void* ZOVRegistrationServiceRef;

/* A key/value pair of a workflow; a pair list ends at the first pair whose
   key or value is NULL. */
typedef struct WorkflowKeyValuePair {
    const char* key;
    const char* value;
} WorkflowKeyValuePair;

/* The exports, from the one declaration list of the library. */
#define ZOV_FN(family, result, name, params, args, nullKind, onNull, onMissing) ZOV_API result name params;
#define ZOV_VFN(family, name, params, args, nullKind) ZOV_API void name params;
#define ZOV_VARIADIC(family, name, params) ZOV_API void name params;
#define ZOV_STUB_ONLY_FN(family, result, name, params, args, onMissing)
#include "zovservices_decl.h"
#undef ZOV_FN
#undef ZOV_VFN
#undef ZOV_VARIADIC
#undef ZOV_STUB_ONLY_FN

#ifdef __cplusplus
}
#endif

#endif /* ZOVSERVICES_H */
