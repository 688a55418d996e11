// A C++ host against zovservices.h alone, compiled with every warning an
// error: the header is plain ISO C++ as well and keeps C linkage.
#include <zovservices.h>

#include <string>
#include <type_traits>

static_assert(std::is_same<ZOVBool, bool>::value, "ZOVBool is bool in C++");
static_assert(sizeof(WorkflowKeyValuePair) == 2 * sizeof(const char*), "a pair is two pointers");

int useTheHeader();

int useTheHeader() {
    const char* locales[] = {"en_US", "de_DE", nullptr};
    const WorkflowKeyValuePair pairs[] = {{"locale", "en_US"}, {nullptr, nullptr}};
    ZOVStringListRef list = C_ZOVStringListCreateWithConstStrings(locales);
    ZOVConfigurationServiceRef configuration = C_ZOVConfigurationServiceCreate(nullptr);
    char buffer[64] = {};
    ZOVStatus status = C_ZOVConfigurationServiceValueForKey(configuration, buffer, sizeof buffer, "key", nullptr, false);
    std::string value = status == ZOV_OK ? buffer : "";
    C_ZOVLogAll("host", ZOV_LOG_INFO, ZOV_LOG_ALWAYS_CLEAR, "%s", value.c_str());
    (void)C_ZOVUISwitchShowCreateQuenzaID(nullptr, pairs);
    bool isList = C_ZOVGetTypeID(list) == ZOV_TYPE_STRING_LIST;
    C_ZOVRelease(configuration);
    C_ZOVRelease(list);
    return isList;
}
