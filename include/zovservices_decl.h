/* The one declaration list of every exported function: the public header, the exports and the client stubs are all generated from it. */
/* ZOV_FN(family, result, name, params, args, null_kind, on_null, on_missing)
   ZOV_VFN(family, name, params, args, null_kind)
   ZOV_VARIADIC(family, name, params)              -- C_ZOVLog, C_ZOVLogAll only (no stub)
   ZOV_STUB_ONLY_FN(family, result, name, params, args, on_missing)  -- EULA_AskToAcceptEULA: a stub whose export does not exist (name without C_)
*/
/* The comment above a row: "NULL:" gives the export's answer for a NULL handle, then what it answers otherwise. */
/* NULL: NULL. The same handle with one more reference, which the caller gives back with C_ZOVRelease. */
ZOV_FN(OBJ, ZOVObjectRef, C_ZOVRetain, (ZOVObjectRef object), (object), ZOV_HANDLE, NULL, NULL)
/* NULL: nothing. Gives back one reference; the object is destroyed when the last one goes. */
ZOV_VFN(OBJ, C_ZOVRelease, (ZOVObjectRef object), (object), ZOV_HANDLE)
/* NULL: 0xFFFFFFFF. The object's type id, one of the ZOV_TYPE_ values. */
ZOV_FN(OBJ, uint32_t, C_ZOVGetTypeID, (ZOVObjectRef object), (object), ZOV_HANDLE, 0xFFFFFFFFu, 0u)
/* A new empty list with one reference for the caller; NULL on failure. */
ZOV_FN(LST, ZOVStringListRef, C_ZOVStringListCreate, (void), (), ZOV_NO_HANDLE, 0, NULL)
/* A new list of copies of the NULL-terminated array (a NULL array: empty); NULL on failure. */
ZOV_FN(LST, ZOVStringListRef, C_ZOVStringListCreateWithStrings, (char** strings), (strings), ZOV_NO_HANDLE, 0, NULL)
/* A new list of copies of the NULL-terminated array (a NULL array: empty); NULL on failure. */
ZOV_FN(LST, ZOVStringListRef, C_ZOVStringListCreateWithConstStrings, (const char** strings), (strings), ZOV_NO_HANDLE, 0, NULL)
/* NULL: 0. The number of strings. */
ZOV_FN(LST, size_t, C_ZOVStringListCount, (ZOVStringListRef list), (list), ZOV_HANDLE, 0, 0)
/* NULL: nothing. Empties the list. */
ZOV_VFN(LST, C_ZOVStringListRemoveAllStrings, (ZOVStringListRef list), (list), ZOV_HANDLE)
/* NULL: NULL. The string at index, NULL past the end; valid until the list changes. */
ZOV_FN(LST, const char*, C_ZOVStringListStringAtIndex, (ZOVStringListRef list, size_t index), (list, index), ZOV_HANDLE, NULL, NULL)
/* Either NULL: nothing. Appends copies of the source's strings to the target. */
ZOV_VFN(LST, C_ZOVStringListCopyInto, (ZOVStringListRef source, ZOVStringListRef target), (source, target), ZOV_HANDLE)
/* NULL: nothing. Moves the read cursor to the first string. */
ZOV_VFN(LST, C_ZOVStringListRewind, (ZOVStringListRef list), (list), ZOV_HANDLE)
/* NULL: NULL. The string at the cursor, which moves on; NULL past the last string. */
ZOV_FN(LST, const char*, C_ZOVStringListNextString, (ZOVStringListRef list), (list), ZOV_HANDLE, NULL, NULL)
/* NULL list or string: nothing. Appends a copy and moves the read cursor to the first string. */
ZOV_VFN(LST, C_ZOVStringListAddString, (ZOVStringListRef list, const char* string), (list, string), ZOV_HANDLE)
/* NULL list or string: (size_t)-1. Index of the first byte-wise equal string, else (size_t)-1. */
ZOV_FN(LST, size_t, C_ZOVStringListIndexOfString, (ZOVStringListRef list, const char* string), (list, string), ZOV_HANDLE, (size_t)-1, 0)
/* A file logger appending to the UTF-8 path; a file already over 256 KiB when the logger is created starts
   afresh (the limit is not applied while the logger writes). NULL when the file cannot be opened. */
ZOV_FN(LOG, ZOVLoggerRef, C_ZOVLoggerCreateFileLoggerWithPath, (const char* path), (path), ZOV_NO_HANDLE, 0, NULL)
/* As above with a limit of maxSize bytes (at least 4096; -1: none), applied only when the logger is created:
   a file already over it starts afresh, and a file is never cut while the logger writes. */
ZOV_FN(LOG, ZOVLoggerRef, C_ZOVLoggerCreateFileLoggerWithPathAndSize, (const char* path, int32_t maxSize), (path, maxSize), ZOV_NO_HANDLE, 0, NULL)
/* A file logger writing to an open stream that stays the caller's; NULL on failure. */
ZOV_FN(LOG, ZOVLoggerRef, C_ZOVLoggerCreateFileLoggerWithFile, (FILE* file), (file), ZOV_NO_HANDLE, 0, NULL)
/* The logging service of the identifier (NULL: the default one) with one reference for the caller. */
ZOV_FN(LOG, ZOVLoggingServiceRef, C_ZOVLoggingServiceCreateWithID, (const char* identifier), (identifier), ZOV_NO_HANDLE, 0, NULL)
/* NULL service: the default one, for this call only. Adds a file logger, which it retains; anything else is ignored. */
ZOV_VFN(LOG, C_ZOVLoggingServiceAddLogger, (ZOVLoggingServiceRef service, ZOVLoggerRef logger), (service, logger), ZOV_DEFAULT_HANDLE)
/* Adds a file logger to the group loggers (C_ZOVLogAll), retained; anything else is ignored. */
ZOV_VFN(LOG, C_ZOVLoggingServiceAddGroupLogger, (ZOVLoggerRef logger), (logger), ZOV_HANDLE)
/* NULL: nothing. Any other value: the next destruction of a logging service also tears down the loader. */
ZOV_VFN(LOG, C_ZOVLoggingServiceCleanUpResource, (void* resource), (resource), ZOV_NO_HANDLE)
/* NULL service: the default one. One line at a ZOV_LOG_ level to the service's loggers; argsFormat holds only the arguments' conversions. */
ZOV_VARIADIC(LOG, C_ZOVLog, (ZOVLoggingServiceRef service, const char* category, int32_t level, const char* argsFormat, const char* format, ...))
/* C_ZOVLog with an argument list. */
ZOV_VFN(LOG, C_ZOVLogv, (ZOVLoggingServiceRef service, const char* category, int32_t level, const char* argsFormat, const char* format, va_list arguments), (service, category, level, argsFormat, format, arguments), ZOV_DEFAULT_HANDLE)
/* One line to the group loggers, as C_ZOVLog. */
ZOV_VARIADIC(LOG, C_ZOVLogAll, (const char* category, int32_t level, const char* argsFormat, const char* format, ...))
/* C_ZOVLogAll with an argument list. */
ZOV_VFN(LOG, C_ZOVLogvAll, (const char* category, int32_t level, const char* argsFormat, const char* format, va_list arguments), (category, level, argsFormat, format, arguments), ZOV_NO_HANDLE)
/* The process-wide errno service with one reference for the caller; it lives to the end of the process. */
ZOV_FN(ERR, ZOVErrnoServiceRef, C_ZOVErrnoServiceCreate, (void), (), ZOV_NO_HANDLE, 0, NULL)
/* NULL: 0xFFFFFFFE. The process error number (ZOV_ERRNO_ values), 0 when none was set. */
ZOV_FN(ERR, uint32_t, C_ZOVErrnoServiceErrno, (ZOVErrnoServiceRef service), (service), ZOV_HANDLE, 0xFFFFFFFEu, 15u)
/* NULL: nothing. Sets the process error number. */
ZOV_VFN(ERR, C_ZOVErrnoServiceSetErrno, (ZOVErrnoServiceRef service, uint32_t errorNumber), (service, errorNumber), ZOV_HANDLE)
/* NLX family: every export answers -16 for an exception on the calling thread (C_ZOVNLXServiceCreate: NULL), and 11 while a threaded service shuts down (the owner-code export: 7). */
/* Before the NLX service exists: 0 chooses the threaded service, any other byte the plain one, for the next one created. 0; 13 while one exists. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceSetMode, (uint8_t mode), (mode), ZOV_NO_HANDLE, 0, 0xABAD10ADu)
/* The process NLX service with one reference for the caller (released with C_ZOVRelease); NULL on an exception. */
ZOV_FN(NLX, ZOVNLXServiceRef, C_ZOVNLXServiceCreate, (void), (), ZOV_NO_HANDLE, 0, NULL)
/* NULL: 6. 0. Transactions nest; inside one each store keeps one session. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceBeginTransaction, (ZOVNLXServiceRef service), (service), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL: 6. 0; the outermost end closes the kept sessions (cache, then master). */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceEndTransaction, (ZOVNLXServiceRef service), (service), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL: 6. 0 the master store exists; 7 it does not (errno 3); the mapped failure of the open otherwise. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceMasterNLXExists, (ZOVNLXServiceRef service), (service), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL: 6. 0 the master store takes a write and a removal (also when an overlapping probe removed the key first); else the failing status (a store that does not open: the mapped failure of the open). */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceMasterNLXIsWritable, (ZOVNLXServiceRef service), (service), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL: 6. As the master probe, on the cache store; runs on the calling thread in threaded mode. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceCacheNLXIsWritable, (ZOVNLXServiceRef service), (service), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL: 6. which 0 master (created when missing), 1 cache: 0 when the store opens, else the mapped failure; 6 any other which. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceCheckDatabase, (ZOVNLXServiceRef service, uint8_t which), (service, which), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL handle or pointer: 6. 0 copied with its zero; 7 no value; 8 buffer not larger than the value (left untouched); a mapped database failure. useCache 0 reads the master store, falling back to the cache store. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceValueForKeyInSubDomain, (ZOVNLXServiceRef service, char* buffer, size_t bufferSize, const char* key, const char* subDomain, ZOVBool useCache), (service, buffer, bufferSize, key, subDomain, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* As ...ValueForKeyInSubDomain for the key joined with the property ("key{|}property"; an empty property: the bare key). */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceValueForKeyWithPropertyInSubDomain, (ZOVNLXServiceRef service, char* buffer, size_t bufferSize, const char* key, const char* property, const char* subDomain, ZOVBool useCache), (service, buffer, bufferSize, key, property, subDomain, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* As ...ValueForKeyInSubDomain in the subdomain joined with the locale ("subdomain{|}locale"; empty: the bare subdomain). */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceValueForKeyInSubDomainForLocale, (ZOVNLXServiceRef service, char* buffer, size_t bufferSize, const char* key, const char* subDomain, const char* locale, ZOVBool useCache), (service, buffer, bufferSize, key, subDomain, locale, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* As ...ValueForKeyInSubDomain with both the property and the locale joined. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceValueForKeyWithPropertyInSubDomainForLocale, (ZOVNLXServiceRef service, char* buffer, size_t bufferSize, const char* key, const char* property, const char* subDomain, const char* locale, ZOVBool useCache), (service, buffer, bufferSize, key, property, subDomain, locale, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL handle or pointer: 6. 0 written; else the mapped failure (2 when the chosen store does not open: writes never fall back). */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceSetValueForKeyInSubDomain, (ZOVNLXServiceRef service, const char* value, const char* key, const char* subDomain, ZOVBool useCache), (service, value, key, subDomain, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* As ...SetValueForKeyInSubDomain for the key joined with the property. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceSetValueForKeyWithPropertyInSubDomain, (ZOVNLXServiceRef service, const char* value, const char* key, const char* property, const char* subDomain, ZOVBool useCache), (service, value, key, property, subDomain, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* As ...SetValueForKeyInSubDomain in the subdomain joined with the locale. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceSetValueForKeyInSubDomainForLocale, (ZOVNLXServiceRef service, const char* value, const char* key, const char* subDomain, const char* locale, ZOVBool useCache), (service, value, key, subDomain, locale, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* As ...SetValueForKeyInSubDomain with both joined. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceSetValueForKeyWithPropertyInSubDomainForLocale, (ZOVNLXServiceRef service, const char* value, const char* key, const char* property, const char* subDomain, const char* locale, ZOVBool useCache), (service, value, key, property, subDomain, locale, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL handle or pointer: 6. 0 removed; 7 no such key; else the mapped failure (no fall-back). */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceRemoveKeyInSubDomain, (ZOVNLXServiceRef service, const char* key, const char* subDomain, ZOVBool useCache), (service, key, subDomain, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* As ...RemoveKeyInSubDomain for the key joined with the property. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceRemoveKeyWithPropertyInSubDomain, (ZOVNLXServiceRef service, const char* key, const char* property, const char* subDomain, ZOVBool useCache), (service, key, property, subDomain, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* As ...RemoveKeyInSubDomain in the subdomain joined with the locale. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceRemoveKeyInSubDomainForLocale, (ZOVNLXServiceRef service, const char* key, const char* subDomain, const char* locale, ZOVBool useCache), (service, key, subDomain, locale, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* As ...RemoveKeyInSubDomain with both joined. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceRemoveKeyWithPropertyInSubDomainForLocale, (ZOVNLXServiceRef service, const char* key, const char* property, const char* subDomain, const char* locale, ZOVBool useCache), (service, key, property, subDomain, locale, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL handle or pointer: 6. 0 every key removed, also when the subdomain has none; else the last failure (every key is tried). */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceRemoveAllKeysInSubDomain, (ZOVNLXServiceRef service, const char* subDomain, ZOVBool useCache), (service, subDomain, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* As ...RemoveAllKeysInSubDomain in the subdomain joined with the locale, one key at a time. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceRemoveAllKeysInSubDomainForLocale, (ZOVNLXServiceRef service, const char* subDomain, const char* locale, ZOVBool useCache), (service, subDomain, locale, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL handle or pointer: 6. 0 the subdomain has keys; 7 it has none; 2 no store opens. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceSubDomainExists, (ZOVNLXServiceRef service, const char* subDomain, ZOVBool useCache), (service, subDomain, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* As ...SubDomainExists for the subdomain joined with the locale. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceSubDomainForLocaleExists, (ZOVNLXServiceRef service, const char* subDomain, const char* locale, ZOVBool useCache), (service, subDomain, locale, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL handle or pointer: 6. 0 the master store lists the subdomain's keys; 7 it has none (the payload is not installed); 2 no master store. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceMasterHiveExistsForSubDomain, (ZOVNLXServiceRef service, const char* subDomain), (service, subDomain), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL handle or pointer: 6. 0 the payload's "DefaultDriverPayload" copied; 8 buffer too small (untouched); 7 every other failure. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceOwnerQuenzaCodeForQuenzaCode, (ZOVNLXServiceRef service, char* buffer, size_t bufferSize, const char* payloadCode), (service, buffer, bufferSize, payloadCode), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL handle or pointer: 6. 0 found ("InstallDate" read as a decimal number; -1 when it does not parse); 7 missing (-1). */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceInstallDateForQuenzaCode, (ZOVNLXServiceRef service, const char* payloadCode, int64_t* installDate), (service, payloadCode, installDate), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL handle or pointer: 6. 0 the keys appended to the list (after what it holds; nothing when the subdomain has none); 2 no store opens; the list is untouched on failure. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceAllKeysInSubDomain, (ZOVNLXServiceRef service, ZOVStringListRef list, const char* subDomain, ZOVBool useCache), (service, list, subDomain, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* As ...AllKeysInSubDomain for the subdomain joined with the locale. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceAllKeysInSubDomainForLocale, (ZOVNLXServiceRef service, ZOVStringListRef list, const char* subDomain, const char* locale, ZOVBool useCache), (service, list, subDomain, locale, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL handle or pointer: 6. 0 the store's subdomains appended to the list (nothing for an empty store); 2 no store opens. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceAllSubDomains, (ZOVNLXServiceRef service, ZOVStringListRef list, ZOVBool useCache), (service, list, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* As ...AllSubDomains: each part before "{|}" once, in ascending byte order. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServicePrimarySubDomains, (ZOVNLXServiceRef service, ZOVStringListRef list, ZOVBool useCache), (service, list, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* As ...AllSubDomains: those whose part before "{|}" is the given one, in the store's order. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServiceSubDomainsForPrimarySubDomain, (ZOVNLXServiceRef service, ZOVStringListRef list, const char* primarySubDomain, ZOVBool useCache), (service, list, primarySubDomain, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* As ...SubDomainsForPrimarySubDomain: the parts after the primary one (the locales), in order. */
ZOV_FN(NLX, ZOVStatus, C_ZOVNLXServicePopulatedLocalesForSubDomain, (ZOVNLXServiceRef service, ZOVStringListRef list, const char* primarySubDomain, ZOVBool useCache), (service, list, primarySubDomain, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* A service for the configuration file at path, one reference for the caller; NULL path: the process default (or NULL). */
ZOV_FN(CFG, ZOVConfigurationServiceRef, C_ZOVConfigurationServiceCreate, (const char* path), (path), ZOV_NO_HANDLE, 0, NULL)
/* Makes the service (NULL: none) the process default; retains the new one and releases the old one. */
ZOV_VFN(CFG, C_ZOVConfigurationServiceSetDefaultConfigurationService, (ZOVConfigurationServiceRef service), (service), ZOV_NO_HANDLE)
/* NULL: false. Whether the database holds the driver payload and the file names a payload code. */
ZOV_FN(CFG, ZOVBool, C_ZOVConfigurationServiceIsInstalled, (ZOVConfigurationServiceRef service), (service), ZOV_HANDLE, 0, 0)
/* NULL: 0. The install date in seconds since 1970, 0 when there is none. */
ZOV_FN(CFG, int64_t, C_ZOVConfigurationServiceInstallDate, (ZOVConfigurationServiceRef service), (service), ZOV_HANDLE, 0, 0)
/* NULL: NULL. The application's payload code, NULL when empty; valid while the service lives. */
ZOV_FN(CFG, const char*, C_ZOVConfigurationServiceAppPayloadCode, (ZOVConfigurationServiceRef service), (service), ZOV_HANDLE, NULL, NULL)
/* NULL: NULL. The driver payload's code, NULL when empty; valid while the service lives. */
ZOV_FN(CFG, const char*, C_ZOVConfigurationServiceDriverPayloadCode, (ZOVConfigurationServiceRef service), (service), ZOV_HANDLE, NULL, NULL)
/* NULL: NULL. The configuration file's path, NULL when empty; valid while the service lives. */
ZOV_FN(CFG, const char*, C_ZOVConfigurationServiceBaseConfigPath, (ZOVConfigurationServiceRef service), (service), ZOV_HANDLE, NULL, NULL)
/* NULL: 6. 0 copied; 6 NULL key; 7 no value; 8 buffer not larger than the value (left untouched). */
ZOV_FN(CFG, ZOVStatus, C_ZOVConfigurationServiceValueForKey, (ZOVConfigurationServiceRef service, char* buffer, size_t bufferSize, const char* key, const char* domain, ZOVBool useCache), (service, buffer, bufferSize, key, domain, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL: 6. 0 copied; 6 NULL key or locale; 7 no value; 8 buffer not larger than the value (left untouched). */
ZOV_FN(CFG, ZOVStatus, C_ZOVConfigurationServiceValueForKeyInLocale, (ZOVConfigurationServiceRef service, char* buffer, size_t bufferSize, const char* key, const char* locale, const char* domain, ZOVBool useCache), (service, buffer, bufferSize, key, locale, domain, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL: 6. 0 written to the database; 6 NULL value or key; 7 not written. */
ZOV_FN(CFG, ZOVStatus, C_ZOVConfigurationServiceSetValueForKey, (ZOVConfigurationServiceRef service, const char* value, const char* key, const char* domain, ZOVBool useCache), (service, value, key, domain, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL: 6. 0 written to the database; 6 NULL value, key or locale; 7 not written. */
ZOV_FN(CFG, ZOVStatus, C_ZOVConfigurationServiceSetValueForKeyInLocale, (ZOVConfigurationServiceRef service, const char* value, const char* key, const char* locale, const char* domain, ZOVBool useCache), (service, value, key, locale, domain, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL: 6. 0 removed from the database; 6 NULL key; 7 not removed. */
ZOV_FN(CFG, ZOVStatus, C_ZOVConfigurationServiceRemoveKey, (ZOVConfigurationServiceRef service, const char* key, const char* domain, ZOVBool useCache), (service, key, domain, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL: 6. 0 removed from the database; 6 NULL key or locale; 7 not removed. */
ZOV_FN(CFG, ZOVStatus, C_ZOVConfigurationServiceRemoveKeyInLocale, (ZOVConfigurationServiceRef service, const char* key, const char* locale, const char* domain, ZOVBool useCache), (service, key, locale, domain, useCache), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL: true. Whether the application may be relaunched. */
ZOV_FN(CFG, ZOVBool, C_ZOVConfigurationIsAppAllowedtobeRelaunched, (ZOVConfigurationServiceRef service), (service), ZOV_HANDLE, 1, 0)
/* NULL: false. Whether registration is suppressed. */
ZOV_FN(CFG, ZOVBool, C_ZOVConfigurationIsRegistrationSuppressed, (ZOVConfigurationServiceRef service), (service), ZOV_HANDLE, 0, 0)
/* NULL: false. Whether notifications are suppressed. */
ZOV_FN(CFG, ZOVBool, C_ZOVConfigurationIsGrowlSuppressed, (ZOVConfigurationServiceRef service), (service), ZOV_HANDLE, 0, 0)
/* NULL: NULL. The updater's code, NULL when empty; valid until the service changes. */
ZOV_FN(CFG, const char*, C_ZOVConfigurationServiceUpdaterCode, (ZOVConfigurationServiceRef service), (service), ZOV_HANDLE, NULL, NULL)
/* NULL: 0. The number of messaging codes. */
ZOV_FN(CFG, uint64_t, C_ZOVConfigurationServiceParlixCodeCount, (ZOVConfigurationServiceRef service), (service), ZOV_HANDLE, 0u, 0u)
/* NULL: NULL. The messaging code at index, NULL from the count on; valid while the service lives. */
ZOV_FN(CFG, const char*, C_ZOVConfigurationServiceParlixCodeAtIndex, (ZOVConfigurationServiceRef service, uint64_t index), (service, index), ZOV_HANDLE, NULL, NULL)
/* NULL or NULL buffer: NULL. Policy then detail into the 128-byte buffer; answers the policy's address. */
ZOV_FN(CFG, char*, C_ZOVConfigurationServiceMediaTag, (ZOVConfigurationServiceRef service, char* buffer, char** policyOut, char** detailOut), (service, buffer, policyOut, detailOut), ZOV_HANDLE, NULL, NULL)
/* NULL buffer or size 0: 8, then NULL: 1. Else 0, the name copied (the buffer left empty when it does not fit). */
ZOV_FN(CFG, ZOVStatus, C_ZOVConfigurationServiceProductName, (ZOVConfigurationServiceRef service, uint32_t index, char* buffer, size_t bufferSize), (service, index, buffer, bufferSize), ZOV_HANDLE, 1u, 0xABAD10ADu)
/* NULL: nothing. Sets the application's path; a NULL path changes nothing. */
ZOV_VFN(CFG, C_ZOVConfigurationServiceSetApplicationPath, (ZOVConfigurationServiceRef service, const char* path), (service, path), ZOV_HANDLE)
/* NULL: NULL. The application's path, NULL when empty; valid until the service changes. */
ZOV_FN(CFG, const char*, C_ZOVConfigurationServiceApplicationPath, (ZOVConfigurationServiceRef service), (service), ZOV_HANDLE, NULL, NULL)
/* NULL: NULL. The application's folder, NULL when empty; valid until the service changes. */
ZOV_FN(CFG, const char*, C_ZOVConfigurationServiceApplicationDirectoryPath, (ZOVConfigurationServiceRef service), (service), ZOV_HANDLE, NULL, NULL)
/* NULL: NULL. The domain's configuration path, NULL when empty; valid until the service changes. */
ZOV_FN(CFG, const char*, C_ZOVConfigurationServiceZOVConfigPath, (ZOVConfigurationServiceRef service, const char* domain), (service, domain), ZOV_HANDLE, NULL, NULL)
/* NULL: NULL. The domain's relative configuration path, NULL when empty; valid until the service changes. */
ZOV_FN(CFG, const char*, C_ZOVConfigurationServiceZOVConfigRelativePath, (ZOVConfigurationServiceRef service, const char* domain), (service, domain), ZOV_HANDLE, NULL, NULL)
/* NULL: NULL. The domain's configuration install path, NULL when empty; valid until the service changes. */
ZOV_FN(CFG, const char*, C_ZOVConfigurationServiceZOVConfigInstallPath, (ZOVConfigurationServiceRef service, const char* domain), (service, domain), ZOV_HANDLE, NULL, NULL)
/* NULL: NULL. The domain's shared-components folder, NULL when empty; valid until the service changes. */
ZOV_FN(CFG, const char*, C_ZOVConfigurationServiceZOVDirectoryPath, (ZOVConfigurationServiceRef service, const char* domain), (service, domain), ZOV_HANDLE, NULL, NULL)
/* NULL: 6. 0 copied; 6 NULL buffer or name; 7 not found; 8 buffer not larger than the path (left untouched). */
ZOV_FN(CFG, ZOVStatus, C_ZOVConfigurationServicePathForResource, (ZOVConfigurationServiceRef service, char* buffer, size_t bufferSize, const char* name, const char* domain), (service, buffer, bufferSize, name, domain), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL: 6. 0 copied; 6 NULL buffer or name; 7 not found; 8 buffer not larger than the path (left untouched). */
ZOV_FN(CFG, ZOVStatus, C_ZOVConfigurationServicePathForLocalizedResource, (ZOVConfigurationServiceRef service, char* buffer, size_t bufferSize, const char* locale, const char* name, const char* domain), (service, buffer, bufferSize, locale, name, domain), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL: 6. 0 copied; 6 NULL buffer or name; 7 not found; 8 buffer not larger than the path (left untouched). */
ZOV_FN(CFG, ZOVStatus, C_ZOVConfigurationServicePathForResourceInDirectory, (ZOVConfigurationServiceRef service, char* buffer, size_t bufferSize, const char* name, const char* subdirectory, const char* domain), (service, buffer, bufferSize, name, subdirectory, domain), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL: 6. 0 copied; 6 NULL buffer or name; 7 not found; 8 buffer not larger than the path (left untouched). */
ZOV_FN(CFG, ZOVStatus, C_ZOVConfigurationServicePathForLocalizedResourceInDirectory, (ZOVConfigurationServiceRef service, char* buffer, size_t bufferSize, const char* locale, const char* name, const char* subdirectory, const char* domain), (service, buffer, bufferSize, locale, name, subdirectory, domain), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL: NULL. The current locale, NULL when none is set; valid until the locale changes. */
ZOV_FN(CFG, const char*, C_ZOVConfigurationServiceLocale, (ZOVConfigurationServiceRef service), (service), ZOV_HANDLE, NULL, NULL)
/* NULL: NULL. The current locale, the empty text when none is set; valid until the locale changes. */
ZOV_FN(CFG, const char*, C_ZOVConfigurationGetRunningLocale, (ZOVConfigurationServiceRef service), (service), ZOV_HANDLE, NULL, NULL)
/* NULL: 6. 0 set; 6 NULL locale; 10 the locale is not installed. */
ZOV_FN(CFG, ZOVStatus, C_ZOVConfigurationServiceSetLocale, (ZOVConfigurationServiceRef service, const char* locale), (service, locale), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL: 6. 0 taken from the list; 6 NULL list. */
ZOV_FN(CFG, ZOVStatus, C_ZOVConfigurationServiceSetInstalledLocales, (ZOVConfigurationServiceRef service, ZOVStringListRef locales), (service, locales), ZOV_HANDLE, 6u, 0xABAD10ADu)
/* NULL: NULL. The service's own list, without a reference for the caller: valid while the service holds it. */
ZOV_FN(CFG, ZOVStringListRef, C_ZOVConfigurationServiceInstalledLocales, (ZOVConfigurationServiceRef service), (service), ZOV_HANDLE, NULL, NULL)
/* A new EULA service with one reference for the caller; NULL when there is no memory for it. */
ZOV_FN(EULA, EULAServiceRef, C_EULAServiceCreate, (void), (), ZOV_NO_HANDLE, 0, NULL)
/* NULL: 255, nothing written. The record's state (255 without a code or a default configuration service); phase and the 6-byte language filled when not NULL. */
ZOV_FN(EULA, uint32_t, C_EULA_GetState, (EULAServiceRef service, const char* payloadCode, uint32_t* phaseOut, char* languageOut), (service, payloadCode, phaseOut, languageOut), ZOV_HANDLE, 255u, 255u)
/* NULL: 1. Writes state, phase and language (NULL or "": "en_US") of the code's record: 0; 6 without a code; 11 when a write failed. */
ZOV_FN(EULA, ZOVStatus, C_EULA_SetState, (EULAServiceRef service, const char* payloadCode, uint32_t state, uint32_t phase, const char* language), (service, payloadCode, state, phase, language), ZOV_HANDLE, 1u, 0xABAD10ADu)
/* NULL: NULL. The EULA folder, "" when not found, NULL without a default configuration service; valid while the service lives. */
ZOV_FN(EULA, const char*, C_EULA_GetEULAFolder, (EULAServiceRef service), (service), ZOV_HANDLE, NULL, NULL)
ZOV_STUB_ONLY_FN(EULA, ZOVStatus, EULA_AskToAcceptEULA, (EULAServiceRef service, uintptr_t dialogArgument, uint32_t* stateOut), (service, dialogArgument, stateOut), 0xABAD10ADu)
/* A new UI switch in ZOV_UISWITCH_MODE_UNSET with one reference; NULL when memory is short. */
ZOV_FN(UIS, ZOVUISwitchServiceRef, C_ZOVUISwitchServiceCreate, (void), (), ZOV_NO_HANDLE, 0, NULL)
/* NULL: 0xFFFFFFFF, nothing written. Writes the mode to modeOut (when not NULL) and answers 1. */
ZOV_FN(UIS, uint32_t, C_ZOVUISwitchServiceGetMode, (ZOVUISwitchServiceRef service, uint32_t* modeOut), (service, modeOut), ZOV_HANDLE, 0xFFFFFFFFu, 0xFFFFFFFFu)
/* NULL: 0xFFFFFFFF. Sets the mode (ZOV_UISWITCH_MODE_DIRECT or _LAUNCHER) and answers 1. */
ZOV_FN(UIS, uint32_t, C_ZOVUISwitchServiceSetMode, (ZOVUISwitchServiceRef service, uint32_t mode), (service, mode), ZOV_HANDLE, 0xFFFFFFFFu, 0xFFFFFFFFu)
/* NULL: 0xFFFFFFFF. Sets the launch context (ZOV_UISWITCH_CONTEXT_PAYLOAD: a payload's) and answers 1. */
ZOV_FN(UIS, uint32_t, C_ZOVUISwitchServiceSetLaunchContext, (ZOVUISwitchServiceRef service, uint32_t context), (service, context), ZOV_HANDLE, 0xFFFFFFFFu, 0xFFFFFFFFu)
/* NULL: nothing. The window (an HWND) that the launched workflows take as their parent. */
ZOV_VFN(UIS, C_ZOVUISwitchServiceSetParentWindow, (ZOVUISwitchServiceRef service, void* parentWindow), (service, parentWindow), ZOV_HANDLE)
/* NULL: 0xFFFFFFFF. Direct mode: the dialog's answer (-1 without it); launcher mode: 0 once launched; other modes: 2. */
ZOV_FN(UIS, uint32_t, C_ZOVUISwitchShowRegistration, (ZOVUISwitchServiceRef service, const WorkflowKeyValuePair* pairs, uintptr_t registrationArgument), (service, pairs, registrationArgument), ZOV_HANDLE, 0xFFFFFFFFu, 0xFFFFFFFFu)
/* NULL: 0xFFFFFFFF. 0 no display needed (stateOut 1); 2 display needed (check only, or launched); 3 display needed in a mode neither direct nor launcher (unset included); direct mode: the dialog's answer. */
ZOV_FN(UIS, uint32_t, C_ZOVUISwitchShowEULA, (ZOVUISwitchServiceRef service, const char* policy, int64_t installTime, const char* payloadCode, const char* language, int32_t hasCustomDelay, int32_t customDelay, uintptr_t dialogArgument, uint32_t* stateOut, ZOVBool checkOnly), (service, policy, installTime, payloadCode, language, hasCustomDelay, customDelay, dialogArgument, stateOut, checkOnly), ZOV_HANDLE, 0xFFFFFFFFu, 0xFFFFFFFFu)
/* NULL: 0xFFFFFFFF. The launcher's result for the workflow (a "WorkFlowType" pair, else "QuenzaID"); 0 without the launcher. */
ZOV_FN(UIS, uint32_t, C_ZOVUISwitchShowCreateQuenzaID, (ZOVUISwitchServiceRef service, const WorkflowKeyValuePair* pairs), (service, pairs), ZOV_HANDLE, 0xFFFFFFFFu, 0xFFFFFFFFu)
/* NULL: 0xFFFFFFFF. The launcher's result for the "Updater" workflow; 0 without the launcher. */
ZOV_FN(UIS, uint32_t, C_ZOVUISwitchShowUpdatesUI, (ZOVUISwitchServiceRef service, const WorkflowKeyValuePair* pairs), (service, pairs), ZOV_HANDLE, 0xFFFFFFFFu, 0xFFFFFFFFu)
/* NULL: 0xFFFFFFFF. Answers 1. */
ZOV_FN(UIS, uint32_t, C_ZOVUISwitchTriggerUpdateCheck, (ZOVUISwitchServiceRef service), (service), ZOV_HANDLE, 0xFFFFFFFFu, 0xFFFFFFFFu)
/* NULL: 0xFFFFFFFF. Answers 1. */
ZOV_FN(UIS, uint32_t, C_ZOVUISwitchIsUpdateAvailable, (ZOVUISwitchServiceRef service), (service), ZOV_HANDLE, 0xFFFFFFFFu, 0xFFFFFFFFu)
/* NULL: 0xFFFFFFFF. Answers 1. */
ZOV_FN(UIS, uint32_t, C_ZOVUISwitchIsUpdateCheckEnabled, (ZOVUISwitchServiceRef service), (service), ZOV_HANDLE, 0xFFFFFFFFu, 0xFFFFFFFFu)
/* NULL: 0xFFFFFFFF. Answers 1. */
ZOV_FN(UIS, uint32_t, C_ZOVUISwitchSuppressUpdates, (ZOVUISwitchServiceRef service), (service), ZOV_HANDLE, 0xFFFFFFFFu, 0xFFFFFFFFu)
/* A new update-notification service with one reference; NULL on any failure. */
ZOV_FN(JUX, ZOVJUXServiceRef, C_ZOVJUXServiceCreate, (void), (), ZOV_NO_HANDLE, 0, NULL)
/* NULL: nothing. Hands the values to TevnoteGetLibVersion of tevnote.dll. */
ZOV_VFN(JUX, C_ZOVJUXServiceGetLibVersion, (ZOVJUXServiceRef service, uintptr_t value1, uintptr_t value2, uintptr_t value3, uintptr_t value4, uintptr_t value5), (service, value1, value2, value3, value4, value5), ZOV_HANDLE)
/* NULL: 0. TevnoteGetLEIDList's result (0: failed); 0xFFFFFFFF when tevnote.dll lacks it. */
ZOV_FN(JUX, uint32_t, C_ZOVJUXServiceGetLEIDXml, (ZOVJUXServiceRef service, uintptr_t value1, uintptr_t value2), (service, value1, value2), ZOV_HANDLE, 0u, 0xFFFFFFFFu)
/* NULL: 0. TevnoteRelease's result (0: failed); 0xFFFFFFFF when tevnote.dll lacks it. */
ZOV_FN(JUX, uint32_t, C_ZOVJUXServiceNotificationsRelease, (ZOVJUXServiceRef service), (service), ZOV_HANDLE, 0u, 0xFFFFFFFFu)
/* NULL: 0. TevnoteIsUpdaterEnabled's result (0: failed); 0xFFFFFFFF when tevnote.dll lacks it. */
ZOV_FN(JUX, uint32_t, C_ZOVJUXServiceIsUpdaterEnabled, (ZOVJUXServiceRef service, uintptr_t value1, uintptr_t value2), (service, value1, value2), ZOV_HANDLE, 0u, 0u)
/* NULL: 0. The tevnote.dll function's result (0: failed); 0xFFFFFFFF when tevnote.dll lacks it. */
ZOV_FN(JUX, uint32_t, C_ZOVTevnoteLaunchQWPNotifierOnQuitIfReqd, (ZOVJUXServiceRef service, uintptr_t value), (service, value), ZOV_HANDLE, 0u, 0u)
/* A new registration service with one reference; NULL when memory is short. */
ZOV_FN(REG, ZOVRegistrationServiceRef, C_ZOVRegistrationServiceCreate, (void), (), ZOV_NO_HANDLE, 0, NULL)
/* NULL: -1. 0 once plovis.dll showed its dialog; -1 when plovis.dll lacks it. */
ZOV_FN(REG, int32_t, C_ZOVRegistrationServiceShowRegistrationDialog, (ZOVRegistrationServiceRef service, const WorkflowKeyValuePair* pairs, uintptr_t value), (service, pairs, value), ZOV_HANDLE, -1, -1)
/* NULL: false. plovis.dll's answer; false when plovis.dll lacks it. */
ZOV_FN(REG, ZOVBool, C_ZOVRegistrationServiceNeedsToShowRegistrationScreen, (ZOVRegistrationServiceRef service, uintptr_t value), (service, value), ZOV_HANDLE, 0, 0)
/* NULL: false. plovis.dll's answer; false when plovis.dll lacks it. */
ZOV_FN(REG, ZOVBool, C_ZOVRegistrationServiceHasDataToSend, (ZOVRegistrationServiceRef service, uintptr_t value), (service, value), ZOV_HANDLE, 0, 0)
/* NULL: nothing. Hands the value to plovis.dll. */
ZOV_VFN(REG, C_ZOVRegistrationServiceSendData, (ZOVRegistrationServiceRef service, uintptr_t value), (service, value), ZOV_HANDLE)
