#include "marl_fixture.h"

#include <windows.h>

namespace marltest {

MarlApi MarlApi::resolve(const zovtest::LoadedLibrary& library) {
    MarlApi api;
    api.openSession = library.get<nlxOpenSessionFn>("nlxOpenSession");
    api.openSessionNoCreate = library.get<nlxOpenSessionFn>("nlxOpenSessionNoCreate");
    api.openCacheSession = library.get<nlxOpenSessionFn>("nlxOpenCacheSession");
    api.closeSession = library.get<nlxCloseSessionFn>("nlxCloseSession");
    api.sessionCommit = library.get<nlxCloseSessionFn>("nlxSessionCommit");
    api.getDomainData = library.get<nlxGetDomainDataFn>("nlxGetDomainData");
    api.setDomainData = library.get<nlxSetDomainDataFn>("nlxSetDomainData");
    api.removeDomainData = library.get<nlxRemoveDomainDataFn>("nlxRemoveDomainData");
    api.getDomainDataKeys = library.get<nlxGetDomainDataKeysFn>("nlxGetDomainDataKeys");
    api.getDomainDataSubdomains = library.get<nlxGetDomainDataSubdomainsFn>("nlxGetDomainDataSubdomains");
    return api;
}

std::string MarlApi::value(NLXSession s, const char* subdomain, const char* key) const {
    char* out = reinterpret_cast<char*>(1);
    int32_t rc = getDomainData(s, NLX_DOMAIN_DATA, subdomain, key, &out);
    if (rc != MARL_OK) {
        EXPECT_EQ(out, nullptr) << "a failed read leaves the value pointer NULL";
        return "<rc " + std::to_string(rc) + ">";
    }
    return out ? std::string(out) : std::string("<null>");
}

int32_t MarlApi::set(NLXSession s, const char* subdomain, const char* key, const char* value) const {
    return setDomainData(s, NLX_DOMAIN_DATA, subdomain, key, value);
}

int32_t MarlApi::remove(NLXSession s, const char* subdomain, const char* key) const {
    return removeDomainData(s, NLX_DOMAIN_DATA, subdomain, key);
}

Strings MarlApi::keys(NLXSession s, const char* subdomain) const {
    char** out = reinterpret_cast<char**>(1);
    int32_t rc = getDomainDataKeys(s, NLX_DOMAIN_DATA, subdomain, &out);
    if (rc != MARL_OK) {
        EXPECT_EQ(out, nullptr);
        return {"<rc " + std::to_string(rc) + ">"};
    }
    return toStrings(out);
}

Strings MarlApi::subdomains(NLXSession s) const {
    char** out = reinterpret_cast<char**>(1);
    int32_t rc = getDomainDataSubdomains(s, NLX_DOMAIN_DATA, &out);
    if (rc != MARL_OK) {
        EXPECT_EQ(out, nullptr);
        return {"<rc " + std::to_string(rc) + ">"};
    }
    return toStrings(out);
}

Strings toStrings(char** array) {
    Strings out;
    if (!array) return {"<null array>"};
    for (; *array; ++array) out.push_back(*array);
    return out;
}

MarlModule::MarlModule(const std::string& dllPath) : library_(dllPath), api_(MarlApi::resolve(library_)) {}

MarlTest::MarlTest()
    : root_("marl Pr\xC3\xBC" "fung \xE6\x97\xA5\xE6\x9C\xAC"),
      masterEnv_("QUENZA_MARL_MASTER_DIR", masterDir().c_str()),
      cacheEnv_("QUENZA_MARL_CACHE_DIR", cacheDir().c_str()) {
    zovtest::copyBinary(root_, "quenza_marl.dll");
    load();
}

NLXSession MarlTest::open() {
    NLXSession s = nullptr;
    EXPECT_EQ(api().openSession(&s), MARL_OK);
    EXPECT_NE(s, nullptr);
    return s;
}

NLXSession MarlTest::openCache() {
    NLXSession s = nullptr;
    EXPECT_EQ(api().openCacheSession(&s), MARL_OK);
    EXPECT_NE(s, nullptr);
    return s;
}

void MarlTest::close(NLXSession s) { EXPECT_EQ(api().closeSession(s), MARL_OK); }

bool fileExists(const std::string& path) {
    return GetFileAttributesW(zovtest::widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace marltest
