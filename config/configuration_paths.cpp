// Where things are: the application's path and directory, configuration
// files, install and product directories, the shared-components directory
// and resource files.
#include <cstring>
#include <string>

#include "config/configuration_service.h"
#include "runtime/files.h"
#include "runtime/folders.h"
#include "runtime/handle.h"
#include "runtime/string_list.h"
#include "runtime/text.h"

namespace {

bool isText(const char* domain, const char* alias) { return domain && std::string(domain) == alias; }

// The four per-domain path operations take a domain text; NULL is read as
// the driver payload, as the key reads read it.
const char* orDriver(const char* domain) { return domain ? domain : zov_domain::driverPayload; }

std::string fullPathOf(const std::string& path, bool& resolved) {
    char full[zovPathBufferSize];
    resolved = realPathUtf8(path.c_str(), full) != nullptr;
    return resolved ? std::string(full) : std::string();
}

// The drive and directory of a path, computed in a buffer of its own: services
// on other threads take paths apart at the same time.
std::string directoryOf(const std::string& path) {
    std::string directory(path.size() + 2, '\0');
    if (!directoryNameInto(path.c_str(), directory.data(), directory.size())) return std::string();
    directory.resize(std::strlen(directory.c_str()));
    return directory;
}

const char* const kConfigurationFileNames[] = {"application.xml", "component.xml", "configuration.xml", nullptr};

}  // namespace

void _ZOVConfigurationService::setApplicationPath(const std::string& path) {
    if (path.empty()) {
        applicationPath_.clear();
        return;
    }
    bool resolved = false;
    std::string full = fullPathOf(path, resolved);
    if (!resolved) {
        log(ZOV_LOG_WARNING, "%s", "Cannot set app path to %s because it cannot be found", path.c_str());
        return;
    }
    if (!pathExists(full.c_str())) {
        log(ZOV_LOG_WARNING, "%s", "Cannot set app path to %s because it does not exist", full.c_str());
        return;
    }
    applicationPath_ = full;
}

const std::string& _ZOVConfigurationService::applicationDirectoryPath() {
    if (applicationDirectoryCache.empty()) applicationDirectoryCache = applicationPath_;
    return applicationDirectoryCache;
}

std::string _ZOVConfigurationService::lookupZOVConfigPath(const std::string& code) {
    std::string path;
    if (nlx->valueForKeyInSubDomain(path, "ZOVConfigPath", code, true) == ZOV_OK && !path.empty()) {
        log(ZOV_LOG_INFO, "%s", "Found post-install updated ZOVConfigPath for payload %s", code.c_str());
        return path;
    }
    path.clear();
    nlx->valueForKeyInSubDomain(path, "ZOVConfigPath", code, false);
    if (path.empty()) log(ZOV_LOG_WARNING, "%s", "ZOVConfigPath not found in NLX for payload %s", code.c_str());
    return path;
}

std::string _ZOVConfigurationService::vmbDirectory() {
    if (vmbDirectoryCache.empty()) {
        char folder[zovPathBufferSize];
        // Kind 0: the common program files (x86), else the common program files.
        if (!companyFolderPath(folder, 0)) {
            log(ZOV_LOG_ERROR, nullptr, "common files dir not found");
            return vmbDirectoryCache;
        }
        vmbDirectoryCache = std::string(folder) + "\\vmb";
        if (!isDirectory(vmbDirectoryCache.c_str()) && companyFolderPath(folder, zov_folder_kind::commonAppData)) {
            vmbDirectoryCache = std::string(folder) + "\\vmb";
            if (!isDirectory(vmbDirectoryCache.c_str()))
                log(ZOV_LOG_WARNING, "%s", "vmb dir not found: %s", vmbDirectoryCache.c_str());
        }
    }
    return vmbDirectoryCache;
}

std::string _ZOVConfigurationService::vmbCodeDirectory(const std::string& code) {
    std::string primary = _ZOVNLXService::primarySubDomain(code);
    std::string base = vmbDirectory();
    if (base.empty()) return std::string();
    std::string directory = base + "\\" + primary;
    if (!isDirectory(directory.c_str())) {
        log(ZOV_LOG_INFO, "%s", "VMB LEID dir not found: %s", directory.c_str());
        return std::string();
    }
    return directory;
}

std::string _ZOVConfigurationService::findConfigurationFile(const std::string& code) {
    std::string directory = vmbCodeDirectory(code);
    if (directory.empty()) return std::string();
    _ZOVStringList names(kConfigurationFileNames);
    names.rewind();
    while (const char* name = names.nextString()) {
        std::string candidate = directory + "\\" + name;
        if (pathExists(candidate.c_str())) return candidate;
    }
    return std::string();
}

const std::string& _ZOVConfigurationService::zovConfigPath(const char* domain) {
    domain = orDriver(domain);
    std::string code = resolveDomain(domain);
    std::string& entry = zovConfigPaths[code];
    if (entry.empty()) {
        if (isText(domain, zov_domain::appPayload))
            entry = baseConfigPath_;
        else if (isText(domain, zov_domain::driverPayload))
            entry = lookupZOVConfigPath(driverPayloadCode_);
        else
            entry = findConfigurationFile(code);
    }
    return entry;
}

const std::string& _ZOVConfigurationService::zovConfigRelativePath(const char* domain) {
    domain = orDriver(domain);
    bool app = isText(domain, zov_domain::appPayload);
    if (!app && !isText(domain, zov_domain::driverPayload)) return emptyString;
    std::string code = resolveDomain(domain);
    std::string& entry = zovConfigRelativePaths[code];
    if (entry.empty()) nlx->valueForKeyInSubDomain(entry, "ZOVConfigRelativePath", code, false);
    if (app && entry.empty() && fileBased)
        if (const char* value = configFile.payloadValue("ZOVConfigRelativePath")) entry = value;
    return entry;
}

const std::string& _ZOVConfigurationService::zovConfigInstallPath(const char* domain) {
    domain = orDriver(domain);
    if (!isText(domain, zov_domain::appPayload) && !isText(domain, zov_domain::driverPayload)) return emptyString;
    std::string code = resolveDomain(domain);
    std::string& entry = zovConfigInstallPaths[code];
    if (!entry.empty()) return entry;
    std::string configPath = zovConfigPath(domain);
    std::string relativePath = zovConfigRelativePath(domain);
    if (configPath.empty() || relativePath.empty()) return entry;
    size_t at = configPath.rfind(relativePath);
    if (at == std::string::npos) {
        ZOVLog(zovHandle(logger.get()), "config", ZOV_LOG_WARNING, nullptr, "While computing install path:");
        ZOVLog(zovHandle(logger.get()), "config", ZOV_LOG_WARNING, "%s %s",
               "ZOVConfigPath %s does contain ZOVConfigRelativePath %s", configPath.c_str(), relativePath.c_str());
        return entry;
    }
    std::string installPath = configPath.substr(0, at);
    bool resolved = false;
    fullPathOf(installPath, resolved);
    if (!resolved)
        ZOVLog(zovHandle(logger.get()), "config", ZOV_LOG_WARNING, "%s", "Computed install path not found: %s",
               installPath.c_str());
    entry = installPath;
    return entry;
}

const std::string& _ZOVConfigurationService::zovDirectoryPath(const char* domain) {
    domain = orDriver(domain);
    std::string code = resolveDomain(domain);
    std::string& entry = zovDirectoryPaths[code];
    if (entry.empty()) {
        const std::string& configPath = zovConfigPath(domain);
        if (!configPath.empty())
            entry = directoryOf(configPath);
        else
            entry = vmbCodeDirectory(code);
    }
    return entry;
}

ZOVStatus _ZOVConfigurationService::pathForLocalizedResourceInDirectory(std::string& out, const std::string& locale,
                                                                        const std::string& name,
                                                                        const std::string& subdirectory,
                                                                        const char* domain) {
    std::string base;
    if (!domain || isText(domain, zov_domain::driverResource))
        base = zovDirectoryPath(zov_domain::driverPayload);
    else if (isText(domain, zov_domain::zovResource))
        base = zovDirectoryPath(zov_domain::appPayload);
    else if (isText(domain, zov_domain::appResource))
        base = applicationDirectoryPath();
    else
        base = zovDirectoryPath(domain);
    if (base.empty()) {
        log(ZOV_LOG_WARNING, "%s", "No resource directory found for domain %s",
            domain ? domain : zov_domain::driverResource);
        return ZOV_ERR_NOT_FOUND;
    }
    std::string path = base;
    if (!locale.empty()) path += "\\" + locale;
    if (!subdirectory.empty()) path += "\\" + subdirectory;
    path += "\\" + name;
    bool resolved = false;
    std::string full = fullPathOf(path, resolved);
    if (!resolved || !pathExists(path.c_str())) return ZOV_ERR_NOT_FOUND;
    out = full;
    return ZOV_OK;
}

ZOVStatus _ZOVConfigurationService::pathForResource(std::string& out, const std::string& name, const char* domain) {
    return pathForResourceInDirectory(out, name, std::string(), domain);
}

ZOVStatus _ZOVConfigurationService::pathForLocalizedResource(std::string& out, const std::string& locale,
                                                             const std::string& name, const char* domain) {
    return pathForLocalizedResourceInDirectory(out, locale, name, std::string(), domain);
}

ZOVStatus _ZOVConfigurationService::pathForResourceInDirectory(std::string& out, const std::string& name,
                                                               const std::string& subdirectory,
                                                               const char* domain) {
    ZOVStatus status = pathForLocalizedResourceInDirectory(out, locale_, name, subdirectory, domain);
    if (status == ZOV_ERR_NOT_FOUND)
        status = pathForLocalizedResourceInDirectory(out, std::string(), name, subdirectory, domain);
    return status;
}
