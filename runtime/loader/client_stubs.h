// The client side of the library's own interface. For every export C_<Name>
// there is a stub <Name> with the export's parameters and result: on every
// call it asks the process loader for C_<Name> in zovservices.dll and calls
// it, or, when nothing is found, writes one debugger line and answers the
// export's fixed failure value. Code inside the library that calls another
// family's export calls its stub. The stubs are not exported.
#pragma once
#include <zovservices.h>

// The stubs, declared from the one declaration list under the names of the
// exports they call. The preprocessor can add a "C_" but not take one away,
// so the stubs' own names are bound to these below.
namespace zov_stub_for {
#define ZOV_FN(family, result, name, params, args, nullKind, onNull, onMissing) result name params;
#define ZOV_VFN(family, name, params, args, nullKind) void name params;
#define ZOV_VARIADIC(family, name, params)
#define ZOV_STUB_ONLY_FN(family, result, name, params, args, onMissing)
#include "zovservices_decl.h"
#undef ZOV_FN
#undef ZOV_VFN
#undef ZOV_VARIADIC
#undef ZOV_STUB_ONLY_FN
}  // namespace zov_stub_for

// A stub whose export does not exist in this library; it always fails.
#define ZOV_FN(family, result, name, params, args, nullKind, onNull, onMissing)
#define ZOV_VFN(family, name, params, args, nullKind)
#define ZOV_VARIADIC(family, name, params)
#define ZOV_STUB_ONLY_FN(family, result, name, params, args, onMissing) result name params;
#include "zovservices_decl.h"
#undef ZOV_FN
#undef ZOV_VFN
#undef ZOV_VARIADIC
#undef ZOV_STUB_ONLY_FN

// The variadic client log calls, over the stubs of C_ZOVLogv and C_ZOVLogvAll.
void ZOVLog(ZOVLoggingServiceRef service, const char* category, int32_t level, const char* argsFormat,
            const char* format, ...);
void ZOVLogAll(const char* category, int32_t level, const char* argsFormat, const char* format, ...);

// Each stub's own name: the export's name without "C_". A name here without
// an export fails to compile; an export without a name here fails the check
// in client_stubs.cpp.
#define ZOV_STUB_NAMES(X)                                                                                 \
    X(ZOVRetain) X(ZOVRelease) X(ZOVGetTypeID)                                                            \
    X(ZOVStringListCreate) X(ZOVStringListCreateWithStrings) X(ZOVStringListCreateWithConstStrings)        \
    X(ZOVStringListCount) X(ZOVStringListRemoveAllStrings) X(ZOVStringListStringAtIndex)                  \
    X(ZOVStringListCopyInto) X(ZOVStringListRewind) X(ZOVStringListNextString) X(ZOVStringListAddString)  \
    X(ZOVStringListIndexOfString)                                                                         \
    X(ZOVLoggerCreateFileLoggerWithPath) X(ZOVLoggerCreateFileLoggerWithPathAndSize)                      \
    X(ZOVLoggerCreateFileLoggerWithFile) X(ZOVLoggingServiceCreateWithID) X(ZOVLoggingServiceAddLogger)   \
    X(ZOVLoggingServiceAddGroupLogger) X(ZOVLoggingServiceCleanUpResource) X(ZOVLogv) X(ZOVLogvAll)       \
    X(ZOVErrnoServiceCreate) X(ZOVErrnoServiceErrno) X(ZOVErrnoServiceSetErrno)                           \
    X(ZOVNLXServiceSetMode) X(ZOVNLXServiceCreate) X(ZOVNLXServiceBeginTransaction)                       \
    X(ZOVNLXServiceEndTransaction) X(ZOVNLXServiceMasterNLXExists) X(ZOVNLXServiceMasterNLXIsWritable)    \
    X(ZOVNLXServiceCacheNLXIsWritable) X(ZOVNLXServiceCheckDatabase) X(ZOVNLXServiceValueForKeyInSubDomain) \
    X(ZOVNLXServiceValueForKeyWithPropertyInSubDomain) X(ZOVNLXServiceValueForKeyInSubDomainForLocale)    \
    X(ZOVNLXServiceValueForKeyWithPropertyInSubDomainForLocale) X(ZOVNLXServiceSetValueForKeyInSubDomain) \
    X(ZOVNLXServiceSetValueForKeyWithPropertyInSubDomain) X(ZOVNLXServiceSetValueForKeyInSubDomainForLocale) \
    X(ZOVNLXServiceSetValueForKeyWithPropertyInSubDomainForLocale) X(ZOVNLXServiceRemoveKeyInSubDomain)   \
    X(ZOVNLXServiceRemoveKeyWithPropertyInSubDomain) X(ZOVNLXServiceRemoveKeyInSubDomainForLocale)        \
    X(ZOVNLXServiceRemoveKeyWithPropertyInSubDomainForLocale) X(ZOVNLXServiceRemoveAllKeysInSubDomain)    \
    X(ZOVNLXServiceRemoveAllKeysInSubDomainForLocale) X(ZOVNLXServiceSubDomainExists)                     \
    X(ZOVNLXServiceSubDomainForLocaleExists) X(ZOVNLXServiceMasterHiveExistsForSubDomain)                 \
    X(ZOVNLXServiceOwnerQuenzaCodeForQuenzaCode) X(ZOVNLXServiceInstallDateForQuenzaCode)                 \
    X(ZOVNLXServiceAllKeysInSubDomain) X(ZOVNLXServiceAllKeysInSubDomainForLocale)                        \
    X(ZOVNLXServiceAllSubDomains) X(ZOVNLXServicePrimarySubDomains)                                       \
    X(ZOVNLXServiceSubDomainsForPrimarySubDomain) X(ZOVNLXServicePopulatedLocalesForSubDomain)            \
    X(ZOVConfigurationServiceCreate) X(ZOVConfigurationServiceSetDefaultConfigurationService)             \
    X(ZOVConfigurationServiceIsInstalled) X(ZOVConfigurationServiceInstallDate)                           \
    X(ZOVConfigurationServiceAppPayloadCode) X(ZOVConfigurationServiceDriverPayloadCode)                  \
    X(ZOVConfigurationServiceBaseConfigPath) X(ZOVConfigurationServiceValueForKey)                        \
    X(ZOVConfigurationServiceValueForKeyInLocale) X(ZOVConfigurationServiceSetValueForKey)                \
    X(ZOVConfigurationServiceSetValueForKeyInLocale) X(ZOVConfigurationServiceRemoveKey)                  \
    X(ZOVConfigurationServiceRemoveKeyInLocale) X(ZOVConfigurationIsAppAllowedtobeRelaunched)             \
    X(ZOVConfigurationIsRegistrationSuppressed) X(ZOVConfigurationIsGrowlSuppressed)                      \
    X(ZOVConfigurationServiceUpdaterCode) X(ZOVConfigurationServiceParlixCodeCount)                       \
    X(ZOVConfigurationServiceParlixCodeAtIndex) X(ZOVConfigurationServiceMediaTag)                        \
    X(ZOVConfigurationServiceProductName) X(ZOVConfigurationServiceSetApplicationPath)                    \
    X(ZOVConfigurationServiceApplicationPath) X(ZOVConfigurationServiceApplicationDirectoryPath)          \
    X(ZOVConfigurationServiceZOVConfigPath) X(ZOVConfigurationServiceZOVConfigRelativePath)               \
    X(ZOVConfigurationServiceZOVConfigInstallPath) X(ZOVConfigurationServiceZOVDirectoryPath)             \
    X(ZOVConfigurationServicePathForResource) X(ZOVConfigurationServicePathForLocalizedResource)          \
    X(ZOVConfigurationServicePathForResourceInDirectory)                                                  \
    X(ZOVConfigurationServicePathForLocalizedResourceInDirectory) X(ZOVConfigurationServiceLocale)        \
    X(ZOVConfigurationGetRunningLocale) X(ZOVConfigurationServiceSetLocale)                               \
    X(ZOVConfigurationServiceSetInstalledLocales) X(ZOVConfigurationServiceInstalledLocales)              \
    X(EULAServiceCreate) X(EULA_GetState) X(EULA_SetState) X(EULA_GetEULAFolder)                          \
    X(ZOVUISwitchServiceCreate) X(ZOVUISwitchServiceGetMode) X(ZOVUISwitchServiceSetMode)                 \
    X(ZOVUISwitchServiceSetLaunchContext) X(ZOVUISwitchServiceSetParentWindow)                            \
    X(ZOVUISwitchShowRegistration) X(ZOVUISwitchShowEULA) X(ZOVUISwitchShowCreateQuenzaID)                \
    X(ZOVUISwitchShowUpdatesUI) X(ZOVUISwitchTriggerUpdateCheck) X(ZOVUISwitchIsUpdateAvailable)          \
    X(ZOVUISwitchIsUpdateCheckEnabled) X(ZOVUISwitchSuppressUpdates)                                      \
    X(ZOVJUXServiceCreate) X(ZOVJUXServiceGetLibVersion) X(ZOVJUXServiceGetLEIDXml)                       \
    X(ZOVJUXServiceNotificationsRelease) X(ZOVJUXServiceIsUpdaterEnabled)                                 \
    X(ZOVTevnoteLaunchQWPNotifierOnQuitIfReqd)                                                            \
    X(ZOVRegistrationServiceCreate) X(ZOVRegistrationServiceShowRegistrationDialog)                       \
    X(ZOVRegistrationServiceNeedsToShowRegistrationScreen) X(ZOVRegistrationServiceHasDataToSend)         \
    X(ZOVRegistrationServiceSendData)

#define ZOV_BIND_STUB_NAME(stub) inline constexpr auto& stub = zov_stub_for::C_##stub;
ZOV_STUB_NAMES(ZOV_BIND_STUB_NAME)
#undef ZOV_BIND_STUB_NAME
