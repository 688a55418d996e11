// A copy of quenza_marl.dll loaded by path from a temporary folder, with both
// stores moved into that folder through the library's environment variables.
#pragma once
#include <gtest/gtest.h>
#include <quenza_marl.h>

#include <memory>
#include <string>
#include <vector>

#include "support/library_copy.h"
#include "support/temp_folder.h"

namespace marltest {

using Strings = std::vector<std::string>;

// The ten functions, resolved by name.
struct MarlApi {
    nlxOpenSessionFn openSession = nullptr;
    nlxOpenSessionFn openSessionNoCreate = nullptr;
    nlxOpenSessionFn openCacheSession = nullptr;
    nlxCloseSessionFn closeSession = nullptr;
    nlxCloseSessionFn sessionCommit = nullptr;
    nlxGetDomainDataFn getDomainData = nullptr;
    nlxSetDomainDataFn setDomainData = nullptr;
    nlxRemoveDomainDataFn removeDomainData = nullptr;
    nlxGetDomainDataKeysFn getDomainDataKeys = nullptr;
    nlxGetDomainDataSubdomainsFn getDomainDataSubdomains = nullptr;

    static MarlApi resolve(const zovtest::LoadedLibrary& library);

    // Shorthands with the constant kind 1. A value or listing that is not
    // there reads as "<rc N>".
    std::string value(NLXSession s, const char* subdomain, const char* key) const;
    int32_t set(NLXSession s, const char* subdomain, const char* key, const char* value) const;
    int32_t remove(NLXSession s, const char* subdomain, const char* key) const;
    Strings keys(NLXSession s, const char* subdomain) const;
    Strings subdomains(NLXSession s) const;
};

Strings toStrings(char** array);

// The library loaded from <folder>\quenza_marl.dll.
class MarlModule {
public:
    explicit MarlModule(const std::string& dllPath);
    const MarlApi& api() const { return api_; }
    HMODULE handle() const { return library_.handle(); }

private:
    zovtest::LoadedLibrary library_;
    MarlApi api_;
};

// A store folder pair in a fresh temporary folder, and the library copied
// there and loaded. Members are destroyed in reverse order: the library is
// unloaded (closing its files) before the folder goes.
class MarlTest : public ::testing::Test {
protected:
    MarlTest();

    // Store folders and files, relative to root() (for its read and write)
    // and in full.
    static constexpr const char* kMasterDir = "master st\xC3\xBCre\\nested";
    static constexpr const char* kCacheDir = "cache st\xC3\xBCre\\nested";
    static constexpr const char* kMasterFile = "master st\xC3\xBCre\\nested\\master.db";
    static constexpr const char* kCacheFile = "cache st\xC3\xBCre\\nested\\cache.db";
    std::string masterDir() const { return root_.file(kMasterDir); }
    std::string cacheDir() const { return root_.file(kCacheDir); }
    std::string masterFile() const { return root_.file(kMasterFile); }
    std::string cacheFile() const { return root_.file(kCacheFile); }
    std::string dllPath() const { return root_.file("quenza_marl.dll"); }
    const zovtest::TempFolder& root() const { return root_; }

    // FreeLibrary closes every pooled connection; load() starts afresh.
    void unload() { module_.reset(); }
    void load() { module_ = std::make_unique<MarlModule>(dllPath()); }
    const MarlApi& api() const { return module_->api(); }
    HMODULE module() const { return module_->handle(); }

    NLXSession open();         // master, created when missing; asserts 0
    NLXSession openCache();    // asserts 0
    void close(NLXSession s);  // asserts 0

private:
    zovtest::TempFolder root_;
    zovtest::ScopedEnv masterEnv_;
    zovtest::ScopedEnv cacheEnv_;
    std::unique_ptr<MarlModule> module_;
};

bool fileExists(const std::string& path);

}  // namespace marltest
