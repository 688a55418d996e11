/* A double of the library's own file for the update-notification service's
   settings: the four configuration exports that the service calls through the
   client stubs, answering from environment variables and recording each call.

   JUXCFG_NONE set: C_ZOVConfigurationServiceCreate answers NULL.
   JUXCFG_UPDATER_CODE: the updater code ("" when unset).
   JUXCFG_<domain>_<key>: the value of key in domain; found while it is set,
   also when empty.

   juxDoubleCalls() answers every call so far, one line each:
   "create <path or NULL>", "updaterCode", "value <domain> <key> <cache flag>",
   "release". */
#define ZOV_BUILDING_LIBRARY
#include <windows.h>
#include <zovservices.h>

#include <stdio.h>
#include <string.h>

static char calls[16384];
static int service;
static char updaterCode[1024];

static void record(const char* line) {
    size_t used = strlen(calls);
    if (used + strlen(line) + 2 < sizeof calls) {
        strcat(calls, line);
        strcat(calls, "\n");
    }
}

/* 1 and the variable's text in value when it is set (empty included). */
static int setting(const char* name, char* value, size_t size) {
    DWORD n;
    SetLastError(0);
    n = GetEnvironmentVariableA(name, value, (DWORD)size);
    if (n == 0) {
        value[0] = '\0';
        return GetLastError() != ERROR_ENVVAR_NOT_FOUND;
    }
    return n < size;
}

__declspec(dllexport) const char* juxDoubleCalls(void) { return calls; }

ZOVConfigurationServiceRef C_ZOVConfigurationServiceCreate(const char* path) {
    char line[1100];
    char none[8];
    snprintf(line, sizeof line, "create %s", path ? path : "NULL");
    record(line);
    return setting("JUXCFG_NONE", none, sizeof none) ? NULL : &service;
}

const char* C_ZOVConfigurationServiceUpdaterCode(ZOVConfigurationServiceRef s) {
    record("updaterCode");
    if (!s) return NULL;
    setting("JUXCFG_UPDATER_CODE", updaterCode, sizeof updaterCode);
    return updaterCode;
}

ZOVStatus C_ZOVConfigurationServiceValueForKey(ZOVConfigurationServiceRef s, char* buffer, size_t bufferSize,
                                               const char* key, const char* domain, ZOVBool useCache) {
    static char value[65536];
    char name[600];
    char line[700];
    size_t length;
    snprintf(line, sizeof line, "value %s %s %d", domain ? domain : "NULL", key ? key : "NULL", useCache ? 1 : 0);
    record(line);
    if (!s || !key) return ZOV_ERR_PARAMETER;
    snprintf(name, sizeof name, "JUXCFG_%s_%s", domain ? domain : "", key);
    if (!setting(name, value, sizeof value)) return ZOV_ERR_NOT_FOUND;
    length = strlen(value);
    if (bufferSize <= length) return ZOV_ERR_BUFFER_TOO_SMALL;
    memcpy(buffer, value, length + 1);
    return ZOV_OK;
}

void C_ZOVRelease(ZOVObjectRef object) {
    if (object == &service) record("release");
}
