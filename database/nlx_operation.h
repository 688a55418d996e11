// One request to the threaded NLX service's worker: a record on the caller's
// stack that refers to the caller's own arguments and results, so that the
// hand-off copies nothing. Whoever makes one zero-fills it first.
#pragma once
#include <zovservices.h>

#include <cstdint>
#include <string>
#include <vector>

enum NLXOperationCode : uint32_t {
    NLX_OP_BEGIN_TRANSACTION = 0,
    NLX_OP_END_TRANSACTION = 1,
    NLX_OP_MASTER_NLX_EXISTS = 2,
    NLX_OP_MASTER_NLX_IS_WRITABLE = 3,
    NLX_OP_CHECK_DATABASE = 4,
    NLX_OP_VALUE_FOR_KEY = 5,
    NLX_OP_VALUE_FOR_KEY_WITH_PROPERTY = 6,
    NLX_OP_VALUE_FOR_KEY_FOR_LOCALE = 7,
    NLX_OP_VALUE_FOR_KEY_WITH_PROPERTY_FOR_LOCALE = 8,
    NLX_OP_SET_VALUE = 9,
    NLX_OP_SET_VALUE_WITH_PROPERTY = 10,
    NLX_OP_SET_VALUE_FOR_LOCALE = 11,
    NLX_OP_SET_VALUE_WITH_PROPERTY_FOR_LOCALE = 12,
    NLX_OP_REMOVE_KEY = 13,
    NLX_OP_REMOVE_KEY_WITH_PROPERTY = 14,
    NLX_OP_REMOVE_KEY_FOR_LOCALE = 15,
    NLX_OP_REMOVE_KEY_WITH_PROPERTY_FOR_LOCALE = 16,
    NLX_OP_REMOVE_ALL_KEYS = 17,
    NLX_OP_REMOVE_ALL_KEYS_FOR_LOCALE = 18,
    NLX_OP_ALL_KEYS = 19,
    NLX_OP_ALL_KEYS_FOR_LOCALE = 20,
    NLX_OP_ALL_SUBDOMAINS = 21,
    NLX_OP_PRIMARY_SUBDOMAINS = 22,
    NLX_OP_SUBDOMAINS_FOR_PRIMARY = 23,
    NLX_OP_POPULATED_LOCALES = 24,
    NLX_OP_SUBDOMAIN_EXISTS = 25,
    NLX_OP_SUBDOMAIN_FOR_LOCALE_EXISTS = 26,
    NLX_OP_MASTER_HIVE_EXISTS = 27,
    NLX_OP_OWNER_CODE = 28,
    NLX_OP_INSTALL_DATE = 30,
    NLX_OP_SHUTDOWN = 31,
};

struct NLXOperation {
    uint32_t opCode;
    ZOVStatus result;             // written by the worker; 0 until then
    uint8_t which;                // store selector of checkDatabase
    std::string* value;           // receives a value (reads) or supplies it (writes)
    const std::string* key;
    const std::string* property;
    const std::string* subdomain;  // the primary subdomain for codes 23 and 24
    const std::string* locale;
    std::vector<std::string>* list;
    const std::string* code;       // a payload code (codes 28 and 30)
    std::string* outCode;          // the owner payload code (code 28)
    int64_t* installDate;          // code 30
    uint8_t useCache;
};
