/* A C host against zovservices.h alone: compiled as C89 and C99 with every
   warning an error. It is compiled, not linked: it shows that the header's
   types, constants and prototypes are plain ISO C. */
#include <zovservices.h>

int useTheHeader(void);

int useTheHeader(void) {
    const char* locales[3];
    WorkflowKeyValuePair pairs[2];
    ZOVStringListRef list;
    ZOVConfigurationServiceRef configuration;
    ZOVBool installed;
    ZOVStatus status;
    char buffer[64];
    uint32_t typeId;

    locales[0] = "en_US";
    locales[1] = "de_DE";
    locales[2] = NULL;
    pairs[0].key = "locale";
    pairs[0].value = "en_US";
    pairs[1].key = NULL;
    pairs[1].value = NULL;

    list = C_ZOVStringListCreateWithConstStrings(locales);
    typeId = C_ZOVGetTypeID(list);
    configuration = C_ZOVConfigurationServiceCreate(NULL);
    installed = C_ZOVConfigurationServiceIsInstalled(configuration);
    status = C_ZOVConfigurationServiceValueForKey(configuration, buffer, sizeof buffer, "key", NULL, 0);
    C_ZOVLogAll("host", (int32_t)ZOV_LOG_INFO, ZOV_LOG_ALWAYS_CLEAR, "%s", buffer);
    (void)C_ZOVUISwitchShowCreateQuenzaID(NULL, pairs);
    C_ZOVRelease(configuration);
    C_ZOVRelease(list);
    return typeId == ZOV_TYPE_STRING_LIST && installed && status == ZOV_OK;
}
