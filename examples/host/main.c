/* zovhost: what a product does with zovservices.dll, step by step. */
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>
#include <zovservices.h>

static int failures = 0;

static void check(int ok, const char* what) {
    printf("  [%s] %s\n", ok ? " ok " : "FAIL", what);
    if (!ok) ++failures;
}

static void printTypeID(uint32_t id) {
    printf("%c%c%c%c (0x%08lX)", (char)(id >> 24), (char)(id >> 16), (char)(id >> 8), (char)id, (unsigned long)id);
}

static int stringListRoad(void) {
    const char* locales[] = {"en_US", "de_DE", "ja_JP", NULL};
    ZOVStringListRef list;
    const char* s;
    size_t n = 0;

    printf("String list:\n");
    list = C_ZOVStringListCreateWithConstStrings(locales);
    check(list != NULL, "created a list from three locales");
    if (!list) return 1;
    C_ZOVStringListAddString(list, "fr_FR");
    check(C_ZOVStringListCount(list) == 4, "added fr_FR: four entries");
    printf("  entries:");
    C_ZOVStringListRewind(list);
    while ((s = C_ZOVStringListNextString(list)) != NULL) {
        printf(" %s", s);
        ++n;
    }
    printf("\n");
    check(n == 4, "iterated every entry once");
    check(C_ZOVStringListIndexOfString(list, "ja_JP") == 2, "ja_JP is at index 2");
    printf("  type id: ");
    printTypeID(C_ZOVGetTypeID(list));
    printf("\n");
    check(C_ZOVGetTypeID(list) == ZOV_TYPE_STRING_LIST, "the list answers the string-list type id");
    C_ZOVRelease(list);
    return 0;
}

/* At start-up a product asks whether its EULA must be shown, without showing
   it yet: the check-only flag. */
static int eulaCheckRoad(void) {
    ZOVUISwitchServiceRef ui;
    uint32_t state = 0;
    uint32_t answer;

    printf("EULA check at start-up:\n");
    ui = C_ZOVUISwitchServiceCreate();
    check(ui != NULL, "created a UI switch");
    if (!ui) return 1;
    check(C_ZOVGetTypeID(ui) == ZOV_TYPE_UISWITCH, "the UI switch answers its type id");
    C_ZOVUISwitchServiceSetMode(ui, ZOV_UISWITCH_MODE_LAUNCHER);
    /* No install time known here: 0, long past, so only a stored acceptance counts. */
    answer = C_ZOVUISwitchShowEULA(ui, NULL, 0, NULL, "en_US", 0, 0, 0, &state, 1);
    printf("  answer %lu (%s), state %lu\n", (unsigned long)answer,
           answer == 0 ? "no display needed" : answer == 2 ? "display needed" : "unexpected", (unsigned long)state);
    check(answer == 0 || answer == 2, "a check answers 0 or 2 and shows nothing");
    C_ZOVRelease(ui);
    return 0;
}

/* The folder of this executable in UTF-8, where the sample configuration
   file and its resources lie. */
static int exeDirectory(char* out, size_t size) {
    wchar_t wide[MAX_PATH];
    DWORD n = GetModuleFileNameW(NULL, wide, MAX_PATH);
    wchar_t* slash;
    if (n == 0 || n >= MAX_PATH) return 0;
    slash = wcsrchr(wide, L'\\');
    if (slash) *slash = 0;
    return WideCharToMultiByte(CP_UTF8, 0, wide, -1, out, (int)size, NULL, NULL) > 0;
}

static const char* shown(const char* text) { return text ? text : "(none)"; }

/* The product's database stores live in a folder of the host's own choosing
   beside it (the database library takes the folder from its environment):
   zovhost-data. On the first run the host seeds it with one value through
   the NLX exports, in the cache store, so that the configuration stays file
   based (an installed product is one whose master store holds its payload). */
static int databaseRoad(const char* payloadCode) {
    wchar_t wide[MAX_PATH];
    wchar_t* slash;
    char value[256];
    ZOVNLXServiceRef nlx;
    ZOVStatus status;
    DWORD n = GetModuleFileNameW(NULL, wide, MAX_PATH);

    printf("Database:\n");
    slash = n > 0 && n < MAX_PATH ? wcsrchr(wide, L'\\') : NULL;
    if (!slash || (size_t)(slash - wide) + 14 >= MAX_PATH) {
        check(0, "named the database folder");
        return 1;
    }
    wcscpy(slash, L"\\zovhost-data");
    CreateDirectoryW(wide, NULL);
    SetEnvironmentVariableW(L"QUENZA_MARL_MASTER_DIR", wide);
    SetEnvironmentVariableW(L"QUENZA_MARL_CACHE_DIR", wide);

    nlx = C_ZOVNLXServiceCreate();
    check(nlx != NULL, "created the NLX service");
    if (!nlx) return 1;
    status = C_ZOVNLXServiceValueForKeyInSubDomain(nlx, value, sizeof value, "Motto", payloadCode, 1);
    if (status == ZOV_ERR_NOT_FOUND) {
        status = C_ZOVNLXServiceSetValueForKeyInSubDomain(nlx, "Answered by the NLX database", "Motto", payloadCode, 1);
        printf("  first run: seeded zovhost-data with the key Motto\n");
    }
    check(status == ZOV_OK, "the cache store holds Motto");
    C_ZOVRelease(nlx);
    return 0;
}

/* A product's main road: its configuration service from its configuration
   file, set as the process default, asked for its codes, values, a resource
   and its locales. */
static int configurationRoad(void) {
    char folder[1024];
    char path[1100];
    char value[256];
    char media[128];
    char* detail = NULL;
    const char* locales[] = {"en_US", "de_DE", NULL};
    ZOVConfigurationServiceRef config;
    ZOVConfigurationServiceRef byDefault;
    ZOVStringListRef installed;
    ZOVStatus status;

    printf("Configuration service:\n");
    if (!exeDirectory(folder, sizeof folder)) {
        check(0, "found the executable's folder");
        return 1;
    }
    snprintf(path, sizeof path, "%s\\zovhost-config.xml", folder);
    config = C_ZOVConfigurationServiceCreate(path);
    check(config != NULL, "created a configuration service from zovhost-config.xml");
    if (!config) return 1;
    C_ZOVConfigurationServiceSetDefaultConfigurationService(config);
    byDefault = C_ZOVConfigurationServiceCreate(NULL);
    check(byDefault == config, "it is the process default now");
    C_ZOVRelease(byDefault);

    printf("  payload code %s, driver payload code %s, %s\n", shown(C_ZOVConfigurationServiceAppPayloadCode(config)),
           shown(C_ZOVConfigurationServiceDriverPayloadCode(config)),
           C_ZOVConfigurationServiceIsInstalled(config) ? "installed" : "not installed (file-based)");
    check(C_ZOVConfigurationServiceAppPayloadCode(config) != NULL, "the file names a payload code");

    status = C_ZOVConfigurationServiceValueForKey(config, value, sizeof value, "Greeting", NULL, 0);
    printf("  Greeting: %s\n", status == ZOV_OK ? value : "(none)");
    check(status == ZOV_OK, "a value answered by the configuration file");
    status = C_ZOVConfigurationServiceValueForKey(config, value, sizeof value, "Motto", NULL, 1);
    printf("  Motto: %s\n", status == ZOV_OK ? value : "(none)");
    check(status == ZOV_OK, "a value answered by the database, which the file does not hold");
    status = C_ZOVConfigurationServiceValueForKey(config, value, 4, "Greeting", NULL, 0);
    check(status == ZOV_ERR_BUFFER_TOO_SMALL, "a buffer too small is refused");
    if (C_ZOVConfigurationServiceProductName(config, 0xFFFFFFFFu, value, sizeof value) == ZOV_OK)
        printf("  product name: %s\n", value);
    C_ZOVConfigurationServiceMediaTag(config, media, NULL, &detail);
    printf("  media policy %s, detail %s\n", media, detail && *detail ? detail : "(none)");
    printf("  updater code: %s\n", shown(C_ZOVConfigurationServiceUpdaterCode(config)));

    installed = C_ZOVStringListCreateWithConstStrings(locales);
    C_ZOVConfigurationServiceSetInstalledLocales(config, installed);
    C_ZOVRelease(installed);
    printf("  locale after installing en_US and de_DE: %s\n", C_ZOVConfigurationGetRunningLocale(config));
    check(C_ZOVConfigurationServiceSetLocale(config, "de_DE") == ZOV_OK, "switched the locale to de_DE");
    check(C_ZOVConfigurationServiceSetLocale(config, "fr_FR") == ZOV_ERR_UNAVAILABLE, "fr_FR is not installed");

    status = C_ZOVConfigurationServicePathForResource(config, path, sizeof path, "zovhost-welcome.txt",
                                                      "__ZOV_RESOURCE__");
    printf("  welcome text for %s: %s\n", C_ZOVConfigurationServiceLocale(config), status == ZOV_OK ? path : "(none)");
    check(status == ZOV_OK && strstr(path, "de_DE") != NULL, "the localized resource wins");

    C_ZOVConfigurationServiceSetDefaultConfigurationService(NULL);
    C_ZOVRelease(config);
    return 0;
}

int main(void) {
    printf("zovhost: using zovservices.dll\n");
    stringListRoad();
    databaseRoad("ZOVHOST-1");
    configurationRoad();
    eulaCheckRoad();
    printf("%s (%d failure%s)\n", failures ? "FAILED" : "all steps worked", failures, failures == 1 ? "" : "s");
    return failures ? 1 : 0;
}
